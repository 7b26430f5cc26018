// The plan records and their store on a real application database, on fixed clocks: the
// expected-progress rule, creation, edition, deletion with its progress, marking chapters,
// and the streak of reading days (local calendar days, across month and year ends, 29
// February and both clock changes of a zone with summer time).
#include "TestEnvironment.h"
#include "core/errors/MessageLecteur.h"
#include "core/utils/AttenteSynchrone.h"
#include "core/utils/HorlogeFixe.h"
#include "data/database/DatabaseHelper.h"
#include "data/repositories/PlanLectureRepository.h"

#include <QTest>
#include <QTimeZone>

using namespace Qt::Literals::StringLiterals;

namespace {
// Days are counted in the machine's local time: the tests run in a zone with summer time.
const bool fuseauRegle = [] {
    // The lambda runs while this file's statics are initialised, before main, so the zone is set
    // before the tests build their first local date. Its clocks change on 30 March and 26 October
    // 2025, the nights used in the rows below.
    qputenv("TZ", "Europe/Paris");
    return true;
}();

// No zone is attached, so the result is a wall-clock time in the zone set above. The same hour
// lies at a different distance from UTC in winter and in summer.
QDateTime local(int annee, int mois, int jour, int heure = 10, int minute = 0, int seconde = 0)
{
    return QDateTime(QDate(annee, mois, jour), QTime(heure, minute, seconde));
}

// Builds a plan in memory, without a database. The book list is left unset, which ligneStockee()
// relies on to get a NULL column.
PlanLecture plan(int duree, int total, const QDateTime &debut)
{
    PlanLecture p;
    p.id = 1;
    p.nom = QStringLiteral("Plan");
    p.dureeJours = duree;
    p.totalChapitres = total;
    // The cast keeps the fraction: 1189 chapters in 365 days give about 3.26 a day, where integer
    // division would give 3.
    p.chapitresParJour = double(total) / duree;
    p.dateDebut = debut;
    p.dateFinPrevue = debut.addDays(duree);
    p.actif = true;
    return p;
}
} // namespace

// A slot with a _data partner runs once per row of that table, the others once. Results are read
// back through the repository, and by direct SQL where the rows themselves matter.
class TestPlanLectureStore : public QObject
{
    Q_OBJECT

    struct Banc
    {
        // The order of these members matters: the repository is built from the databases and the
        // clock, so both must be constructed before it and destroyed after it.
        TestEnvironment env;
        HorlogeFixe horloge{local(2025, 1, 15, 20, 0)};
        // The repository takes the time from horloge: calling regler() before an operation decides
        // the date it stores or counts from.
        PlanLectureRepository plans{env.databases(), horloge};

        // Reads one value straight from the tables, past the repository, so that a test can see
        // what its methods would not show. Capturing by reference is fine because the call blocks
        // until the lambda has returned.
        QVariant valeur(const QString &sql, const QVariantList &arguments = {})
        {
            auto db = AttenteSynchrone::attendre(env.databases().appDb());
            return db->runBlocking([&](SqliteConnection &c) { return c.queryValue(sql, arguments); });
        }
        // Changes the database behind the repository's back; the tests use it to install triggers
        // that make a chosen statement fail.
        void executer(const QString &sql, const QVariantList &arguments = {})
        {
            auto db = AttenteSynchrone::attendre(env.databases().appDb());
            db->runBlocking([&](SqliteConnection &c) {
                c.execute(sql, arguments);
                return true;
            });
        }
        // Creates a plan at the clock's current time and returns its id. Without livres the plan
        // has no book list at all, which is not the same as an empty list. The clock does not
        // advance by itself, so a test that needs a newer plan must move it first.
        int creer(const QString &nom, int duree = 365, int total = 1189,
                  std::optional<QStringList> livres = std::nullopt)
        {
            return AttenteSynchrone::attendre(plans.creerPlan(nom, duree, total, livres));
        }
    };

private Q_SLOTS:
    void initTestCase() { QVERIFY(fuseauRegle); }

