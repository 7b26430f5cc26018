// The demo content generator, run as a real process into a directory that the reference
// content server publishes: the app's own services then read its list, its documents and
// its pictures over loopback. The demo audio script writes into the same directory.
#include "BiblePackWriter.h"
#include "ContentServerProcess.h"
#include "FichiersDeTest.h"
#include "TestEnvironment.h"

#include "core/utils/AttenteSynchrone.h"
#include "core/utils/HorlogeFixe.h"
#include "services/PlaquetteService.h"
#include "services/TraiteService.h"
#include "services/http/HttpClient.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;
using FichiersDeTest::lire;

namespace {
// The demo documents and audio are read whole here, to look at their first bytes.
constexpr qint64 demoMax = 64 * LimitesCorps::mio;
} // namespace

class TstDemoContent : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the tests and runs none of them if a check here fails.
    void initTestCase()
    {
        QVERIFY(m_contenu.isValid());
        // The server starts on a still empty directory, because the generator needs its address as
        // an argument.
        QVERIFY2(m_serveur.start(m_contenu.path()), qPrintable(m_serveur.errors()));
        // The base URL with a trailing slash: the generator drops it.
        QCOMPARE(generer({m_contenu.path(), m_serveur.baseUrl().toString() + QStringLiteral("/")}), 0);
        // Created here and not with the other members, as the address is known only once the
        // server runs.
        m_http = std::make_unique<HttpClient>(m_reseau, m_serveur.baseUrl());
    }

    // One row for each kind of bad argument list: too few arguments, a scheme other than http, and
    // a word that is no address.
    void argumentsRefuses_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("sans adresse") << QStringList{QStringLiteral("/tmp/x")};
        QTest::newRow("adresse sans schéma http") << QStringList{QStringLiteral("/tmp/x"), QStringLiteral("ftp://h/")};
        QTest::newRow("pas une adresse") << QStringList{QStringLiteral("/tmp/x"), QStringLiteral("contenu")};
    }

    void argumentsRefuses()
    {
        QFETCH(QStringList, arguments);
        // Code 2 is the generator's own refusal. A crash or a timeout gives -1 from generer(), so
        // neither passes for a refusal.
        QCOMPARE(generer(arguments), 2);
    }

    // 121 different pictures that decode, each a few tens of kilobytes.
    void plaquettes()
    {
        const QDir dossier(QDir(m_contenu.path()).filePath(QStringLiteral("plaquettes")));
        // Together with the loop over the numbers 1 to 121, this count shows that no picture is
        // missing and that there is no extra file.
        QCOMPARE(dossier.entryList(QDir::Files).size(), 121);
        QSet<QByteArray> empreintes;
        for (int numero = 1; numero <= 121; ++numero) {
            // The number is padded with zeros to three digits: 7 gives plaquette_007.jpg.
            const QString chemin =
                dossier.filePath(QStringLiteral("plaquette_%1.jpg").arg(numero, 3, 10, QLatin1Char('0')));
            const QByteArray octets = lire(chemin);
            // The bounds are 8192 and 204800 bytes, both excluded. A file that could not be read
            // has size 0 and fails here, with its path in the message.
            QVERIFY2(octets.size() > 8 * 1024 && octets.size() < 200 * 1024, qPrintable(chemin));
            QImageReader lecteur(chemin);
            QCOMPARE(lecteur.format(), QByteArray("jpeg"));
            // Decodes the whole picture, which can reveal damage that the format check does not.
            QVERIFY2(!lecteur.read().isNull(), qPrintable(chemin));
            // The set keeps equal digests once, so it reaches 121 only if no two files have the
            // same bytes.
            empreintes.insert(QCryptographicHash::hash(octets, QCryptographicHash::Sha256));
        }
        QCOMPARE(empreintes.size(), 121);
    }

    // The list as the app reads it: French and English, tracts and books, each URL below the
    // server's base URL and serving a whole PDF.
    void documents()
    {
        TraiteService service(*m_http);
        const QList<Traite> traites = AttenteSynchrone::attendre(service.recupererTraites());
        QVERIFY(traites.size() >= 4);
        QSet<QString> langues;
        QSet<QString> types;
        for (const Traite &traite : traites) {
            langues.insert(traite.langue);
            types.insert(traite.type);
            QVERIFY(!traite.titre.isEmpty());
            QVERIFY2(traite.url.startsWith(m_serveur.baseUrl().toString() + QStringLiteral("/traites/")),
                     qPrintable(traite.url));
            const ReponseHttp reponse = AttenteSynchrone::attendre(m_http->get(QUrl(traite.url), 5s, demoMax));
            QCOMPARE(reponse.statut, 200);
            QVERIFY2(reponse.corps.startsWith("%PDF-") && reponse.corps.trimmed().endsWith("%%EOF"),
                     qPrintable(traite.url));
        }
        QCOMPARE(langues, (QSet<QString>{QStringLiteral("fr"), QStringLiteral("en")}));
        QCOMPARE(types, (QSet<QString>{QStringLiteral("traite"), QStringLiteral("livre")}));
    }

    // The picture of 10 January comes from the server into the data directory, byte for byte.
    void plaquetteDuJour()
    {
        TestEnvironment env;
        const HorlogeFixe horloge(QDateTime(QDate(2026, 1, 10), QTime(8, 0)));
        PlaquetteService service(*m_http, env.preferences(), env.paths().dataDir(), horloge);
        const auto chemin = AttenteSynchrone::attendre(service.obtenirImageDuJourAsync());
        QVERIFY(chemin);
        QCOMPARE(lire(*chemin), lire(QDir(m_contenu.path()).filePath(QStringLiteral("plaquettes/plaquette_010.jpg"))));
    }

    // The demo audio script on small packs (each book one chapter, one verse): a chapter is
    // served as a real Ogg Opus file. Set-up runs the same script on the real packs.
    void audioDesChapitres()
    {
        TestEnvironment env;
        auto livre = [](int id, const char *nom, const char *abreviation) {
            return LivrePack{
                id, QString::fromUtf8(nom), QString::fromLatin1(abreviation), QLatin1String(id < 40 ? "AT" : "NT"), id,
                1};
        };
        auto verset = [](int livreId, const char *texte) {
            return VersetPack{livreId, 1, 1, QString::fromUtf8(texte)};
        };
        const BibleText anglais{{livre(8, "Ruth", "rt"), livre(32, "Jonah", "jon"), livre(43, "John", "jo"),
                                 livre(50, "Philippians", "ph")},
                                {verset(8, "Ruth said."), verset(32, "Jonah rose."), verset(43, "Jesus wept."),
                                 verset(50, "Rejoice always.")}};
        QFile::remove(env.assetFile(QStringLiteral("en")));
        BiblePackWriter::ecrire(anglais, env.assetFile(QStringLiteral("en")), TestEnvironment::cle);
        QVERIFY(QDir(m_contenu.path()).mkpath(QStringLiteral("bibles")));
        BiblePackWriter::ecrire(BibleText{{livre(43, "Juan", "jo")}, {verset(43, "Jesús lloró.")}},
                                QDir(m_contenu.path()).filePath(QStringLiteral("bibles/bible_es.db")),
                                TestEnvironment::cle);

        QProcess script;
        QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
        environnement.insert(QStringLiteral("SEFALU_CLI"), QStringLiteral(SEFALU_CLI));
        environnement.insert(QStringLiteral("SEFALU_ASSETS_ROOT"), env.assetsRoot());
        environnement.insert(QStringLiteral("SEFALU_CONFIG"), env.ecrireInstallation());
        script.setProcessEnvironment(environnement);
        script.setProcessChannelMode(QProcess::ForwardedChannels);
        script.start(QStringLiteral(SEFALU_DEMO_AUDIO), {m_contenu.path()});
        QVERIFY(script.waitForFinished(120000));
        QCOMPARE(script.exitStatus(), QProcess::NormalExit);
        QCOMPARE(script.exitCode(), 0);

        for (const QString &chemin : {QStringLiteral("/audio/en/jon/1.opus"), QStringLiteral("/audio/es/jo/1.opus")}) {
            const ReponseHttp reponse = AttenteSynchrone::attendre(m_http->get(m_serveur.url(chemin), 5s, demoMax));
            QCOMPARE(reponse.statut, 200);
            QCOMPARE(reponse.typeContenu, QByteArray("audio/ogg"));
            QVERIFY2(reponse.corps.startsWith("OggS"), qPrintable(chemin));
            QCOMPARE(reponse.corps.mid(28, 8), QByteArray("OpusHead"));
        }
    }

private:
    // Runs the generator to its end and returns its exit code, or -1 when it does not start, takes
    // over two minutes or crashes. As the callers expect 0 or 2, each of these fails their
    // comparison.
    static int generer(const QStringList &arguments)
    {
        QProcess generateur;
        // Only the error channel is passed on to the test's output, so the generator's messages
        // about a failure stay readable.
        generateur.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        generateur.start(QStringLiteral(SEFALU_DEMO_CONTENT), arguments);
        if (!generateur.waitForFinished(120000))
            return -1;
        return generateur.exitStatus() == QProcess::NormalExit ? generateur.exitCode() : -1;
    }

    QTemporaryDir m_contenu;
    ContentServerProcess m_serveur;
    QNetworkAccessManager m_reseau;
    std::unique_ptr<HttpClient> m_http;
};

// Also creates the application object, which the network requests need for their events.
QTEST_MAIN(TstDemoContent)
#include "tst_democontent.moc"
