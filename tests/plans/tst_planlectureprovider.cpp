// The plan state: the chapter of the day, the figures, and the operations on plans (with
// the results QML reads) against a real application database and a canonical Bible, on a
// fixed clock.
#include "BancLecture.h"
#include "BusDeSessionPrive.h"
#include "ServeurNotificationsEnregistreur.h"
#include "core/constants/LivresCanoniques.h"
#include "core/errors/SefaluError.h"
#include "core/utils/AttenteSynchrone.h"
#include "data/database/DatabaseHelper.h"
#include "providers/JoursPlanModel.h"
#include "providers/PlanLectureProvider.h"
#include "services/notifications/NotificationService.h"

#include <QAbstractItemModelTester>
#include <QCoroQmlTask>
#include <QJSEngine>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Receives a task's result in a script engine.
class RecepteurResultat : public QObject
{
    Q_OBJECT

public:
    RecepteurResultat(QVariantMap &resultat, bool &fini)
        : m_resultat(resultat),
          m_fini(fini)
    {}

    Q_INVOKABLE void recevoir(const QJSValue &resultat)
    {
        m_resultat = resultat.toVariant().toMap();
        m_fini = true;
    }

private:
    QVariantMap &m_resultat;
    bool &m_fini;
};

namespace {
QStringList abreviations(bool nouveauTestament)
{
    QStringList resultat;
    for (const LivreCanonique &c : LivresCanoniques::tous()) {
        // Comparing the two booleans lets one loop serve both halves: true keeps the books from
        // the first New Testament one onwards, false keeps those before it.
        if ((c.id >= LivresCanoniques::premierLivreNouveauTestament) == nouveauTestament)
            resultat.append(QString::fromLatin1(c.abreviation));
    }
    return resultat;
}

// What QML reads from an operation's task, handed to a script function as QML would.
QVariantMap resultatQml(QCoro::QmlTask tache)
{
    QJSEngine moteur;
    QVariantMap resultat;
    bool fini = false;
    QJSValue rappel = moteur.evaluate(u"(function (recepteur) { return function (r) { recepteur.recevoir(r) } })"_s)
                          .call({moteur.newQObject(new RecepteurResultat(resultat, fini))});
    tache.then(rappel);
    if (!QTest::qWaitFor([&fini] { return fini; }, 10000))
        qWarning("the task gave no result");
    return resultat;
}
} // namespace

class TestPlanLectureProvider : public QObject
{
    Q_OBJECT

    std::unique_ptr<PacksLecture> m_packs;

    // A reading state on the French canonical Bible, and the plan state on it.
    struct Banc
    {
        // The order of these three members matters: the notifications use the paths and clock of
        // `lecture`, and the plan state uses both of the others. They are built from top to bottom
        // and destroyed in reverse.
        BancLecture lecture;
        NotificationService notifications{lecture.env.paths(), lecture.horloge};
        PlanLectureProvider plans{lecture.env.databases(), lecture.env.preferences(), notifications, *lecture.provider,
                                  lecture.horloge};

        explicit Banc(const PacksLecture &packs)
            : lecture(packs)
        {
            // Set before anything loads, so that the plan state starts on 15 January 2025.
            lecture.horloge.regler(QDateTime(QDate(2025, 1, 15), QTime(10, 0)));
            // The reading state loads first, because the plan state is built on it.
            AttenteSynchrone::attendre(lecture.provider->initAsync());
            AttenteSynchrone::attendre(plans.initAsync());
        }

        // Read through the property, as QML does. A null value turns into an empty map here, so
        // tests for "no chapter" look at the property itself.
        QVariantMap chapitreDuJour() const { return plans.property("chapitreDuJour").toMap(); }
        // The name says 90 days whatever `duree` is; noticeDeRetard relies on that text with a
        // plan of 10 days.
        int creerNouveauTestament(int duree = 90)
        {
            const QStringList nt = abreviations(true);
            AttenteSynchrone::attendre(plans.creerPlanPersonnaliseAsync(duree, nt, u"Nouveau Testament en 90 jours"_s,
                                                                        plans.totalChapitresLivres(nt)));
            // Counts on the new plan having become the active one.
            return *plans.planActif()->id;
        }
    };

private Q_SLOTS:
    void initTestCase() { m_packs = std::make_unique<PacksLecture>(); }

