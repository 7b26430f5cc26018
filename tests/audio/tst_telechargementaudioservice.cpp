// Chapter audio on this device, against the reference content server and a scripted server
// for the faults it never makes (bodies cut short, silence, no length), on loopback.
#include "ContenuServi.h"
#include "FichiersDeTest.h"
#include "RelaisCoupe.h"
#include "ServeurHttpBrut.h"

#include "core/utils/AttenteSynchrone.h"
#include "providers/TelechargementsAudioProvider.h"
#include "services/audio/TelechargementAudioService.h"
#include "services/http/HttpClient.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;
using FichiersDeTest::ecrire;
using FichiersDeTest::fichiers;
using FichiersDeTest::lire;
using FichiersDeTest::octets;

// Runs chapter and book downloads end to end and checks what is returned, which requests were sent
// and which files remain. Each test gets a fresh temporary folder, scripted server, HTTP client
// and service from init(), while one content server is shared by the whole class. Tests of
// resuming, of the saved queue and of the timings build a second client and service aimed at the
// content server or at a relay before it, writing to the same folder. The two metatype
// declarations let these types be columns of the data tables.
Q_DECLARE_METATYPE(ServeurHttpBrut::Etape)
Q_DECLARE_METATYPE(std::optional<ChapitreAudioIndexe>)

namespace {
// Streams here fail after this long without a byte.
constexpr auto inactivite = 500ms;

// The paths asked of a scripted server, in order ("/audio/fr/jn/1.opus").
QStringList chemins(const QList<QByteArray> &requetes)
{
    QStringList liste;
    // A request starts with a line such as "GET /audio/fr/jn/1.opus HTTP/1.1", so the second word
    // is the path. value(1) gives an empty path where the text has no second word, instead of
    // failing an assertion as at(1) would.
    for (const QByteArray &requete : requetes)
        liste.append(QString::fromLatin1(requete.split(' ').value(1)));
    return liste;
}

// A task run to its end while the test goes on.
template<typename T>
struct Issue
{
    // Set after valeur, so once this is true the result can be read.
    bool finie = false;
    T valeur{};
};

// Starts a task without blocking, so that two can be under way in one test; the caller polls finie
// while the event loop runs. AttenteSynchrone::attendre() would finish the first before the second
// began.
template<typename T>
std::shared_ptr<Issue<T>> lancer(QCoro::Task<T> tache)
{
    auto issue = std::make_shared<Issue<T>>();
    // The lambda captures nothing and takes the task and the result as parameters, because
    // parameters are moved into the coroutine's frame. Captures would live in the temporary
    // lambda, which is gone by the time the coroutine resumes. The shared pointer keeps the result
    // alive for whichever of the test and the coroutine ends last.
    [](QCoro::Task<T> enCours, std::shared_ptr<Issue<T>> fin) -> QCoro::Task<> {
        fin->valeur = co_await enCours;
        fin->finie = true;
    }(std::move(tache), issue);
    return issue;
}

// One call of the progress callback of telechargerLivre(). The defaulted comparison is what lets
// lists of these be compared and searched; it compares fractions exactly, which suits values such
// as 1.0.
struct Progres
{
    int chapitre = 0;
    int nbChapitres = 0;
    double fraction = 0;
    bool operator==(const Progres &) const = default;
};

// A chapter served whole with its length, in two steps so that progress is heard between them.
QList<ServeurHttpBrut::Etape> chapitreServi(const QByteArray &corps)
{
    // For 3000 bytes, the headers announce 3000 and go out with the first 1500; the other 1500
    // follow 30 ms later. The second part starts at moitie, so an odd size loses no byte.
    const qsizetype moitie = corps.size() / 2;
    return {{ServeurHttpBrut::entetes(200, "audio/ogg", corps.size()) + corps.left(moitie)}, {corps.mid(moitie), 30}};
}
} // namespace

