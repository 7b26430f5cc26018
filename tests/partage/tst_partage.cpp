// Sharing on the local network, on real parts: `sefalu-cli share` serving one data directory
// on loopback, `sefalu-cli import-content http://…` installing into a second one with no
// content server anywhere; every path outside the catalogue answered 404 byte for byte; a
// sharer that lies about its files refused with nothing left; the catalogue following what
// is installed.
#include "FichiersOpus.h"
#include "FixtureBible.h"
#include "RawHttp.h"
#include "ServeurHttpBrut.h"
#include "TestEnvironment.h"

#include "core/errors/SefaluError.h"
#include "core/utils/AttenteSynchrone.h"
#include "data/models/LangueBibleInfo.h"
#include "data/repositories/LangueBibleRepository.h"
#include "services/audio/IndexAudio.h"
#include "services/copies/CopieFichier.h"
#include "services/partage/AdressesLocales.h"
#include "services/partage/PartageService.h"
#include "services/partage/SourceProche.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

#include <nlohmann/json.hpp>

namespace {
const QString es = QStringLiteral("es");

struct Sortie
{
    // Stays -1 when cli() gives up on a run, so a test comparing it with 0 fails on a timeout as
    // it does on a failed command.
    int code = -1;
    nlohmann::json json;
    QString erreur;
};

// Both options go before the subcommand, so that every process started here works on the given
// environment's own data directory and configuration. A call with {"books", "es"} becomes
// --data-dir, its path, --config, its value, books, es.
QStringList argumentsDe(const TestEnvironment &env, const QStringList &arguments)
{
    return QStringList{QStringLiteral("--data-dir"), env.paths().dataDir(), QStringLiteral("--config"),
                       env.ecrireInstallation()} +
        arguments;
}

void preparer(QProcess &processus, const TestEnvironment &env)
{
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("SEFALU_ASSETS_ROOT"), env.assetsRoot());
    // These two may be set in the shell that runs the tests. They are taken out of the copied
    // environment so that the options from argumentsDe() alone choose the directory and the
    // configuration.
    environnement.remove(QStringLiteral("SEFALU_DATA_DIR"));
    environnement.remove(QStringLiteral("SEFALU_CONFIG"));
    processus.setProcessEnvironment(environnement);
}

Sortie cli(const TestEnvironment &env, const QStringList &arguments)
{
    QProcess processus;
    preparer(processus, env);
    processus.start(QStringLiteral(SEFALU_CLI), argumentsDe(env, arguments));
    // False after 60 seconds, but also when the program could not be started. The killed process
    // is waited for again, so that the QProcess is not destroyed with its child still running.
    if (!processus.waitForFinished(60000)) {
        processus.kill();
        processus.waitForFinished(5000);
        return {};
    }
    const QByteArray sortie = processus.readAllStandardOutput();
    // The last argument of parse() turns exceptions off: output that is not JSON gives a discarded
    // value, and the caller can still report the exit code and the error text.
    return {processus.exitCode(), nlohmann::json::parse(sortie.cbegin(), sortie.cend(), nullptr, false),
            QString::fromUtf8(processus.readAllStandardError())};
}