    // A new reader creates a New Testament plan, reads its first chapter, ticks and unticks
    // the first day: the chapter of the day, the count, the figures and the streak follow.
    void lireUnPlan()
    {
        Banc banc(*m_packs);
        QCOMPARE(banc.plans.etat()->statut(), EtatChargement::Statut::Vide);
        QVERIFY(banc.plans.property("chapitreDuJour").isNull());

        const int id = banc.creerNouveauTestament();
        QCOMPARE(banc.plans.plans().size(), 1);
        QCOMPARE(banc.plans.planActif()->totalChapitres, 260);
        QCOMPARE(banc.plans.etat()->statut(), EtatChargement::Statut::Pret);
        QCOMPARE(banc.chapitreDuJour().value(u"livreNom"_s).toString(), u"Matthieu"_s);
        QCOMPARE(banc.chapitreDuJour().value(u"chapitre"_s).toInt(), 1);

        QSignalSpy progression(&banc.plans, &PlanLectureProvider::progressionChanged);
        AttenteSynchrone::attendre(banc.plans.marquerChapitreLuAsync(u"mt"_s, 1));
        QVERIFY(!progression.isEmpty());
        QCOMPARE(banc.plans.chapitresLusPlanActif(), 1);
        QCOMPARE(banc.chapitreDuJour().value(u"chapitre"_s).toInt(), 2);
        QCOMPARE(banc.plans.streakJours(), 1);
        QCOMPARE(banc.plans.totalChapitresLus(), 1);
        const PlansModel &modele = *banc.plans.modelePlans();
        QCOMPARE(modele.data(modele.index(0), PlansModel::ChapitresLusRole).toInt(), 1);
        QCOMPARE(modele.data(modele.index(0), PlansModel::PourcentageArrondiRole).toInt(), 0);
        // Day 1 is Matthieu 1-2 (260 over 90): not read while half of it is.
        QList<JourPlan> jours = AttenteSynchrone::attendre(
            banc.plans.listeJoursAsync(*banc.plans.planActif(), banc.lecture.provider->livres()));
        QCOMPARE(jours.at(0).label, u"Matthieu 1-2"_s);
        QVERIFY(!jours.at(0).lu);

        AttenteSynchrone::attendre(banc.plans.basculerJourLuAsync(id, jours.at(0).chapitres, true));
        QCOMPARE(banc.plans.chapitresLusPlanActif(), 2);
        jours = AttenteSynchrone::attendre(
            banc.plans.listeJoursAsync(*banc.plans.planActif(), banc.lecture.provider->livres()));
        QVERIFY(jours.at(0).lu);
        const QVariantList recents = banc.plans.joursRecents();
        QCOMPARE(recents.size(), PlanLectureProvider::joursCalendrier);
        QVERIFY(recents.constLast().toMap().value(u"lu"_s).toBool());
        QVERIFY(recents.constLast().toMap().value(u"aujourdhui"_s).toBool());
        QVERIFY(!recents.at(recents.size() - 2).toMap().value(u"lu"_s).toBool());

        AttenteSynchrone::attendre(banc.plans.basculerJourLuAsync(id, jours.at(0).chapitres, false));
        QCOMPARE(banc.plans.chapitresLusPlanActif(), 0);
        QCOMPARE(banc.plans.streakJours(), 0);
        QCOMPARE(banc.chapitreDuJour().value(u"chapitre"_s).toInt(), 1);
    }