// The fixture behind the tests. A test that needs another server makes its own client and service
// as locals, declared in that order so that the service goes first when the test ends.
class TstTelechargementAudioService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The content server is started once for the class, so what a test writes there is still
        // served to later tests. Chapter jn 3 is the 200 KiB file that several of them download;
        // octets() gives the same bytes for the same size, which lets them rebuild the expected
        // body.
        QVERIFY2(m_contenu.demarrer(), qPrintable(m_contenu.erreurs()));
        QVERIFY(ecrire(m_contenu.chemin(QStringLiteral("audio/fr/jn/3.opus")), octets(200 * 1024)));
    }

    // Runs before each test and each data row. The order matters: the client needs the server's
    // address and the network manager, and the service needs the client.
    void init()
    {
        m_racine = std::make_unique<QTemporaryDir>();
        QVERIFY(m_racine->isValid());
        m_brut = std::make_unique<ServeurHttpBrut>();
        QVERIFY(m_brut->demarrer());
        m_reseau = std::make_unique<QNetworkAccessManager>();
        m_http = std::make_unique<HttpClient>(*m_reseau, m_brut->url(QString()), inactivite);
        m_service = std::make_unique<TelechargementAudioService>(*m_http, dossier());
    }

    // Undoes init() in reverse, so the service goes before the client it was given and the client
    // before its network manager. The folder goes last, once nothing can still write to it. A
    // pointer that a test has already reset is simply null here.
    void cleanup()
    {
        m_service.reset();
        m_http.reset();
        m_reseau.reset();
        m_brut.reset();
        m_racine.reset();
    }

    // The path is worked out from the codes and the number alone; no file exists at this point.
    void fichierLocal()
    {
        QCOMPARE(m_service->fichierLocal(QStringLiteral("fr"), QStringLiteral("jn"), 3),
                 dossier() + QStringLiteral("/fr/jn/3.opus"));
        QCOMPARE(m_service->fichierLocal(QStringLiteral("fub"), QStringLiteral("1co"), 13),
                 dossier() + QStringLiteral("/fub/1co/13.opus"));
    }

    // A chapter on the device is given at once: no request, no progress.
    void chapitrePresent()
    {
        const QString chemin = dossier() + QStringLiteral("/fr/jn/3.opus");
        // The content is not audio: a file under the final name is enough for the chapter to count
        // as present, since downloads reach that name only by a rename from ".tmp".
        QVERIFY(ecrire(chemin, "deja la"));
        int appels = 0;
        const auto resultat = AttenteSynchrone::attendre(m_service->telechargerChapitre(
            QStringLiteral("fr"), QStringLiteral("jn"), 3, [&appels](double) { ++appels; }));
        QCOMPARE(resultat, std::optional(chemin));
        QCOMPARE(lire(chemin), QByteArray("deja la"));
        QVERIFY(m_brut->requetes().isEmpty());
        QCOMPARE(appels, 0);
        // obtenirFichierLocal() answers from the disk: the path for chapter 3, nullopt for chapter
        // 4, which was not written.
        QCOMPARE(
            AttenteSynchrone::attendre(m_service->obtenirFichierLocal(QStringLiteral("fr"), QStringLiteral("jn"), 3)),
            std::optional(chemin));
        QCOMPARE(
            AttenteSynchrone::attendre(m_service->obtenirFichierLocal(QStringLiteral("fr"), QStringLiteral("jn"), 4)),
            std::nullopt);
    }

    // A chapter whose connection drops at half its bytes gives nothing but keeps what came;
    // asked again, only the other half is fetched (the server's log shows a 206 of that
    // length) and the chapter ends whole, with progress going on from half.
    void chapitreRepris()
    {
        const QByteArray attendu = octets(200 * 1024);
        // The relay stands between the client and the content server, so the cut falls at a chosen
        // byte while the server's replies and its log stay real.
        RelaisCoupe relais(m_contenu.serveur().port());
        QVERIFY(relais.demarrer());
        HttpClient http(*m_reseau, relais.url(QString()), inactivite);
        TelechargementAudioService service(http, dossier());
        const QString chemin = dossier() + QStringLiteral("/fr/jn/3.opus");

        // The cut applies to the next transfer only, after 102400 of the 204800 bytes; the second
        // call below goes through whole.
        relais.couperProchaineApres(attendu.size() / 2);
        QCOMPARE(AttenteSynchrone::attendre(service.telechargerChapitre(QStringLiteral("fr"), QStringLiteral("jn"), 3)),
                 std::nullopt);
        QVERIFY(!QFileInfo::exists(chemin));
        // The half received stays under the temporary name, and its size is where the next request
        // starts from. The final name must not exist yet, or the chapter would be taken as
        // present.
        QCOMPARE(QFileInfo(chemin + QStringLiteral(".tmp")).size(), attendu.size() / 2);

        QList<double> fractions;
        QCOMPARE(AttenteSynchrone::attendre(service.telechargerChapitre(
                     QStringLiteral("fr"), QStringLiteral("jn"), 3, [&fractions](double f) { fractions.append(f); })),
                 std::optional(chemin));
        QCOMPARE(lire(chemin), attendu);
        QCOMPARE(fichiers(dossier()), QStringList{QStringLiteral("fr/jn/3.opus")});
        // Progress counts the bytes already on disk: 102400 of 204800 is 0.5 at the first report,
        // not a fraction of the remaining half.
        QCOMPARE(fractions.first(), 0.5);
        QCOMPARE(fractions.last(), 1.0);
        // The content alone would not prove a resume, since a full second download gives the same
        // file. The log line does: status 206 with 102400 bytes sent.
        const QString ligne = QStringLiteral("\"GET /audio/fr/jn/3.opus HTTP/1.1\" 206 %1").arg(attendu.size() / 2);
        // The log line may arrive after the download has ended, hence the wait.
        QTRY_VERIFY2(m_contenu.serveur().outputLines().join(u'\n').contains(ligne),
                     qPrintable(m_contenu.serveur().outputLines().join(u'\n')));
    }

    // A whole book's download that had not ended when the program stopped is in the queue's
    // file; the next run's provider goes on with it, and the queue empties once it ends.
    void fileSurvitAuRedemarrage()
    {
        QVERIFY(ecrire(m_contenu.chemin(QStringLiteral("audio/fr/rt/1.opus")), octets(3000)));
        QVERIFY(ecrire(m_contenu.chemin(QStringLiteral("audio/fr/rt/2.opus")), octets(5000)));
        // The queue's file sits in the audio folder itself, beside the language folders, so
        // fichiers() on that folder would list it in this test.
        const QString file = m_racine->filePath(QStringLiteral("donnees/audio/file-attente.json"));
        // The first run: chapter 1 trickles in, a byte every 100 ms, while the program stops.
        QList<ServeurHttpBrut::Etape> filet{{ServeurHttpBrut::entetes(200, "audio/ogg", 3000) + "x"}};
        // With the first "x", 201 bytes of the 3000 announced are sent over about 20 seconds, so
        // chapter 1 cannot complete before the provider is destroyed.
        for (int i = 0; i < 200; ++i)
            filet.append({"x", 100});
        m_brut->jouer(filet);
        auto premier = std::make_unique<TelechargementsAudioProvider>(*m_service, file);
        // The spy must exist before the download starts, or the request could be missed and the
        // wait below would run out.
        QSignalSpy requetes(m_brut.get(), &ServeurHttpBrut::requeteRecue);
        premier->telecharger(QStringLiteral("fr"), QStringLiteral("rt"), 2);
        QVERIFY(requetes.wait(5000));
        // Destroying the provider in the middle of a transfer stands for the program stopping. The
        // entry must already be in the file, since nothing after this point would save it.
        premier.reset();
        QVERIFY(lire(file).contains("\"rt\""));
        // m_service outlives its provider and may still be writing. Dropping the server ends that
        // transfer, and the wait for the temporary file to go keeps the two services from working
        // on the same chapter at once.
        m_brut.reset();
        QTRY_VERIFY(!QFileInfo::exists(dossier() + QStringLiteral("/fr/rt/1.opus.tmp")));

        // The next run, against the content server.
        HttpClient http(*m_reseau, m_contenu.baseUrl(), inactivite);
        // A new service and a new provider share only the folder and the queue's file with the
        // first run, so whatever they know of the book comes from the disk.
        TelechargementAudioService service(http, dossier());
        TelechargementsAudioProvider second(service, file);
        QSignalSpy termine(&second, &TelechargementsAudioProvider::termine);
        // reprendre() returns once the queue is read and restarted, not when the book is complete:
        // the book is still under way on the next line, and the signal tells of its end.
        AttenteSynchrone::attendre(second.reprendre());
        QVERIFY(second.enCours(QStringLiteral("fr"), QStringLiteral("rt")));
        QVERIFY(termine.wait(10000));
        QCOMPARE(termine.first(), (QVariantList{QStringLiteral("fr"), QStringLiteral("rt"), 2}));
        QCOMPARE(lire(dossier() + QStringLiteral("/fr/rt/2.opus")), octets(5000));
        // The emptied queue is written as an empty array rather than removed. The write may follow
        // the signal, hence the wait.
        QTRY_COMPARE(lire(file), QByteArray("[]"));
    }

    // A queue's file that is not ours starts nothing.
    void fileIllisible_data()
    {
        // The last two rows are well-formed JSON with the right keys, so their values must be
        // checked too: "../rt" would climb out of the language's folder, and 100000 chapters would
        // queue as many requests.
        QTest::addColumn<QByteArray>("contenu");
        QTest::newRow("pas du JSON") << QByteArray("{rt");
        QTest::newRow("code qui ne nomme pas un dossier")
            << QByteArray(R"([{"langue": "fr", "livre": "../rt", "nbChapitres": 2}])");
        QTest::newRow("nombre de chapitres absurde")
            << QByteArray(R"([{"langue": "fr", "livre": "rt", "nbChapitres": 100000}])");
    }

    void fileIllisible()
    {
        QFETCH(QByteArray, contenu);
        const QString file = m_racine->filePath(QStringLiteral("donnees/audio/file-attente.json"));
        QVERIFY(ecrire(file, contenu));
        TelechargementsAudioProvider provider(*m_service, file);
        AttenteSynchrone::attendre(provider.reprendre());
        // Waiting for reprendre() first matters: the count is then that of a queue already read,
        // not of one still loading.
        QCOMPARE(provider.nbEnCours(), 0);
        QVERIFY(m_brut->requetes().isEmpty());
    }

    // The real server: a chapter streamed whole with rising progress; a missing one is nothing.
    void depuisLeServeurDeContenu()
    {
        HttpClient http(*m_reseau, m_contenu.baseUrl(), inactivite);
        TelechargementAudioService service(http, dossier());
        QList<double> fractions;
        const auto resultat = AttenteSynchrone::attendre(service.telechargerChapitre(
            QStringLiteral("fr"), QStringLiteral("jn"), 3, [&fractions](double f) { fractions.append(f); }));
        const QString chemin = dossier() + QStringLiteral("/fr/jn/3.opus");
        QCOMPARE(resultat, std::optional(chemin));
        QCOMPARE(lire(chemin), octets(200 * 1024));
        QVERIFY(!fractions.isEmpty());
        // is_sorted() accepts equal neighbours, so a fraction may be repeated but may not go back.
        QVERIFY(std::is_sorted(fractions.cbegin(), fractions.cend()));
        QCOMPARE(fractions.last(), 1.0);

        QCOMPARE(AttenteSynchrone::attendre(service.telechargerChapitre(QStringLiteral("fr"), QStringLiteral("jn"), 4)),
                 std::nullopt);
        // The failed request for chapter 4 leaves neither a file nor a temporary one; only chapter
        // 3 is there.
        QCOMPARE(fichiers(dossier()), QStringList{QStringLiteral("fr/jn/3.opus")});
    }

    // A chapter's verse timings come down with it and are kept beside it when they are sound;
    // a server without them, or with a file that is not timings, leaves the audio alone.
    // Deleting the chapter deletes them too.
    void minutageAvecLeChapitre_data()
    {
        // Each row has its own chapter number because the content server is shared: the ".json"
        // written for one row would otherwise still be served to the 404 row.
        QTest::addColumn<int>("chapitre");
        QTest::addColumn<QByteArray>("servi");
        QTest::addColumn<bool>("garde");
        QTest::newRow("sound") << 21 << QByteArray(R"({"version": 1, "versets": [{"verset": 1, "debut_ms": 0},
                                                  {"verset": 2, "debut_ms": 4100}]})")
                               << true;
        QTest::newRow("none on the server (404)") << 22 << QByteArray() << false;
        QTest::newRow("not timings") << 23 << QByteArray("<html>Not found</html>") << false;
        // The text is valid JSON of the right version, refused only because 5 ms comes after 900
        // ms.
        QTest::newRow("times going back")
            << 24
            << QByteArray(
                   R"({"version": 1, "versets": [{"verset": 1, "debut_ms": 900}, {"verset": 2, "debut_ms": 5}]})")
            << false;
        QTest::newRow("too large") << 25 << QByteArray(MinutageVersets::octetsMax + 10, ' ') << false;
    }

    void minutageAvecLeChapitre()
    {
        QFETCH(int, chapitre);
        QFETCH(QByteArray, servi);
        QFETCH(bool, garde);
        const QString nom = QStringLiteral("audio/fr/jn/%1").arg(chapitre);
        QVERIFY(ecrire(m_contenu.chemin(nom + QStringLiteral(".opus")), octets(3000)));
        // An empty column means that no file is written, so the server answers 404 for the
        // timings.
        if (!servi.isEmpty())
            QVERIFY(ecrire(m_contenu.chemin(nom + QStringLiteral(".json")), servi));
        HttpClient http(*m_reseau, m_contenu.baseUrl(), inactivite);
        TelechargementAudioService service(http, dossier());
        const QString audio = dossier() + QStringLiteral("/fr/jn/%1.opus").arg(chapitre);
        const QString minutage = dossier() + QStringLiteral("/fr/jn/%1.json").arg(chapitre);
        QCOMPARE(AttenteSynchrone::attendre(
                     service.telechargerChapitre(QStringLiteral("fr"), QStringLiteral("jn"), chapitre)),
                 std::optional(audio));
        // The audio must arrive whole in each row: timings that are missing or refused do not fail
        // the chapter.
        QCOMPARE(lire(audio), octets(3000));
        QCOMPARE(QFileInfo::exists(minutage), garde);
        // minutage() must agree with the disk, giving a value only where the file was kept.
        const auto lu =
            AttenteSynchrone::attendre(service.minutage(QStringLiteral("fr"), QStringLiteral("jn"), chapitre));
        QCOMPARE(lu.has_value(), garde);
        if (garde)
            QCOMPARE(lu->debuts(),
                     (QList<DebutVerset>{{1, std::chrono::milliseconds(0)}, {2, std::chrono::milliseconds(4100)}}));
        QVERIFY(!QFileInfo::exists(minutage + QStringLiteral(".tmp")));

        // Deleting the chapter must take its ".json" along; in the "sound" row, a file left behind
        // would show in the empty list expected here.
        AttenteSynchrone::attendre(service.supprimerChapitre(QStringLiteral("fr"), QStringLiteral("jn"), chapitre));
        QCOMPARE(fichiers(dossier()), QStringList());
    }

    // Every failure gives nothing and leaves no file of either name.
    void echecs_data()
    {
        // etapes is what the server sends. With fermer true it then closes the connection, so the
        // failure is heard at once; with false it stays open and silent, and only the 500 ms
        // inactivity limit ends the wait.
        QTest::addColumn<QList<ServeurHttpBrut::Etape>>("etapes");
        QTest::addColumn<bool>("fermer");
        const QByteArray corps = octets(4000);
        QTest::newRow("404") << QList<ServeurHttpBrut::Etape>{{ServeurHttpBrut::entetes(404, "text/plain", 6) +
                                                               "absent"}}
                             << true;
        QTest::newRow("connexion coupée en plein corps")
            << QList<ServeurHttpBrut::Etape>{{ServeurHttpBrut::entetes(200, "audio/ogg", corps.size()) +
                                              corps.left(1500)}}
            << true;
        QTest::newRow("coupée juste après les en-têtes")
            << QList<ServeurHttpBrut::Etape>{{ServeurHttpBrut::entetes(200, "audio/ogg", corps.size())}} << true;
        QTest::newRow("silence en plein corps")
            << QList<ServeurHttpBrut::Etape>{{ServeurHttpBrut::entetes(200, "audio/ogg", corps.size()) +
                                              corps.left(1500)}}
            << false;
        // Without a length, silence must not pass for the end of the body: the connection is still
        // open, so the 1500 bytes cannot be known to be the whole chapter.
        QTest::newRow("silence sans longueur annoncée")
            << QList<ServeurHttpBrut::Etape>{{ServeurHttpBrut::entetes(200, "audio/ogg", std::nullopt) +
                                              corps.left(1500)}}
            << false;
        // No step at all: the request is received and not even headers come back, so the limit
        // must cover the wait for the reply too.
        QTest::newRow("aucune réponse") << QList<ServeurHttpBrut::Etape>{} << false;
    }

    void echecs()
    {
        QFETCH(QList<ServeurHttpBrut::Etape>, etapes);
        QFETCH(bool, fermer);
        m_brut->jouer(etapes, fermer);
        const auto resultat =
            AttenteSynchrone::attendre(m_service->telechargerChapitre(QStringLiteral("fr"), QStringLiteral("jn"), 3));
        QCOMPARE(resultat, std::nullopt);
        // A single request: a failure is not retried within the call, and the timings are not
        // asked for when the audio did not come.
        QCOMPARE(chemins(m_brut->requetes()), QStringList{QStringLiteral("/audio/fr/jn/3.opus")});
        // No temporary file either, unlike in chapitreRepris(), where a cut transfer from the
        // content server keeps its half.
        QCOMPARE(fichiers(dossier()), QStringList());
        QVERIFY(!AttenteSynchrone::attendre(m_service->estTelecharge(QStringLiteral("fr"), QStringLiteral("jn"), 3)));
    }

    // A temporary file left by an earlier run is overwritten, then renamed.
    void ancienTemporaireRemplace()
    {
        const QString chemin = dossier() + QStringLiteral("/fr/jn/3.opus");
        // The old file is longer than the new body on purpose: written over without being emptied
        // first, it would keep 6000 stale bytes after the 3000 new ones.
        QVERIFY(ecrire(chemin + QStringLiteral(".tmp"), octets(9000)));
        m_brut->jouer(chapitreServi(octets(3000)));
        QCOMPARE(
            AttenteSynchrone::attendre(m_service->telechargerChapitre(QStringLiteral("fr"), QStringLiteral("jn"), 3)),
            std::optional(chemin));
        QCOMPARE(lire(chemin), octets(3000));
        QCOMPARE(fichiers(dossier()), QStringList{QStringLiteral("fr/jn/3.opus")});
    }

    // Without an announced length the body is taken whole, with no progress to report.
    void sansLongueurAnnoncee()
    {
        const QByteArray corps = octets(5000);
        // 2000 bytes come at once and 3000 more after 30 ms, so the first pause must not be taken
        // for the end.
        m_brut->jouer(
            {{ServeurHttpBrut::entetes(200, "audio/ogg", std::nullopt) + corps.left(2000)}, {corps.mid(2000), 30}});
        int appels = 0;
        const auto resultat = AttenteSynchrone::attendre(m_service->telechargerChapitre(
            QStringLiteral("fr"), QStringLiteral("jn"), 3, [&appels](double) { ++appels; }));
        QCOMPARE(resultat, std::optional(dossier() + QStringLiteral("/fr/jn/3.opus")));
        QCOMPARE(lire(*resultat), corps);
        // A fraction needs a total to divide by; with none announced, the callback is not called
        // even once, not even with 1.0 at the end.
        QCOMPARE(appels, 0);
    }

    // Two requests for one chapter at once share one transfer, its result and its progress.
    void memeChapitreDeuxFois_data()
    {
        QTest::addColumn<int>("statut");
        QTest::addColumn<bool>("reussi");
        QTest::newRow("téléchargé") << 200 << true;
        QTest::newRow("404") << 404 << false;
    }

    void memeChapitreDeuxFois()
    {
        QFETCH(int, statut);
        QFETCH(bool, reussi);
        const QByteArray corps = octets(3000);
        // Pauses of 50 ms, the first one ahead of the body, keep the transfer under way long
        // enough for both callers to be attached to it and to hear progress at several points.
        m_brut->jouer({{ServeurHttpBrut::entetes(statut, "audio/ogg", corps.size()), 50},
                       {corps.left(1000), 50},
                       {corps.mid(1000, 1000), 50},
                       {corps.mid(2000), 50}});
        QList<double> premier;
        QList<double> second;
        const auto a = lancer(m_service->telechargerChapitre(QStringLiteral("fr"), QStringLiteral("jn"), 3,
                                                             [&premier](double f) { premier.append(f); }));
        // Called before the event loop has turned since the first call, so the first transfer
        // cannot have ended: this call has to join it.
        const auto b = lancer(m_service->telechargerChapitre(QStringLiteral("fr"), QStringLiteral("jn"), 3,
                                                             [&second](double f) { second.append(f); }));
        QTRY_VERIFY_WITH_TIMEOUT(a->finie && b->finie, 10000);
        // One transfer, then the chapter's timings once it came.
        QCOMPARE(m_brut->requetes().size(), reussi ? 2 : 1);
        QCOMPARE(a->valeur, b->valeur);
        if (reussi) {
            QCOMPARE(a->valeur, std::optional(dossier() + QStringLiteral("/fr/jn/3.opus")));
            QCOMPARE(lire(*a->valeur), corps);
            // The second caller hears the same fractions, in the same order, as the one who
            // started the transfer.
            QCOMPARE(second, premier);
            QCOMPARE(second.value(second.size() - 1), 1.0);
            // The script answers the timings request with the same bytes as the audio. Those are
            // not timings, so only the ".opus" is kept.
            QCOMPARE(fichiers(dossier()), QStringList{QStringLiteral("fr/jn/3.opus")});
        } else {
            QCOMPARE(a->valeur, std::nullopt);
            QCOMPARE(fichiers(dossier()), QStringList());
        }
        // Once done, the chapter can be asked again.
        QCOMPARE(
            AttenteSynchrone::attendre(m_service->telechargerChapitre(QStringLiteral("fr"), QStringLiteral("jn"), 3)),
            a->valeur);
        // Both rows reach 2 by different ways. After a success, the file is present and the new
        // call sends nothing, leaving the 2 already counted; after a 404, it sends one more,
        // making 1 + 1.
        QCOMPARE(m_brut->requetes().size(), 2);
    }

    // A chapter the audio index describes is kept only with the index's size and digest; a
    // chapter it does not describe is taken as sent.
    void verifieContreLIndex_data()
    {
        // The body served is octets(3000) in each row; only the index entry changes. An entry that
        // is nullopt means that the index does not know the chapter.
        QTest::addColumn<std::optional<ChapitreAudioIndexe>>("entree");
        QTest::addColumn<bool>("garde");
        const QByteArray corps = octets(3000);
        const QByteArray sha = QCryptographicHash::hash(corps, QCryptographicHash::Sha256).toHex();
        QByteArray autre = octets(3000);
        // Flipping one bit keeps the size at 3000, so the row built on shaAutre can be refused by
        // the digest alone.
        autre[1234] = char(autre.at(1234) ^ 1);
        const QByteArray shaAutre = QCryptographicHash::hash(autre, QCryptographicHash::Sha256).toHex();
        const QString jn = QStringLiteral("jn");
        QTest::newRow("conforme") << std::optional(ChapitreAudioIndexe{jn, 3, corps.size(), sha}) << true;
        QTest::newRow("empreinte différente")
            << std::optional(ChapitreAudioIndexe{jn, 3, corps.size(), shaAutre}) << false;
        // The digest is right and the size is one byte too many, so the size must be checked in
        // its own right.
        QTest::newRow("taille différente") << std::optional(ChapitreAudioIndexe{jn, 3, corps.size() + 1, sha}) << false;
        QTest::newRow("absent de l'index") << std::optional<ChapitreAudioIndexe>() << true;
    }

    void verifieContreLIndex()
    {
        QFETCH(std::optional<ChapitreAudioIndexe>, entree);
        QFETCH(bool, garde);
        QStringList demandes;
        // The service calls this function to find the entry for a chapter. demandes is captured by
        // reference to record the calls, which holds because the download is awaited before this
        // test returns. The codes come by value, so the coroutine owns its copies.
        m_service->verifierAvecIndex(
            [&demandes, entree](QString langue, QString livre,
                                int chapitre) -> QCoro::Task<std::optional<ChapitreAudioIndexe>> {
                demandes.append(QStringLiteral("%1/%2/%3").arg(langue, livre).arg(chapitre));
                co_return entree;
            });
        const QByteArray corps = octets(3000);
        m_brut->jouer(chapitreServi(corps));
        // A refusal must also be reported: Qt Test fails the row if the announced warning does not
        // come.
        if (!garde)
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("Chapter audio not downloaded.*endommag")));
        const auto resultat =
            AttenteSynchrone::attendre(m_service->telechargerChapitre(QStringLiteral("fr"), QStringLiteral("jn"), 3));
        // The index is consulted once per download, with the same codes and number as the call.
        QCOMPARE(demandes, QStringList{QStringLiteral("fr/jn/3")});
        // The timings are asked for only once the audio is in place.
        const QStringList attendues = garde
            ? QStringList{QStringLiteral("/audio/fr/jn/3.opus"), QStringLiteral("/audio/fr/jn/3.json")}
            : QStringList{QStringLiteral("/audio/fr/jn/3.opus")};
        QCOMPARE(chemins(m_brut->requetes()), attendues);
        if (garde) {
            QCOMPARE(resultat, std::optional(dossier() + QStringLiteral("/fr/jn/3.opus")));
            QCOMPARE(lire(*resultat), corps);
            QCOMPARE(fichiers(dossier()), QStringList{QStringLiteral("fr/jn/3.opus")});
        } else {
            // Refused whole: nothing kept to resume from, the chapter is fetched anew next time.
            QCOMPARE(resultat, std::nullopt);
            QCOMPARE(fichiers(dossier()), QStringList());
        }
    }

    // Chapters present are reported whole without a request; the others are fetched in order.
    void livreAvecChapitresPresents()
    {
        // Chapters 2 and 4 are on the device, which leaves 1, 3 and 5 to fetch.
        for (int chapitre : {2, 4})
            QVERIFY(ecrire(dossier() + QStringLiteral("/fr/jn/%1.opus").arg(chapitre), "present"));
        // One script serves the whole test: it is played again for each of the six requests,
        // timings included.
        m_brut->jouer(chapitreServi(octets(2000)));
        QList<Progres> progres;
        const int echecs = AttenteSynchrone::attendre(m_service->telechargerLivre(
            QStringLiteral("fr"), QStringLiteral("jn"), 5, [] { return false; },
            [&progres](int c, int n, double f) {
                progres.append({c, n, f});
            }));
        QCOMPARE(echecs, 0);
        // The order shows that chapters go one at a time: a chapter's timings are asked for before
        // the next chapter's audio.
        QCOMPARE(chemins(m_brut->requetes()),
                 (QStringList{QStringLiteral("/audio/fr/jn/1.opus"), QStringLiteral("/audio/fr/jn/1.json"),
                              QStringLiteral("/audio/fr/jn/3.opus"), QStringLiteral("/audio/fr/jn/3.json"),
                              QStringLiteral("/audio/fr/jn/5.opus"), QStringLiteral("/audio/fr/jn/5.json")}));
        QList<Progres> presents;
        for (const Progres &p : std::as_const(progres)) {
            QCOMPARE(p.nbChapitres, 5);
            if (p.chapitre == 2 || p.chapitre == 4)
                presents.append(p);
        }
        // Exactly one report for each chapter present, already at 1.0: no intermediate fraction
        // and no repeat.
        QCOMPARE(presents, (QList<Progres>{{2, 5, 1.0}, {4, 5, 1.0}}));
        // In chapter order, each fetched chapter reaching 1.
        QVERIFY(std::is_sorted(progres.cbegin(), progres.cend(),
                               [](const Progres &x, const Progres &y) { return x.chapitre < y.chapitre; }));
        for (int chapitre : {1, 3, 5})
            QVERIFY(progres.contains(Progres{chapitre, 5, 1.0}));
        // The file that was there is left as it was, not replaced by the 2000 bytes the server
        // would have sent.
        QCOMPARE(lire(dossier() + QStringLiteral("/fr/jn/2.opus")), QByteArray("present"));
        QCOMPARE(AttenteSynchrone::attendre(
                     m_service->nbChapitresTelecharges(QStringLiteral("fr"), QStringLiteral("jn"), 5)),
                 5);
    }

    // Cancelled while chapter 3 downloads: chapter 3 ends, 4 and 5 are not attempted.
    void annulationPendantLeChapitre3()
    {
        m_brut->jouer(chapitreServi(octets(2000)));
        bool annule = false;
        const int echecs = AttenteSynchrone::attendre(m_service->telechargerLivre(
            QStringLiteral("fr"), QStringLiteral("jn"), 5, [&annule] { return annule; },
            [&annule](int c, int, double f) {
                // Only a fraction below 1 counts, so that the cancellation falls while chapter 3
                // is still arriving; the pause in chapitreServi() between its two halves makes
                // such a report possible.
                if (c == 3 && f < 1.0)
                    annule = true;
            }));
        // Without this check, a run that reported no partial progress on chapter 3 would not test
        // cancellation at all.
        QVERIFY(annule);
        // Chapters given up because of the cancellation are not failures; the count covers those
        // that were attempted.
        QCOMPARE(echecs, 0);
        // Each chapter's audio and timings.
        QCOMPARE(m_brut->requetes().size(), 6);
        QCOMPARE(fichiers(dossier()),
                 (QStringList{QStringLiteral("fr/jn/1.opus"), QStringLiteral("fr/jn/2.opus"),
                              QStringLiteral("fr/jn/3.opus")}));
    }

    // A chapter whose stream stalls counts as failed, and leaves nothing behind.
    void livreAvecChapitreSilencieux()
    {
        QVERIFY(ecrire(dossier() + QStringLiteral("/fr/jn/1.opus"), "present"));
        // 1000 of the 4000 bytes announced are sent and the connection is left open, so the
        // inactivity limit has to end chapter 2.
        m_brut->jouer({{ServeurHttpBrut::entetes(200, "audio/ogg", 4000) + octets(1000)}}, false);
        const int echecs = AttenteSynchrone::attendre(m_service->telechargerLivre(
            QStringLiteral("fr"), QStringLiteral("jn"), 2, [] { return false; }, [](int, int, double) {}));
        // Chapter 1, already present, succeeds without a request; only chapter 2 counts.
        QCOMPARE(echecs, 1);
        QCOMPARE(fichiers(dossier()), QStringList{QStringLiteral("fr/jn/1.opus")});
    }

    void comptesEtSuppression()
    {
        const QString fr = QStringLiteral("fr");
        const QString jn = QStringLiteral("jn");
        QCOMPARE(AttenteSynchrone::attendre(m_service->nbChapitresTelecharges(fr, jn, 5)), 0);
        // Chapter 6 lies past the length of 5 given to the calls below, and chapter 3 will exist
        // only as a temporary file. Neither may be counted, so the expected number is 3: chapters
        // 1, 2 and 5.
        for (int chapitre : {1, 2, 5, 6})
            QVERIFY(ecrire(dossier() + QStringLiteral("/fr/jn/%1.opus").arg(chapitre), "x"));
        QVERIFY(ecrire(dossier() + QStringLiteral("/fr/mc/1.opus"), "x"));
        QVERIFY(ecrire(dossier() + QStringLiteral("/fr/jn/3.opus.tmp"), "x"));
        QCOMPARE(AttenteSynchrone::attendre(m_service->nbChapitresTelecharges(fr, jn, 5)), 3);
        const QList<LivreAudio> livres{{jn, 5}, {QStringLiteral("mc"), 16}, {QStringLiteral("lc"), 24}, {jn, 0}};
        // One count per book, in the order of the list. The same book may appear twice with
        // different lengths: jn gives 3 for a length of 5 and 0 for a length of 0.
        QCOMPARE(AttenteSynchrone::attendre(m_service->nbChapitresTelecharges(fr, livres)), (QList<int>{3, 1, 0, 0}));
        QCOMPARE(AttenteSynchrone::attendre(m_service->nbChapitresTelecharges(QStringLiteral("en"), livres)),
                 (QList<int>{0, 0, 0, 0}));

        AttenteSynchrone::attendre(m_service->supprimerChapitre(fr, jn, 2));
        AttenteSynchrone::attendre(m_service->supprimerChapitre(fr, jn, 3)); // absent: nothing
        // Chapters 1 and 5 are left; deleting chapter 3, which has no file under its final name,
        // changes nothing.
        QCOMPARE(AttenteSynchrone::attendre(m_service->nbChapitresTelecharges(fr, jn, 5)), 2);

        // The length bounds the deletion as it bounds the count: chapters 1 to 5 are removed, and
        // 6 stays.
        AttenteSynchrone::attendre(m_service->supprimerLivre(fr, jn, 5));
        QCOMPARE(AttenteSynchrone::attendre(m_service->nbChapitresTelecharges(fr, jn, 5)), 0);
        // Chapters past the book's length, other books and their folders stay.
        QCOMPARE(fichiers(dossier()),
                 (QStringList{QStringLiteral("fr/jn/3.opus.tmp"), QStringLiteral("fr/jn/6.opus"),
                              QStringLiteral("fr/mc/1.opus")}));
    }

    void codeValide_data()
    {
        // Accepted codes are made of ASCII letters, digits, hyphens and underscores, from 1 to 16
        // characters. They become both a folder name and a part of an address, so the refused rows
        // cover what has a meaning in either.
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("valide");
        QTest::newRow("fr") << "fr" << true;
        QTest::newRow("1co") << "1co" << true;
        QTest::newRow("tiret") << "pt-BR" << true;
        QTest::newRow("souligné, comme les codes du catalogue") << "pt_br" << true;
        QTest::newRow("16 caractères") << QString(16, u'a') << true;
        QTest::newRow("17 caractères") << QString(17, u'a') << false;
        QTest::newRow("vide") << "" << false;
        QTest::newRow("remontée") << "../x" << false;
        QTest::newRow("point point") << ".." << false;
        QTest::newRow("barre") << "a/b" << false;
        QTest::newRow("barre inverse") << "a\\b" << false;
        // The text holds no slash as written, but an address decoder would turn %2f into one.
        QTest::newRow("barre encodée") << "jn%2f" << false;
        // An end anchor "$" in a regular expression also matches before a final newline, so a
        // check written that way would let this row through.
        QTest::newRow("fin de ligne") << "jn\n" << false;
        QTest::newRow("espace") << "a b" << false;
        QTest::newRow("lettre accentuée") << "é" << false;
        QTest::newRow("requête") << "jn?x=1" << false;
    }

    void codeValide()
    {
        QFETCH(QString, code);
        QFETCH(bool, valide);
        QCOMPARE(TelechargementAudioService::codeValide(code), valide);
    }

    // A language, a book or a chapter that names no plain file is refused before it becomes
    // a path or an address: nothing is requested, found, counted or deleted, even where a
    // file sits at the path it would have named.
    void chapitresRefuses_data()
    {
        // Each bad code is tried as the language and then as the book, with the other two values
        // valid, so both parameters must be checked. The last rows keep valid codes and spoil the
        // number instead.
        QTest::addColumn<QString>("langue");
        QTest::addColumn<QString>("livre");
        QTest::addColumn<int>("chapitre");
        for (const QString &code : {QStringLiteral("../x"), QStringLiteral("a/b"), QString(), QStringLiteral("jn%2f"),
                                    QStringLiteral("jn\n")}) {
            QTest::addRow("langue %s", qPrintable(code)) << code << QStringLiteral("jn") << 1;
            QTest::addRow("livre %s", qPrintable(code)) << QStringLiteral("fr") << code << 1;
        }
        QTest::newRow("chapitre 0") << "fr"
                                    << "jn" << 0;
        QTest::newRow("chapitre négatif") << "fr"
                                          << "jn" << -1;
    }

    void chapitresRefuses()
    {
        QFETCH(QString, langue);
        QFETCH(QString, livre);
        QFETCH(int, chapitre);
        // The server is ready to serve a chapter, so a request that got through would succeed and
        // be seen instead of ending as one more failure.
        m_brut->jouer(chapitreServi(octets(100)));
        // The file the text would have named, had it been joined as it is.
        const QString cible =
            QDir::cleanPath(dossier() + QStringLiteral("/%1/%2/%3.opus").arg(langue, livre).arg(chapitre));
        // A bad code may climb: "../x" as the language leads from donnees/audio to
        // donnees/x/jn/1.opus. This makes sure that the file written next still lies in the
        // temporary folder.
        QVERIFY(cible.startsWith(m_racine->path()));
        QVERIFY(ecrire(cible, "a garder"));

        // The refusal is an empty path here, and nullopt from the calls that return an optional; a
        // caller of fichierLocal() must test for it before using the path.
        QCOMPARE(m_service->fichierLocal(langue, livre, chapitre), QString());
        QCOMPARE(AttenteSynchrone::attendre(m_service->telechargerChapitre(langue, livre, chapitre)), std::nullopt);
        QVERIFY(!AttenteSynchrone::attendre(m_service->estTelecharge(langue, livre, chapitre)));
        QCOMPARE(AttenteSynchrone::attendre(m_service->obtenirFichierLocal(langue, livre, chapitre)), std::nullopt);
        AttenteSynchrone::attendre(m_service->supprimerChapitre(langue, livre, chapitre));
        // The calls on a whole book take a number of chapters and no chapter, so the rows that
        // spoil only the number have nothing to refuse here.
        if (chapitre >= 1) {
            QCOMPARE(AttenteSynchrone::attendre(m_service->nbChapitresTelecharges(langue, livre, 1)), 0);
            // Both chapters of the book count as failed: a bad code gives 2 for a length of 2, not
            // 0, which would read as success.
            QCOMPARE(AttenteSynchrone::attendre(m_service->telechargerLivre(
                         langue, livre, 2, [] { return false; }, [](int, int, double) {})),
                     2);
            AttenteSynchrone::attendre(m_service->supprimerLivre(langue, livre, 1));
        }
        QVERIFY(m_brut->requetes().isEmpty());
        // The planted file must come through both deletions with its content unchanged.
        QCOMPARE(lire(cible), QByteArray("a garder"));
    }

private:
    // Two levels below the temporary folder, which leaves room for the "../x" of
    // chapitresRefuses() to climb without leaving it. Neither level is created here.
    QString dossier() const { return m_racine->filePath(QStringLiteral("donnees/audio")); }

    // Held by value, so it lives as long as the test object; the pointers after it are made anew
    // by init() for each test.
    ContenuServi m_contenu;
    std::unique_ptr<QTemporaryDir> m_racine;
    std::unique_ptr<ServeurHttpBrut> m_brut;
    std::unique_ptr<QNetworkAccessManager> m_reseau;
    std::unique_ptr<HttpClient> m_http;
    std::unique_ptr<TelechargementAudioService> m_service;
};

QTEST_GUILESS_MAIN(TstTelechargementAudioService)
#include "tst_telechargementaudioservice.moc"