    // The rule behind the expected numbers: count the full 24-hour periods since the start, never
    // below 0, add 1 for the day in progress, multiply by the daily rate, drop the fraction and
    // stop at the total.
    void chapitresAttendus_data()
    {
        QTest::addColumn<int>("duree");
        QTest::addColumn<int>("total");
        QTest::addColumn<QDateTime>("debut");
        QTest::addColumn<QDateTime>("instant");
        QTest::addColumn<int>("jours");
        QTest::addColumn<int>("attendus");

        const QDateTime soir = local(2025, 1, 15, 20, 0);
        // Day 1 is already due in full: 1 x 3.26 gives 3.
        QTest::newRow("first 24 hours") << 365 << 1189 << soir << soir.addSecs(3600) << 0 << 3;
        QTest::newRow("one second before a day") << 365 << 1189 << soir << local(2025, 1, 16, 19, 59, 59) << 0 << 3;
        // 2 x 3.2575 is 6.515 and 6 is expected: the fraction is dropped, not rounded.
        QTest::newRow("day 2 at the hour of creation") << 365 << 1189 << soir << local(2025, 1, 16, 20, 0) << 1 << 6;
        // Seconds are added rather than days because 25 April is in summer time: addDays(100)
        // would keep 20:00 on the wall, one hour short of 100 full periods, and give 99. Here 101
        // x 3.2575 is 329.01, hence 329.
        QTest::newRow("mid-plan") << 365 << 1189 << soir << soir.addSecs(100 * 86400) << 100 << 329;
        // 364 periods have passed, so this is day 365, and 365 times the rate reaches the whole
        // total.
        QTest::newRow("last day") << 365 << 1189 << soir << soir.addDays(364) << 364 << 1189;
        // 501 days at this rate would be about 1632 chapters; the total caps it.
        QTest::newRow("after the end") << 365 << 1189 << soir << soir.addSecs(500 * 86400) << 500 << 1189;
        // An instant before the start counts as day 1: the elapsed days stay at 0 instead of going
        // to -3.
        QTest::newRow("before the start") << 365 << 1189 << soir << soir.addDays(-3) << 0 << 3;
        // With 50 chapters in 365 days the rate is about 0.137: 7 days give 0.96, so nothing is
        // due yet, and the eighth day in the next row gives 1.10, so one chapter is.
        QTest::newRow("fewer chapters than days") << 365 << 50 << soir << soir.addDays(6) << 6 << 0;
        QTest::newRow("fewer chapters, a week") << 365 << 50 << soir << soir.addDays(7) << 7 << 1;
        // 24-hour periods: the night the clocks go forward has 23 hours.
        QTest::newRow("spring forward, same wall time")
            << 30 << 300 << local(2025, 3, 29, 20, 0) << local(2025, 3, 30, 20, 0) << 0 << 10;
        QTest::newRow("spring forward, 24 hours later")
            << 30 << 300 << local(2025, 3, 29, 20, 0) << local(2025, 3, 30, 21, 0) << 1 << 20;
        // This night has 25 hours, so the same wall time is already more than one full period
        // later: 2 x 10 chapters.
        QTest::newRow("fall back, same wall time")
            << 30 << 300 << local(2025, 10, 25, 20, 0) << local(2025, 10, 26, 20, 0) << 1 << 20;
        // Three days and one hour have passed, so the fourth day is in progress: 4 x 10.
        QTest::newRow("across a year end")
            << 10 << 100 << local(2024, 12, 30, 8, 0) << local(2025, 1, 2, 9, 0) << 3 << 40;
        // 2024 is a leap year: from 28 February to 1 March there are two periods, not one, hence 3
        // x 10.
        QTest::newRow("across 29 February")
            << 10 << 100 << local(2024, 2, 28, 8, 0) << local(2024, 3, 1, 8, 0) << 2 << 30;
    }

    void chapitresAttendus()
    {
        QFETCH(int, duree);
        QFETCH(int, total);
        QFETCH(QDateTime, debut);
        QFETCH(QDateTime, instant);
        const PlanLecture p = plan(duree, total, debut);
        // QTEST compares with the named column of the current row. The day count is checked apart
        // from the chapters, so a failure shows which half of the rule broke.
        QTEST(p.joursEcoules(instant), "jours");
        QTEST(p.chapitresAttendus(instant), "attendus");
    }