    // Ten days later with nothing read, the plan is behind; a plan whose end was yesterday is past its deadline.
    void enRetard()
    {
        Banc banc(*m_packs);
        // 260 chapters over 10 days make 26 a day.
        banc.creerNouveauTestament(10);
        const PlansModel &modele = *banc.plans.modelePlans();
        QVERIFY(modele.data(modele.index(0), PlansModel::EnRetardRole).toBool()); // day 1's portion is due
        QVERIFY(!modele.data(modele.index(0), PlansModel::EcheanceDepasseeRole).toBool());

        // Ten days after 15 January is the planned end itself, which does not count as past yet.
        banc.lecture.horloge.regler(QDateTime(QDate(2025, 1, 25), QTime(9, 0)));
        // Loaded again after each change of the clock, so that the figures are worked out for the
        // new day.
        AttenteSynchrone::attendre(banc.plans.chargerPlansAsync());
        QVERIFY(!modele.data(modele.index(0), PlansModel::EcheanceDepasseeRole).toBool()); // ends today
        banc.lecture.horloge.regler(QDateTime(QDate(2025, 1, 26), QTime(9, 0)));
        AttenteSynchrone::attendre(banc.plans.chargerPlansAsync());
        QVERIFY(modele.data(modele.index(0), PlansModel::EcheanceDepasseeRole).toBool());
        // With 15 January as day 1, the 26th is day 12, and 12 × 26 would be 312: the expected
        // count stops at the total of the plan.
        QCOMPARE(modele.data(modele.index(0), PlansModel::ChapitresAttendusRole).toInt(), 260);
    }

    // Every chapter counted read: no chapter of the day, the plan is completed.
    void planTermine()
    {
        Banc banc(*m_packs);
        // Jude has one chapter, so a single reading completes the plan well before its 7 days are
        // over.
        AttenteSynchrone::attendre(banc.plans.creerPlanPersonnaliseAsync(7, {u"jd"_s}, u"Jude"_s, 1));
        QVERIFY(!banc.plans.planActifTermine());
        AttenteSynchrone::attendre(banc.plans.marquerChapitreLuAsync(u"jd"_s, 1));
        QVERIFY(banc.plans.planActifTermine());
        QVERIFY(banc.plans.property("chapitreDuJour").isNull());
    }

