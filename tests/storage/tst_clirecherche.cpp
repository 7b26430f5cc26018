// `sefalu-cli` run as a real process twice on the same data directory: the first run derives
// the Bible's key and builds its search index, the second opens the Bible with the kept key and
// answers from the index; both print the same answer.
#include "TestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <nlohmann/json.hpp>

namespace {
// Runs the tool; gives up (killing it) after 30 s.
QByteArray lancer(const TestEnvironment &env, const QString &installation, const QStringList &arguments)
{
    QProcess cli;
    // The child inherits the system environment minus three variables, so values set in the
    // developer's shell do not reach it. The data directory and the installation file are passed
    // as arguments instead.
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("SEFALU_ASSETS_ROOT"), env.assetsRoot());
    environnement.remove(QStringLiteral("SEFALU_DATA_DIR"));
    environnement.remove(QStringLiteral("SEFALU_CONFIG"));
    environnement.remove(QStringLiteral("QT_LOGGING_RULES"));
    cli.setProcessEnvironment(environnement);
    cli.start(
        QStringLiteral(SEFALU_CLI),
        QStringList{QStringLiteral("--data-dir"), env.paths().dataDir(), QStringLiteral("--config"), installation} +
            arguments);
    // waitForFinished() also returns false when the program could not start, so a missing binary
    // ends here too. After kill(), the second wait gives the process time to end before `cli` is
    // destroyed.
    if (!cli.waitForFinished(30000)) {
        cli.kill();
        cli.waitForFinished(5000);
        return {};
    }
    // A non-zero exit code gives the same empty array as a timeout; the test rejects both with
    // isEmpty().
    return cli.exitCode() == 0 ? cli.readAllStandardOutput() : QByteArray();
}
} // namespace

class TestCliRecherche : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void memeReponseAvecCleEtIndexGardes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("total"); // -1: not a search
        QTest::addColumn<QString>("index"); // the index file the first run leaves, if any
        QTest::newRow("un mot") << QStringList{QStringLiteral("search"), QStringLiteral("fr"),
                                               QStringLiteral("lumière")}
                                << 41 << "bible_fr.idx";
        // The expected 20 is compared with the `total` field of the answer, not with the number of
        // results printed for page 3.
        QTest::newRow("un mot, page 3, NT")
            << QStringList{QStringLiteral("search"), QStringLiteral("fr"), QStringLiteral("LUMI"),
                           QStringLiteral("--page"), QStringLiteral("3"),  QStringLiteral("--testament"),
                           QStringLiteral("NT")}
            << 20 << "bible_fr.idx";
        QTest::newRow("sans accents") << QStringList{QStringLiteral("search"), QStringLiteral("fr"),
                                                     QStringLiteral("lumiere"), QStringLiteral("--ignore-accents")}
                                      << 42 << "bible_fr-sans-accents.idx";
        // An empty index name skips the check on the index file: this row expects one hit for a
        // text holding a percent sign and claims nothing about an index.
        QTest::newRow("joker") << QStringList{QStringLiteral("search"), QStringLiteral("fr"), QStringLiteral("100%")}
                               << 1 << QString();
        QTest::newRow("chapitre") << QStringList{QStringLiteral("chapter"), QStringLiteral("fr"), QStringLiteral("1"),
                                                 QStringLiteral("1")}
                                  << -1 << QString();
    }

    void memeReponseAvecCleEtIndexGardes()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, total);
        QFETCH(QString, index);
        TestEnvironment env;
        const QString installation = env.ecrireInstallation();
        const QString cache =
            QFileInfo(installation).absoluteDir().filePath(QStringLiteral("cles-bibles-derivees.json"));
        // The key cache sits beside the installation file. It must be absent here, or finding it
        // after the first run would not show that this run wrote it.
        QVERIFY(!QFileInfo::exists(cache));

        const QByteArray premiere = lancer(env, installation, arguments);
        QVERIFY(!premiere.isEmpty());
        QVERIFY(QFileInfo::exists(cache));
        if (!index.isEmpty())
            QVERIFY(QFileInfo::exists(env.dataFile(QStringLiteral("index-recherche/") + index)));
        // Read between the two runs: a second derivation that saved its key would move this time
        // forward.
        const QDateTime cacheEcrit = QFileInfo(cache).lastModified();

        const QByteArray seconde = lancer(env, installation, arguments);
        QCOMPARE(seconde, premiere);
        // The kept key served: nothing was derived, so nothing rewritten.
        QCOMPARE(QFileInfo(cache).lastModified(), cacheEcrit);
        // Both outputs are already known to be equal, so parsing the first is enough. A search
        // gives an object with `total`; the chapter row, marked -1, gives a non-empty array.
        const nlohmann::json sortie = nlohmann::json::parse(premiere.toStdString());
        if (total >= 0)
            QCOMPARE(sortie["total"].get<int>(), total);
        else
            QVERIFY(sortie.is_array() && !sortie.empty());
    }
};

QTEST_GUILESS_MAIN(TestCliRecherche)
#include "tst_clirecherche.moc"
