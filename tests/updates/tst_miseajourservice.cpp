// The update check against a scripted loopback server, its result in the settings' state,
// the offer made once per run, and the desktop's download path: no request, the browser.
#include "RecordingUrlOpener.h"
#include "ServeurHttpBrut.h"

#include "data/preferences/PreferencesService.h"
#include "providers/MiseAJourProvider.h"
#include "services/http/HttpClient.h"
#include "services/updates/MiseAJourService.h"

#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <nlohmann/json.hpp>

#include <optional>

using namespace std::chrono_literals;

namespace {
// Each service built in these tests is told this is the installed version, so a row whose
// version_app is '1.0.3' means "same version" and anything else counts as a different one.
constexpr char versionInstallee[] = "1.0.3";

// JSON written with single quotes, for legibility.
QByteArray doc(const char *texte)
{
    // Each single quote is turned into a double one, including one inside a value, so text passed
    // here cannot hold an apostrophe.
    return QByteArray(texte).replace('\'', '"');
}

// Builds a whole HTTP answer whose header block declares the real size of the body.
// telechargerPaquet calls entetes directly when it needs a declared size that does not match what
// is sent.
QByteArray reponse(int statut, const QByteArray &type, const QByteArray &corps)
{
    return ServeurHttpBrut::entetes(statut, type, corps.size()) + corps;
}

// Runs `tache` to its end on the event loop.
template<typename T>
T attendre(QCoro::Task<T> tache)
{
    // Optional because T may have no default constructor; it is filled by the coroutine below and
    // read only once fini is true.
    std::optional<T> resultat;
    bool fini = false;
    // The lambda captures nothing and takes everything as parameters: those are kept in the
    // coroutine's frame, while captures would vanish with the temporary lambda at the end of this
    // statement, before a suspended task resumes. The two references stay valid because attendre
    // does not return until the task has ended.
    [](QCoro::Task<T> t, std::optional<T> &r, bool &f) -> QCoro::Task<> {
        r = co_await t;
        f = true;
    }(std::move(tache), resultat, fini);
    // Aborting, rather than failing the test and returning, matters here: the coroutine still
    // refers to this function's locals. A task that throws also ends up here after 10 seconds,
    // because fini is then never set; use attendre only for tasks expected to return a value.
    if (!QTest::qWaitFor([&fini] { return fini; }, 10000))
        qFatal("task did not end");
    return *resultat;
}
} // namespace

using Nouveautes = std::optional<NouveautesMiseAJour>;
// Lets the optional travel through QTest::addColumn and QFETCH as one column. The registration has
// to stay at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Nouveautes)

class TstMiseAJourService : public QObject
{
    Q_OBJECT

private:
    // Holds the preferences file for the whole run; init deletes that file between tests, while
    // the directory itself stays.
    QTemporaryDir m_dossier;
    ServeurHttpBrut m_serveur;
    // Declared before m_http, which is built on it, so that it is destroyed after the client.
    // offreAuDemarrage also looks at its child replies to detect new requests.
    QNetworkAccessManager m_reseau;
    std::unique_ptr<HttpClient> m_http;
    std::unique_ptr<PreferencesService> m_preferences;
    RecordingUrlOpener m_opener;

    // Gives the server a script of a single answer. Call it before the request it is meant for,
    // and once more for each further check.
    void servir(int statut, const QByteArray &type, const QByteArray &corps)
    {
        m_serveur.jouer({{reponse(statut, type, corps)}});
    }

    // Passing nullopt as the package directory selects the desktop path, where a download goes to
    // the browser. A test that hands the result to a MiseAJourProvider keeps it in a local
    // declared before the provider, so that the service is destroyed last.
    std::unique_ptr<MiseAJourService> service(std::chrono::milliseconds limite = MiseAJourService::limiteVerification)
    {
        return std::make_unique<MiseAJourService>(*m_http, *m_preferences, QString::fromLatin1(versionInstallee),
                                                  m_opener, std::nullopt, limite);
    }