    // Deleting the active plan makes the older one active, with its own chapter of the day.
    // A failure throws from the operation; QML reads the reader's sentence in the task's
    // result, and hears it as a brief message.
    void supprimerEtErreurs()
    {
        Banc banc(*m_packs);
        AttenteSynchrone::attendre(
            banc.plans.creerPlanRapideAsync(365, u"Bible en un an"_s, banc.plans.totalChapitres()));
        const int ancien = *banc.plans.planActif()->id;
        QCOMPARE(banc.plans.planActif()->totalChapitres, 1189);
        QCOMPARE(banc.plans.totalChapitresLivres({}), 0);
        QCOMPARE(banc.plans.totalChapitresLivres({u"gn"_s, u"ex"_s}), 90);
        banc.lecture.horloge.regler(QDateTime(QDate(2025, 1, 15), QTime(11, 0)));
        const int nouveau = banc.creerNouveauTestament();
        QSignalSpy echecs(&banc.plans, &PlanLectureProvider::echec);

        QVERIFY_THROWS_EXCEPTION(
            SefaluError, AttenteSynchrone::attendre(banc.plans.modifierPlanAsync(nouveau + 5, 30, std::nullopt)));
        QVariantMap r = resultatQml(banc.plans.modifierPlan(nouveau + 5, 30, QVariant()));
        QVERIFY(!r.value(u"ok"_s).toBool());
        QCOMPARE(r.value(u"message"_s).toString(), u"Impossible de modifier le plan : Plan introuvable"_s);
        QCOMPARE(echecs.size(), 1);
        QCOMPARE(echecs.at(0).at(0).toString(), r.value(u"message"_s).toString());

        r = resultatQml(banc.plans.supprimerPlan(nouveau));
        QVERIFY(r.value(u"ok"_s).toBool());
        QCOMPARE(echecs.size(), 1);
        QVERIFY(banc.plans.planActif());
        QCOMPARE(banc.plans.planActif()->id, ancien);
        QCOMPARE(banc.plans.plans().size(), 1);
        QCOMPARE(banc.plans.plans().at(0).id, ancien);
        QCOMPARE(banc.chapitreDuJour().value(u"livreNom"_s).toString(), u"Genèse"_s);

        banc.lecture.executer(u"CREATE TRIGGER refus BEFORE DELETE ON plans_lecture "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
        r = resultatQml(banc.plans.supprimerPlan(ancien));
        QVERIFY(!r.value(u"ok"_s).toBool());
        QVERIFY(r.value(u"message"_s).toString().startsWith(u"Impossible de supprimer le plan : "_s));
        QCOMPARE(echecs.size(), 2);
        QCOMPARE(banc.plans.plans().size(), 1);

        // A creation refused by the store: the form stays with this sentence in red.
        banc.lecture.executer(u"CREATE TRIGGER refusCreation BEFORE INSERT ON plans_lecture "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
        r = resultatQml(banc.plans.creerPlanPersonnalise(10, {u"gn"_s}, u"Genèse"_s, 50));
        QVERIFY(!r.value(u"ok"_s).toBool());
        QVERIFY(r.value(u"message"_s).toString().startsWith(u"Impossible de créer le plan : "_s));
        QCOMPARE(echecs.size(), 3);
        QCOMPARE(banc.plans.plans().size(), 1);
    }

    // Each plan's card counts its own chapters, active or not, at load and after a tick,
    // and is behind schedule on its own figures.
    void chaquePlanSaProgression()
    {
        Banc banc(*m_packs);
        AttenteSynchrone::attendre(banc.plans.creerPlanPersonnaliseAsync(10, {u"gn"_s}, u"Genèse"_s, 50));
        const int genese = *banc.plans.planActif()->id;
        AttenteSynchrone::attendre(banc.plans.marquerChapitreLuAsync(u"gn"_s, 1));
        banc.lecture.horloge.regler(QDateTime(QDate(2025, 1, 15), QTime(11, 0)));
        const int nt = banc.creerNouveauTestament();
        const PlansModel &modele = *banc.plans.modelePlans();
        const auto ligne = [&](int id) {
            for (int i = 0; i < modele.rowCount(); ++i) {
                if (modele.data(modele.index(i), PlansModel::IdRole).toInt() == id)
                    return modele.index(i);
            }
            return QModelIndex();
        };
        QCOMPARE(modele.data(ligne(genese), PlansModel::ChapitresLusRole).toInt(), 1);
        QVERIFY(modele.data(ligne(genese), PlansModel::EnRetardRole).toBool()); // 5 due on day 1

        QList<ChapitreEntree> cinq;
        for (int numero = 1; numero <= 5; ++numero)
            cinq.append(ChapitreEntree{u"gn"_s, u"Genèse"_s, numero});
        AttenteSynchrone::attendre(banc.plans.basculerJourLuAsync(genese, cinq, true));
        QCOMPARE(modele.data(ligne(genese), PlansModel::ChapitresLusRole).toInt(), 5);
        QCOMPARE(modele.data(ligne(genese), PlansModel::PourcentageArrondiRole).toInt(), 10);
        QVERIFY(!modele.data(ligne(genese), PlansModel::EnRetardRole).toBool());
        QCOMPARE(modele.data(ligne(nt), PlansModel::ChapitresLusRole).toInt(), 0);
        QVERIFY(modele.data(ligne(nt), PlansModel::EnRetardRole).toBool());
        QCOMPARE(banc.plans.chapitresLusPlanActif(), 0);
        QCOMPARE(banc.plans.totalChapitresLus(), 5);

        // The same figures after a reload from the store.
        AttenteSynchrone::attendre(banc.plans.chargerPlansAsync());
        QCOMPARE(modele.data(ligne(genese), PlansModel::ChapitresLusRole).toInt(), 5);
        QVERIFY(!modele.data(ligne(genese), PlansModel::EnRetardRole).toBool());
    }

    // The plan state keeps the behind-schedule notice in step with the active plan: shown
    // while behind (replaced, not stacked), withdrawn once the day is ticked.
    void noticeDeRetard()
    {
        // A private session bus keeps the notices off the real desktop; the test is skipped where
        // such a bus cannot start.
        BusDeSessionPrive bus;
        if (!bus.demarrer())
            QSKIP(qPrintable(bus.erreur()));
        // The recording server is on the bus before the app connects, so that the first notice has
        // a receiver.
        ServeurNotificationsEnregistreur serveur(bus.connecter(u"serveur"_s));
        QVERIFY(serveur.enService());
        Banc banc(*m_packs);
        // Set before the plan is created, because creating it is what triggers the notice.
        banc.notifications.utiliserBus(bus.connecter(u"app"_s));

        const int id = banc.creerNouveauTestament(10);
        // Day 1 already asks for 26 chapters and none is read, so the plan is behind at once. Bus
        // messages arrive through the event loop, hence the wait.
        QTRY_COMPARE(serveur.notifications().size(), 1);
        // Kept as a copy: the id that the server returned is needed later to recognise which
        // notice was closed.
        const auto notice = serveur.notifications().constFirst();
        QCOMPARE(notice.titre, u"Sefalu"_s);
        QCOMPARE(notice.corps,
                 u"Tu as pris du retard sur \"Nouveau Testament en 90 jours\" — reprends dès que tu peux 💪"_s);

        const QList<JourPlan> jours = AttenteSynchrone::attendre(
            banc.plans.listeJoursAsync(*banc.plans.planActif(), banc.lecture.provider->livres()));
        AttenteSynchrone::attendre(banc.plans.basculerJourLuAsync(id, jours.at(0).chapitres, true));
        QTRY_VERIFY(serveur.fermetures().contains(notice.idRendu));
        QVERIFY(serveur.affichees().isEmpty());

        AttenteSynchrone::attendre(banc.plans.basculerJourLuAsync(id, jours.at(0).chapitres, false));
        // notifications() keeps the history, while affichees() holds what is on display now: after
        // a withdrawal and a new notice, that is one.
        QTRY_COMPARE(serveur.affichees().size(), 1);
        QCOMPARE(serveur.notifications().constLast().remplace, 0u); // withdrawn before, so a new one
    }

    // Both list models keep the model contract through the plan state's whole life: plans
    // created, ticked (rows changed in place), deleted, the day list loaded and reloaded.
    void modelesSelonLeContrat()
    {
        Banc banc(*m_packs);
        QAbstractItemModelTester testeurPlans(banc.plans.modelePlans(),
                                              QAbstractItemModelTester::FailureReportingMode::QtTest);
        AttenteSynchrone::attendre(banc.plans.creerPlanPersonnaliseAsync(10, {u"gn"_s}, u"Genèse"_s, 50));
        const int genese = *banc.plans.planActif()->id;
        const int nt = banc.creerNouveauTestament();

        JoursPlanModel jours;
        QAbstractItemModelTester testeurJours(&jours, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy charge(&jours, &JoursPlanModel::charge);
        // A read the database thread ends before the wait lands at once: count, do not wait
        // for a signal that may already have come.
        qsizetype charges = 0;
        jours.setPlans(&banc.plans);
        jours.setPlanId(nt);
        QTRY_VERIFY(charge.size() > charges);
        QCOMPARE(jours.rowCount(), 90);
        charges = charge.size();
        jours.basculer(0);
        QTRY_VERIFY(charge.size() > charges);
        QVERIFY(jours.data(jours.index(0), JoursPlanModel::LuRole).toBool());
        // Another plan: the rows are replaced.
        charges = charge.size();
        jours.setPlanId(genese);
        QTRY_VERIFY(charge.size() > charges);
        QCOMPARE(jours.rowCount(), 10);

        AttenteSynchrone::attendre(banc.plans.supprimerPlanAsync(nt));
        QCOMPARE(banc.plans.modelePlans()->rowCount(), 1);
        AttenteSynchrone::attendre(banc.plans.supprimerPlanAsync(genese));
        QCOMPARE(banc.plans.modelePlans()->rowCount(), 0);
    }

    // A load that fails stops the spinner and shows the failure with its retry.
    void chargementEchoue()
    {
        Banc banc(*m_packs);
        // Inserted directly into the table, so that the row has a start date that cannot be read
        // as one.
        banc.lecture.executer(u"INSERT INTO plans_lecture (nom, duree_jours, chapitres_par_jour, total_chapitres, "
                              "date_debut, date_fin_prevue, actif) VALUES ('x', 1, 1, 1, 'pas une date', 'x', 1)"_s);
        // A failed load reaches the caller as an exception as well as the state, unlike a failed
        // change or deletion, which only fills `erreur`.
        QVERIFY_THROWS_EXCEPTION(SefaluError, AttenteSynchrone::attendre(banc.plans.chargerPlansAsync()));
        QVERIFY(!banc.plans.chargement());
        QCOMPARE(banc.plans.etat()->statut(), EtatChargement::Statut::Echec);
        QVERIFY(!banc.plans.etat()->message().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPlanLectureProvider)
#include "tst_planlectureprovider.moc"
