// `sefalu-cli` run as a real process on Bibles damaged on disk: it ends, in bounded time,
// with its own message naming the file, and without the engine's log on stderr.
#include "FichierAbime.h"
#include "FixtureBible.h"
#include "TestEnvironment.h"

#include <QProcess>
#include <QTest>

namespace {
using FichierAbime::Abimage;

// Shares the int column of the test tables with the Abimage values. preparer handles it before
// converting the number, so it never becomes an Abimage.
constexpr int kAutreCle = -1;

struct Sortie
{
    // Stays false in the value returned when the tool had to be killed or could not be started, so
    // the tests look at it before they trust the other fields.
    bool fini = false;
    int code = -1;
    QByteArray sortieStandard;
    QByteArray erreurStandard;
};

// Runs the tool and gives up (killing it) after 30 s: a tool that hangs fails the test.
Sortie lancer(const TestEnvironment &env, const QStringList &arguments)
{
    QProcess cli;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("SEFALU_ASSETS_ROOT"), env.assetsRoot());
    // Drops what the caller's shell may have set, so that the arguments given below decide where
    // the tool works. QT_LOGGING_RULES would also change what Qt prints on stderr, which the tests
    // read.
    environnement.remove(QStringLiteral("SEFALU_DATA_DIR"));
    environnement.remove(QStringLiteral("SEFALU_CONFIG"));
    environnement.remove(QStringLiteral("QT_LOGGING_RULES"));
    cli.setProcessEnvironment(environnement);
    cli.start(QStringLiteral(SEFALU_CLI),
              QStringList{QStringLiteral("--data-dir"), env.paths().dataDir(), QStringLiteral("--config"),
                          env.ecrireInstallation()} +
                  arguments);
    if (!cli.waitForFinished(30000)) {
        cli.kill();
        // Waits for the killed process to be gone before the QProcess is destroyed.
        cli.waitForFinished(5000);
        return {};
    }
    return {true, cli.exitCode(), cli.readAllStandardOutput(), cli.readAllStandardError()};
}

void preparer(const QString &chemin, int abimage)
{
    if (abimage == kAutreCle) {
        FichierAbime::ecrireAvecUneAutreCle(chemin);
        return;
    }
    // A sound Bible is written first, because some kinds of damage, such as cutting the file in
    // two, start from its content.
    FixtureBible::ecrire(chemin, TestEnvironment::cle);
    QVERIFY(FichierAbime::abimer(chemin, Abimage(abimage)));
}
} // namespace

class TestCliBiblesAbimees : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bibleTelechargeeAbimee_data()
    {
        QTest::addColumn<int>("abimage");
        QTest::newRow("autre clé") << kAutreCle;
        QTest::newRow("déchets") << int(Abimage::Dechets);
        QTest::newRow("coupée en deux") << int(Abimage::CoupeEnDeux);
        // Opening a named pipe for reading blocks until something writes to it. This row is the
        // one that could hang the tool, hence the time limit in lancer.
        QTest::newRow("fifo") << int(Abimage::Fifo);
    }

    void bibleTelechargeeAbimee()
    {
        QFETCH(int, abimage);
        TestEnvironment env;
        preparer(env.dataFile(QStringLiteral("bible_xx.db")), abimage);
        const Sortie sortie = lancer(env, {QStringLiteral("books"), QStringLiteral("xx")});
        QVERIFY2(sortie.fini, "sefalu-cli did not end");
        QCOMPARE(sortie.code, 1);
        // On failure stdout stays empty: a program reading the list of books never gets a partial
        // one.
        QVERIFY(sortie.sortieStandard.isEmpty());
        const QString erreur = QString::fromUtf8(sortie.erreurStandard);
        QVERIFY2(erreur.contains(QStringLiteral("bible_xx.db")), qPrintable(erreur));
        // "hmac" would betray lines of the engine's own log mixed with the tool's message.
        QVERIFY2(!erreur.contains(QStringLiteral("hmac"), Qt::CaseInsensitive), qPrintable(erreur));
        QVERIFY2(!erreur.contains(QStringLiteral("clé correcte")), qPrintable(erreur));
    }

    void copieEmbarqueeAbimeeRecopiee_data()
    {
        QTest::addColumn<int>("abimage");
        QTest::newRow("autre clé") << kAutreCle;
        QTest::newRow("déchets") << int(Abimage::Dechets);
        QTest::newRow("fifo") << int(Abimage::Fifo);
    }

    void copieEmbarqueeAbimeeRecopiee()
    {
        QFETCH(int, abimage);
        TestEnvironment env;
        // A first run copies the pack out of the assets and marks the copies as current.
        QCOMPARE(lancer(env, {QStringLiteral("books"), QStringLiteral("fr")}).code, 0);
        // The damage comes after the first run, so the tool finds a copy already marked as current
        // and has to notice by itself that it cannot be read.
        preparer(env.dataFile(QStringLiteral("bible_fr.db")), abimage);

        const Sortie sortie = lancer(env, {QStringLiteral("books"), QStringLiteral("fr")});
        QVERIFY2(sortie.fini, "sefalu-cli did not end");
        QVERIFY2(sortie.code == 0, sortie.erreurStandard.constData());
        // The list can only be printed if the copy was made again from the pack in the assets.
        QVERIFY(sortie.sortieStandard.contains("\"Genèse\""));
        QVERIFY2(!sortie.erreurStandard.contains("hmac"), sortie.erreurStandard.constData());
    }
};

QTEST_GUILESS_MAIN(TestCliBiblesAbimees)
#include "tst_clibiblesabimees.moc"