    // Builds the expected result field by field. Without a url, urlApk stays a default QUrl, which
    // is what a missing or dropped package must compare equal to.
    static NouveautesMiseAJour nouveautes(bool contenu, std::optional<QString> vContenu, bool app,
                                          std::optional<QString> vApp, std::optional<QString> url)
    {
        NouveautesMiseAJour n;
        n.contenuDisponible = contenu;
        n.versionContenuDistante = std::move(vContenu);
        n.appDisponible = app;
        n.versionAppDistante = std::move(vApp);
        if (url)
            n.urlApk = QUrl(*url);
        return n;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dossier.isValid());
        // The server has to be started before its URL is read on the next line, since the client
        // keeps using that base for the whole run.
        QVERIFY(m_serveur.demarrer());
        m_http = std::make_unique<HttpClient>(m_reseau, m_serveur.url(QString()));
    }

    // Runs before every data row as well as every plain test, so no row inherits a stored content
    // version, a recorded URL or a refusing opener.
    void init()
    {
        QFile::remove(m_dossier.filePath(QStringLiteral("preferences.ini")));
        // The file is removed first, so this instance starts with no content version stored;
        // verifier replaces it when a row needs one.
        m_preferences = std::make_unique<PreferencesService>(m_dossier.filePath(QStringLiteral("preferences.ini")));
        m_opener.launched.clear();
        // navigateurQuiRefuse sets this to false, and later tests expect URLs to be accepted.
        m_opener.systemAccepts = true;
    }

    void verifier_data()
    {
        QTest::addColumn<int>("statut");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("corps");
        QTest::addColumn<QString>("contenuStocke"); // empty: none stored
        // An empty optional stands for "nothing to report", whether the versions match, the
        // document is unusable or the server answers with an error.
        QTest::addColumn<Nouveautes>("attendu");

        const QByteArray json = "application/json";
        QTest::newRow("new app with its package")
            << 200 << json << QByteArray(doc("{'version_app': '1.1.0', 'url_apk': 'https://example.org/sefalu.apk'}"))
            << QString() << Nouveautes(nouveautes(false, {}, true, u"1.1.0"_qs, u"https://example.org/sefalu.apk"_qs));
        // News is decided by difference, not by order: 0.9.0 is lower than the installed 1.0.3 and
        // is reported all the same.
        QTest::newRow("older app on the server is still news")
            << 200 << json << QByteArray(doc("{'version_app': '0.9.0'}")) << QString()
            << Nouveautes(nouveautes(false, {}, true, u"0.9.0"_qs, {}));
        // The remote app version is filled in even when it equals the installed one; only
        // appDisponible tells whether it is new. Here 2025-02 differs from the stored 2025-01, so
        // the content flag alone is set.
        QTest::newRow("new content only")
            << 200 << json << QByteArray(doc("{'version_app': '1.0.3', 'version_contenu': '2025-02'}")) << u"2025-01"_qs
            << Nouveautes(nouveautes(true, u"2025-02"_qs, false, u"1.0.3"_qs, {}));
        QTest::newRow("content never stored counts as new")
            << 200 << json << QByteArray(doc("{'version_contenu': '1'}")) << QString()
            << Nouveautes(nouveautes(true, u"1"_qs, false, {}, {}));
        // When neither version differs the result is empty, not a value with both flags false.
        QTest::newRow("equal versions") << 200 << json
                                        << QByteArray(doc("{'version_app': '1.0.3', 'version_contenu': '7'}"))
                                        << u"7"_qs << Nouveautes();
        QTest::newRow("empty object") << 200 << json << QByteArray("{}") << QString() << Nouveautes();
        QTest::newRow("version_app as a number")
            << 200 << json << QByteArray(doc("{'version_app': 2}")) << QString() << Nouveautes();
        // A field of the wrong type discards the whole document: '2.0' would be news on its own,
        // yet nothing is reported. Compare the row with another scheme, where the url_apk is a
        // string and only the package is dropped.
        QTest::newRow("url_apk as an object")
            << 200 << json << QByteArray(doc("{'version_app': '2.0', 'url_apk': {}}")) << QString() << Nouveautes();
        QTest::newRow("a JSON array") << 200 << json << QByteArray(doc("['1.1.0']")) << QString() << Nouveautes();
        QTest::newRow("not JSON") << 200 << json << QByteArray("<html>") << QString() << Nouveautes();
        // The status is decisive: this body would announce version 9 if it came with a 200.
        QTest::newRow("404") << 404 << json << QByteArray(doc("{'version_app': '9'}")) << QString() << Nouveautes();
        QTest::newRow("500") << 500 << QByteArray("text/plain") << QByteArray("oops") << QString() << Nouveautes();
        QTest::newRow("package address of another scheme is dropped")
            << 200 << json << QByteArray(doc("{'version_app': '1.1.0', 'url_apk': 'file:///etc/passwd'}")) << QString()
            << Nouveautes(nouveautes(false, {}, true, u"1.1.0"_qs, {}));
        // The byte 0xE9 is "é" in Latin-1 and would be malformed as UTF-8, so the type sent with
        // the body changes how it is read. In the literal, a hex escape takes in every hex digit
        // that follows; the letter t and the quote end it here.
        QTest::newRow("Latin-1 body of another type")
            << 200 << QByteArray("text/plain") << QByteArray("{\"version_app\": \"1.1.0-\xe9t\xe9\"}") << QString()
            << Nouveautes(nouveautes(false, {}, true, u"1.1.0-été"_qs, {}));
        // Not "9.\uFFFD" in the dialog: bytes that are not UTF-8 make the document malformed.
        QTest::newRow("invalid UTF-8") << 200 << json << QByteArray("{\"version_app\": \"9.\xff\"}") << QString()
                                       << Nouveautes();
        // 0xC3 opens a two-byte UTF-8 sequence, but the next byte is the closing quote, which
        // cannot continue it.
        QTest::newRow("invalid in its declared UTF-8")
            << 200 << QByteArray("application/json; charset=utf-8") << QByteArray("{\"version_app\": \"9.\xc3\"}")
            << QString() << Nouveautes();
        // Read up to its figure.
        QTest::newRow("at the size figure")
            << 200 << json << ServeurHttpBrut::rembourre(doc("{'version_app': '9.0'}"), LimitesCorps::documentJson)
            << QString() << Nouveautes(nouveautes(false, {}, true, u"9.0"_qs, {}));
        // One more byte than the previous row turns the same document from news into nothing, so
        // the limit itself is still accepted.
        QTest::newRow("one byte over the size figure")
            << 200 << json << ServeurHttpBrut::rembourre(doc("{'version_app': '9.0'}"), LimitesCorps::documentJson + 1)
            << QString() << Nouveautes();
    }

    void verifier()
    {
        QFETCH(int, statut);
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, corps);
        QFETCH(QString, contenuStocke);
        QFETCH(Nouveautes, attendu);
        // The version is written through a temporary QSettings, whose destruction at the end of
        // the statement flushes it to disk. m_preferences is rebuilt afterwards so that it opens a
        // file already holding the value.
        if (!contenuStocke.isEmpty()) {
            QSettings(m_dossier.filePath(QStringLiteral("preferences.ini")), QSettings::IniFormat)
                .setValue(QStringLiteral("version_contenu"), contenuStocke);
            m_preferences = std::make_unique<PreferencesService>(m_dossier.filePath(QStringLiteral("preferences.ini")));
        }
        servir(statut, type, corps);
        // The server's list of requests grows across rows, hence a count relative to this one.
        const qsizetype avant = m_serveur.requetes().size();
        // The temporary service lives until the end of this full expression, so until attendre has
        // returned; the task never outlasts it.
        const Nouveautes trouve = attendre(service()->verifierMisesAJour());
        // Exactly one request per check, including for the 404 and 500 rows: an error is not
        // retried.
        QCOMPARE(m_serveur.requetes().size(), avant + 1);
        // The trailing space closes the path, so a query string after the file name would fail the
        // comparison.
        QVERIFY(m_serveur.requetes().constLast().startsWith("GET /version.json "));
        // Compared first, so that both optionals are known to hold a value before they are
        // dereferenced.
        QCOMPARE(trouve.has_value(), attendu.has_value());
        if (trouve)
            QVERIFY(*trouve == *attendu);
    }

    // A server that never answers: nothing new once the time limit has passed.
    void serveurLent()
    {
        // The answer would be news, as '2.0' differs from the installed version; an empty result
        // therefore comes from the time limit and not from the content.
        m_serveur.jouer({{reponse(200, "application/json", doc("{'version_app': '2.0'}")), 3000}});
        QElapsedTimer chrono;
        chrono.start();
        QVERIFY(!attendre(service(300ms)->verifierMisesAJour()));
        // Far above the 300 ms limit, to tolerate a slow machine, yet below the step's 3000.
        QVERIFY(chrono.elapsed() < 2500);
    }

    // A failed connection gives an empty result, not an exception; with an exception, attendre
    // would abort the run. The service is declared last and so destroyed before the client and
    // manager it uses.
    void sansServeur()
    {
        QNetworkAccessManager reseau;
        HttpClient http(reseau, QUrl(QStringLiteral("http://127.0.0.1:9")));
        MiseAJourService service(http, *m_preferences, QString::fromLatin1(versionInstallee), m_opener);
        QVERIFY(!attendre(service.verifierMisesAJour()));
    }

    // The settings' section: the outcome of each check, then the desktop download that
    // sends no request and opens the package's address in the browser instead.
    void sectionDesParametres()
    {
        auto updates = service();
        MiseAJourProvider provider(*updates, m_opener);
        // Before any check the result is Aucun, which differs from AJour: "not checked yet" and
        // "nothing new" are two states.
        QCOMPARE(provider.resultat(), MiseAJourProvider::Resultat::Aucun);
        QCOMPARE(provider.etatVerification()->statut(), EtatChargement::Statut::Vide);
        QCOMPARE(provider.etatTelechargement()->statut(), EtatChargement::Statut::Vide);

        servir(404, "text/plain", "absent");
        provider.verifier();
        // Read without running the event loop: verifier has to switch to loading before it
        // returns, which is also what allows the second call to be ignored.
        QCOMPARE(provider.etatVerification()->statut(), EtatChargement::Statut::Chargement);
        provider.verifier(); // ignored while the first runs
        QTRY_COMPARE(provider.etatVerification()->statut(), EtatChargement::Statut::Pret);
        // A failed check is presented like one that found nothing: the state is ready and the
        // result AJour, with no error shown.
        QCOMPARE(provider.resultat(), MiseAJourProvider::Resultat::AJour);
        QVERIFY(!provider.appDisponible());

        servir(200, "application/json", doc("{'version_app': '1.0.3', 'version_contenu': '3'}"));
        provider.verifier();
        QTRY_COMPARE(provider.etatVerification()->statut(), EtatChargement::Statut::Pret);
        // No content version is stored after init, so '3' is new, while the app version equals the
        // installed one.
        QCOMPARE(provider.resultat(), MiseAJourProvider::Resultat::NouveauContenu);
        QVERIFY(!provider.appDisponible());

        // No package address: the download button does nothing.
        servir(200, "application/json", doc("{'version_app': '2.0.0'}"));
        provider.verifier();
        QTRY_COMPARE(provider.etatVerification()->statut(), EtatChargement::Statut::Pret);
        QCOMPARE(provider.resultat(), MiseAJourProvider::Resultat::NouvelleApp);
        QCOMPARE(provider.versionAppDistante(), u"2.0.0"_qs);
        provider.telecharger();
        // Compared at once, without waiting: with no package the call must not even pass through
        // the loading state.
        QCOMPARE(provider.etatTelechargement()->statut(), EtatChargement::Statut::Vide);
        QVERIFY(m_opener.launched.isEmpty());

        servir(200, "application/json",
               doc("{'version_app': '2.0.0', 'url_apk': 'https://example.org/releases/2.0.0'}"));
        provider.verifier();
        QTRY_COMPARE(provider.etatVerification()->statut(), EtatChargement::Statut::Pret);
        QCOMPARE(provider.urlApk(), QUrl(u"https://example.org/releases/2.0.0"_qs));
        const qsizetype requetes = m_serveur.requetes().size();
        // Created after the check has ended, so its two signals belong to the download alone.
        QSignalSpy telecharge(provider.etatTelechargement(), &EtatChargement::changed);
        provider.telecharger();
        QTRY_COMPARE(telecharge.size(), 2); // loading, then ready
        QCOMPARE(provider.etatTelechargement()->statut(), EtatChargement::Statut::Pret);
        // The download reached the ready state without adding a request to the server's list;
        // handing the page to the browser is all that was done.
        QCOMPARE(m_serveur.requetes().size(), requetes);
        QCOMPARE(m_opener.launched, QList<QUrl>{QUrl(u"https://example.org/releases/2.0.0"_qs)});
    }

    // A browser that refuses: logged, and said to the screen.
    void navigateurQuiRefuse()
    {
        m_opener.systemAccepts = false;
        auto updates = service();
        MiseAJourProvider provider(*updates, m_opener);
        servir(200, "application/json", doc("{'version_app': '2.0.0', 'url_apk': 'https://example.org/r'}"));
        provider.verifier();
        QTRY_COMPARE(provider.etatVerification()->statut(), EtatChargement::Statut::Pret);
        QSignalSpy telecharge(provider.etatTelechargement(), &EtatChargement::changed);
        QSignalSpy nonOuverte(&provider, &MiseAJourProvider::pageNonOuverte);
        provider.telecharger();
        QTRY_COMPARE(telecharge.size(), 2); // loading, then ready
        // The opener records the attempt even when it refuses it, so one entry here means "asked
        // once", not "opened".
        QCOMPARE(m_opener.launched.size(), 1);
        // A refusal does not put the download into an error state: it ends ready as usual, and
        // pageNonOuverte alone carries the failure.
        QCOMPARE(provider.etatTelechargement()->statut(), EtatChargement::Statut::Pret);
        QTRY_COMPARE(nonOuverte.size(), 1);
    }

    void offreAuDemarrage_data()
    {
        QTest::addColumn<QByteArray>("corps");
        QTest::addColumn<bool>("offerte");
        QTest::addColumn<bool>("montree"); // counted as shown for the run

        QTest::newRow("new app with its package")
            << QByteArray(doc("{'version_app': '2.0.0', 'url_apk': 'https://example.org/r'}")) << true << true;
        // A new version without a package sends no offer but still uses up the run's turn, so
        // offreMontree becomes true.
        QTest::newRow("new app without a package") << QByteArray(doc("{'version_app': '2.0.0'}")) << false << true;
        QTest::newRow("new content only")
            << QByteArray(doc("{'version_app': '1.0.3', 'version_contenu': '9'}")) << false << false;
        QTest::newRow("equal versions") << QByteArray(doc("{'version_app': '1.0.3'}")) << false << false;
    }

    // The offer after start: at most once per run, only for a new app version.
    void offreAuDemarrage()
    {
        QFETCH(QByteArray, corps);
        QFETCH(bool, offerte);
        QFETCH(bool, montree);
        auto updates = service();
        MiseAJourProvider provider(*updates, m_opener);
        // Installed before the automatic check starts, so that no offer can be missed.
        QSignalSpy offre(&provider, &MiseAJourProvider::offreDisponible);
        servir(200, "application/json", corps);
        const qsizetype avant = m_serveur.requetes().size();
        provider.verifierAutomatiquement();
        QTRY_COMPARE(m_serveur.requetes().size(), avant + 1);
        QTRY_COMPARE(provider.offreMontree(), montree);
        if (offerte) {
            QTRY_COMPARE(offre.size(), 1);
            // The signal carries the remote version first, then the package's URL.
            QCOMPARE(offre.constFirst().at(0).toString(), u"2.0.0"_qs);
            QCOMPARE(offre.constFirst().at(1).toUrl(), QUrl(u"https://example.org/r"_qs));
        }
        // Asked again in the same run: no second request, no second offer.
        // A request is made at once by the call that needs it (its reply is the manager's child).
        const qsizetype enCours = m_reseau.findChildren<QNetworkReply *>().size();
        provider.verifierAutomatiquement();
        // No event loop runs between the two counts, so a finished reply waiting for deletion
        // cannot disappear meanwhile and hide a new one.
        QCOMPARE(m_reseau.findChildren<QNetworkReply *>().size(), enCours);
        QCOMPARE(m_serveur.requetes().size(), avant + 1);
        QCOMPARE(offre.size(), offerte ? 1 : 0);
    }

    // The offer's "download" on the desktop: no request, the package's address in the browser.
    void telechargementDepuisOffre()
    {
        auto updates = service();
        MiseAJourProvider provider(*updates, m_opener);
        const qsizetype avant = m_serveur.requetes().size();
        // No check has run on this provider: the URL comes from the caller, not from urlApk.
        provider.telechargerDepuisOffre(QUrl(u"https://example.org/r"_qs));
        QTRY_COMPARE(m_opener.launched.size(), 1);
        QCOMPARE(m_opener.launched.constFirst(), QUrl(u"https://example.org/r"_qs));
        QCOMPARE(m_serveur.requetes().size(), avant);
    }

    // Where a package directory exists: the file whole, with its progress; a cut transfer fails.
    void telechargerPaquet()
    {
        QTemporaryDir paquets;
        // Giving a package directory, in place of the nullopt used by service(), makes the service
        // fetch the file itself.
        MiseAJourService service(*m_http, *m_preferences, QString::fromLatin1(versionInstallee), m_opener,
                                 paquets.path());
        const QByteArray octets(20000, 'p');
        servir(200, "application/vnd.android.package-archive", octets);
        QList<double> fractions;
        // The callback writes to a local by reference, which holds because attendre blocks until
        // the download has ended.
        const QString fichier =
            attendre(service.telechargerApk(m_serveur.url(u"/sefalu.apk"_qs), [&](double f) { fractions << f; }));
        // The name is a constant, so the later failing downloads aim at the same path; that is why
        // the loop below checks the file again.
        QCOMPARE(fichier, paquets.filePath(QString::fromLatin1(MiseAJourService::nomPaquet)));
        QFile lu(fichier);
        QVERIFY(lu.open(QIODevice::ReadOnly));
        QCOMPARE(lu.readAll(), octets);
        QVERIFY(!fractions.isEmpty());
        QCOMPARE(fractions.constLast(), 1.0);
        // Installing passes the file to the opener as a local file URL, and succeeds here because
        // init made the opener accept.
        QVERIFY(attendre(service.installUpdate(fichier)));
        QCOMPARE(m_opener.launched.constLast(), QUrl::fromLocalFile(fichier));

        // Each entry pairs a raw answer with the text its error must contain. The second declares
        // 100 bytes and sends 10, hence "10/100" in the message.
        const QList<std::pair<QByteArray, QString>> echecs{
            {ServeurHttpBrut::entetes(404, "text/plain", 0), QStringLiteral("Échec du téléchargement (404)")},
            {ServeurHttpBrut::entetes(200, "application/octet-stream", 100) + QByteArray(10, 'x'),
             QStringLiteral("Téléchargement incomplet (10/100 octets)")}};
        for (const auto &[script, message] : echecs) {
            m_serveur.jouer({ServeurHttpBrut::Etape{script, 0}});
            // Fresh for each pass, and set only by an exception whose text contains the expected
            // message; a wrong message or a normal return leaves it false and the wait below
            // fails.
            bool echoue = false;
            // attendre cannot be used for a task that throws, so this coroutine catches the
            // exception itself. The URL and the message are taken by value to stay available after
            // the first suspension.
            [](MiseAJourService &s, QUrl url, bool &e, QString attendu) -> QCoro::Task<> {
                try {
                    co_await s.telechargerApk(url);
                } catch (const std::exception &erreur) {
                    e = QString::fromUtf8(erreur.what()).contains(attendu);
                }
            }(service, m_serveur.url(u"/sefalu.apk"_qs), echoue, message);
            QTRY_VERIFY2(echoue, qPrintable(message));
            // The earlier package is left as it was.
            QVERIFY(lu.seek(0));
            // The rewind just before is needed because the previous readAll left the position at
            // the end, where a second read would give nothing.
            QCOMPARE(lu.readAll(), octets);
        }
    }
};

// Provides an event loop without a GUI, which is enough for the network and the timers. The moc
// include that follows is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TstMiseAJourService)
#include "tst_miseajourservice.moc"
