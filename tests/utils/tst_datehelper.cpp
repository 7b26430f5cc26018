#include "core/utils/DateHelper.h"
#include "core/utils/DateHelperQml.h"
#include "core/utils/HorlogeFixe.h"

#include <QTest>
#include <QTimeZone>

#include <ctime>

class TestDateHelper : public QObject
{
    Q_OBJECT

    static QDateTime local(int y, int m, int d, int h = 12, int min = 0, int s = 0)
    {
        return QDateTime(QDate(y, m, d), QTime(h, min, s));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A zone ahead of UTC, with daylight saving (clocks go forward on 30 March 2025),
        // so that a UTC date moved to local time or a day counted in 24-hour periods shows.
        qputenv("TZ", "Europe/Paris");
        tzset();
        QCOMPARE(local(2025, 3, 31).offsetFromUtc(), 2 * 3600);
    }

    void formatCourt_data()
    {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QString>("francais");
        QTest::addColumn<QString>("anglais");

        QTest::newRow("5 January") << local(2025, 1, 5) << QStringLiteral("5 janv. 2025")
                                   << QStringLiteral("Jan 5, 2025");
        QTest::newRow("14 August") << local(2025, 8, 14) << QStringLiteral("14 août 2025")
                                   << QStringLiteral("Aug 14, 2025");
        QTest::newRow("February") << local(2024, 2, 29) << QStringLiteral("29 févr. 2024")
                                  << QStringLiteral("Feb 29, 2024");
        QTest::newRow("May, no abbreviation")
            << local(2026, 5, 1) << QStringLiteral("1 mai 2026") << QStringLiteral("May 1, 2026");
        QTest::newRow("December") << local(2025, 12, 31, 23, 59) << QStringLiteral("31 déc. 2025")
                                  << QStringLiteral("Dec 31, 2025");
        // 23:30 UTC is already the 6th in Paris: the date's own fields are shown.
        QTest::newRow("UTC late evening") << QDateTime(QDate(2025, 1, 5), QTime(23, 30), Qt::UTC)
                                          << QStringLiteral("5 janv. 2025") << QStringLiteral("Jan 5, 2025");
        QTest::newRow("invalid") << QDateTime() << QString() << QString();
    }

    void formatCourt()
    {
        QFETCH(QDateTime, date);
        QFETCH(QString, francais);
        QFETCH(QString, anglais);

        QCOMPARE(DateHelper::formatCourt(date, Langue::fr), francais);
        QCOMPARE(DateHelper::formatCourt(date, Langue::en), anglais);

        // The screens pass the stored language code.
        DateHelperQml qml;
        QCOMPARE(qml.formatCourt(date, QStringLiteral("fr")), francais);
        QCOMPARE(qml.formatCourt(date, QStringLiteral("en")), anglais);
        QCOMPARE(qml.formatCourt(date, QStringLiteral("de")), francais);
    }

    void joursRestantsEtEcheance_data()
    {
        QTest::addColumn<QDateTime>("maintenant");
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<int>("joursRestants");
        QTest::addColumn<bool>("echeanceDepassee");

        const QDateTime matin = local(2025, 3, 20, 10, 0);
        QTest::newRow("three days ahead") << matin << local(2025, 3, 23, 8, 0) << 3 << false;
        QTest::newRow("tomorrow just after midnight") << matin << local(2025, 3, 21, 0, 1) << 1 << false;
        QTest::newRow("today, later") << matin << local(2025, 3, 20, 23, 59) << 0 << false;
        QTest::newRow("today at 00:00") << matin << local(2025, 3, 20, 0, 0) << 0 << false;
        QTest::newRow("yesterday at 23:59") << matin << local(2025, 3, 19, 23, 59) << 0 << true;
        QTest::newRow("last year") << matin << local(2024, 3, 20) << 0 << true;
        QTest::newRow("across New Year") << local(2025, 12, 30, 18, 0) << local(2026, 1, 2) << 3 << false;

        // The first day of summer time has 23 hours; it still counts as a day.
        const QDateTime veille = local(2025, 3, 29, 0, 0);
        QTest::newRow("across the spring clock change") << veille << local(2025, 3, 31, 0, 0) << 2 << false;
        QTest::newRow("across the autumn clock change")
            << local(2025, 10, 25, 0, 0) << local(2025, 10, 27, 0, 0) << 2 << false;

        // Now is midnight exactly: yesterday's last second is past, today's first is not.
        QTest::newRow("midnight, one second before") << veille << local(2025, 3, 28, 23, 59, 59) << 0 << true;
        QTest::newRow("midnight, same instant") << veille << veille << 0 << false;

        // The date's own day counts: 23:30 UTC on the 19th is the 19th, though it is
        // already the 20th in Paris.
        QTest::newRow("UTC date, own day")
            << matin << QDateTime(QDate(2025, 3, 19), QTime(23, 30), Qt::UTC) << 0 << true;
        QTest::newRow("invalid date") << matin << QDateTime() << 0 << false;
    }

    void joursRestantsEtEcheance()
    {
        QFETCH(QDateTime, maintenant);
        QFETCH(QDateTime, date);
        QFETCH(int, joursRestants);
        QFETCH(bool, echeanceDepassee);

        const HorlogeFixe horloge(maintenant);
        QCOMPARE(DateHelper::joursRestants(date, horloge), joursRestants);
        QCOMPARE(DateHelper::echeanceDepassee(date, horloge), echeanceDepassee);

        const DateHelperQml qml(horloge);
        QCOMPARE(qml.joursRestants(date), joursRestants);
        QCOMPARE(qml.echeanceDepassee(date), echeanceDepassee);
    }

    void todayIsLocal()
    {
        // A clock set in UTC still gives today's local date: 23:30 UTC is tomorrow in Paris.
        const HorlogeFixe horloge(QDateTime(QDate(2025, 3, 19), QTime(23, 30), Qt::UTC));
        QCOMPARE(horloge.aujourdhui(), QDate(2025, 3, 20));
        QCOMPARE(DateHelper::echeanceDepassee(local(2025, 3, 19, 23, 59), horloge), true);
    }
};

QTEST_GUILESS_MAIN(TestDateHelper)
#include "tst_datehelper.moc"
