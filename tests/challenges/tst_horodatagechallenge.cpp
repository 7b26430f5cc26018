// The one reading of challenge date-times, by the app and by the content server, run in
// two zones (see tests/CMakeLists.txt): a text with a zone names its instant, one without
// is in UTC whatever the zone of the machine, a date alone or a text that names no day is
// not a date-time. A challenge's start and end written by earlier versions as local
// date-times without zone keep meaning that local time.
#include "Horodatage.h"
#include "core/utils/InstantIso.h"
#include "data/models/HorodatageChallenge.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// 2025-03-09T07:41:05Z, in microseconds.
constexpr qint64 base = 1741506065LL * 1000000;
} // namespace

class TestHorodatageChallenge : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void instants_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<bool>("valide");
        QTest::addColumn<qint64>("microsecondes");
        QTest::newRow("UTC") << u"2025-03-09T07:41:05.123Z"_s << true << base + 123000;
        QTest::newRow("UTC, microseconds") << u"2025-03-09T07:41:05.123456Z"_s << true << base + 123456;
        QTest::newRow("offset +01:00") << u"2025-03-09T08:41:05.123+01:00"_s << true << base + 123000;
        QTest::newRow("offset -0500") << u"2025-03-09T02:41:05.123-0500"_s << true << base + 123000;
        QTest::newRow("offset +01") << u"2025-03-09T08:41:05+01"_s << true << base;
        QTest::newRow("without zone: UTC") << u"2025-03-09T07:41:05.123"_s << true << base + 123000;
        QTest::newRow("without zone nor fraction") << u"2025-03-09T07:41:05"_s << true << base;
        QTest::newRow("fraction beyond the microsecond") << u"2025-03-09T07:41:05.1234567Z"_s << true << base + 123456;
        QTest::newRow("date only") << u"2025-03-09"_s << false << qint64(0);
        QTest::newRow("no seconds") << u"2025-03-09T07:41"_s << false << qint64(0);
        QTest::newRow("30 February") << u"2025-02-30T00:00:00Z"_s << false << qint64(0);
        QTest::newRow("trailing text") << u"2025-03-09T07:41:05Zx"_s << false << qint64(0);
        QTest::newRow("not a date") << u"pas une date"_s << false << qint64(0);
        QTest::newRow("empty") << QString() << false << qint64(0);
    }

    void instants()
    {
        QFETCH(QString, texte);
        QFETCH(bool, valide);
        QFETCH(qint64, microsecondes);
        const std::optional<qint64> app = ChampsChallenge::microsecondes(texte);
        const std::optional<std::int64_t> serveur = Horodatage::microsecondes(texte.toStdString());
        QCOMPARE(app.has_value(), valide);
        QCOMPARE(serveur.has_value(), valide);
        QCOMPARE(ChampsChallenge::instant(texte).isValid(), valide);
        if (!valide)
            return;
        QCOMPARE(*app, microsecondes);
        QCOMPARE(qint64(*serveur), microsecondes);
        QCOMPARE(ChampsChallenge::instant(texte).toMSecsSinceEpoch(), microsecondes / 1000);
    }

    // Which version of a row is newer: the app and the server must agree.
    void plusRecent_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("apres");
        QTest::newRow("without zone vs UTC, earlier")
            << u"2025-03-09T07:41:05.123"_s << u"2025-03-09T08:00:00.000Z"_s << false;
        QTest::newRow("without zone vs UTC, later")
            << u"2025-03-09T07:41:05.123"_s << u"2025-03-09T07:00:00.000Z"_s << true;
        QTest::newRow("same instant") << u"2025-03-09T08:41:05.123+01:00"_s << u"2025-03-09T07:41:05.123Z"_s << false;
        QTest::newRow("a microsecond") << u"2025-03-09T07:41:05.123001Z"_s << u"2025-03-09T07:41:05.123Z"_s << true;
        QTest::newRow("unreadable") << u"demain"_s << u"2025-03-09T07:41:05.123Z"_s << false;
    }

    void plusRecent()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, apres);
        QCOMPARE(ChampsChallenge::estApres(a, b), apres);
        const auto sa = Horodatage::microsecondes(a.toStdString());
        const auto sb = Horodatage::microsecondes(b.toStdString());
        QCOMPARE(sa && sb && *sa > *sb, apres);
    }

    void bornesDUnChallenge()
    {
        // Written by earlier versions: the local time as written.
        QCOMPARE(ChampsChallenge::borne(u"2025-01-16T00:00:00.000"_s),
                 QDateTime(QDate(2025, 1, 16), QTime(0, 0), Qt::LocalTime));
        // Written now: the local date-time with its offset, read back as the same instant.
        const QDateTime minuit(QDate(2025, 1, 16), QTime(0, 0), Qt::LocalTime);
        const QString ecrit = ChampsChallenge::horodatageLocal(minuit);
        QVERIFY2(ecrit.startsWith(u"2025-01-16T00:00:00.000"_s), qPrintable(ecrit));
        QVERIFY2(InstantIso::lire(ecrit.toStdString())->avecZone, qPrintable(ecrit));
        QCOMPARE(ChampsChallenge::borne(ecrit), minuit);
        QCOMPARE(ChampsChallenge::instant(ecrit), minuit);
        QCOMPARE(Horodatage::microsecondes(ecrit.toStdString()).value_or(0), minuit.toMSecsSinceEpoch() * 1000);
        // Received with a zone: its instant.
        QCOMPARE(ChampsChallenge::borne(u"2025-01-16T00:00:00.000Z"_s),
                 QDateTime(QDate(2025, 1, 16), QTime(0, 0), Qt::UTC));
        QVERIFY(!ChampsChallenge::borne(u"2025-01-16"_s).isValid());
    }
};

QTEST_GUILESS_MAIN(TestHorodatageChallenge)

#include "tst_horodatagechallenge.moc"