// A file that cannot be opened reads as empty, without an error of its own. Comparing with content
// known not to be empty therefore also checks that the file is there.
QByteArray lire(const QString &chemin)
{
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

// Paths are relative to the folder and subfolders are walked. Hidden files are asked for,
// otherwise a leftover whose name starts with a dot would go unseen. A folder that does not exist
// gives an empty list.
QStringList fichiers(const QString &dossier)
{
    QStringList liste;
    QDirIterator parcours(dossier, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (parcours.hasNext())
        liste.append(QDir(dossier).relativeFilePath(parcours.next()));
    return liste;
}

// Asks the database, not the disk: a pack file lying in the data directory does not show here
// unless it was recorded as installed. Blocks until the repository has answered.
QStringList installees(TestEnvironment &env)
{
    LangueBibleRepository depot(env.databases());
    QStringList codes;
    for (const LangueBibleInfo &langue : AttenteSynchrone::attendre(depot.listerInstallees()))
        codes.append(langue.code);
    return codes;
}

// `sefalu-cli share` on loopback, stopped (SIGTERM) when it goes.
class Partage
{
public:
    // Returns once the command has printed its first line, has ended, or the wait has run out. It
    // does not throw for a failed start: the port then stays 0, which is why tests check port() >
    // 0 before using the address.
    explicit Partage(const TestEnvironment &env)
    {
        preparer(m_processus, env);
        m_processus.start(
            QStringLiteral(SEFALU_CLI),
            argumentsDe(env, {QStringLiteral("share"), QStringLiteral("--host"), QStringLiteral("127.0.0.1")}));
        // Its first line says where it listens; a minute at most.
        for (int essai = 0; essai < 60 && !m_processus.canReadLine() && m_processus.state() != QProcess::NotRunning;
             ++essai)
            m_processus.waitForReadyRead(1000);
        // Only the first line is taken. It is empty if the command ended without a word, parse()
        // then gives a discarded value, and the is_object() test keeps value() from throwing on
        // it.
        const QByteArray ligne = m_processus.readLine();
        const nlohmann::json annonce = nlohmann::json::parse(ligne.cbegin(), ligne.cend(), nullptr, false);
        if (annonce.is_object())
            m_port = annonce.value("port", 0);
    }
    ~Partage() { arreter(); }

    quint16 port() const { return quint16(m_port); }
    QString adresse() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

    // What the command says once stopped.
    nlohmann::json arreter()
    {
        // Makes a second call harmless, so a test may stop the command itself and the destructor
        // still run. Only the call that really stops it returns the closing JSON; later ones
        // return null.
        if (m_processus.state() == QProcess::NotRunning)
            return {};
        // A request to end, not a kill: the command needs the time to print its closing JSON.
        // Killing is kept for a process still there after 15 seconds.
        m_processus.terminate();
        if (!m_processus.waitForFinished(15000)) {
            m_processus.kill();
            m_processus.waitForFinished(5000);
        }
        // The constructor has already consumed the announcement line, so what remains has to be
        // one JSON document on its own.
        const QByteArray reste = m_processus.readAllStandardOutput();
        return nlohmann::json::parse(reste.cbegin(), reste.cend(), nullptr, false);
    }

private:
    QProcess m_processus;
    int m_port = 0;
};
} // namespace

// Cases over two data directories, m_source that shares and m_cible that receives. The CLI cases
// run both sides as processes, while the others use SourceProche or PartageService directly,
// against a scripted server or raw requests, to reach states the commands would not produce.
class TstPartage : public QObject
{
    Q_OBJECT

private:
    // A data directory with the downloaded Bible "es" (Español) and the audio of its John.
    void preparerSource(TestEnvironment &env)
    {
        // The pack on disk and its record in the database are two separate steps, and a downloaded
        // Bible needs both: marquerInstallee() below is handed only the description, not the file.
        FixtureBible::ecrire(env.dataFile(QStringLiteral("bible_es.db")), TestEnvironment::cle);
        LangueBibleInfo langue;
        langue.code = es;
        langue.label = QStringLiteral("ES");
        langue.nom = QStringLiteral("Español");
        langue.installee = true;
        LangueBibleRepository depot(env.databases());
        AttenteSynchrone::attendre(depot.marquerInstallee(langue));
        // Chapter 1 lasts 600 ms and chapter 2 lasts 1200 ms, so the two files differ in length of
        // sound.
        for (int chapitre = 1; chapitre <= 2; ++chapitre)
            QVERIFY(FichiersOpus::creer(env.dataFile(QStringLiteral("audio/es/jo/%1.opus").arg(chapitre)),
                                        std::chrono::milliseconds(600 * chapitre)));
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and again for each data row, so files planted
    // or changed by one row are not there for the next. If preparation fails here, the test
    // function is not run.
    void init()
    {
        m_source = std::make_unique<TestEnvironment>();
        m_cible = std::make_unique<TestEnvironment>();
        preparerSource(*m_source);
    }

    void cleanup()
    {
        // Runs after the test function has returned, when its local Partage or PartageService is
        // already destroyed: nothing is still sharing from an environment when it goes.
        m_cible.reset();
        m_source.reset();
    }

    // Español and John's audio go from one data directory to another by address, with the CLI
    // on both sides and nothing else running; the second time, nothing is asked again.
    void installationParAdresse()
    {
        Partage partage(*m_source);
        QVERIFY(partage.port() > 0);

        Sortie sortie = cli(*m_cible, {QStringLiteral("import-content"), partage.adresse()});
        QVERIFY2(sortie.code == 0, qPrintable(sortie.erreur));
        // The loop alone would pass on an empty list, so this records that Spanish was really
        // among the Bibles reported.
        bool espagnol = false;
        for (const nlohmann::json &bible : sortie.json["bibles"]) {
            // Shipped Bibles are offered too, and never replaced.
            const bool attendu = bible["code"] == "es";
            QCOMPARE(bible["installed"].get<bool>(), attendu);
            espagnol = espagnol || attendu;
        }
        QVERIFY(espagnol);
        QCOMPARE(sortie.json["audio"][0]["code"].get<std::string>(), std::string("es"));
        QCOMPARE(sortie.json["audio"][0]["chapters"].get<int>(), 2);
        QCOMPARE(lire(m_cible->dataFile(QStringLiteral("bible_es.db"))),
                 lire(m_source->dataFile(QStringLiteral("bible_es.db"))));
        QCOMPARE(lire(m_cible->dataFile(QStringLiteral("audio/es/jo/2.opus"))),
                 lire(m_source->dataFile(QStringLiteral("audio/es/jo/2.opus"))));
        // Equal bytes are not enough: the receiving side must also know the Bible and be able to
        // read it. The command lists the fixture's four books from the installed copy.
        sortie = cli(*m_cible, {QStringLiteral("books"), es});
        QVERIFY2(sortie.code == 0, qPrintable(sortie.erreur));
        QCOMPARE(int(sortie.json.size()), 4);
        // Nothing received stays beside what was installed.
        for (const QString &fichier : fichiers(m_cible->dataFile(QStringLiteral("reception"))))
            QVERIFY2(fichier.endsWith(QLatin1String(".json")), qPrintable(fichier));

        sortie = cli(*m_cible, {QStringLiteral("import-content"), partage.adresse()});
        QVERIFY2(sortie.code == 0, qPrintable(sortie.erreur));
        // The run still succeeds, with 0 chapters fetched because both are already there.
        QCOMPARE(sortie.json["audio"][0]["chapters"].get<int>(), 0);

        // The count covers both imports. It would be above 3 if the second had fetched the pack or
        // a chapter again; the catalogue, which is read as well, is not part of it.
        const nlohmann::json fin = partage.arreter();
        QCOMPARE(fin["stopped"].get<bool>(), true);
        // The pack and two chapters, once each.
        QCOMPARE(fin["files"].get<int>(), 3);
    }

    void cheminsRefuses_data()
    {
        // Targets are plain bytes and not QUrl, so no URL class tidies the dots or escapes before
        // the request is built.
        QTest::addColumn<QByteArray>("cible");
        QTest::newRow("base de l'application") << QByteArray("/app.db");
        QTest::newRow("pack sous son nom du dossier de données") << QByteArray("/bible_es.db");
        QTest::newRow("remontée") << QByteArray("/bibles/../app.db");
        QTest::newRow("remontée encodée") << QByteArray("/bibles/%2e%2e/app.db");
        // %2f is an encoded slash: decoded, this reads /bibles/../../app.db, though as written it
        // has a single path segment.
        QTest::newRow("barre encodée") << QByteArray("/bibles%2f..%2f..%2fapp.db");
        QTest::newRow("réglages d'installation") << QByteArray("/installation.ini");
        QTest::newRow("réglages remontés") << QByteArray("/../../../../etc/passwd");
        // Decoded, the name holds a zero byte. Code treating it as a C string would stop there and
        // see /bibles.json, which is a listed path.
        QTest::newRow("octet nul") << QByteArray("/bibles.json%00.db");
        QTest::newRow("lien symbolique") << QByteArray("/audio/es/jo/3.opus");
        QTest::newRow("fichier temporaire") << QByteArray("/audio/es/jo/1.opus.tmp");
        QTest::newRow("nom caché") << QByteArray("/.reception");
        QTest::newRow("dossier") << QByteArray("/audio/es");
    }

    // Only what the catalogue lists: anything else, however written, is answered 404.
    void cheminsRefuses()
    {
        QFETCH(QByteArray, cible);
        // A link planted among the chapters leads to the application database.
        QVERIFY(QFile::link(m_source->dataFile(QStringLiteral("app.db")),
                            m_source->dataFile(QStringLiteral("audio/es/jo/3.opus"))));
        QFile(m_source->dataFile(QStringLiteral("audio/es/jo/1.opus.tmp"))).open(QIODevice::WriteOnly);
        Partage partage(*m_source);
        QVERIFY(partage.port() > 0);
        const RawHttp::Response refus = RawHttp::send(partage.port(), RawHttp::request("GET", cible));
        QCOMPARE(refus.status, 404);
        // What is listed is served.
        const RawHttp::Response pack = RawHttp::send(partage.port(), RawHttp::request("GET", "/bibles/bible_es.db"));
        // Shows that the 404 above comes from the path asked for and not from a server that
        // refuses everything.
        QCOMPARE(pack.status, 200);
        QCOMPARE(pack.body, lire(m_source->dataFile(QStringLiteral("bible_es.db"))));
        const RawHttp::Response index = RawHttp::send(partage.port(), RawHttp::request("GET", "/audio/es/index.json"));
        QCOMPARE(index.status, 200);
        const std::optional<IndexAudio> chapitres = IndexAudio::depuisOctets(index.body);
        QVERIFY(chapitres);
        QVERIFY(chapitres->chapitre(QStringLiteral("jo"), 1));
        // The link has a chapter's name and place, yet it must not be listed: leaving it out of
        // the index is what makes its path unknown.
        QVERIFY(!chapitres->chapitre(QStringLiteral("jo"), 3));
    }

    void sourceMensongere_data()
    {
        // enTrop is the number of bytes added after the altered pack, and annonce says whether the
        // reply carries its length.
        QTest::addColumn<int>("enTrop");
        QTest::addColumn<bool>("annonce");
        QTest::addColumn<qint64>("tailleAuCatalogue"); // 0: the pack's own
        QTest::newRow("plus long qu'annoncé au catalogue") << 4096 << true << qint64(0);
        QTest::newRow("plus long, sans longueur") << 4096 << false << qint64(0);
        // Nothing but one changed byte sets this pack apart, so length checks pass and only the
        // digest can refuse it.
        QTest::newRow("même taille, autre contenu") << 0 << true << qint64(0);
        // Never asked for: the catalogue's size is not believed.
        QTest::newRow("démesuré au catalogue") << 0 << true << (qint64(1) << 40);
    }

    // A sharer whose pack is not the one its catalogue describes: the transfer is cut at the
    // catalogue's size or refused by its digest, and nothing is installed or left behind.
    void sourceMensongere()
    {
        QFETCH(int, enTrop);
        QFETCH(bool, annonce);
        QFETCH(qint64, tailleAuCatalogue);
        const QByteArray pack = lire(m_source->dataFile(QStringLiteral("bible_es.db")));
        // Size and digest come from the true pack. Except in the row that overrides the size, the
        // catalogue is honest and only the bytes served later differ from it.
        const EmpreinteFichier empreinte = *empreinteDe(m_source->dataFile(QStringLiteral("bible_es.db")));
        const QByteArray catalogue = QByteArray::fromStdString(
            nlohmann::json::array({{{"code", "es"},
                                    {"nom", "Español"},
                                    {"db_url", "bibles/bible_es.db"},
                                    {"taille", tailleAuCatalogue > 0 ? tailleAuCatalogue : empreinte.taille},
                                    {"sha256", empreinte.sha256.toStdString()}}})
                .dump());
        QByteArray faux = pack;
        // XOR with a mask that is not zero always changes the byte, whatever it was (0x00 becomes
        // 0x55), and leaves the length alone. The rows with no added bytes depend on this.
        faux[faux.size() / 2] = char(faux[faux.size() / 2] ^ 0x55);
        faux.append(QByteArray(enTrop, 'x'));
        ServeurHttpBrut serveur;
        QVERIFY(serveur.demarrer());
        const QByteArray introuvable = ServeurHttpBrut::entetes(404, "text/plain", 0);
        // Replies are scripted in the order the client asks: the catalogue, the audio index (404,
        // this sharer has no audio), then the pack. A change in the order of requests in
        // SourceProche needs the same change here.
        serveur.jouerSuite({{{ServeurHttpBrut::entetes(200, "application/json", catalogue.size()) + catalogue}},
                            {{introuvable}},
                            {{ServeurHttpBrut::entetes(200, "application/octet-stream",
                                                       annonce ? std::optional<qint64>(faux.size()) : std::nullopt) +
                              faux}}});
        QNetworkAccessManager reseau;
        QUrl adresse = serveur.url(QStringLiteral("/"));
        // Leaves only scheme, host and port, the form in which Partage::adresse() gives an
        // address.
        adresse.setPath(QString());
        SourceProche source(reseau, adresse, m_cible->dataFile(QStringLiteral("reception")), m_cible->databases(),
                            m_cible->dataFile(QStringLiteral("audio")));
        const CatalogueCopie lu = AttenteSynchrone::attendre(source.lire());
        // Reading succeeds in every row, even with a size of 2^40 bytes in the catalogue: the
        // refusal is expected from the installation, not from the listing.
        QCOMPARE(lu.bibles.size(), 1);
        try {
            AttenteSynchrone::attendre(source.installerBible(lu, es));
            QFAIL("a pack unlike its catalogue was installed");
        } catch (const SefaluError &erreur) {
            // One kind of error for all rows, whether the transfer was too long, the digest
            // differed or the size was refused beforehand.
            QCOMPARE(erreur.genre(), GenreErreur::CopieEndommagee);
        }
        // The scripted pack reply must remain unused in this row. Without this check, a client
        // that began the huge download and failed later would pass too.
        if (tailleAuCatalogue > 0)
            QCOMPARE(serveur.requetes().size(), 2); // the catalogue and the audio index only
        // Three places are checked, since a failed installation could leave a trace in each: the
        // database record, the pack in the data directory, and the reception folder, where JSON
        // files may stay.
        QVERIFY(!installees(*m_cible).contains(es));
        QVERIFY(!QFile::exists(m_cible->dataFile(QStringLiteral("bible_es.db"))));
        for (const QString &fichier : fichiers(m_cible->dataFile(QStringLiteral("reception"))))
            QVERIFY2(!fichier.endsWith(QLatin1String(".db")) && !fichier.contains(QLatin1String(".tmp")),
                     qPrintable(fichier));
    }

    // The catalogue follows what is installed: a chapter downloaded while sharing is listed
    // once regenerated, and a file changed since it was listed is not served as the listed one.
    void catalogueActualise()
    {
        PartageService partage(m_source->databases(), m_source->dataFile(QStringLiteral("audio")));
        // Port 0 lets the system pick a free one, so runs side by side do not collide; the port
        // really taken is the result.
        const int port = AttenteSynchrone::attendre(partage.demarrer(0, {QHostAddress(QHostAddress::LocalHost)}));
        QVERIFY(port > 0);
        QCOMPARE(partage.adresses(), QStringList{QStringLiteral("http://127.0.0.1:%1").arg(port)});
        QVERIFY(FichiersOpus::creer(m_source->dataFile(QStringLiteral("audio/es/jo/3.opus")),
                                    std::chrono::milliseconds(700)));
        // The file is on disk but the catalogue predates it: what is served follows the list, not
        // the directory.
        QCOMPARE(RawHttp::send(quint16(port), RawHttp::request("GET", "/audio/es/jo/3.opus")).status, 404);
        AttenteSynchrone::attendre(partage.actualiser());
        QCOMPARE(RawHttp::send(quint16(port), RawHttp::request("GET", "/audio/es/jo/3.opus")).status, 200);
        const std::optional<IndexAudio> index = IndexAudio::depuisOctets(
            RawHttp::send(quint16(port), RawHttp::request("GET", "/audio/es/index.json")).body);
        QVERIFY(index && index->chapitre(QStringLiteral("jo"), 3));
        // Ranges, as the content server answers them.
        const RawHttp::Response partie =
            RawHttp::send(quint16(port), RawHttp::request("GET", "/audio/es/jo/3.opus", "Range: bytes=0-9\r\n"));
        // Both ends of a byte range are included, so bytes=0-9 is 10 bytes, and 206 marks a
        // partial answer.
        QCOMPARE(partie.status, 206);
        QCOMPARE(partie.body.size(), 10);

        QFile ajout(m_source->dataFile(QStringLiteral("audio/es/jo/3.opus")));
        QVERIFY(ajout.open(QIODevice::Append));
        ajout.write("changed");
        // Closing writes out what QFile still buffers. Without it the server could find the file
        // unchanged and rightly serve it.
        ajout.close();
        QCOMPARE(RawHttp::send(quint16(port), RawHttp::request("GET", "/audio/es/jo/3.opus")).status, 404);

        AttenteSynchrone::attendre(partage.arreter());
        QVERIFY(!partage.actif());
        // No HTTP status at all, as opposed to a 404: once stopped, the service no longer answers
        // on that port.
        QCOMPARE(RawHttp::send(quint16(port), RawHttp::request("GET", "/bibles.json")).status, 0);
    }

    // The content server's connection limits hold: one address cannot take the room's share.
    void limiteParAdresse()
    {
        PartageService partage(m_source->databases(), m_source->dataFile(QStringLiteral("audio")));
        const int port = AttenteSynchrone::attendre(partage.demarrer(0, {QHostAddress(QHostAddress::LocalHost)}));
        QVERIFY(port > 0);
        // Holds the sockets open for the whole test, as the limit concerns connections open at the
        // same time. Pointers are needed because a QTcpSocket can be neither copied nor moved.
        std::vector<std::unique_ptr<QTcpSocket>> ouvertes;
        for (int i = 0; i < 16; ++i) {
            ouvertes.push_back(std::make_unique<QTcpSocket>());
            ouvertes.back()->connectToHost(QHostAddress::LocalHost, quint16(port));
            QVERIFY(ouvertes.back()->waitForConnected(5000));
        }
        QTcpSocket enTrop;
        // Watching starts before connecting, so a connection closed at once is not missed. This is
        // the 17th from the same address, after the 16 held above.
        QSignalSpy fermee(&enTrop, &QTcpSocket::disconnected);
        enTrop.connectToHost(QHostAddress::LocalHost, quint16(port));
        QVERIFY(fermee.wait(5000));
        // The connections already open are still answered.
        ouvertes.front()->write(RawHttp::request("GET", "/bibles.json"));
        QVERIFY(ouvertes.front()->waitForReadyRead(5000));
        QVERIFY(ouvertes.front()->readAll().startsWith("HTTP/1.1 200"));
        AttenteSynchrone::attendre(partage.arreter());
    }

    void adresses_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<bool>("acceptee");
        QTest::newRow("réseau domestique") << QStringLiteral("http://192.168.1.12:53117") << true;
        QTest::newRow("barre finale") << QStringLiteral("http://10.0.0.5:8080/") << true;
        QTest::newRow("172.16/12") << QStringLiteral("http://172.31.255.1:80") << true;
        QTest::newRow("hors 172.16/12") << QStringLiteral("http://172.32.0.1:80") << false;
        QTest::newRow("boucle locale") << QStringLiteral("http://127.0.0.1:9") << true;
        QTest::newRow("IPv6 locale unique") << QStringLiteral("http://[fd00::1]:80") << true;
        QTest::newRow("adresse publique") << QStringLiteral("http://8.8.8.8:80") << false;
        // A name is refused whatever it might resolve to; only a literal address can be judged
        // local from the text.
        QTest::newRow("nom") << QStringLiteral("http://example.org:80") << false;
        QTest::newRow("https") << QStringLiteral("https://192.168.1.12:443") << false;
        QTest::newRow("sans port") << QStringLiteral("http://192.168.1.12") << false;
        // A lone final slash is accepted above, but any longer path is not: the text must name a
        // sharer, not one of its documents.
        QTest::newRow("chemin") << QStringLiteral("http://192.168.1.12:80/bibles.json") << false;
        QTest::newRow("identifiants") << QStringLiteral("http://a:b@192.168.1.12:80") << false;
    }

    // Only a local address typed as the screen shows it is a nearby source.
    void adresses()
    {
        QFETCH(QString, texte);
        QFETCH(bool, acceptee);
        QCOMPARE(AdressesLocales::adresseSource(texte).has_value(), acceptee);
    }

private:
    std::unique_ptr<TestEnvironment> m_source;
    std::unique_ptr<TestEnvironment> m_cible;
};

// Builds a QCoreApplication, enough for the event loop that sockets, processes and signal spies
// need, so the tests run without a display.
QTEST_GUILESS_MAIN(TstPartage)
#include "tst_partage.moc"
