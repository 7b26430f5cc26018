// The verse timings of a chapter's audio: the files taken, the files refused whole, their fit
// to the chapter they came with, and the verse heard at a position.
#include "services/audio/MinutageVersets.h"

#include "core/errors/SefaluError.h"

#include <QTest>

using namespace std::chrono_literals;

// Checks how verse timings are parsed, matched to a chapter and looked up by position. Most tests
// come in pairs: a _data() method fills a table, and Qt Test runs the method of the same name once
// per row, where QFETCH reads the columns by name and type. The parsing tests go through
// depuisJson(), while the fit and lookup tests build their timings directly, so a parsing fault
// does not show up there. The timed verses are 1, 2 and 4 in all of those, which leaves verse 3 as
// the gap that the expectations turn on.
class TstMinutageVersets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fichierLu()
    {
        // Keys the format does not know, at the top level or in an entry, must not cause a
        // refusal. The jump from verse 2 to verse 4 is allowed too: numbers must rise, not follow
        // one another.
        const MinutageVersets minutage = MinutageVersets::depuisJson(
            R"({"version": 1, "autre": "ignoré", "versets": [{"verset": 1, "debut_ms": 0},
                {"verset": 2, "debut_ms": 5230, "texte": "ignoré"}, {"verset": 4, "debut_ms": 9000}]})");
        const QList<DebutVerset> attendus{{1, 0ms}, {2, 5230ms}, {4, 9000ms}};
        QCOMPARE(minutage.debuts(), attendus);
        // Writing the timings out and reading them back must give the same list, so versJson() has
        // to produce what depuisJson() accepts.
        QCOMPARE(MinutageVersets::depuisJson(minutage.versJson()).debuts(), attendus);
        QCOMPARE(minutage.debutDe(2), std::optional(5230ms));
        // A verse without a timing gives nullopt, not the start of the verse before it; versetA()
        // is the one that falls back to verse 2.
        QCOMPARE(minutage.debutDe(3), std::nullopt);
    }

    // Apart from the rows broken at the root, each row spoils one thing in an otherwise acceptable
    // file, so a row that stops throwing points to the rule that was lost.
    void fichierRefuse_data()
    {
        QTest::addColumn<QByteArray>("octets");
        QTest::newRow("not JSON") << QByteArray("{\"version\": 1, \"versets\": [");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("an array") << QByteArray(R"([{"verset": 1, "debut_ms": 0}])");
        QTest::newRow("no version") << QByteArray(R"({"versets": [{"verset": 1, "debut_ms": 0}]})");
        QTest::newRow("version 2") << QByteArray(R"({"version": 2, "versets": [{"verset": 1, "debut_ms": 0}]})");
        QTest::newRow("version as text") << QByteArray(
            R"({"version": "1", "versets": [{"verset": 1, "debut_ms": 0}]})");
        QTest::newRow("no verses") << QByteArray(R"({"version": 1})");
        QTest::newRow("verses empty") << QByteArray(R"({"version": 1, "versets": []})");
        QTest::newRow("verses not a list") << QByteArray(R"({"version": 1, "versets": {"1": 0}})");
        QTest::newRow("entry not an object") << QByteArray(R"({"version": 1, "versets": [[1, 0]]})");
        QTest::newRow("verse 0") << QByteArray(R"({"version": 1, "versets": [{"verset": 0, "debut_ms": 0}]})");
        QTest::newRow("verse negative") << QByteArray(R"({"version": 1, "versets": [{"verset": -3, "debut_ms": 0}]})");
        QTest::newRow("verse 1.5") << QByteArray(R"({"version": 1, "versets": [{"verset": 1.5, "debut_ms": 0}]})");
        QTest::newRow("verse as text") << QByteArray(R"({"version": 1, "versets": [{"verset": "1", "debut_ms": 0}]})");
        // 9999999999 is a whole number but does not fit in 32 bits, so a plain narrowing would
        // turn it into some other verse.
        QTest::newRow("verse too large") << QByteArray(
            R"({"version": 1, "versets": [{"verset": 9999999999, "debut_ms": 0}]})");
        QTest::newRow("no start") << QByteArray(R"({"version": 1, "versets": [{"verset": 1}]})");
        QTest::newRow("start negative") << QByteArray(R"({"version": 1, "versets": [{"verset": 1, "debut_ms": -1}]})");
        QTest::newRow("start as text") << QByteArray(R"({"version": 1, "versets": [{"verset": 1, "debut_ms": "0"}]})");
        QTest::newRow("start null") << QByteArray(R"({"version": 1, "versets": [{"verset": 1, "debut_ms": null}]})");
        QTest::newRow("verses out of order") << QByteArray(
            R"({"version": 1, "versets": [{"verset": 2, "debut_ms": 0}, {"verset": 1, "debut_ms": 900}]})");
        QTest::newRow("verse twice") << QByteArray(
            R"({"version": 1, "versets": [{"verset": 1, "debut_ms": 0}, {"verset": 1, "debut_ms": 900}]})");
        QTest::newRow("starts out of order") << QByteArray(
            R"({"version": 1, "versets": [{"verset": 1, "debut_ms": 900}, {"verset": 2, "debut_ms": 100}]})");
        // Starts must rise strictly: with both at 900 ms, no position would belong to verse 1.
        QTest::newRow("two verses at one start") << QByteArray(
            R"({"version": 1, "versets": [{"verset": 1, "debut_ms": 900}, {"verset": 2, "debut_ms": 900}]})");
        // The JSON itself is sound and trailing spaces are legal, so only the length, octetsMax
        // plus the object, can get it refused.
        QByteArray long_ = R"({"version": 1, "versets": [{"verset": 1, "debut_ms": 0}]})";
        long_.append(QByteArray(MinutageVersets::octetsMax, ' '));
        QTest::newRow("over the size limit") << long_;
    }

    void fichierRefuse()
    {
        QFETCH(QByteArray, octets);
        QVERIFY_THROWS_EXCEPTION(InvalidInputError, MinutageVersets::depuisJson(octets));
    }

    // Sound timings must still fit their chapter: its verse numbers, the audio's length.
    void accordAvecLeChapitre_data()
    {
        // The table is read against timings for verses 1, 2 and 4, the last starting at 9000 ms.
        // Chapter verses left untimed are accepted, but a timed verse the chapter lacks is not:
        // {1, 2, 3} fails on verse 4.
        QTest::addColumn<QList<int>>("versets");
        QTest::addColumn<int>("dureeMs");
        QTest::addColumn<bool>("accord");
        QTest::newRow("fits") << QList<int>{1, 2, 3, 4} << 12000 << true;
        QTest::newRow("verse 3 missing from the timings") << QList<int>{1, 2, 3, 4, 5} << 12000 << true;
        QTest::newRow("unknown verse") << QList<int>{1, 2, 3} << 12000 << false;
        // A start equal to the length is already too late: 9000 ms in 9000 ms of audio leaves
        // nothing to hear.
        QTest::newRow("start past the end") << QList<int>{1, 2, 3, 4} << 9000 << false;
        // A length of 0 means unknown and skips the length check; taken literally, it would refuse
        // the start at 5230 ms.
        QTest::newRow("length not known yet") << QList<int>{1, 2, 3, 4} << 0 << true;
    }

    void accordAvecLeChapitre()
    {
        QFETCH(QList<int>, versets);
        QFETCH(int, dureeMs);
        QFETCH(bool, accord);
        const MinutageVersets minutage({{1, 0ms}, {2, 5230ms}, {4, 9000ms}});
        const auto defaut =
            minutage.defautPour(QSet<int>(versets.cbegin(), versets.cend()), std::chrono::milliseconds(dureeMs));
        // defautPour() returns a value only when something is wrong, hence the negation.
        QCOMPARE(!defaut.has_value(), accord);
    }

    void versetEntendu_data()
    {
        // Rows sit on each side of a start: 5229 ms is still verse 1 and 5230 ms is verse 2.
        // Before the first start, at 400 ms, the answer is 0, which no verse can bear since the
        // parser refuses it.
        QTest::addColumn<int>("positionMs");
        QTest::addColumn<int>("verset");
        QTest::newRow("before the first start") << 0 << 0;
        QTest::newRow("on the first start") << 400 << 1;
        QTest::newRow("within verse 1") << 5229 << 1;
        QTest::newRow("on verse 2's start") << 5230 << 2;
        QTest::newRow("verse 3 not timed: still 2") << 8999 << 2;
        QTest::newRow("the last verse to the end") << 60000 << 4;
    }

    void versetEntendu()
    {
        QFETCH(int, positionMs);
        QFETCH(int, verset);
        const MinutageVersets minutage({{1, 400ms}, {2, 5230ms}, {4, 9000ms}});
        QCOMPARE(minutage.versetA(std::chrono::milliseconds(positionMs)), verset);
    }
};

QTEST_GUILESS_MAIN(TstMinutageVersets)

#include "tst_minutageversets.moc"