    // The stored form: absent books as NULL, an empty choice as "[]", an integer rate read
    // as a real, any active value other than 1 as false.
    void ligneStockee()
    {
        const PlanLecture p = plan(3, 10, local(2025, 3, 9, 7, 41, 5).addMSecs(123));
        const SqlRow ligne = p.toMap();
        QVERIFY(ligne.value(QStringLiteral("livre_abreviations")).isNull());
        // Dates are stored as local wall time with milliseconds and no zone suffix, so the text
        // only means the same instant when read back in the same zone.
        QCOMPARE(ligne.value(QStringLiteral("date_debut")).toString(), QStringLiteral("2025-03-09T07:41:05.123"));

        // Integers are given as qint64, even for the rate, to check that reading converts them to
        // the types of the record.
        SqlRow stockee{{QStringLiteral("id"), qint64(4)},
                       {QStringLiteral("nom"), QStringLiteral("Évangiles")},
                       {QStringLiteral("duree_jours"), qint64(2)},
                       {QStringLiteral("chapitres_par_jour"), qint64(3)},
                       {QStringLiteral("total_chapitres"), qint64(6)},
                       {QStringLiteral("livre_abreviations"), QStringLiteral("[]")},
                       {QStringLiteral("date_debut"), QStringLiteral("2025-03-09T07:41:05.123456")},
                       {QStringLiteral("date_fin_prevue"), QStringLiteral("2025-03-11T07:41:05.123")},
                       {QStringLiteral("actif"), qint64(2)}};
        const PlanLecture lu = PlanLecture::fromMap(stockee);
        // An empty list must stay a present value: turned into nullopt it would read as a plan
        // without a book choice.
        QCOMPARE(lu.livreAbreviations, std::optional(QStringList()));
        QCOMPARE(lu.chapitresParJour, 3.0);
        QVERIFY(!lu.actif);
        // The stored text had six decimals; the digits past the milliseconds are dropped, so
        // .123456 reads as .123.
        QCOMPARE(lu.dateDebut, local(2025, 3, 9, 7, 41, 5).addMSecs(123));

        stockee[QStringLiteral("livre_abreviations")] = QStringLiteral("[\"mt\",\"mc\"]");
        QCOMPARE(PlanLecture::fromMap(stockee).livreAbreviations, std::optional(QStringList{u"mt"_s, u"mc"_s}));
        // This is valid JSON but not an array. Reading must throw rather than pass it off as an
        // empty or absent book list.
        stockee[QStringLiteral("livre_abreviations")] = QStringLiteral("{\"mt\":1}");
        QVERIFY_THROWS_EXCEPTION(DatabaseError, PlanLecture::fromMap(stockee));
    }

    // The newest plan is the only active one and is listed first; its end is duration days later.
    void creerPlan()
    {
        Banc banc;
        const int premier = banc.creer(QStringLiteral("Bible en un an"));
        // The second plan gets a later start date, which makes it the newest beyond doubt.
        banc.horloge.regler(local(2025, 1, 16, 9, 0));
        const int second =
            banc.creer(QStringLiteral("Évangiles"), 30, 89, QStringList{QStringLiteral("mt"), QStringLiteral("jn")});
        QVERIFY(second > premier);

        // Counted in the table because getPlanActif() returns a single plan and would not reveal a
        // second active row.
        QCOMPARE(banc.valeur(QStringLiteral("SELECT COUNT(*) FROM plans_lecture WHERE actif = 1")).toInt(), 1);
        const auto actif = AttenteSynchrone::attendre(banc.plans.getPlanActif());
        QVERIFY(actif);
        QCOMPARE(actif->id, second);
        QCOMPARE(actif->livreAbreviations, std::optional(QStringList{u"mt"_s, u"jn"_s}));
        // 16 January plus 30 days is 15 February, at the same hour as the creation.
        QCOMPARE(actif->dateFinPrevue, local(2025, 2, 15, 9, 0));
        QCOMPARE(actif->chapitresParJour, 89.0 / 30);

        const QList<PlanLecture> tous = AttenteSynchrone::attendre(banc.plans.getTousLesPlans());
        QCOMPARE(tous.size(), 2);
        QCOMPARE(tous.at(0).id, second);
        QCOMPARE(tous.at(1).livreAbreviations, std::nullopt);
        QVERIFY(!tous.at(1).actif);
    }

