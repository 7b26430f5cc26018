// The catalogue of Bible languages, their download and installation, and the state the
// screens read, against the reference content server (and a scripted server for faults)
// on loopback, with real SQLCipher files.
#include "ContenuServi.h"
#include "FichiersDeTest.h"
#include "FixtureBible.h"
#include "ServeurHttpBrut.h"
#include "TestEnvironment.h"

#include "core/errors/MessageLecteur.h"
#include "core/utils/AttenteSynchrone.h"
#include "core/utils/HorlogeFixe.h"
#include "core/utils/OperationQml.h"
#include "data/repositories/BibleRepository.h"
#include "data/repositories/LangueBibleRepository.h"
#include "l10n/AppLocalizations.h"
#include "providers/LanguesBibliqueProvider.h"
#include "providers/LanguesModel.h"
#include "services/LanguesBibliqueService.h"
#include "services/http/HttpClient.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <nlohmann/json.hpp>

#include <memory>

using namespace std::chrono_literals;
using FichiersDeTest::lire;

// Both enums are used as column types in data-driven tests, GenreErreur in catalogueEnEchec_data
// and Langue in telechargementInterrompu_data. QTest::addColumn and QFETCH go through the
// meta-type system, which needs them declared at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(GenreErreur)
Q_DECLARE_METATYPE(Langue)

namespace {
// Keeps the order of the list, so a comparison on its result checks the sorting as well as the
// content.
QStringList codes(const QList<LangueBibleInfo> &langues)
{
    QStringList liste;
    for (const LangueBibleInfo &langue : langues)
        liste.append(langue.code);
    return liste;
}

// Installed languages of a fresh database: shipped ones, by name.
const QStringList installeesInitiales{QStringLiteral("bas"), QStringLiteral("en"), QStringLiteral("fr"),
                                      QStringLiteral("fub"), QStringLiteral("bbj")};

// Short way to write an expected list. An empty string is kept as an element: liste({"xyz", ""})
// has two entries, which provider_telechargement relies on.
QStringList liste(std::initializer_list<const char *> textes)
{
    QStringList resultat;
    for (const char *texte : textes)
        resultat.append(QString::fromUtf8(texte));
    return resultat;
}

// The message of the failure of a task, empty when it succeeds.
template<typename T>
QString echecDe(QCoro::Task<T> &&tache, GenreErreur *genre = nullptr)
{
    // Runs the task to its end and turns a SefaluError into its text. Another type of exception is
    // not caught here and leaves the helper.
    try {
        AttenteSynchrone::attendre(std::move(tache));
    } catch (const SefaluError &erreur) {
        // genre is written on failure only. Callers start it at GenreErreur::Inconnue, so a kind
        // that was never set cannot pass for the expected one.
        if (genre)
            *genre = erreur.genre();
        return erreur.message();
    }
    return {};
}

// A download asked by code, run to its end while the test goes on: its one result.
struct ResultatQml
{
    // Becomes true after valeur is stored, so a test that polls fini can read valeur as soon as it
    // sees true.
    bool fini = false;
    QVariantMap valeur;
};

// Starts the operation without waiting, so a test can look at the state while it runs and then
// poll fini. Callers that start two at once, or cancel halfway, need this instead of
// AttenteSynchrone, which returns only at the end.
std::shared_ptr<ResultatQml> demarrer(QCoro::Task<QVariantMap> tache)
{
    auto resultat = std::make_shared<ResultatQml>();
    // The lambda captures nothing on purpose: the closure is a temporary that dies at the end of
    // this statement, while parameters are moved into the coroutine frame and live as long as it
    // does. The shared pointer keeps the result alive even if the test leaves first. QCoro tasks
    // start at once and go on after their Task object is dropped.
    [](QCoro::Task<QVariantMap> enCours, std::shared_ptr<ResultatQml> fin) -> QCoro::Task<> {
        // If the awaited task threw, fini would stay false and the test polling it would fail on
        // its timeout.
        fin->valeur = co_await enCours;
        fin->fini = true;
    }(std::move(tache), resultat);
    return resultat;
}

// The codes of a model's rows, in order, read through its roles.
QStringList codes(const QAbstractItemModel &modele)
{
    QStringList liste;
    for (int ligne = 0; ligne < modele.rowCount(); ++ligne)
        liste.append(modele.index(ligne, 0).data(LanguesModel::CodeRole).toString());
    return liste;
}

// What is left in a data directory besides the application database.
QStringList fichiersBible(const QString &dossier)
{
    // The pattern matches the final name and the temporary one alike, for example bible_xyz.db and
    // bible_xyz.db.tmp, so an empty list proves that neither is left.
    return QDir(dossier).entryList({QStringLiteral("bible_*")}, QDir::Files);
}
} // namespace

