/*
 * Times four reading-plan operations on a whole Bible: creating a plan, loading them all, listing
 * the days of the active one and ticking a day. The steps build on one another: the plans left by
 * the timed creations receive the progress rows, and the later figures are taken over that filled
 * database. The providers and the store share one fixed clock, which is moved into the past while
 * the rows are written and set back before the remaining figures.
 */
#include "BancPlans.h"

#include "Mesures.h"
#include "core/utils/AttenteSynchrone.h"
#include "core/utils/HorlogeFixe.h"
#include "data/preferences/PreferencesService.h"
#include "data/repositories/PlanLectureRepository.h"
#include "providers/BibleProvider.h"
#include "providers/PlanLectureProvider.h"
#include "services/notifications/NotificationService.h"

namespace {
// Tested before each batch of up to four chapters, so the written count can pass it by up to
// three. With few runs the plans can be exhausted before it is reached.
constexpr int lignesProgression = 10'000;
}

void mesurerPlans(DatabaseHelper &databases, const AppPaths &paths, const QString &fichierPreferences,
                  const QString &code, int runs)
{
    std::printf("\nReading plans (whole Bible, 365 days)\n");
    HorlogeFixe horloge(QDateTime(QDate(2025, 1, 15), QTime(10, 0)));
    PreferencesService preferences(fichierPreferences);
    preferences.setLangueBiblique(code);
    BibleProvider lecture(databases, preferences, horloge);
    AttenteSynchrone::attendre(lecture.initAsync());
    NotificationService notifications(paths, horloge);
    PlanLectureProvider plans(databases, preferences, notifications, lecture, horloge);
    AttenteSynchrone::attendre(plans.initAsync());
    const int total = plans.totalChapitres();

    // Each repetition adds a plan, so the number of runs also decides how many plans the filling
    // loop below has to spread its rows over.
    const double creationMs = medianeMs(runs, [&] {
        AttenteSynchrone::attendre(plans.creerPlanRapideAsync(365, QStringLiteral("Bible en un an"), total));
    });
    ligne("create a plan (creerPlanRapide, with reload)", creationMs, QStringLiteral("%1 chapters").arg(total));

    // 10,000 chapters read over the plans made above, a few a day over the past years.
    PlanLectureRepository store(databases, horloge);
    // The calendar of the active plan serves for all of them, since they were created with the
    // same arguments.
    const QList<ChapitreEntree> chapitres = CalendrierPlan(*plans.planActif(), lecture.livres()).chapitres();
    int ecrites = 0;
    for (const PlanLecture &plan : plans.plans()) {
        for (qsizetype debut = 0; debut < chapitres.size() && ecrites < lignesProgression; debut += 4) {
            QList<ChapitrePlan> jour;
            for (const ChapitreEntree &c : chapitres.mid(debut, 4))
                jour.append(ChapitrePlan{c.livreAbreviation, c.chapitre});
            // Each full batch of four lands one day earlier: 0 rows written gives 15 January, 4
            // gives the 14th, 8 the 13th. A shorter last batch makes the next one share its day,
            // so the dates leave no gap.
            horloge.regler(QDateTime(QDate(2025, 1, 15).addDays(-(ecrites / 4)), QTime(7, 0)));
            AttenteSynchrone::attendre(store.marquerChapitresLus(*plan.id, jour));
            ecrites += int(jour.size());
        }
    }
    horloge.regler(QDateTime(QDate(2025, 1, 15), QTime(10, 0)));

    const double chargementMs = medianeMs(runs, [&] { AttenteSynchrone::attendre(plans.chargerPlansAsync()); });
    ligne("load the plans (chargerPlans)", chargementMs,
          QStringLiteral("%1 plans, %2 chapters read, streak %3")
              .arg(plans.plans().size())
              .arg(plans.totalChapitresLus())
              .arg(plans.streakJours()));

    QList<JourPlan> jours;
    const double listeMs = medianeMs(
        runs, [&] { jours = AttenteSynchrone::attendre(plans.listeJoursAsync(*plans.planActif(), lecture.livres())); });
    ligne("the days of the active plan (listeJours)", listeMs, QStringLiteral("%1 days").arg(jours.size()));

    const int id = *plans.planActif()->id;
    // Starts from the opposite of the day's present state and flips after each run, so each call
    // asks for a change. The list in `jours` is not reloaded meanwhile, hence the separate flag.
    bool lu = !jours.at(200).lu;
    const double cocherMs = medianeMs(runs, [&] {
        AttenteSynchrone::attendre(plans.basculerJourLuAsync(id, jours.at(200).chapitres, lu));
        lu = !lu;
    });
    ligne("tick or untick a day (basculerJourLu)", cocherMs,
          QStringLiteral("day 201, %1 chapters").arg(jours.at(200).chapitres.size()));
}
