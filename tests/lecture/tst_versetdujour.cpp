// The verse of the day on the 91 seeded rotation rows, with the clock set to chosen days.
#include "BibleCanonique.h"
#include "FixtureBible.h"
#include "TestEnvironment.h"
#include "core/errors/SefaluError.h"
#include "core/utils/AttenteSynchrone.h"
#include "core/utils/HorlogeFixe.h"
#include "data/database/SeedVersetsRotation.h"
#include "data/repositories/VersetDuJourRepository.h"

#include <QTest>

#include <ctime>

// Checks which verse a given day shows, first through the bare index arithmetic, then through a
// VersetDuJourRepository reading real databases. The slots share one TestEnvironment, made in
// initTestCase, and get their verses through versetLe, which sets the clock for a single question.
// Expected verses come from the seed table itself, so the rows hold only days and rotation
// positions. Qt Test runs slots in the order they are declared, and the last four alter
// versets_rotation for good, each one on top of what the previous one left. A new slot that needs
// the full rotation has to come before them.
class TestVersetDuJour : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_env;
    // versetLe repeats this literal as its default, because a default argument cannot read a
    // non-static member.
    const QString fr = QStringLiteral("fr");

    // Clock and repository are rebuilt for each call, so no repository state passes from one day
    // to the next, while changes made by executer are seen. The clock is declared first and so
    // outlives the repository built on it. An empty result means no verse for that day; an
    // exception from the task comes out of this call.
    std::optional<VersetDuJour> versetLe(const QDateTime &instant, const QString &code = QStringLiteral("fr"))
    {
        HorlogeFixe horloge(instant);
        VersetDuJourRepository repository(m_env->databases(), horloge);
        return AttenteSynchrone::attendre(repository.getVersetDuJour(code));
    }

    // Writes to the same app database that versetLe reads, and waits, so the change is in place
    // before the next question.
    void executer(const QString &sql)
    {
        auto db = AttenteSynchrone::attendre(m_env->databases().appDb());
        db->runBlocking([sql](SqliteConnection &connection) {
            connection.execute(sql);
            return true;
        });
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_env = std::make_unique<TestEnvironment>();
        BibleCanonique::installer(*m_env, fr);
        BibleCanonique::installer(*m_env, QStringLiteral("en"));
        BibleCanonique::installer(*m_env, QStringLiteral("bbj"), true);
        // "bas" keeps the small fixture Bible, whose John has id 1 and two chapters.
    }

    // The index counts days from zero on 1 January, and the position is index % 91 + 1. 1 April
    // 2025 is 31 + 28 + 31 = 90, position 91; the next day is 91, and 91 % 91 + 1 wraps to 1.
    void indexDuJour_data()
    {
        QTest::addColumn<QDate>("jour");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("position");
        QTest::newRow("1er janvier") << QDate(2025, 1, 1) << 0 << 1;
        QTest::newRow("2 janvier") << QDate(2025, 1, 2) << 1 << 2;
        QTest::newRow("1er avril") << QDate(2025, 4, 1) << 90 << 91;
        QTest::newRow("2 avril") << QDate(2025, 4, 2) << 91 << 1;
        // 364 is 4 x 91, so the year ends on position 1 and 1 January repeats it. A leap year has
        // one more day, 365, which gives position 2.
        QTest::newRow("31 décembre") << QDate(2025, 12, 31) << 364 << 1;
        QTest::newRow("31 décembre bissextile") << QDate(2024, 12, 31) << 365 << 2;
        QTest::newRow("1er avril bissextile") << QDate(2024, 4, 1) << 91 << 1;
    }

    void indexDuJour()
    {
        QFETCH(QDate, jour);
        QFETCH(int, index);
        QFETCH(int, position);
        QCOMPARE(VersetDuJourRepository::indexDuJour(jour), index);
        QCOMPARE(VersetDuJourRepository::positionRotation(index, 91), position);
    }

    void versetDesJoursDeLAnnee_data()
    {
        QTest::addColumn<QDateTime>("instant");
        QTest::addColumn<int>("position");
        // Midnight and the last second of the evening must give the same verse: the time of day
        // plays no part.
        QTest::newRow("1er janvier à minuit") << QDateTime(QDate(2025, 1, 1), QTime(0, 0)) << 1;
        QTest::newRow("1er janvier au soir") << QDateTime(QDate(2025, 1, 1), QTime(23, 59, 59)) << 1;
        QTest::newRow("2 janvier") << QDateTime(QDate(2025, 1, 2), QTime(8, 0)) << 2;
        QTest::newRow("1er avril") << QDateTime(QDate(2025, 4, 1), QTime(12, 0)) << 91;
        QTest::newRow("2 avril") << QDateTime(QDate(2025, 4, 2), QTime(0, 1)) << 1;
        QTest::newRow("31 décembre") << QDateTime(QDate(2025, 12, 31), QTime(23, 0)) << 1;
        QTest::newRow("1er janvier suivant") << QDateTime(QDate(2026, 1, 1), QTime(1, 0)) << 1;
        // The months up to May make 151 days, so 30 June has index 151 + 29 = 180; 180 % 91 is 89,
        // hence position 90.
        QTest::newRow("30 juin") << QDateTime(QDate(2025, 6, 30), QTime(9, 0)) << 180 % 91 + 1;
    }

    void versetDesJoursDeLAnnee()
    {
        QFETCH(QDateTime, instant);
        QFETCH(int, position);
        const auto verset = versetLe(instant);
        // QVERIFY leaves the slot on failure, so an empty result is not dereferenced below.
        QVERIFY(verset);
        // Positions start at 1 and the seed list at 0: position 91 is element 90.
        const VersetRotationSeed &seed = SeedVersetsRotation::versets()[std::size_t(position - 1)];
        QCOMPARE(verset->livreAbreviation, QString::fromLatin1(seed.livreAbreviation));
        QCOMPARE(verset->chapitre, seed.chapitre);
        QCOMPARE(verset->verset, seed.verset);
    }

    void premierJourJean316()
    {
        const auto verset = versetLe(QDateTime(QDate(2025, 1, 1), QTime(9, 0)));
        QVERIFY(verset);
        const QVariantMap attendu{
            {QStringLiteral("reference"), QStringLiteral("Jean 3:16")},
            {QStringLiteral("texte"), QStringLiteral("[fr] Jean 3:16")},
            {QStringLiteral("livreNom"), QStringLiteral("Jean")},
            {QStringLiteral("livreAbreviation"), QStringLiteral("jo")},
            {QStringLiteral("chapitre"), 3},
            {QStringLiteral("verset"), 16},
        };
        // Comparing the whole map also catches a key that is added, dropped or renamed.
        QCOMPARE(verset->toMap(), attendu);
    }

    // One day has one verse whatever the language; the book's name and the text follow the Bible
    // that was asked for.
    void suitLaLangueDeLaBible()
    {
        const QDateTime jour(QDate(2025, 1, 2), QTime(9, 0));
        const auto francais = versetLe(jour, fr);
        const auto anglais = versetLe(jour, QStringLiteral("en"));
        const auto ghomala = versetLe(jour, QStringLiteral("bbj")); // New Testament only: all seeds are there
        QVERIFY(francais && anglais && ghomala);
        QCOMPARE(francais->reference(), QStringLiteral("Philippiens 4:13"));
        QCOMPARE(anglais->reference(), QStringLiteral("Philippians 4:13"));
        QCOMPARE(anglais->texte, QStringLiteral("[en] Philippians 4:13"));
        QCOMPARE(ghomala->texte, QStringLiteral("[bbj] Philippiens 4:13"));
        QCOMPARE(anglais->chapitre, francais->chapitre);
        QCOMPARE(anglais->verset, francais->verset);
    }

    // A Bible that opens but lacks the verse gives an empty result, unlike the next slot, where
    // the Bible does not open and the call throws.
    void rienQuandLaBibleNALePasLeVerset()
    {
        // The fixture Bible has no book 43; its id-1 "Jean" must not stand in for it.
        QVERIFY(!versetLe(QDateTime(QDate(2025, 1, 1), QTime(9, 0)), QStringLiteral("bas")));
    }

    void echecQuandLaBibleNeSOuvrePas()
    {
        QVERIFY_THROWS_EXCEPTION(StateError, versetLe(QDateTime(QDate(2025, 1, 1), QTime(9, 0)), QStringLiteral("zz")));
    }

    // Around a clock change the day still starts at midnight: the verse is the calendar
    // day's all day long, never the previous day's for an hour.
    void changementDHeure_data()
    {
        QTest::addColumn<QDateTime>("instant");
        QTest::addColumn<int>("position");
        // 31 March has index 89, hence position 90. The clocks went forward the day before, so at
        // 00:30 only 88 full spans of 24 hours have passed since 1 January; counting elapsed hours
        // would give the previous day's verse.
        QTest::newRow("après le passage à l'heure d'été") << QDateTime(QDate(2025, 3, 31), QTime(0, 30)) << 90;
        QTest::newRow("minuit passé en été") << QDateTime(QDate(2025, 7, 14), QTime(0, 15)) << (194 % 91) + 1;
    }

    void changementDHeure()
    {
        QFETCH(QDateTime, instant);
        QFETCH(int, position);
        const QByteArray ancienne = qgetenv("TZ");
        qputenv("TZ", "Europe/Paris");
        // The C library takes in a changed TZ only when told to.
        tzset();
        const auto verset = versetLe(instant);
        // A null value means TZ was not set, which differs from set but empty. The old state is
        // put back before the checks, since a failed QVERIFY would return and leave Paris time to
        // the later slots.
        if (ancienne.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", ancienne);
        tzset();
        QVERIFY(verset);
        const VersetRotationSeed &seed = SeedVersetsRotation::versets()[std::size_t(position - 1)];
        QCOMPARE(verset->livreAbreviation, QString::fromLatin1(seed.livreAbreviation));
        QCOMPARE(verset->chapitre, seed.chapitre);
        QCOMPARE(verset->verset, seed.verset);
    }

    // The rotation's own states; these change the table, so they run last.
    void rangeeSansLivre()
    {
        // The row keeps its place without a book: its day has no verse, and the next day's verse
        // does not move up.
        executer(QStringLiteral("UPDATE versets_rotation SET livre_id = NULL WHERE ordre_rotation = 2"));
        QVERIFY(!versetLe(QDateTime(QDate(2025, 1, 2), QTime(9, 0))));
        QVERIFY(versetLe(QDateTime(QDate(2025, 1, 3), QTime(9, 0))));
    }

    void rotationPlusCourte()
    {
        // Ten rows are left and the wrap follows the table's own size: 10 % 10 + 1 is 1, where 91
        // rows would have given position 11.
        executer(QStringLiteral("DELETE FROM versets_rotation WHERE ordre_rotation > 10"));
        // Day index 10 wraps to position 1.
        const auto verset = versetLe(QDateTime(QDate(2025, 1, 11), QTime(9, 0)));
        QVERIFY(verset);
        QCOMPARE(verset->reference(), QStringLiteral("Jean 3:16"));
    }

    void trouDansLaRotation()
    {
        // Positions are matched by ordre_rotation, not by counting rows: 2 % 9 + 1 is 3, and the
        // gap is not filled by row 4.
        executer(QStringLiteral("DELETE FROM versets_rotation WHERE ordre_rotation = 3"));
        // Nine rows; day index 2 asks for position 3, which is gone.
        QVERIFY(!versetLe(QDateTime(QDate(2025, 1, 3), QTime(9, 0))));
    }

    void rotationVide()
    {
        // With no rows there is no size to divide by; the answer must be an empty result, not an
        // error.
        executer(QStringLiteral("DELETE FROM versets_rotation"));
        QVERIFY(!versetLe(QDateTime(QDate(2025, 1, 1), QTime(9, 0))));
    }
};

QTEST_GUILESS_MAIN(TestVersetDuJour)
#include "tst_versetdujour.moc"