// Checks the path of a Bible language from the server's JSON catalogue to an installed, readable
// database. The lower tests call LanguesBibliqueService directly for listing, downloading and
// failures; the provider_ tests and those after them go through LanguesBibliqueProvider, its two
// models and its loading state. One content server is shared by the whole run, while init() gives
// each test its own data directory, HTTP client and service. Tests that need a delay, a cut or a
// stall script a ServeurHttpBrut instead. A provider must be refreshed before it can offer
// anything to download, since it starts with the shipped languages alone.
class TstLanguesBiblique : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The server starts once for all tests. Its catalogue file is not reset by init(), so a
        // test that reads the catalogue writes its own first.
        QVERIFY2(m_contenu.demarrer(), qPrintable(m_contenu.erreurs()));
        // Same file, another key: downloads whole, never decrypts.
        m_contenu.ecrireBible(QStringLiteral("bible_autrecle.db"), QByteArray(48, 'z'));
    }

    void init()
    {
        // Each object is built on the ones before it: the client on the network manager, the
        // service on the databases and the client. The order of these lines therefore matters.
        m_env = std::make_unique<TestEnvironment>();
        m_reseau = std::make_unique<QNetworkAccessManager>();
        m_http = std::make_unique<HttpClient>(*m_reseau, m_contenu.baseUrl());
        m_service = std::make_unique<LanguesBibliqueService>(m_env->databases(), *m_http);
    }

    void cleanup()
    {
        // Reverse order of init(), so nothing outlives what it was built on.
        m_service.reset();
        m_http.reset();
        m_reseau.reset();
        m_env.reset();
    }

    // Installed languages first, then the server's new ones in file order; the server part
    // ends at its first malformed entry, keeping what came before.
    void catalogue_data()
    {
        // Each row gives the raw catalogue and the codes expected after the installed ones. Two
        // rules are told apart: an entry of the wrong shape ends the reading, while a well-formed
        // entry that cannot be used is skipped and the reading goes on.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("nouvelles");
        const QByteArray a = R"({"code": "aaa", "nom": "Aaa"})";
        const QByteArray b = R"({"code": "bbb", "nom": "Bbb"})";
        QTest::newRow("entrées valides") << "[" + a + "," + b + "]" << liste({"aaa", "bbb"});
        // The server's entry for an installed code is dropped without ending the reading: "aaa"
        // comes after it and is still listed.
        QTest::newRow("code installé ignoré") << R"([{"code": "fr", "nom": "Autre"}, )" + a + "]" << liste({"aaa"});
        // "ccc" lacks its name and ends the reading, so "ddd", although well formed, is not
        // listed.
        QTest::newRow("troisième entrée sans nom")
            << "[" + a + "," + b + R"(, {"code": "ccc"}, {"code": "ddd", "nom": "D"}])" << liste({"aaa", "bbb"});
        // An optional field of the wrong type counts as malformed too: the size given as text
        // stops the reading before "bbb".
        QTest::newRow("taille_mb textuelle")
            << "[" + a + R"(, {"code": "ccc", "nom": "C", "taille_mb": "12"}, )" + b + "]" << liste({"aaa"});
        QTest::newRow("db_url numérique")
            << "[" + a + R"(, {"code": "ccc", "nom": "C", "db_url": 3}])" << liste({"aaa"});
        QTest::newRow("label numérique") << "[" + a + R"(, {"code": "ccc", "nom": "C", "label": 1}])" << liste({"aaa"});
        QTest::newRow("code numérique") << "[" + a + R"(, {"code": 7, "nom": "C"}, )" + b + "]" << liste({"aaa"});
        QTest::newRow("entrée non objet") << "[" + a + R"(, "bbb"])" << liste({"aaa"});
        // These three are strings, so the entries are well formed, but their codes could not be
        // part of a file name: a path, an empty text and one with a space. They are skipped and
        // "aaa" after them is kept.
        QTest::newRow("codes qui ne nomment pas un fichier ignorés")
            << R"([{"code": "../../app", "nom": "X"}, {"code": "", "nom": "Y"}, {"code": "a b", "nom": "Z"}, )" + a +
                "]"
            << liste({"aaa"});
        QTest::newRow("code en double: le premier reste")
            << "[" + a + R"(, {"code": "aaa", "nom": "Bis"}])" << liste({"aaa"});
        QTest::newRow("pas un tableau") << QByteArray(R"({"code": "aaa", "nom": "Aaa"})") << QStringList();
        // The text stops after a comma, so the document as a whole does not parse. Even the
        // complete "aaa" entry before the cut is lost, unlike the rows where one entry is
        // malformed.
        QTest::newRow("JSON illisible") << "[" + a + "," << QStringList();
        QTest::newRow("tableau vide") << QByteArray("[]") << QStringList();
    }

    void catalogue()
    {
        // The whole list is compared in order, so one check covers the installed part, the new
        // part and their relative position. Bad server data is never an error here: the installed
        // languages still come back.
        QFETCH(QByteArray, json);
        QFETCH(QStringList, nouvelles);
        ecrireCatalogue(json);
        const auto langues = AttenteSynchrone::attendre(m_service->listerLangues());
        QCOMPARE(codes(langues), installeesInitiales + nouvelles);
        // installee follows from the local database, not from the catalogue: true for the five
        // initial codes and false for what the server adds.
        for (const LangueBibleInfo &langue : langues)
            QCOMPARE(langue.installee, installeesInitiales.contains(langue.code));
    }

    void champsDuCatalogue()
    {
        // One line per entry (moc does not read raw strings over several lines).
        ecrireCatalogue(
            QByteArray("[") + R"({"code": "fr", "label": "XX", "nom": "Autre", "seulement_nt": true},)" +
            R"({"code": "bbj", "nom": "Ghomala complet", "seulement_nt": false},)" +
            R"({"code": "aaa", "nom": "Sans label", "seulement_nt": true, "db_url": "https://x.example/a.db", "taille_mb": 12.6},)" +
            R"({"code": "bbb", "label": null, "nom": "Label nul", "seulement_nt": 1, "taille_mb": 3},)" +
            R"({"code": "ccc", "label": "CC", "nom": "Texte", "seulement_nt": "true", "db_url": null, "extra": [1]})" +
            "]");
        const auto langues = AttenteSynchrone::attendre(m_service->listerLangues());
        QCOMPARE(codes(langues), installeesInitiales + liste({"aaa", "bbb", "ccc"}));

        // Positions follow from installeesInitiales, sorted by name: bas 0, en 1, fr 2, fub 3, bbj
        // 4. New languages therefore start at 5.
        const LangueBibleInfo fr = langues.at(2);
        // The catalogue offered label "XX", name "Autre" and a New Testament flag for "fr". None
        // of it reaches the result: local data wins for an installed language.
        QCOMPARE(fr.label, QStringLiteral("FR"));
        QCOMPARE(fr.nom, QStringLiteral("Français"));
        QVERIFY(!fr.seulementNt && fr.embarquee && fr.installee);
        QVERIFY(langues.at(4).seulementNt); // bbj keeps its own New Testament flag

        const LangueBibleInfo aaa = langues.at(5);
        // With no label in the entry, the name takes its place. The "bbb" entry below shows that
        // an explicit null is treated the same way.
        QCOMPARE(aaa.label, QStringLiteral("Sans label"));
        QVERIFY(aaa.seulementNt);
        QCOMPARE(aaa.dbUrl, std::optional<QString>(QStringLiteral("https://x.example/a.db")));
        QCOMPARE(aaa.tailleMb, std::optional<double>(12.6));
        QVERIFY(!aaa.embarquee && !aaa.installee);

        const LangueBibleInfo bbb = langues.at(6);
        QCOMPARE(bbb.label, QStringLiteral("Label nul"));
        // seulement_nt was the number 1 here and the text "true" for "ccc". Neither counts as
        // true, and neither ends the reading: this field is tolerant where taille_mb and db_url
        // are not.
        QVERIFY(!bbb.seulementNt);
        // A whole number in the JSON is accepted as a size and read as a double, 3 becoming 3.0.
        QCOMPARE(bbb.tailleMb, std::optional<double>(3.0));
        QCOMPARE(bbb.dbUrl, std::nullopt);

        const LangueBibleInfo ccc = langues.at(7);
        QCOMPARE(ccc.label, QStringLiteral("CC"));
        QVERIFY(!ccc.seulementNt);
        // A null db_url gives no value and is not malformed. The unknown "extra" field of the same
        // entry is ignored.
        QCOMPARE(ccc.dbUrl, std::nullopt);
        QCOMPARE(ccc.tailleMb, std::nullopt);
    }

    // Without a server: exactly the installed languages, shipped ones first, then by name.
    void sansReseau()
    {
        // The fixed clock stands one hour ahead of UTC, so that the stored date can show a
        // conversion: 09:15:30.123 at +01:00 is 08:15:30.123 in UTC.
        const HorlogeFixe horloge(QDateTime(QDate(2025, 3, 1), QTime(9, 15, 30, 123), QTimeZone(3600)));
        LangueBibleRepository depot(m_env->databases(), horloge);
        // "Zoulou" is recorded before "Abkhaze", the reverse of the expected order, so a list
        // returned in order of insertion would fail.
        AttenteSynchrone::attendre(depot.marquerInstallee(langue(QStringLiteral("qab"), QStringLiteral("Zoulou"))));
        AttenteSynchrone::attendre(depot.marquerInstallee(langue(QStringLiteral("qaa"), QStringLiteral("Abkhaze"))));

        // Listening on port 0 makes the system pick a free port. Once closed, nothing answers
        // there, so a connection is refused quickly instead of waiting for a time limit.
        QTcpServer libre;
        QVERIFY(libre.listen(QHostAddress::LocalHost, 0));
        const quint16 port = libre.serverPort();
        libre.close();
        HttpClient horsLigne(*m_reseau, QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port)));
        LanguesBibliqueService service(m_env->databases(), horsLigne);
        const auto langues = AttenteSynchrone::attendre(service.listerLangues());
        QCOMPARE(codes(langues), installeesInitiales + liste({"qaa", "qab"}));
        // embarquee separates the shipped languages from the two added above, while installee is
        // true for all seven.
        for (const LangueBibleInfo &l : langues)
            QVERIFY(l.installee && l.embarquee == installeesInitiales.contains(l.code));

        // The date is read straight from the table, because the stored text itself is what is
        // checked: UTC, with milliseconds and a final Z.
        const auto db = AttenteSynchrone::attendre(m_env->databases().appDb());
        const QVariant date = db->runBlocking([](SqliteConnection &connection) {
            return connection.queryValue(
                QStringLiteral("SELECT date_installation FROM langues_installees WHERE code = 'qaa'"));
        });
        QCOMPARE(date.toString(), QStringLiteral("2025-03-01T08:15:30.123Z"));
    }

    // The catalogue is read up to its figure: a file of exactly that size is listed, one
    // byte more and the server part is left out.
    void catalogueBorne_data()
    {
        QTest::addColumn<qint64>("taille");
        QTest::addColumn<QStringList>("nouvelles");
        // The limit comes from LimitesCorps::documentJson, so the two rows stay on either side of
        // it if the figure changes.
        QTest::newRow("au plus juste") << LimitesCorps::documentJson << liste({"xyz"});
        QTest::newRow("un octet de trop") << LimitesCorps::documentJson + 1 << QStringList();
    }

    void catalogueBorne()
    {
        QFETCH(qint64, taille);
        QFETCH(QStringList, nouvelles);
        ServeurHttpBrut serveur;
        QVERIFY(serveur.demarrer());
        // The valid one-entry catalogue is padded to the wanted size. Both rows thus carry the
        // same language, and size alone decides whether it is listed.
        const QByteArray catalogue = ServeurHttpBrut::rembourre(R"([{"code": "xyz", "nom": "Xyzien"}])", taille);
        serveur.jouer({{ServeurHttpBrut::entetes(200, "application/json", taille) + catalogue, 0}});
        HttpClient client(*m_reseau, serveur.url(QString()));
        LanguesBibliqueService service(m_env->databases(), client);
        // Going over the limit does not throw: the listing falls back to the installed languages,
        // as it does without a network.
        QCOMPARE(codes(AttenteSynchrone::attendre(service.listerLangues())), installeesInitiales + nouvelles);
    }

    // 6 seconds for the whole catalogue, even while bytes keep trickling in.
    void limiteDeSixSecondes()
    {
        ServeurHttpBrut lent;
        QVERIFY(lent.demarrer());
        // The announced body is 40 bytes: the bracket, then 39 spaces sent 400 ms apart. In full
        // it would take 39 x 400 ms = 15.6 s, beyond the 12 s accepted below. A limit that started
        // again with each byte would never fire and the test would fail.
        QList<ServeurHttpBrut::Etape> etapes{{ServeurHttpBrut::entetes(200, "application/json", 40) + "[", 0}};
        for (int i = 0; i < 39; ++i)
            etapes.append({" ", 400});
        lent.jouer(etapes);
        HttpClient client(*m_reseau, lent.url(QString()));
        LanguesBibliqueService service(m_env->databases(), client);
        QCOMPARE(service.limiteCatalogue, 6000ms);
        QElapsedTimer chrono;
        chrono.start();
        const auto langues = AttenteSynchrone::attendre(service.listerLangues());
        // Measured before the comparisons so that they do not count. The lower bound is 5600 ms:
        // 5% off 6000 ms is 5700 ms, with 100 ms more of margin.
        const qint64 duree = chrono.elapsed();
        QCOMPARE(codes(langues), installeesInitiales);
        // Coarse timers may fire up to 5% early.
        QVERIFY2(duree >= 5600 && duree < 12000, qPrintable(QString::number(duree)));
    }

    void telechargement()
    {
        // Collects the fractions given to the callback. They must lie above 0 and up to 1, rise
        // strictly with no repeated value, and end at exactly 1.0.
        QList<double> progres;
        AttenteSynchrone::attendre(
            m_service->telecharger(aTelecharger(QStringLiteral("xyz")), [&progres](double f) { progres.append(f); }));

        const QString final = m_env->dataFile(QStringLiteral("bible_xyz.db"));
        // The installed file is compared byte for byte with the served one, and the temporary name
        // must be gone: the download is written under ".tmp" and ends under its final name.
        QCOMPARE(lire(final), lire(pack(QStringLiteral("xyz"))));
        QVERIFY(!QFile::exists(final + QStringLiteral(".tmp")));
        QVERIFY(!progres.isEmpty());
        QCOMPARE(progres.last(), 1.0);
        for (qsizetype i = 0; i < progres.size(); ++i)
            QVERIFY(progres.at(i) > 0 && progres.at(i) <= 1 && (i == 0 || progres.at(i) > progres.at(i - 1)));

        // A separate repository reads the database again, so the check covers what was recorded
        // and not something the service keeps in memory.
        LangueBibleRepository depot(m_env->databases());
        const auto installees = AttenteSynchrone::attendre(depot.listerInstallees());
        QCOMPARE(codes(installees), installeesInitiales + liste({"xyz"}));
        QCOMPARE(installees.last().nom, QStringLiteral("Xyzien"));
        // The name and the New Testament flag come from the LangueBibleInfo handed to
        // telecharger(), here the one built by aTelecharger().
        QVERIFY(!installees.last().embarquee && installees.last().seulementNt);

        // The Bible opens as any other.
        BibleRepository bible(m_env->databases());
        // Equal bytes do not prove that the database can be used. Reading its four books shows
        // that it opens and decrypts through the ordinary repository.
        QCOMPARE(AttenteSynchrone::attendre(bible.getLivres(QStringLiteral("xyz"))).size(), 4);
    }

    void sansLongueurAnnoncee()
    {
        // Without a Content-Length, the end of the body is the closing of the connection. No total
        // means no fraction can be worked out, so the callback is never called, yet the file is
        // installed in full.
        ServeurHttpBrut brut;
        QVERIFY(brut.demarrer());
        brut.jouer({{ServeurHttpBrut::entetes(200, "application/octet-stream", std::nullopt) +
                         lire(pack(QStringLiteral("xyz"))),
                     0}});
        LangueBibleInfo xyz = aTelecharger(QStringLiteral("xyz"));
        xyz.dbUrl = brut.url(QStringLiteral("/bible_xyz.db")).toString();
        int rapports = 0;
        AttenteSynchrone::attendre(m_service->telecharger(xyz, [&rapports](double) { ++rapports; }));
        QCOMPARE(rapports, 0);
        QCOMPARE(lire(m_env->dataFile(QStringLiteral("bible_xyz.db"))), lire(pack(QStringLiteral("xyz"))));
    }

    // Every failure leaves no file under either name and the installed languages unchanged.
    void echecs_data()
    {
        // message is the start of the expected text, not the whole: echecs() compares with
        // startsWith. The two "illisible" rows stop at the colon, since the detail that follows
        // comes from lower layers.
        QTest::addColumn<QString>("cas");
        QTest::addColumn<QString>("message");
        QTest::newRow("404") << QStringLiteral("404") << QStringLiteral("Échec du téléchargement (404)");
        QTest::newRow("sans URL") << QStringLiteral("sans URL")
                                  << QStringLiteral("Langue \"xyz\" sans URL de téléchargement.");
        // 100 bytes are announced and 40 sent, which gives the 40/100 of the message.
        QTest::newRow("corps plus court que sa longueur")
            << QStringLiteral("court") << QStringLiteral("Téléchargement incomplet (40/100 octets)");
        QTest::newRow("ne se déchiffre pas")
            << QStringLiteral("autrecle") << QStringLiteral("Bible \"xyz\" téléchargée illisible : ");
        QTest::newRow("coupé sans longueur annoncée")
            << QStringLiteral("coupe") << QStringLiteral("Bible \"xyz\" téléchargée illisible : ");
        QTest::newRow("adresse refusée") << QStringLiteral("http distant")
                                         << QStringLiteral("Adresse refusée : http://192.0.2.1/bible_xyz.db");
        QTest::newRow("code qui ne nomme pas un fichier")
            << QStringLiteral("code") << QStringLiteral("Code de langue biblique invalide : \"../xyz\"");
    }

    void echecs()
    {
        QFETCH(QString, cas);
        QFETCH(QString, message);
        // Started for every row but scripted only by "court" and "coupe". The other rows use the
        // content server or fail on the address or code they are given.
        ServeurHttpBrut brut;
        QVERIFY(brut.demarrer());
        // Starts from a description that would succeed. Each branch then spoils one thing, so the
        // failure can only come from that.
        LangueBibleInfo langue = aTelecharger(QStringLiteral("xyz"));
        if (cas == QLatin1String("404")) {
            langue.dbUrl = m_contenu.url(QStringLiteral("/bibles/bible_absente.db")).toString();
        } else if (cas == QLatin1String("sans URL")) {
            // An empty optional is the normal state of a language listed without db_url, so asking
            // for its download must give a clear message.
            langue.dbUrl.reset();
        } else if (cas == QLatin1String("court")) {
            brut.jouer({{ServeurHttpBrut::entetes(200, "application/octet-stream", 100) + QByteArray(40, 'x'), 0}});
            langue.dbUrl = brut.url(QStringLiteral("/bible_xyz.db")).toString();
        } else if (cas == QLatin1String("autrecle")) {
            // The transfer itself succeeds here. The failure comes when the downloaded file is
            // opened with the application's key, before the language is recorded.
            langue.dbUrl = m_contenu.url(QStringLiteral("/bibles/bible_autrecle.db")).toString();
        } else if (cas == QLatin1String("coupe")) {
            // Half of a real Bible with no announced length: no byte count can reveal the cut.
            // Only trying to read the file does, hence the same message as for the wrong key.
            const QByteArray octets = lire(pack(QStringLiteral("xyz")));
            brut.jouer({{ServeurHttpBrut::entetes(200, "application/octet-stream", std::nullopt) +
                             octets.left(octets.size() / 2),
                         0}});
            langue.dbUrl = brut.url(QStringLiteral("/bible_xyz.db")).toString();
        } else if (cas == QLatin1String("http distant")) {
            // Plain HTTP to a host other than this machine. The other rows use the local test
            // servers and get past this check.
            langue.dbUrl = QStringLiteral("http://192.0.2.1/bible_xyz.db");
        } else if (cas == QLatin1String("code")) {
            // The address stays valid, so the refusal comes from the code alone. The file name is
            // built from the code, and "../" would lead out of the data directory.
            langue.code = QStringLiteral("../xyz");
        }

        const QString echec = echecDe(m_service->telecharger(langue, {}));
        QVERIFY2(echec.startsWith(message), qPrintable(echec));
        const QString final = m_env->dataFile(QStringLiteral("bible_xyz.db"));
        QVERIFY(!QFile::exists(final));
        QVERIFY(!QFile::exists(final + QStringLiteral(".tmp")));
        LangueBibleRepository depot(m_env->databases());
        QCOMPARE(codes(AttenteSynchrone::attendre(depot.listerInstallees())), installeesInitiales);
    }

    // Two downloads of one language would write the same file: the second is refused.
    void secondTelechargementRefuse()
    {
        // The call runs until its first suspension, which is enough to mark "xyz" as being
        // downloaded before the next line asks again.
        auto premier = m_service->telecharger(aTelecharger(QStringLiteral("xyz")), {});
        const QString echec = echecDe(m_service->telecharger(aTelecharger(QStringLiteral("xyz")), {}));
        QCOMPARE(echec, QStringLiteral("Téléchargement de la langue \"xyz\" déjà en cours."));
        // The refusal must not disturb the first download, which still has to finish and install
        // its file.
        AttenteSynchrone::attendre(std::move(premier));
        QVERIFY(QFile::exists(m_env->dataFile(QStringLiteral("bible_xyz.db"))));
        // Once done, the language can be downloaded again.
        AttenteSynchrone::attendre(m_service->telecharger(aTelecharger(QStringLiteral("xyz")), {}));
    }

    void provider_rafraichir()
    {
        ecrireCatalogue(R"([{"code": "xyz", "nom": "Xyzien", "db_url": "%BASE%/bibles/bible_xyz.db"}])");
        LanguesBibliqueProvider provider(*m_service);
        // Before its first refresh the provider shows the built-in list in its own order, fr
        // first. The order by name of installeesInitiales appears only once the database has been
        // read.
        QCOMPARE(provider.langues(), LangueBibleInfo::languesEmbarquees());
        QCOMPARE(codes(provider.languesInstallees()), (liste({"fr", "en", "bas", "fub", "bbj"})));
        QVERIFY(provider.languesTelechargeables().isEmpty());

        QSignalSpy langues(&provider, &LanguesBibliqueProvider::languesChanged);
        AttenteSynchrone::attendre(provider.rafraichir());
        QVERIFY(!provider.chargement());
        // One signal for the whole refresh: the installed part and the server's part arrive
        // together.
        QCOMPARE(langues.size(), 1);
        QCOMPARE(codes(provider.languesInstallees()), installeesInitiales);
        QCOMPARE(codes(provider.languesTelechargeables()), liste({"xyz"}));
        QCOMPARE(codes(*provider.telechargeables()), liste({"xyz"}));
        QCOMPARE(codes(*provider.installees()), installeesInitiales);
        QCOMPARE(provider.etat()->statut(), EtatChargement::Statut::Pret);
    }

    // Progress per code while the download runs; once installed, the language moves over.
    void provider_telechargement()
    {
        ecrireCatalogue(R"([{"code": "xyz", "nom": "Xyzien", "db_url": "%BASE%/bibles/bible_xyz.db"}])");
        LanguesBibliqueProvider provider(*m_service);
        AttenteSynchrone::attendre(provider.rafraichir());

        QList<double> vus;
        QStringList enCours;
        // progresPour() has no value once the entry is removed, and that removal may signal as
        // well. The test on the optional keeps only real fractions.
        connect(&provider, &LanguesBibliqueProvider::progresChanged, this, [&] {
            if (const auto p = provider.progresPour(QStringLiteral("xyz")))
                vus.append(*p);
        });
        // Records the list at each change, joined by commas. The two expected entries, "xyz" and
        // the empty text, are the start and the end of the download.
        connect(&provider, &LanguesBibliqueProvider::telechargementsEnCoursChanged, this,
                [&] { enCours.append(provider.telechargementsEnCours().join(QLatin1Char(','))); });
        QVERIFY(AttenteSynchrone::attendre(provider.telecharger(provider.languesTelechargeables().first())));

        QVERIFY(!vus.isEmpty());
        QCOMPARE(vus.last(), 1.0);
        // Exactly two changes: a repeated signal while bytes arrive would add an entry and fail
        // here.
        QCOMPARE(enCours, (liste({"xyz", ""})));
        QVERIFY(provider.progres().isEmpty());
        QCOMPARE(provider.progresPour(QStringLiteral("xyz")), std::nullopt);
        QCOMPARE(codes(provider.languesInstallees()), installeesInitiales + liste({"xyz"}));
        QVERIFY(provider.languesTelechargeables().isEmpty());
        QVERIFY(!provider.chargement());
    }

    void provider_echec()
    {
        // The catalogue is valid but points to a file the server does not have, so the refresh
        // succeeds and the download fails.
        ecrireCatalogue(R"([{"code": "xyz", "nom": "Xyzien", "db_url": "%BASE%/bibles/absente.db"}])");
        LanguesBibliqueProvider provider(*m_service);
        AttenteSynchrone::attendre(provider.rafraichir());
        const QList<LangueBibleInfo> avant = provider.langues();
        // Through the provider, a failed download is a false result and not an exception, unlike
        // the same failure on the service.
        QVERIFY(!AttenteSynchrone::attendre(provider.telecharger(avant.last())));
        QCOMPARE(provider.langues(), avant);
        QVERIFY(provider.progres().isEmpty());
        QVERIFY(provider.telechargementsEnCours().isEmpty());
    }

    // A second request for a language being downloaded gives false at once and leaves the
    // first download's progress alone.
    void provider_doublon()
    {
        ecrireCatalogue(R"([{"code": "xyz", "nom": "Xyzien", "db_url": "%BASE%/bibles/bible_xyz.db"}])");
        LanguesBibliqueProvider provider(*m_service);
        AttenteSynchrone::attendre(provider.rafraichir());
        // Copied before the downloads start, because the provider's lists change when the language
        // is installed.
        const LangueBibleInfo xyz = provider.languesTelechargeables().first();
        auto premier = provider.telecharger(xyz);
        // Must come back while the first download is still running. The next line depends on it,
        // since "xyz" has to be in the list still.
        QVERIFY(!AttenteSynchrone::attendre(provider.telecharger(xyz)));
        QCOMPARE(provider.telechargementsEnCours(), liste({"xyz"}));
        QVERIFY(AttenteSynchrone::attendre(std::move(premier)));
        QCOMPARE(codes(provider.languesInstallees()).last(), QStringLiteral("xyz"));
    }

    // From QML: by code, one result; a second request while it runs shares it.
    void provider_telechargementParCode()
    {
        ecrireCatalogue(R"([{"code": "xyz", "nom": "Xyzien", "db_url": "%BASE%/bibles/bible_xyz.db"}])");
        LanguesBibliqueProvider provider(*m_service);
        AttenteSynchrone::attendre(provider.rafraichir());
        // An unknown code gives a result with "ok" false rather than an exception, so QML has one
        // form to handle.
        const QVariantMap inconnue =
            AttenteSynchrone::attendre(provider.telechargerParCode(QStringLiteral("inconnue")));
        QCOMPARE(inconnue.value(QStringLiteral("ok")), QVariant(false));
        // Both are started before either is awaited, so the second finds the first under way.
        // Unlike telecharger(), which answers false to a duplicate, this call gives both callers
        // the outcome of the one download.
        const auto premier = demarrer(provider.telechargerParCode(QStringLiteral("xyz")));
        const auto second = demarrer(provider.telechargerParCode(QStringLiteral("xyz")));
        QTRY_VERIFY_WITH_TIMEOUT(premier->fini && second->fini, 10000);
        QCOMPARE(premier->valeur, OperationQml::reussite(QVariant(true)));
        QCOMPARE(second->valeur, premier->valeur);
        QCOMPARE(codes(provider.languesInstallees()).last(), QStringLiteral("xyz"));
    }

    // A refresh asked for while one runs makes it go once more: a language installed
    // meanwhile is not missed.
    void provider_rafraichirPendantUnRafraichissement()
    {
        ServeurHttpBrut lent;
        QVERIFY(lent.demarrer());
        // The 1.5 s delay leaves time to change the database between the request and its answer.
        lent.jouer({{ServeurHttpBrut::entetes(200, "application/json", 2) + "[]", 1500}});
        HttpClient client(*m_reseau, lent.url(QString()));
        LanguesBibliqueService service(m_env->databases(), client);
        LanguesBibliqueProvider provider(service);

        QSignalSpy requetes(&lent, &ServeurHttpBrut::requeteRecue);
        auto premier = provider.rafraichir();
        // The refresh reads the database before it asks the server. Waiting for the request
        // therefore guarantees that the language added below is not in what the first pass has
        // read.
        QVERIFY(requetes.wait(10000)); // the installed languages are read by now
        LangueBibleRepository depot(m_env->databases());
        AttenteSynchrone::attendre(depot.marquerInstallee(langue(QStringLiteral("qaa"), QStringLiteral("Abkhaze"))));
        // Asked while the first pass waits for its answer. It does not start a parallel refresh;
        // it makes the running one do another pass.
        auto second = provider.rafraichir();
        QVERIFY(provider.chargement());
        AttenteSynchrone::attendre(std::move(second));
        AttenteSynchrone::attendre(std::move(premier));
        QVERIFY(!provider.chargement());
        // One request for the first pass and one for the repeat. One alone would mean that the
        // second call was ignored.
        QCOMPARE(lent.requetes().size(), 2);
        QCOMPARE(codes(provider.languesInstallees()), installeesInitiales + liste({"qaa"}));
    }

    // A refresh whose database read fails keeps the languages and ends its loading state.
    void provider_baseIllisible()
    {
        // A regular file stands where a parent directory is needed, so the data directory
        // "pas-un-dossier/data" cannot exist and opening the database fails.
        QTemporaryDir dossier;
        QFile fichier(dossier.filePath(QStringLiteral("pas-un-dossier")));
        QVERIFY(fichier.open(QIODevice::WriteOnly));
        fichier.close();
        const AppPaths chemins = AppPaths::custom(fichier.fileName() + QStringLiteral("/data"), dossier.path());
        PreferencesService preferences(dossier.filePath(QStringLiteral("preferences.ini")));
        DatabaseHelper databases(chemins, m_env->constants(), preferences);
        LanguesBibliqueService service(databases, *m_http);
        // Shows first that the service does throw. Without this, the provider's calm behaviour
        // below would prove nothing.
        QVERIFY(!echecDe(service.listerLangues()).isEmpty());

        LanguesBibliqueProvider provider(service);
        AttenteSynchrone::attendre(provider.rafraichir());
        QVERIFY(!provider.chargement());
        // The list from before the refresh is kept, here the built-in one. A failed read does not
        // empty the screen.
        QCOMPARE(provider.langues(), LangueBibleInfo::languesEmbarquees());
    }

    // The installed and downloadable lists as models: a download moves one row from one to
    // the other, nothing is rebuilt; a new language is still installed after a restart.
    void provider_modeles()
    {
        ecrireCatalogue(R"([{"code": "aaa", "nom": "Aaa", "db_url": "%BASE%/bibles/absente.db"}, )"
                        R"({"code": "xyz", "nom": "Xyzien", "db_url": "%BASE%/bibles/bible_xyz.db"}])");
        LanguesBibliqueProvider provider(*m_service);
        // The testers follow the models for the whole test and report a failure through QtTest
        // when a change breaks the rules of item models, such as a row count that does not match
        // the signals.
        QAbstractItemModelTester testeurInstallees(provider.installees(),
                                                   QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester testeurTelechargeables(provider.telechargeables(),
                                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(codes(*provider.installees()), liste({"fr", "en", "bas", "fub", "bbj"}));
        AttenteSynchrone::attendre(provider.rafraichir());
        QCOMPARE(codes(*provider.installees()), installeesInitiales);
        QCOMPARE(codes(*provider.telechargeables()), liste({"aaa", "xyz"}));
        // "xyz" is in row 1, after "aaa". With no download running its progress is -1, which
        // cannot be confused with a download at 0, and its size is invalid because the catalogue
        // gives none.
        const QModelIndex xyz = provider.telechargeables()->index(1);
        QCOMPARE(xyz.data(LanguesModel::NomRole).toString(), QStringLiteral("Xyzien"));
        QCOMPARE(xyz.data(LanguesModel::ProgresRole).toDouble(), -1.0);
        QVERIFY(!xyz.data(LanguesModel::TailleMbRole).isValid());

        // The spies are created after the refresh, so its own insertions are not counted.
        QSignalSpy insertions(provider.installees(), &QAbstractItemModel::rowsInserted);
        QSignalSpy retraits(provider.telechargeables(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy remises(provider.telechargeables(), &QAbstractItemModel::modelReset);
        QSignalSpy progres(provider.telechargeables(), &QAbstractItemModel::dataChanged);
        // The last one is "xyz", the only one of the two whose file exists on the server.
        QVERIFY(AttenteSynchrone::attendre(provider.telecharger(provider.languesTelechargeables().last())));
        // One row inserted in one model, one removed from the other and no reset. A view can then
        // keep its position and animate the move.
        QCOMPARE(insertions.size(), 1);
        QCOMPARE(retraits.size(), 1);
        QCOMPARE(remises.size(), 0);
        // Progress reaches the view as dataChanged on the row, not by replacing it.
        QVERIFY(!progres.isEmpty());
        QCOMPARE(codes(*provider.installees()), installeesInitiales + liste({"xyz"}));
        QCOMPARE(codes(*provider.telechargeables()), liste({"aaa"}));
        QCOMPARE(provider.installees()->get(5).value(QStringLiteral("nom")).toString(), QStringLiteral("Xyzien"));
        // The five shipped languages and the new one.
        QCOMPARE(provider.languesInstalleesQml().size(), 6);

        // As after a restart: a new state over the same files.
        m_env->redemarrer();
        // The service and the provider are built anew, so "xyz" can only come from the files on
        // disk. The catalogue still offers it, but it must now appear as installed.
        LanguesBibliqueService service(m_env->databases(), *m_http);
        LanguesBibliqueProvider apres(service);
        AttenteSynchrone::attendre(apres.rafraichir());
        QCOMPARE(codes(*apres.installees()), installeesInitiales + liste({"xyz"}));
        QCOMPARE(apres.installees()->indexOf(QStringLiteral("xyz")), 5);
    }

    // Rows follow a new list one change at a time, whatever the change.
    void modeleSuitLaListe()
    {
        LanguesModel modele;
        QAbstractItemModelTester testeur(&modele, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy remises(&modele, &QAbstractItemModel::modelReset);
        // Builds a list from codes alone. The name and label are the code in capitals, so the same
        // code always gives an equal entry from one list to the next.
        const auto suite = [](std::initializer_list<const char *> codesVoulus) {
            QList<LangueBibleInfo> langues;
            for (const char *code : codesVoulus)
                langues.append(langue(QString::fromLatin1(code), QString::fromLatin1(code).toUpper()));
            return langues;
        };
        // Each list starts from the one before: a,b,c to c,a,b is a move; then to b,d removes two
        // rows and adds one; d,b,e,a mixes a move with two insertions; then everything goes, and
        // one row is added to an empty model.
        for (const auto &voulue : {suite({"a", "b", "c"}), suite({"c", "a", "b"}), suite({"b", "d"}),
                                   suite({"d", "b", "e", "a"}), suite({}), suite({"x"})}) {
            modele.setLangues(voulue);
            QCOMPARE(codes(modele), codes(voulue));
            // Compares whole entries, where the line above compares only codes read through the
            // roles.
            QCOMPARE(modele.langues(), voulue);
        }
        QCOMPARE(remises.size(), 0);
    }

    // A catalogue that cannot be read is a failure the reader sees, with a retry that
    // recovers once the server is back; a catalogue with nothing new is an empty state.
    void catalogueEnEchec_data()
    {
        // reponse is sent as it is, headers included, and genre is the kind of failure whose
        // reader's message must be shown.
        QTest::addColumn<QByteArray>("reponse");
        QTest::addColumn<GenreErreur>("genre");
        QTest::newRow("connexion fermée sans réponse") << QByteArray() << GenreErreur::Reseau;
        QTest::newRow("statut 503") << ServeurHttpBrut::entetes(503, "text/plain", 4) + "down"
                                    << GenreErreur::ServeurRefus;
        // Readable JSON of the wrong shape counts as a refusal by the server, not as a network
        // fault.
        QTest::newRow("pas un tableau") << ServeurHttpBrut::entetes(200, "application/json", 2) + "{}"
                                        << GenreErreur::ServeurRefus;
    }

    void catalogueEnEchec()
    {
        QFETCH(QByteArray, reponse);
        QFETCH(GenreErreur, genre);
        ServeurHttpBrut serveur;
        QVERIFY(serveur.demarrer());
        serveur.jouer({{reponse, 0}});
        HttpClient client(*m_reseau, serveur.url(QString()));
        LanguesBibliqueService service(m_env->databases(), client);
        LanguesBibliqueProvider provider(service);
        QSignalSpy changements(provider.etat(), &EtatChargement::changed);

        auto rafraichissement = provider.rafraichir();
        // Checked before any waiting: the loading state must be set by the call itself, so the
        // screen shows it at once.
        QCOMPARE(provider.etat()->statut(), EtatChargement::Statut::Chargement);
        AttenteSynchrone::attendre(std::move(rafraichissement));
        QCOMPARE(provider.etat()->statut(), EtatChargement::Statut::Echec);
        QCOMPARE(provider.etat()->message(), messageLecteur(genre));
        // A failed catalogue hides only the server's part. The installed languages are listed all
        // the same.
        QCOMPARE(codes(*provider.installees()), installeesInitiales);

        // The server is back with one new language.
        const QByteArray catalogue = R"([{"code": "xyz", "nom": "Xyzien"}])";
        serveur.jouer({{ServeurHttpBrut::entetes(200, "application/json", catalogue.size()) + catalogue, 0}});
        changements.clear();
        // The retry offered to the reader returns nothing to wait on, so its loading state is
        // checked at once and its end is polled.
        provider.etat()->reessayer();
        QCOMPARE(provider.etat()->statut(), EtatChargement::Statut::Chargement);
        QTRY_COMPARE_WITH_TIMEOUT(provider.etat()->statut(), EtatChargement::Statut::Pret, 10000);
        QCOMPARE(codes(*provider.telechargeables()), liste({"xyz"}));
        // The message of the earlier failure must not remain beside a successful state.
        QVERIFY(provider.etat()->message().isEmpty());

        // Nothing new on the server: empty, with its message.
        serveur.jouer({{ServeurHttpBrut::entetes(200, "application/json", 2) + "[]", 0}});
        AttenteSynchrone::attendre(provider.rafraichir());
        // Vide is reached by success: the catalogue was read and holds nothing new. It carries its
        // own text, where Pret carries none.
        QCOMPARE(provider.etat()->statut(), EtatChargement::Statut::Vide);
        QCOMPARE(provider.etat()->message(), QStringLiteral("Tu es déjà à jour."));
    }

    // A server that stops sending in the middle of a Bible: the download fails once the
    // inactivity limit has passed, as a network fault; nothing stays in the data directory
    // and the language is no longer marked as downloading.
    void telechargementBloque()
    {
        ServeurHttpBrut bloque;
        QVERIFY(bloque.demarrer());
        // 100000 bytes are announced, 5000 are sent, then nothing. The false argument keeps the
        // connection open, so neither an end of body nor a closing can end the download, only the
        // inactivity limit.
        bloque.jouer({{ServeurHttpBrut::entetes(200, "application/octet-stream", 100000) + QByteArray(5000, 'x'), 0}},
                     false);
        // An inactivity limit of 300 ms instead of the default keeps the test short. The bound of
        // 5 s below is wide so that a slow machine still passes.
        HttpClient client(*m_reseau, m_contenu.baseUrl(), 300ms);
        LanguesBibliqueService service(m_env->databases(), client);
        LangueBibleInfo xyz = aTelecharger(QStringLiteral("xyz"));
        xyz.dbUrl = bloque.url(QStringLiteral("/bible_xyz.db")).toString();

        GenreErreur genre = GenreErreur::Inconnue;
        QElapsedTimer chrono;
        chrono.start();
        QVERIFY2(!echecDe(service.telecharger(xyz, {}), &genre).isEmpty(), "a stalled download completed");
        QCOMPARE(genre, GenreErreur::Reseau);
        QVERIFY2(chrono.elapsed() < 5000, qPrintable(QString::number(chrono.elapsed())));
        QCOMPARE(fichiersBible(m_env->paths().dataDir()), QStringList());

        // Through the state: the progress shown goes, the language stays downloadable.
        ecrireCatalogue(
            QStringLiteral(R"([{"code": "xyz", "nom": "Xyzien", "db_url": "%1"}])").arg(*xyz.dbUrl).toUtf8());
        LanguesBibliqueProvider provider(service);
        AttenteSynchrone::attendre(provider.rafraichir());
        QSignalSpy progres(&provider, &LanguesBibliqueProvider::progresChanged);
        const auto termine = demarrer(provider.telechargerParCode(QStringLiteral("xyz")));
        // The download must be marked by the call itself, before the event loop runs, so that the
        // button of the row changes at once.
        QCOMPARE(provider.telechargementsEnCours(), liste({"xyz"}));
        QVERIFY(provider.telechargeables()->index(0).data(LanguesModel::EnCoursRole).toBool());
        // The first bytes must have been reported before the stall is judged. Otherwise the
        // disappearance of the progress at the end would prove nothing.
        QVERIFY(progres.wait(5000));
        QVERIFY(provider.progresPour(QStringLiteral("xyz")));
        QTRY_VERIFY_WITH_TIMEOUT(termine->fini, 5000);
        QCOMPARE(termine->valeur.value(QStringLiteral("ok")).toBool(), false);
        // The text names the language by its name, not its code, followed by the reader's message
        // for the kind of failure.
        QCOMPARE(termine->valeur.value(QStringLiteral("message")).toString(),
                 QStringLiteral("Échec du téléchargement de \"Xyzien\". %1").arg(messageLecteur(GenreErreur::Reseau)));
        QVERIFY(provider.telechargementsEnCours().isEmpty());
        QVERIFY(provider.progres().isEmpty());
        // The row is still there and back to its resting values, not downloading and progress at
        // -1, so the reader can try again.
        const QModelIndex ligne = provider.telechargeables()->index(0);
        QVERIFY(!ligne.data(LanguesModel::EnCoursRole).toBool());
        QCOMPARE(ligne.data(LanguesModel::ProgresRole).toDouble(), -1.0);
        QCOMPARE(codes(*provider.installees()), installeesInitiales);
        QCOMPARE(fichiersBible(m_env->paths().dataDir()), QStringList());
    }

    // The reader cancels a download, before its first bytes or in the middle: it ends at
    // once as cancelled, with no error, and leaves nothing behind.
    void telechargementAnnule_data()
    {
        QTest::addColumn<bool>("pendantLeCorps");
        QTest::newRow("avant les premiers octets") << false;
        QTest::newRow("au milieu du corps") << true;
    }

    void telechargementAnnule()
    {
        QFETCH(bool, pendantLeCorps);
        ServeurHttpBrut bloque;
        QVERIFY(bloque.demarrer());
        if (pendantLeCorps)
            bloque.jouer(
                {{ServeurHttpBrut::entetes(200, "application/octet-stream", 100000) + QByteArray(5000, 'x'), 0}},
                false);
        else
            bloque.jouer({}, false);
        ecrireCatalogue(QStringLiteral(R"([{"code": "xyz", "nom": "Xyzien", "db_url": "%1"}])")
                            .arg(bloque.url(QStringLiteral("/bible_xyz.db")).toString())
                            .toUtf8());
        LanguesBibliqueProvider provider(*m_service);
        AttenteSynchrone::attendre(provider.rafraichir());
        QSignalSpy requetes(&bloque, &ServeurHttpBrut::requeteRecue);
        QSignalSpy progres(&provider, &LanguesBibliqueProvider::progresChanged);
        const auto termine = demarrer(provider.telechargerParCode(QStringLiteral("xyz")));
        // Makes sure that the request has really left. Cancelling earlier would test something
        // else.
        QVERIFY(requetes.wait(5000));
        if (pendantLeCorps) {
            QVERIFY(progres.wait(5000));
            // Proves that a partial file exists at the moment of cancelling, so the empty
            // directory checked afterwards is the result of a removal.
            QCOMPARE(fichiersBible(m_env->paths().dataDir()), liste({"bible_xyz.db.tmp"}));
        }

        QElapsedTimer chrono;
        chrono.start();
        provider.annulerTelechargement(QStringLiteral("xyz"));
        QTRY_VERIFY_WITH_TIMEOUT(termine->fini, 5000);
        // The server would never end this by itself. Finishing within 2 s shows that the
        // cancellation stops the transfer without waiting for the server.
        QVERIFY2(chrono.elapsed() < 2000, qPrintable(QString::number(chrono.elapsed())));
        // Cancelling gives its own fixed text, without the "Échec du téléchargement" opening that
        // failures have.
        QCOMPARE(termine->valeur, OperationQml::echec(QStringLiteral("Téléchargement annulé")));
        QCOMPARE(fichiersBible(m_env->paths().dataDir()), QStringList());
        QVERIFY(provider.telechargementsEnCours().isEmpty());
        QVERIFY(provider.progres().isEmpty());
        QCOMPARE(codes(*provider.installees()), installeesInitiales);
        // Nothing runs any more: a second cancel is a no-op.
        QVERIFY(!m_service->annuler(QStringLiteral("xyz")));
    }

    // A server that closes the connection halfway through a Bible: the reader is told that
    // the download was interrupted, in the interface language, not that the server is silent.
    void telechargementInterrompu_data()
    {
        // The expected message has two parts, the failure with the language's name and the reason.
        // Both must be in the chosen interface language.
        QTest::addColumn<Langue>("langue");
        QTest::addColumn<QString>("message");
        QTest::newRow("français")
            << Langue::fr
            << QStringLiteral("Échec du téléchargement de \"Xyzien\". Le téléchargement a été interrompu. Réessayez.");
        QTest::newRow("anglais") << Langue::en
                                 << QStringLiteral(
                                        "Download of \"Xyzien\" failed. The download was interrupted. Try again.");
    }

    void telechargementInterrompu()
    {
        QFETCH(Langue, langue);
        QFETCH(QString, message);
        const QByteArray octets = lire(pack(QStringLiteral("xyz")));
        ServeurHttpBrut brut;
        QVERIFY(brut.demarrer());
        // The full size is announced, half is sent and the connection is closed. The length makes
        // the cut visible as an interruption, where the "coupe" row of echecs() can only find an
        // unreadable file.
        brut.jouer(
            {{ServeurHttpBrut::entetes(200, "application/octet-stream", octets.size()) + octets.left(octets.size() / 2),
              0}});
        LangueBibleInfo xyz = aTelecharger(QStringLiteral("xyz"));
        xyz.dbUrl = brut.url(QStringLiteral("/bible_xyz.db")).toString();
        GenreErreur genre = GenreErreur::Inconnue;
        // The kind is checked on the service first, since the provider gives only the text made
        // from it.
        QVERIFY(!echecDe(m_service->telecharger(xyz, {}), &genre).isEmpty());
        QCOMPARE(genre, GenreErreur::TelechargementInterrompu);

        AppLocalizations textes;
        // The language is not handed to the provider: it takes effect for the texts of the whole
        // program. That is why the test puts French back at its end, as other tests expect French
        // messages.
        textes.appliquer(langue);
        ecrireCatalogue(
            QStringLiteral(R"([{"code": "xyz", "nom": "Xyzien", "db_url": "%1"}])").arg(*xyz.dbUrl).toUtf8());
        LanguesBibliqueProvider provider(*m_service);
        AttenteSynchrone::attendre(provider.rafraichir());
        const auto termine = demarrer(provider.telechargerParCode(QStringLiteral("xyz")));
        QTRY_VERIFY_WITH_TIMEOUT(termine->fini, 5000);
        QCOMPARE(termine->valeur.value(QStringLiteral("ok")).toBool(), false);
        QCOMPARE(termine->valeur.value(QStringLiteral("message")).toString(), message);
        QCOMPARE(fichiersBible(m_env->paths().dataDir()), QStringList());
        // Later tests compare French texts.
        textes.appliquer(Langue::fr);
    }

    // The reader is told why in the interface language, never the developer's text.
    void messageDansLaLangueDeLInterface()
    {
        AppLocalizations textes;
        textes.appliquer(Langue::en);
        ecrireCatalogue(R"([{"code": "xyz", "nom": "Xyzien", "db_url": "%BASE%/bibles/absente.db"}])");
        LanguesBibliqueProvider provider(*m_service);
        AttenteSynchrone::attendre(provider.rafraichir());
        const auto termine = demarrer(provider.telechargerParCode(QStringLiteral("xyz")));
        QTRY_VERIFY_WITH_TIMEOUT(termine->fini, 5000);
        // A missing file on the server falls under the general refusal message. The status 404,
        // which the service puts in its own error text, does not appear.
        QCOMPARE(termine->valeur.value(QStringLiteral("message")).toString(),
                 QStringLiteral("Download of \"Xyzien\" failed. The server could not answer. Try again later."));
        textes.appliquer(Langue::fr);
    }

private:
    // Path on disk of the file served for a code, used to compare what was installed with what was
    // sent.
    QString pack(const QString &code) const { return m_contenu.chemin(QStringLiteral("bibles/bible_%1.db").arg(code)); }

    void ecrireCatalogue(const QByteArray &json) { QVERIFY(m_contenu.ecrireCatalogue(json)); }

    // A language as if already installed, for marquerInstallee() and the model tests. The label
    // repeats the name, and the fields not set here keep their defaults.
    static LangueBibleInfo langue(const QString &code, const QString &nom)
    {
        LangueBibleInfo l;
        l.code = code;
        l.nom = nom;
        l.label = nom;
        l.installee = true;
        return l;
    }

    // A language ready to download from the content server. Only the code and the address follow
    // the argument; the name is "Xyzien" for any code, and the tests compare against it.
    LangueBibleInfo aTelecharger(const QString &code) const
    {
        LangueBibleInfo l;
        l.code = code;
        l.nom = QStringLiteral("Xyzien");
        l.label = QStringLiteral("XYZ");
        l.seulementNt = true;
        l.dbUrl = m_contenu.url(QStringLiteral("/bibles/bible_%1.db").arg(code)).toString();
        l.tailleMb = 0.1;
        return l;
    }

    // Lives for the whole run, while the four members below are made again for each test. They are
    // declared in the order they depend on each other, so even without cleanup() they would be
    // destroyed from the service back to the environment.
    ContenuServi m_contenu;
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<QNetworkAccessManager> m_reseau;
    std::unique_ptr<HttpClient> m_http;
    std::unique_ptr<LanguesBibliqueService> m_service;
};

// Runs on a QCoreApplication: the event loop that the network and the coroutines need, without a
// display.
QTEST_GUILESS_MAIN(TstLanguesBiblique)

#include "tst_languesbiblique.moc"
