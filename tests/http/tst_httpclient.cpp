// The HTTP layer against real peers on loopback: the reference content server, and a small
// scripted server for the faults the reference server never makes.
#include "ContentServerProcess.h"
#include "ServeurHttpBrut.h"

#include "core/utils/AttenteSynchrone.h"
#include "services/http/CorpsReponse.h"
#include "services/http/HttpClient.h"
#include "services/http/NetworkError.h"

#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

Q_DECLARE_METATYPE(ServeurHttpBrut::Etape)

namespace {
// The body figure of the bounded-read cases.
constexpr qint64 maxEssai = 64 * 1024;

// The kind of NetworkError the call throws; nothing when it throws none.
std::optional<NetworkError::Kind> erreurDe(const std::function<void()> &appel)
{
    try {
        appel();
    } catch (const NetworkError &erreur) {
        return erreur.kind();
    }
    return std::nullopt;
}

// Every byte of a streamed body, in order.
struct CorpsLu
{
    int statut = 0;
    std::optional<qint64> longueur;
    QByteArray corps;
    int morceaux = 0;
};

QCoro::Task<CorpsLu> lireFlux(HttpClient &client, QUrl url)
{
    auto flux = client.getFlux(url);
    auto entetes = flux->attendreEntetes();
    co_await entetes;
    CorpsLu lu;
    lu.statut = flux->statut();
    lu.longueur = flux->longueurAnnoncee();
    while (true) {
        auto lecture = flux->morceauSuivant();
        const auto morceau = co_await lecture;
        if (!morceau)
            break;
        lu.corps += *morceau;
        ++lu.morceaux;
    }
    co_return lu;
}
} // namespace

class TstHttpClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_contenu.isValid());
        QFile catalogue(m_contenu.filePath(QStringLiteral("bibles.json")));
        QVERIFY(catalogue.open(QIODevice::WriteOnly));
        catalogue.write(QStringLiteral("[{\"code\": \"xyz\", \"nom\": \"Ewé\"}]").toUtf8());
        catalogue.close();
        QFile gros(m_contenu.filePath(QStringLiteral("gros.db")));
        QVERIFY(gros.open(QIODevice::WriteOnly));
        for (int i = 0; i < 4096; ++i)
            gros.write(QByteArray(256, char('a' + i % 26)));
        gros.close();
        QVERIFY2(m_serveur.start(m_contenu.path()), qPrintable(m_serveur.errors()));
    }

    // One decoding rule for every body: declared charset, UTF-8 for plain JSON, else Latin-1.
    void corps_data()
    {
        QTest::addColumn<QByteArray>("typeContenu");
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<QString>("texte");
        const QByteArray eUtf8 = "\xc3\xa9";
        const QString e = QStringLiteral("é");
        QTest::newRow("json sans charset: UTF-8") << QByteArray("application/json") << eUtf8 << e;
        QTest::newRow("json, casse libre") << QByteArray("Application/JSON ") << eUtf8 << e;
        QTest::newRow("json charset utf-8") << QByteArray("application/json; charset=utf-8") << eUtf8 << e;
        QTest::newRow("json charset latin-1")
            << QByteArray("application/json; charset=ISO-8859-1") << QByteArray("\xe9") << e;
        QTest::newRow("charset entre guillemets")
            << QByteArray("application/json;charset=\"iso-8859-1\"") << QByteArray("\xe9") << e;
        QTest::newRow("json charset UTF-16LE")
            << QByteArray("application/json; charset=UTF-16LE") << QByteArray("\xe9\x00", 2) << e;
        QTest::newRow("texte sans charset: Latin-1") << QByteArray("text/plain") << eUtf8 << QStringLiteral("Ã©");
        QTest::newRow("pas de type: Latin-1") << QByteArray() << eUtf8 << QStringLiteral("Ã©");
        QTest::newRow("autre json sans charset: Latin-1")
            << QByteArray("application/problem+json") << eUtf8 << QStringLiteral("Ã©");
        QTest::newRow("texte charset utf-8") << QByteArray("text/plain; charset=UTF-8") << eUtf8 << e;
        QTest::newRow("charset vide: règle du type") << QByteArray("application/json; charset=") << eUtf8 << e;
    }

    void corps()
    {
        QFETCH(QByteArray, typeContenu);
        QFETCH(QByteArray, octets);
        QFETCH(QString, texte);
        QCOMPARE(CorpsReponse::texte(octets, typeContenu), texte);
    }

    void corpsIllisible()
    {
        QCOMPARE(erreurDe([] { CorpsReponse::texte("x", "application/json; charset=klingon-7"); }),
                 std::optional(NetworkError::Kind::Body));
        QCOMPARE(erreurDe([] { CorpsReponse::json("[{", "application/json"); }),
                 std::optional(NetworkError::Kind::Body));
        // A Latin-1 body becomes the same JSON text as its UTF-8 twin.
        QVERIFY(CorpsReponse::json("[\"\xe9\"]", "text/plain") ==
                CorpsReponse::json("[\"\xc3\xa9\"]", "application/json"));
    }

    // Bytes that are no text in the charset an answer declares make the answer malformed,
    // never a text with replacement characters in it ("9.\uFFFD").
    void corpsMalCode_data()
    {
        QTest::addColumn<QByteArray>("typeContenu");
        QTest::addColumn<QByteArray>("octets");
        QTest::newRow("UTF-8 invalide") << QByteArray("application/json")
                                        << QByteArray("{\"version_app\": \"9.\xff\"}");
        QTest::newRow("séquence coupée à la fin")
            << QByteArray("application/json; charset=utf-8") << QByteArray("\"9.\xc3");
        QTest::newRow("forme surlongue") << QByteArray("application/json") << QByteArray("\"\xc0\xaf\"");
    }

    void corpsMalCode()
    {
        QFETCH(QByteArray, typeContenu);
        QFETCH(QByteArray, octets);
        QCOMPARE(erreurDe([&] { CorpsReponse::texte(octets, typeContenu); }), std::optional(NetworkError::Kind::Body));
        QCOMPARE(erreurDe([&] { CorpsReponse::json(octets, typeContenu); }), std::optional(NetworkError::Kind::Body));
    }

    // A whole-body call takes at most the figure it is given: a body of that size comes
    // whole; one byte more, announced or not, sent as is or compressed, is refused, and an
    // announced length over the figure is refused before the body is waited for.
    void corpsBorne_data()
    {
        QTest::addColumn<QList<ServeurHttpBrut::Etape>>("etapes");
        QTest::addColumn<bool>("fermer");
        QTest::addColumn<bool>("accepte");
        const QByteArray json = "application/json";
        const QByteArray juste = ServeurHttpBrut::rembourre("[]", maxEssai);
        const QByteArray deTrop = ServeurHttpBrut::rembourre("[]", maxEssai + 1);
        const QByteArray comprime = qCompress(deTrop).mid(4); // zlib stream, without Qt's length prefix
        using Etapes = QList<ServeurHttpBrut::Etape>;
        QTest::newRow("au plus juste") << Etapes{{ServeurHttpBrut::entetes(200, json, maxEssai) + juste, 0}} << true
                                       << true;
        QTest::newRow("au plus juste, sans longueur")
            << Etapes{{ServeurHttpBrut::entetes(200, json, std::nullopt) + juste, 0}} << true << true;
        QTest::newRow("un octet de trop")
            << Etapes{{ServeurHttpBrut::entetes(200, json, maxEssai + 1) + deTrop, 0}} << true << false;
        QTest::newRow("un octet de trop, sans longueur")
            << Etapes{{ServeurHttpBrut::entetes(200, json, std::nullopt) + deTrop, 0}} << true << false;
        QTest::newRow("un octet de trop une fois décompressé")
            << Etapes{{ServeurHttpBrut::entetes(200, json, comprime.size(), {"Content-Encoding: deflate"}) + comprime,
                       0}}
            << true << false;
        QTest::newRow("longueur annoncée trop grande, corps qui ne vient pas")
            << Etapes{{ServeurHttpBrut::entetes(200, json, qint64(1) << 40) + "[", 0}} << false << false;
    }

    void corpsBorne()
    {
        QFETCH(QList<ServeurHttpBrut::Etape>, etapes);
        QFETCH(bool, fermer);
        QFETCH(bool, accepte);
        ServeurHttpBrut brut;
        QVERIFY(brut.demarrer());
        brut.jouer(etapes, fermer);
        HttpClient client(m_reseau, brut.url(QString()));
        const QUrl url = brut.url(QStringLiteral("/gros.json"));
        if (accepte) {
            const ReponseHttp reponse = AttenteSynchrone::attendre(client.get(url, 5s, maxEssai));
            QCOMPARE(reponse.corps.size(), maxEssai);
            QVERIFY(reponse.json().is_array());
            return;
        }
        // Refused as a body the server should not have sent, not as a time limit passed.
        QCOMPARE(erreurDe([&] { AttenteSynchrone::attendre(client.get(url, 5s, maxEssai)); }),
                 std::optional(NetworkError::Kind::Body));
        QCOMPARE(erreurDe([&] { AttenteSynchrone::attendre(client.postJson(url, "{}", 5s, maxEssai)); }),
                 std::optional(NetworkError::Kind::Body));
    }

    void adresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("autorisee");
        QTest::newRow("https") << "https://contenu.example.org/bibles.json" << true;
        QTest::newRow("https avec chemin") << "https://example.org/sefalu" << true;
        QTest::newRow("http boucle locale") << "http://127.0.0.1:8765/bibles.json" << true;
        QTest::newRow("http boucle locale 127/8") << "http://127.0.0.2/x" << true;
        QTest::newRow("http localhost") << "http://localhost:8765/x" << true;
        QTest::newRow("http ::1") << "http://[::1]:8765/x" << true;
        QTest::newRow("http distant") << "http://example.org/bibles.json" << false;
        QTest::newRow("http réseau local") << "http://192.168.1.10/bibles.json" << false;
        QTest::newRow("fichier") << "file:///etc/passwd" << false;
        QTest::newRow("ftp") << "ftp://example.org/x" << false;
        QTest::newRow("identifiants") << "https://moi:secret@example.org/x" << false;
        QTest::newRow("relative") << "/bibles.json" << false;
        QTest::newRow("vide") << "" << false;
    }

    void adresses()
    {
        QFETCH(QString, url);
        QFETCH(bool, autorisee);
        QCOMPARE(HttpClient::adresseAutorisee(QUrl(url)), autorisee);
    }

    void adresseRefuseeSansConnexion()
    {
        HttpClient client(m_reseau, QUrl(QStringLiteral("http://192.0.2.1")));
        QCOMPARE(erreurDe([&] {
                     AttenteSynchrone::attendre(
                         client.get(client.url(QStringLiteral("/x")), 5s, LimitesCorps::documentJson));
                 }),
                 std::optional(NetworkError::Kind::AddressRefused));
        QCOMPARE(erreurDe([&] { client.getFlux(client.url(QStringLiteral("/x"))); }),
                 std::optional(NetworkError::Kind::AddressRefused));
    }

    void urlSousLaBase()
    {
        HttpClient client(m_reseau, QUrl(QStringLiteral("https://example.org/sefalu/")));
        QCOMPARE(client.url(QStringLiteral("/bibles.json")),
                 QUrl(QStringLiteral("https://example.org/sefalu/bibles.json")));
        QUrlQuery requete;
        requete.addQueryItem(QStringLiteral("since"), QStringLiteral("2025-03-01T08:15:30.123Z"));
        QCOMPARE(client.url(QStringLiteral("/api/sync/pull"), requete).query(QUrl::FullyDecoded),
                 QStringLiteral("since=2025-03-01T08:15:30.123Z"));
    }

    void getDuServeur()
    {
        HttpClient client(m_reseau, m_serveur.baseUrl());
        const ReponseHttp reponse = AttenteSynchrone::attendre(
            client.get(client.url(QStringLiteral("/bibles.json")), 5s, LimitesCorps::documentJson));
        QCOMPARE(reponse.statut, 200);
        QVERIFY(reponse.reussie());
        QCOMPARE(reponse.typeContenu, QByteArray("application/json"));
        QCOMPARE(reponse.json().at(0).at("nom").get<std::string>(), std::string("Ewé"));

        const nlohmann::json json = AttenteSynchrone::attendre(
            client.getJson(client.url(QStringLiteral("/bibles.json")), 5s, LimitesCorps::documentJson));
        QVERIFY(json.is_array() && json.size() == 1);
    }

    // Only 200 is a success: other statuses come back, and make a JSON read fail.
    void statutAutreQue200()
    {
        HttpClient client(m_reseau, m_serveur.baseUrl());
        const ReponseHttp reponse = AttenteSynchrone::attendre(
            client.get(client.url(QStringLiteral("/absent.json")), 5s, LimitesCorps::documentJson));
        QCOMPARE(reponse.statut, 404);
        QVERIFY(!reponse.reussie());
        try {
            AttenteSynchrone::attendre(
                client.getJson(client.url(QStringLiteral("/absent.json")), 5s, LimitesCorps::documentJson));
            QFAIL("a 404 gave JSON");
        } catch (const NetworkError &erreur) {
            QCOMPARE(erreur.kind(), NetworkError::Kind::Status);
            QCOMPARE(erreur.status(), 404);
        }
    }

    void serveurInjoignable()
    {
        QTcpServer libre;
        QVERIFY(libre.listen(QHostAddress::LocalHost, 0));
        const quint16 port = libre.serverPort();
        libre.close();
        HttpClient client(m_reseau, QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port)));
        QCOMPARE(erreurDe([&] {
                     AttenteSynchrone::attendre(
                         client.getJson(client.url(QStringLiteral("/bibles.json")), 5s, LimitesCorps::documentJson));
                 }),
                 std::optional(NetworkError::Kind::Transport));
        QCOMPARE(erreurDe([&] { AttenteSynchrone::attendre(lireFlux(client, client.url(QStringLiteral("/x.db")))); }),
                 std::optional(NetworkError::Kind::Transport));
    }

    // The limit is for the whole response: bytes that keep trickling in do not extend it.
    void limiteDeLaReponseEntiere()
    {
        ServeurHttpBrut brut;
        QVERIFY(brut.demarrer());
        QList<ServeurHttpBrut::Etape> etapes{{ServeurHttpBrut::entetes(200, "application/json", 40), 0}};
        for (int i = 0; i < 40; ++i)
            etapes.append({" ", 100});
        brut.jouer(etapes);
        HttpClient client(m_reseau, brut.url(QString()));
        QElapsedTimer chrono;
        chrono.start();
        QCOMPARE(erreurDe([&] {
                     AttenteSynchrone::attendre(
                         client.get(brut.url(QStringLiteral("/lent.json")), 700ms, LimitesCorps::documentJson));
                 }),
                 std::optional(NetworkError::Kind::Timeout));
        QVERIFY2(chrono.elapsed() < 3000, "the limit was taken as an idle time");
    }

    void corpsPlusCourtQueSaLongueur()
    {
        ServeurHttpBrut brut;
        QVERIFY(brut.demarrer());
        brut.jouer({{ServeurHttpBrut::entetes(200, "application/octet-stream", 100) + QByteArray(40, 'x'), 0}});
        HttpClient client(m_reseau, brut.url(QString()));
        // A whole-response call has no whole response to give.
        QCOMPARE(erreurDe([&] {
                     AttenteSynchrone::attendre(
                         client.get(brut.url(QStringLiteral("/court.db")), 5s, LimitesCorps::documentJson));
                 }),
                 std::optional(NetworkError::Kind::Transport));
        // A stream ends short: its reader compares the count with the announced length.
        const CorpsLu lu = AttenteSynchrone::attendre(lireFlux(client, brut.url(QStringLiteral("/court.db"))));
        QCOMPARE(lu.statut, 200);
        QCOMPARE(lu.longueur, std::optional<qint64>(100));
        QCOMPARE(lu.corps, QByteArray(40, 'x'));
    }

    void fluxSansLongueur()
    {
        ServeurHttpBrut brut;
        QVERIFY(brut.demarrer());
        brut.jouer(
            {{ServeurHttpBrut::entetes(200, "application/octet-stream", std::nullopt) + "abc", 0}, {"defgh", 50}});
        HttpClient client(m_reseau, brut.url(QString()));
        const CorpsLu lu = AttenteSynchrone::attendre(lireFlux(client, brut.url(QStringLiteral("/sans-longueur.db"))));
        QCOMPARE(lu.statut, 200);
        QCOMPARE(lu.longueur, std::nullopt);
        QCOMPARE(lu.corps, QByteArray("abcdefgh"));
    }

    void fluxDuServeur()
    {
        HttpClient client(m_reseau, m_serveur.baseUrl());
        const CorpsLu lu = AttenteSynchrone::attendre(lireFlux(client, client.url(QStringLiteral("/gros.db"))));
        QCOMPARE(lu.statut, 200);
        QCOMPARE(lu.longueur, std::optional<qint64>(4096 * 256));
        QCOMPARE(lu.corps.size(), 4096 * 256);
        QFile gros(m_contenu.filePath(QStringLiteral("gros.db")));
        QVERIFY(gros.open(QIODevice::ReadOnly));
        QCOMPARE(lu.corps, gros.readAll());

        const CorpsLu absent = AttenteSynchrone::attendre(lireFlux(client, client.url(QStringLiteral("/absent.db"))));
        QCOMPARE(absent.statut, 404);
    }

    void fluxAnnule()
    {
        ServeurHttpBrut brut;
        QVERIFY(brut.demarrer());
        brut.jouer({{ServeurHttpBrut::entetes(200, "application/octet-stream", 1000) + "debut", 0}}, false);
        HttpClient client(m_reseau, brut.url(QString()));
        auto flux = client.getFlux(brut.url(QStringLiteral("/long.db")));
        AttenteSynchrone::attendre(flux->attendreEntetes());
        QCOMPARE(AttenteSynchrone::attendre(flux->morceauSuivant()), std::optional<QByteArray>("debut"));
        flux->annuler();
        QCOMPARE(erreurDe([&] { AttenteSynchrone::attendre(flux->morceauSuivant()); }),
                 std::optional(NetworkError::Kind::Cancelled));
    }

    // A stream that goes silent fails once the inactivity limit has passed, whether it
    // stalls before its headers or in the middle of its body; the reader is told of a
    // network fault.
    void fluxBloque_data()
    {
        QTest::addColumn<QList<ServeurHttpBrut::Etape>>("etapes");
        QTest::newRow("au milieu du corps") << QList<ServeurHttpBrut::Etape>{
            {ServeurHttpBrut::entetes(200, "application/octet-stream", 1000) + "debut", 0}};
        QTest::newRow("avant les entêtes") << QList<ServeurHttpBrut::Etape>{};
    }

    void fluxBloque()
    {
        QFETCH(QList<ServeurHttpBrut::Etape>, etapes);
        ServeurHttpBrut brut;
        QVERIFY(brut.demarrer());
        brut.jouer(etapes, false);
        HttpClient client(m_reseau, brut.url(QString()), 300ms);
        QElapsedTimer chrono;
        chrono.start();
        try {
            AttenteSynchrone::attendre(lireFlux(client, brut.url(QStringLiteral("/bloque.db"))));
            QFAIL("a stalled stream completed");
        } catch (const NetworkError &erreur) {
            QCOMPARE(erreur.kind(), NetworkError::Kind::Timeout);
            QCOMPARE(erreur.genre(), GenreErreur::Reseau);
        }
        // Coarse timers may fire up to 5% early.
        QVERIFY2(chrono.elapsed() >= 280 && chrono.elapsed() < 5000, qPrintable(QString::number(chrono.elapsed())));
    }

    // A slow stream that keeps moving is never cut: each gap is below the limit, the whole
    // transfer far above it.
    void fluxLentMaisVivant()
    {
        ServeurHttpBrut brut;
        QVERIFY(brut.demarrer());
        QList<ServeurHttpBrut::Etape> etapes{{ServeurHttpBrut::entetes(200, "application/octet-stream", 12), 0}};
        for (int i = 0; i < 12; ++i)
            etapes.append({QByteArray(1, char('a' + i)), 100});
        brut.jouer(etapes);
        HttpClient client(m_reseau, brut.url(QString()), 300ms);
        QElapsedTimer chrono;
        chrono.start();
        const CorpsLu lu = AttenteSynchrone::attendre(lireFlux(client, brut.url(QStringLiteral("/lent.db"))));
        QVERIFY2(chrono.elapsed() > 900, "the stream was not slow");
        QCOMPARE(lu.statut, 200);
        QCOMPARE(lu.corps, QByteArray("abcdefghijkl"));
    }

    // The push sends exactly one header of ours, and no cookie even when the server set one.
    void postJson()
    {
        ServeurHttpBrut brut;
        QVERIFY(brut.demarrer());
        brut.jouer({{ServeurHttpBrut::entetes(200, "application/json", 2, {"Set-Cookie: session=abc"}) + "{}", 0}});
        HttpClient client(m_reseau, brut.url(QString()));
        const QByteArray json = R"({"profil":{"pseudo":"Ésaïe"}})";
        for (int fois = 0; fois < 2; ++fois) {
            const ReponseHttp reponse = AttenteSynchrone::attendre(
                client.postJson(client.url(QStringLiteral("/api/sync/push")), json, 5s, LimitesCorps::documentJson));
            QCOMPARE(reponse.statut, 200);
        }
        QCOMPARE(brut.requetes().size(), 2);
        for (const QByteArray &requete : brut.requetes()) {
            const QByteArray entetes = requete.left(requete.indexOf("\r\n\r\n")).toLower();
            QVERIFY2(requete.startsWith("POST /api/sync/push HTTP/1.1\r\n"), requete.constData());
            QVERIFY2(entetes.contains("\r\ncontent-type: application/json\r\n"), requete.constData());
            QVERIFY2(!entetes.contains("cookie"), requete.constData());
            QVERIFY2(!entetes.contains("authorization"), requete.constData());
            QVERIFY(requete.endsWith(json));
        }
    }

private:
    QTemporaryDir m_contenu;
    ContentServerProcess m_serveur;
    QNetworkAccessManager m_reseau;
};

QTEST_GUILESS_MAIN(TstHttpClient)

#include "tst_httpclient.moc"