    // A creation whose insertion fails leaves the plan that was active as it was.
    void creationEchoueeGardeLePlanActif()
    {
        Banc banc;
        const int premier = banc.creer(QStringLiteral("Bible en un an"));
        // The trigger is installed after the first plan exists, so only the second creation is
        // refused.
        banc.executer(QStringLiteral("CREATE TRIGGER refus BEFORE INSERT ON plans_lecture "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        QVERIFY_THROWS_EXCEPTION(
            DatabaseError,
            AttenteSynchrone::attendre(banc.plans.creerPlan(QStringLiteral("Psaumes"), 30, 150, std::nullopt)));
        // Creating a plan also deactivates the previous one. If that change outlived the failed
        // insertion, no plan would be active here.
        const auto actif = AttenteSynchrone::attendre(banc.plans.getPlanActif());
        QVERIFY(actif);
        QCOMPARE(actif->id, premier);
    }

    // An argument given as nullopt leaves its field alone, so the name and the duration are edited
    // one at a time and everything else is compared with the state before.
    void modifierPlan()
    {
        Banc banc;
        const int id = banc.creer(QStringLiteral("Bible en un an"));
        const PlanLecture avant = *AttenteSynchrone::attendre(banc.plans.getPlanActif());

        AttenteSynchrone::attendre(banc.plans.modifierPlan(id, std::nullopt, QStringLiteral("Ma Bible")));
        PlanLecture apres = *AttenteSynchrone::attendre(banc.plans.getPlanActif());
        QCOMPARE(apres.nom, QStringLiteral("Ma Bible"));
        // Putting the old name back on the edited plan must give the original record, which shows
        // that renaming touched no other field.
        QCOMPARE(apres.copyWith(avant.nom, std::nullopt, std::nullopt, std::nullopt), avant);

        AttenteSynchrone::attendre(banc.plans.modifierPlan(id, 730, std::nullopt));
        apres = *AttenteSynchrone::attendre(banc.plans.getPlanActif());
        QCOMPARE(apres.dureeJours, 730);
        // Twice the duration for the same total halves the rate: 1189 / 730 instead of 1189 / 365.
        QCOMPARE(apres.chapitresParJour, avant.chapitresParJour / 2);
        // The new end is counted from the original start, not from the moment of the edit.
        QCOMPARE(apres.dateFinPrevue, avant.dateDebut.addDays(730));
        QCOMPARE(apres.dateDebut, avant.dateDebut);
        QCOMPARE(apres.totalChapitres, avant.totalChapitres);
        QVERIFY(apres.actif);

        // The exception is caught by hand because its kind and the reader's message are checked
        // too, not just its type. QFAIL covers the case where nothing is thrown.
        try {
            AttenteSynchrone::attendre(banc.plans.modifierPlan(id + 10, 3, QStringLiteral("Autre")));
            QFAIL("a plan that does not exist was edited");
        } catch (const SefaluError &erreur) {
            QCOMPARE(erreur.genre(), GenreErreur::PlanIntrouvable);
            QCOMPARE(messageLecteur(erreur.genre()), QStringLiteral("Plan introuvable"));
        }
        // The refused edit must not have created the missing plan.
        QCOMPARE(AttenteSynchrone::attendre(banc.plans.getTousLesPlans()).size(), 1);
    }

    // Marked twice: one row, dated by the first marking. Batches mark and unmark.
    void marquerChapitres()
    {
        Banc banc;
        const int id = banc.creer(QStringLiteral("Bible en un an"));
        AttenteSynchrone::attendre(banc.plans.marquerChapitreLu(id, QStringLiteral("gn"), 1));
        // The clock moves between the two markings; otherwise a date overwritten by the second one
        // would go unnoticed.
        banc.horloge.regler(local(2025, 1, 17, 8, 0));
        AttenteSynchrone::attendre(banc.plans.marquerChapitreLu(id, QStringLiteral("gn"), 1));
        QCOMPARE(AttenteSynchrone::attendre(banc.plans.compterChapitresLus(id)), 1);
        // No WHERE is needed: the count just above showed that the plan has a single row, and no
        // other plan exists.
        QCOMPARE(banc.valeur(QStringLiteral("SELECT date_lecture FROM progression_lecture")).toString(),
                 QStringLiteral("2025-01-15T20:00:00.000"));

        // Chapter 1 is already marked, so the batch also checks that a chapter read earlier
        // neither fails nor counts twice.
        const QList<ChapitrePlan> jour{{QStringLiteral("gn"), 1}, {QStringLiteral("gn"), 2}, {QStringLiteral("gn"), 3}};
        AttenteSynchrone::attendre(banc.plans.marquerChapitresLus(id, jour));
        QCOMPARE(AttenteSynchrone::attendre(banc.plans.getClesChapitresLus(id)),
                 (QSet<QString>{QStringLiteral("gn:1"), QStringLiteral("gn:2"), QStringLiteral("gn:3")}));
        // mid(1) leaves out the first entry: chapters 2 and 3 are unmarked and 1 stays.
        AttenteSynchrone::attendre(banc.plans.demarquerChapitresLus(id, jour.mid(1)));
        QCOMPARE(AttenteSynchrone::attendre(banc.plans.getClesChapitresLus(id)), QSet<QString>{QStringLiteral("gn:1")});
    }

    // A batch that fails half-way changes nothing.
    void lotToutOuRien()
    {
        Banc banc;
        const int id = banc.creer(QStringLiteral("Bible en un an"));
        // Only the third chapter is refused, so the first two insertions can succeed before the
        // failure.
        banc.executer(QStringLiteral("CREATE TRIGGER refus BEFORE INSERT ON progression_lecture "
                                     "WHEN NEW.chapitre = 3 BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        const QList<ChapitrePlan> jour{{QStringLiteral("gn"), 1}, {QStringLiteral("gn"), 2}, {QStringLiteral("gn"), 3}};
        QVERIFY_THROWS_EXCEPTION(DatabaseError, AttenteSynchrone::attendre(banc.plans.marquerChapitresLus(id, jour)));
        // 0 and not 2: the chapters already inserted must be rolled back with the one that failed.
        QCOMPARE(AttenteSynchrone::attendre(banc.plans.compterChapitresLus(id)), 0);
    }

    // Deleting a plan takes its progress out of the totals and the reading days.
    void supprimerPlan()
    {
        Banc banc;
        const int ancien = banc.creer(QStringLiteral("Ancien"));
        AttenteSynchrone::attendre(banc.plans.marquerChapitreLu(ancien, QStringLiteral("gn"), 1));
        // The two plans are read on different days, 15 and 16 January, so that deleting one
        // changes both the total and the streak.
        banc.horloge.regler(local(2025, 1, 16, 20, 0));
        const int nouveau = banc.creer(QStringLiteral("Nouveau"));
        AttenteSynchrone::attendre(banc.plans.marquerChapitresLus(
            nouveau, {{QStringLiteral("mt"), 1}, {QStringLiteral("mt"), 2}, {QStringLiteral("mt"), 3}}));
        // One chapter of the old plan and three of the new make 4, on two days in a row.
        StatistiquesLecture stats = AttenteSynchrone::attendre(banc.plans.getStatistiquesGlobales());
        QCOMPARE(stats.totalChapitresLus, 4);
        QCOMPARE(stats.streakJours, 2);

        AttenteSynchrone::attendre(banc.plans.supprimerPlan(nouveau));
        stats = AttenteSynchrone::attendre(banc.plans.getStatistiquesGlobales());
        QCOMPARE(stats.totalChapitresLus, 1);
        // The clock still says the 16th, but the only reading left is from the 15th: a streak
        // ending yesterday still counts, so it is 1.
        QCOMPARE(stats.streakJours, 1);
        // The totals alone could hide rows left behind without a plan, so the table is checked
        // directly.
        QCOMPARE(banc.valeur(QStringLiteral("SELECT COUNT(*) FROM progression_lecture WHERE plan_id = ?"), {nouveau})
                     .toInt(),
                 0);
        // The deleted plan was the active one: the one left takes its place.
        const auto actif = AttenteSynchrone::attendre(banc.plans.getPlanActif());
        QVERIFY(actif);
        QCOMPARE(actif->id, ancien);
    }

    // The active plan gone, the newest of those left is active, the only one; an inactive
    // plan gone, the active one stays. Each plan keeps its own count of chapters read.
    void supprimerLePlanActifActiveLePlusRecent()
    {
        Banc banc;
        const int ancien = banc.creer(QStringLiteral("Ancien"));
        // Each plan is created on its own day, so "the newest of those left" has one answer.
        banc.horloge.regler(local(2025, 1, 16, 20, 0));
        const int moyen = banc.creer(QStringLiteral("Moyen"));
        banc.horloge.regler(local(2025, 1, 17, 20, 0));
        const int recent = banc.creer(QStringLiteral("Récent"));
        // This plan is no longer active: chapters can be marked in any stored plan, not only in
        // the active one.
        AttenteSynchrone::attendre(banc.plans.marquerChapitresLus(ancien, {{u"gn"_s, 1}, {u"gn"_s, 2}}));
        AttenteSynchrone::attendre(banc.plans.marquerChapitreLu(recent, u"mt"_s, 1));
        // The plan with nothing read has no entry at all rather than a 0, so a lookup must allow
        // for a missing key.
        QCOMPARE(AttenteSynchrone::attendre(banc.plans.compterChapitresLusParPlan()),
                 (QHash<int, int>{{ancien, 2}, {recent, 1}}));

        AttenteSynchrone::attendre(banc.plans.supprimerPlan(recent));
        QCOMPARE(banc.valeur(u"SELECT COUNT(*) FROM plans_lecture WHERE actif = 1"_s).toInt(), 1);
        QCOMPARE(AttenteSynchrone::attendre(banc.plans.getPlanActif())->id, moyen);
        QCOMPARE(AttenteSynchrone::attendre(banc.plans.compterChapitresLusParPlan()), (QHash<int, int>{{ancien, 2}}));

        // Deleting an inactive plan must not trigger a hand-over: the active one is unchanged.
        AttenteSynchrone::attendre(banc.plans.supprimerPlan(ancien));
        QCOMPARE(AttenteSynchrone::attendre(banc.plans.getPlanActif())->id, moyen);
        // The last plan leaves nobody to take over: the deletion succeeds and there is simply no
        // active plan.
        AttenteSynchrone::attendre(banc.plans.supprimerPlan(moyen));
        QVERIFY(!AttenteSynchrone::attendre(banc.plans.getPlanActif()));
    }

    // Deletion and hand-over are one transaction: when the hand-over fails, the plan, its
    // progress and its active flag are all still there.
    void suppressionEchoueeGardeLePlanActif()
    {
        Banc banc;
        const int ancien = banc.creer(QStringLiteral("Ancien"));
        banc.horloge.regler(local(2025, 1, 16, 20, 0));
        const int recent = banc.creer(QStringLiteral("Récent"));
        AttenteSynchrone::attendre(banc.plans.marquerChapitresLus(recent, {{u"mt"_s, 1}, {u"mt"_s, 2}}));
        // The trigger refuses only an update that makes a plan active. The deletion itself is
        // allowed, so the failure comes from the hand-over.
        banc.executer(u"CREATE TRIGGER refus BEFORE UPDATE OF actif ON plans_lecture WHEN NEW.actif = 1 "
                      "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);

        QVERIFY_THROWS_EXCEPTION(DatabaseError, AttenteSynchrone::attendre(banc.plans.supprimerPlan(recent)));
        const QList<PlanLecture> tous = AttenteSynchrone::attendre(banc.plans.getTousLesPlans());
        QCOMPARE(tous.size(), 2);
        QCOMPARE(AttenteSynchrone::attendre(banc.plans.getPlanActif())->id, recent);
        QCOMPARE(AttenteSynchrone::attendre(banc.plans.compterChapitresLus(recent)), 2);
        // The plan that was to take over must still be inactive, or two plans would be active at
        // once.
        QCOMPARE(banc.valeur(u"SELECT actif FROM plans_lecture WHERE id = ?"_s, {ancien}).toInt(), 0);
    }

    // The streak counts consecutive days back from today, or from yesterday when nothing has been
    // read today yet. A day without reading ends it, and several chapters on one day count once.
    void streak_data()
    {
        QTest::addColumn<QDateTime>("maintenant");
        QTest::addColumn<QList<QDateTime>>("lectures");
        QTest::addColumn<int>("streak");

        const QDateTime midi = local(2025, 1, 15, 12, 0);
        // Builds a time so many calendar days before midi, at a given wall-clock hour.
        const auto avant = [&](int jours, int heure = 9, int minute = 0) {
            return QDateTime(midi.date().addDays(-jours), QTime(heure, minute));
        };
        QTest::newRow("nothing read") << midi << QList<QDateTime>{} << 0;
        QTest::newRow("today, yesterday, the day before") << midi << QList{avant(0), avant(1), avant(2)} << 3;
        QTest::newRow("today not read yet") << midi << QList{avant(1), avant(2)} << 2;
        // Neither today nor yesterday was read, so the streak is broken and the older day does not
        // count.
        QTest::newRow("only the day before yesterday") << midi << QList{avant(2)} << 0;
        QTest::newRow("a gap yesterday") << midi << QList{avant(0), avant(2)} << 1;
        QTest::newRow("three chapters on one day") << midi << QList{avant(0), avant(0, 10), avant(0, 11)} << 1;
        // The readings are two minutes apart but on either side of midnight: the date decides, not
        // the time elapsed.
        QTest::newRow("23:59 then 00:01 are two days")
            << local(2025, 1, 15, 0, 5) << QList{avant(1, 23, 59), local(2025, 1, 15, 0, 1)} << 2;
        // Nothing is read on 1 January yet, so the count starts from 31 December and includes the
        // 30th.
        QTest::newRow("across a year end")
            << local(2025, 1, 1, 8, 0) << QList{local(2024, 12, 30, 21, 0), local(2024, 12, 31, 7, 0)} << 2;
        QTest::newRow("across 29 February")
            << local(2024, 3, 1, 8, 0)
            << QList{local(2024, 2, 28, 21, 0), local(2024, 2, 29, 7, 0), local(2024, 3, 1, 7, 0)} << 3;
        // The last reading, at 00:30 on the 31st, is still 22:30 on the 30th in UTC. Days counted
        // in UTC would give 2 instead of 3.
        QTest::newRow("the night the clocks go forward")
            << local(2025, 3, 31, 8, 0)
            << QList{local(2025, 3, 29, 23, 30), local(2025, 3, 30, 3, 30), local(2025, 3, 31, 0, 30)} << 3;
        // 02:30 happens twice on the 26th, and both belong to the same day. The last reading is
        // 23:30 on the 26th in UTC, so here too only local days give 3.
        QTest::newRow("the night the clocks go back")
            << local(2025, 10, 27, 8, 0)
            << QList{local(2025, 10, 25, 23, 30), local(2025, 10, 26, 2, 30), local(2025, 10, 27, 0, 30)} << 3;
    }

    // Reading days are the local calendar days of the markings.
    void streak()
    {
        QFETCH(QDateTime, maintenant);
        QFETCH(QList<QDateTime>, lectures);
        Banc banc;
        const int id = banc.creer(QStringLiteral("Bible en un an"));
        int chapitre = 0;
        // Each reading takes a new chapter number: marking the same chapter again would keep its
        // first date and add no reading day.
        for (const QDateTime &lecture : lectures) {
            banc.horloge.regler(lecture);
            AttenteSynchrone::attendre(banc.plans.marquerChapitreLu(id, QStringLiteral("gn"), ++chapitre));
        }
        // Set last, because the loop leaves the clock at the time of the last reading and the
        // streak is counted back from the current time.
        banc.horloge.regler(maintenant);
        const StatistiquesLecture stats = AttenteSynchrone::attendre(banc.plans.getStatistiquesGlobales());
        QTEST(stats.streakJours, "streak");
        // The total counts chapters, not days: three read on one day give a total of 3 and a
        // streak of 1.
        QCOMPARE(stats.totalChapitresLus, lectures.size());
    }
};

// No window is needed, so the tests run on a core application. The .moc include below is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestPlanLectureStore)
#include "tst_planlecturestore.moc"
