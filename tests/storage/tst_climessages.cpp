// `sefalu-cli` run as a real process on a data directory it cannot use: it tells its user
// what is wrong in the app's reader terms (in English, as the tool speaks), never with the
// database engine's own text as the message.
#include "MontageTemporaire.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

namespace {
struct Sortie
{
    bool fini = false;
    int code = -1;
    QByteArray sortieStandard;
    QString erreurStandard;
};

// Runs the tool on `dossierDonnees`; gives up (killing it) after 30 s.
Sortie lancer(const TestEnvironment &env, const QString &dossierDonnees, const QStringList &arguments)
{
    QProcess cli;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("SEFALU_ASSETS_ROOT"), env.assetsRoot());
    environnement.remove(QStringLiteral("SEFALU_DATA_DIR"));
    environnement.remove(QStringLiteral("SEFALU_CONFIG"));
    environnement.remove(QStringLiteral("QT_LOGGING_RULES"));
    cli.setProcessEnvironment(environnement);
    cli.start(QStringLiteral(SEFALU_CLI),
              QStringList{QStringLiteral("--data-dir"), dossierDonnees, QStringLiteral("--config"),
                          env.ecrireInstallation()} +
                  arguments);
    if (!cli.waitForFinished(30000)) {
        cli.kill();
        cli.waitForFinished(5000);
        return {};
    }
    return {true, cli.exitCode(), cli.readAllStandardOutput(), QString::fromUtf8(cli.readAllStandardError())};
}

enum class Cas {
    DossierSousUnFichier, // a regular file stands where a parent folder should be
    BaseEnDossier, // a directory under the application database's name
    DossierEnLectureSeule, // an empty data directory on a read-only file system
    BaseEnLectureSeule, // an application database from an older version, read-only
};
} // namespace

Q_DECLARE_METATYPE(Cas)

class TestCliMessages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dossierDeDonneesInutilisable_data()
    {
        QTest::addColumn<Cas>("cas");
        QTest::addColumn<QString>("message");
        const QString illisible = QStringLiteral("sefalu-cli: A Sefalu file cannot be read.\n");
        const QString lectureSeule = QStringLiteral("sefalu-cli: A Sefalu file is read-only.\n");
        QTest::newRow("dossier sous un fichier") << Cas::DossierSousUnFichier << illisible;
        QTest::newRow("base de l'application en dossier") << Cas::BaseEnDossier << illisible;
        QTest::newRow("dossier en lecture seule") << Cas::DossierEnLectureSeule << lectureSeule;
        QTest::newRow("base de l'application en lecture seule") << Cas::BaseEnLectureSeule << lectureSeule;
    }

    void dossierDeDonneesInutilisable()
    {
        QFETCH(Cas, cas);
        QFETCH(QString, message);
        TestEnvironment env;
        QString dossier = env.paths().dataDir();
        std::optional<MontageTemporaire> montage;
        switch (cas) {
        case Cas::DossierSousUnFichier: {
            QFile fichier(env.dataFile(QStringLiteral("fichier")));
            QVERIFY(fichier.open(QIODevice::WriteOnly));
            dossier = fichier.fileName() + QStringLiteral("/donnees");
            break;
        }
        case Cas::BaseEnDossier:
            QVERIFY(QDir().mkpath(env.dataFile(QStringLiteral("app.db"))));
            break;
        case Cas::DossierEnLectureSeule:
        case Cas::BaseEnLectureSeule:
            if (cas == Cas::BaseEnLectureSeule) {
                // Version 6: opening it means upgrading it, a write. Without a write-ahead log the
                // engine opens it for reading and refuses the first write ("readonly database").
                const Sortie premiere =
                    lancer(env, dossier, {QStringLiteral("verse-of-the-day"), QStringLiteral("fr")});
                QVERIFY2(premiere.code == 0, qPrintable(premiere.erreurStandard));
                SqliteConnection base(env.dataFile(QStringLiteral("app.db")), SqliteConnection::Mode::ReadWrite);
                base.queryValue(QStringLiteral("PRAGMA journal_mode = DELETE"));
                base.setUserVersion(6);
            }
            montage.emplace(MontageTemporaire::lectureSeule(dossier));
            if (!montage->monte())
                QSKIP(qPrintable(montage->raison()));
            break;
        }

        const Sortie sortie = lancer(env, dossier, {QStringLiteral("verse-of-the-day"), QStringLiteral("fr")});
        QVERIFY2(sortie.fini, "sefalu-cli did not end");
        QCOMPARE(sortie.code, 1);
        QVERIFY(sortie.sortieStandard.isEmpty());
        // The message is the last line; the detail before it is the log's.
        QVERIFY2(sortie.erreurStandard.endsWith(message), qPrintable(sortie.erreurStandard));
    }
};

QTEST_GUILESS_MAIN(TestCliMessages)
#include "tst_climessages.moc"
