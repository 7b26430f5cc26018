// The challenge API of the content server, spoken over loopback to the real server process,
// each test with a database of its own: a SQLite file in a state directory, or, when
// SEFALU_TEST_DATABASE is "postgresql", a database in a throw-away PostgreSQL cluster that the
// test starts (and fails, never skips, when it cannot).

#include "ClientDefis.h"
#include "ContentServerProcess.h"
#include "PostgresJetable.h"
#include "RawHttp.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <vector>

using namespace ClientDefis;
using nlohmann::json;

namespace {

// Fixed ids, the same in each run. The tests take other numbers for their further rows (77, 500,
// 0x5000 and up), so that rows meant to be distinct do not collide with these.
const std::string kAlice = id(0xA11CE);
const std::string kBob = id(0xB0B);
const std::string kDefi = id(0xDEF1);

// Brings two shapes to one list of ids: arrays of plain strings, and arrays of objects with an
// "id". A missing or non-array value gives an empty list, so a comparison with the expected ids
// fails instead of throwing. An object without "id" gives an empty string.
std::vector<std::string> textes(const json &tableau)
{
    std::vector<std::string> sortie;
    if (tableau.is_array()) {
        for (const json &element : tableau)
            sortie.push_back(element.is_string() ? element.get<std::string>() : element.value("id", std::string()));
    }
    return sortie;
}

// The element of a pull array with this id, or null.
// Sends a whole request as a script does (no "Expect: 100-continue": the body follows the head
// at once, and nothing is read before all is sent), then reads until the server closes.
struct EnvoiEntier
{
    bool toutEnvoye = false; // false: the server reset the connection or stopped reading
    QByteArray recu;
};

EnvoiEntier envoyerPuisLire(quint16 port, const QByteArray &requete)
{
    EnvoiEntier resultat;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return resultat;
    const auto fermer = qScopeGuard([fd] { ::close(fd); });
    const timeval delai{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &delai, sizeof delai);
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &delai, sizeof delai);
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_port = htons(port);
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&adresse), sizeof adresse) != 0)
        return resultat;
    qsizetype envoye = 0;
    while (envoye < requete.size()) {
        const ssize_t n = ::send(fd, requete.constData() + envoye, std::size_t(requete.size() - envoye), MSG_NOSIGNAL);
        if (n <= 0)
            break;
        envoye += n;
    }
    resultat.toutEnvoye = envoye == requete.size();
    char bloc[16 * 1024];
    for (ssize_t n; (n = ::recv(fd, bloc, sizeof bloc, 0)) > 0;)
        resultat.recu.append(bloc, n);
    return resultat;
}

// The element of a pull array with this id, or null.
json element(const json &tableau, const std::string &cle, const std::string &valeur)
{
    for (const json &e : tableau) {
        if (e.value(cle, std::string()) == valeur)
            return e;
    }
    // Null instead of an exception: a caller that indexes the result by a key then gets null, and
    // its comparison reports the missing row as a mismatch.
    return nullptr;
}

// base with the members of changes put over its own.
json avec(json base, const json &changes)
{
    // base is a copy, so the caller's object stays as it was and can serve for the next row.
    // Members are replaced at the top level or added; none can be removed this way.
    base.update(changes);
    return base;
}

QByteArray nested(int depth)
{
    // nested(3) is "[[[]]]": valid JSON whose only feature is its depth.
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

} // namespace

// QCOMPARE for JSON values, which QTest cannot print.
#define COMPARE_JSON(actual, expected)                                                                                 \
    do {                                                                                                               \
        const json a_ = (actual);                                                                                      \
        const json e_ = (expected);                                                                                    \
        QVERIFY2(a_ == e_, qPrintable(QString::fromStdString(a_.dump() + " != " + e_.dump())));                        \
    } while (false)

class TestChallengeApi : public QObject
{
    Q_OBJECT

private:
    // Any value other than exactly "postgresql", an unset variable included, selects SQLite.
    static bool avecPostgres() { return qEnvironmentVariable("SEFALU_TEST_DATABASE") == QStringLiteral("postgresql"); }
    // One cluster serves the whole run and stays null with SQLite. Tests get separate databases in
    // it, not separate clusters.
    static inline PostgresJetable *s_postgres = nullptr;
    // Databases of earlier tests remain in the shared cluster, so each new one takes the next
    // number: defis_1, defis_2 and so on.
    static inline int s_bases = 0;

    // A server of its own for one test: its content directory and its database, no rate limit
    // unless the test sets one. Several servers may share one database (partage).
    struct Serveur
    {
        // Declared before processus, hence destroyed after it: the server has stopped by the time
        // its files are removed.
        QTemporaryDir dossier;
        ContentServerProcess processus;
        QString base; // the PostgreSQL database, once made

        // Can be called again on the same object after a stop: the directory and the database are
        // kept, so the new process finds the old data. Options given by a caller replace the
        // default ones, so a test that passes its own has to repeat "--api-rate 0" when it wants
        // no limit. With partage, the other server's database is used and none is made here.
        bool demarrer(const QStringList &options = {QStringLiteral("--api-rate"), QStringLiteral("0")},
                      Serveur *partage = nullptr)
        {
            QDir(dossier.path()).mkpath(QStringLiteral("content"));
            QFile catalogue(dossier.filePath(QStringLiteral("content/bibles.json")));
            if (!catalogue.open(QIODevice::WriteOnly) || catalogue.write("[]") != 2)
                return false;
            // Closing flushes the two bytes to disk before the server can read them.
            catalogue.close();
            const QString emplacement = partage != nullptr ? partage->emplacement() : this->emplacement();
            // Empty means that the PostgreSQL database could not be created; the server is not
            // started without one.
            if (emplacement.isEmpty())
                return false;
            // Only the "content" subdirectory is served. The SQLite file lies beside it under
            // "state", because the server refuses a state directory inside its content. Naming a
            // database also keeps ContentServerProcess from adding a state directory of its own.
            return processus.start(dossier.filePath(QStringLiteral("content")), 10000,
                                   options + QStringList{QStringLiteral("--database"), emplacement});
        }
        // The database of this server, made on first use.
        QString emplacement()
        {
            // Only a path is composed here, with no check that the directory exists. It is the
            // same at each call, which is what lets a restarted or second server open the same
            // file.
            if (!avecPostgres())
                return QStringLiteral("sqlite:") + etat() + QStringLiteral("/challenges.sqlite3");
            if (base.isEmpty()) {
                // The number is used up even when the creation fails.
                const QString nom = QStringLiteral("defis_%1").arg(++s_bases);
                if (s_postgres == nullptr || !s_postgres->creerBase(nom))
                    return {};
                // Remembered only once the database exists, so later calls reuse it, while a
                // failed creation is tried again under a new name.
                base = nom;
            }
            return s_postgres->uri(base);
        }
        QString etat() const { return dossier.filePath(QStringLiteral("state")); }
        quint16 port() const { return processus.port(); }
    };

    // Alice's challenge, created and joined by her.
    static void creerDefiAlice(quint16 port)
    {
        // Leaves exactly two rows in the database, one challenge and one membership, and no
        // counter; several tests count on that. The challenge carries the default title "Lire
        // Jean" and the default date_maj, which later pushes are measured against.
        const Reponse r = push(port,
                               corpsPush(profil(kAlice, "Alice"), json::array({challenge(kDefi, kAlice)}),
                                         json::array({participation(kDefi, kAlice)})));
        // QCOMPARE returns from this helper only: a failure here is recorded, and the calling test
        // goes on with its next line.
        QCOMPARE(r.status, 200);
        QCOMPARE(textes(r.corps()["challenges_acceptes"]), std::vector<std::string>{kDefi});
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (!avecPostgres())
            return;
        s_postgres = new PostgresJetable;
        // When this fails, Qt Test runs none of the test functions, so the later code can rely on
        // a running cluster in PostgreSQL mode.
        QVERIFY2(s_postgres->demarrer(),
                 qPrintable(QStringLiteral("PostgreSQL could not start: ") + s_postgres->erreur()));
    }

    void cleanupTestCase()
    {
        // Deleting stops the cluster and removes its directory. With SQLite the pointer is null
        // and this does nothing.
        delete s_postgres;
        s_postgres = nullptr;
    }

    // Bodies the server cannot take as a whole are refused with a JSON error, and nothing of
    // them is stored.
    void badBodiesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<int>("status");
        const QByteArray typeJson = "application/json";
        // A body the server accepts. Most rows below alter one piece of its text, so the status
        // can be put down to that piece. The replacements rely on the compact form of dump(),
        // without spaces after the colons, and work on a copy because replace() changes its object
        // in place.
        const QByteArray bon = QByteArray::fromStdString(corpsPush(profil(kAlice)).dump());
        QTest::newRow("not JSON") << QByteArray("{profil:") << typeJson << 400;
        QTest::newRow("empty") << QByteArray() << typeJson << 400;
        QTest::newRow("an array") << QByteArray("[]") << typeJson << 400;
        QTest::newRow("no profile") << QByteArray(R"({"challenges":[]})") << typeJson << 400;
        QTest::newRow("profile of the wrong type") << QByteArray(R"({"profil":"alice"})") << typeJson << 400;
        QTest::newRow("pseudo a number") << QByteArray::fromStdString(
                                                corpsPush(ClientDefis::json{{"id", kAlice},
                                                                            {"pseudo", 12},
                                                                            {"role", "user"},
                                                                            {"date_creation", "2025-03-01T10:00:00Z"}})
                                                    .dump())
                                         << typeJson << 400;
        // Here the member keeps its type, a string, and only its content is wrong.
        QTest::newRow("profile date not a date")
            << QByteArray::fromStdString(
                   corpsPush(avec(profil(kAlice), ClientDefis::json{{"date_creation", "hier"}})).dump())
            << typeJson << 400;
        // The element type is not in question: the member itself has the wrong type, so there is
        // no list whose elements could be refused one by one.
        QTest::newRow("challenges an object")
            << QByteArray(bon).replace("\"challenges\":[]", "\"challenges\":{}") << typeJson << 400;
        QTest::newRow("progressions a text")
            << QByteArray(bon).replace("\"progressions\":[]", "\"progressions\":\"x\"") << typeJson << 400;
        // The array of "challenges" and the eight inside it make nine, within the object of the
        // body. A single element that is not an object would be refused alone, with status 200
        // (see invalidElementRefusedAlone), so a 400 here shows that the depth condemns the whole
        // body.
        QTest::newRow("nested 9 deep") << QByteArray(bon).replace("\"challenges\":[]",
                                                                  QByteArray("\"challenges\":[" + nested(8) + "]"))
                                       << typeJson << 400;
        // 200000 bytes, well under 1 MiB, so the size limit is not what refuses it. A parser that
        // recursed once per bracket could run out of stack.
        QTest::newRow("nested 100000 deep") << nested(100000) << typeJson << 400;
        // 9216 characters inside a body that is otherwise valid and far below the limit on the
        // whole.
        QTest::newRow("a text of 9 KiB") << QByteArray(bon).replace("\"Lecteur\"",
                                                                    QByteArray("\"" + QByteArray(9 * 1024, 'a') + "\""))
                                         << typeJson << 400;
        // Adds an unknown member in front of "profil" and leaves the rest valid, so that only the
        // length of the key can be the reason.
        QTest::newRow("a key of 9 KiB") << QByteArray(bon).replace(
                                               "\"profil\"",
                                               QByteArray("\"" + QByteArray(9 * 1024, 'k') + "\":1,\"profil\""))
                                        << typeJson << 400;
        // The bytes FF and FE occur in no valid UTF-8 text. They go in after dump(), which would
        // throw on them.
        QTest::newRow("invalid UTF-8") << QByteArray(bon).replace("Lecteur", "Lect\xff\xfe") << typeJson << 400;
        // Two braces and 1048574 spaces make 1048576 bytes, exactly 1 MiB. The status is 400 and
        // not 413: the body is taken in and refused for its missing profile.
        QTest::newRow("just under 1 MiB, no profile")
            << QByteArray("{") + QByteArray(1024 * 1024 - 2, ' ') + "}" << typeJson << 400;
        // Valid JSON followed by 1 MiB of blanks: past the limit by the length of the good body,
        // and refused for its size alone.
        QTest::newRow("over 1 MiB") << QByteArray(bon).append(QByteArray(1024 * 1024, ' ')) << typeJson << 413;
        // The body is the good one, unchanged; only the declared type differs.
        QTest::newRow("sent as text/plain") << bon << QByteArray("text/plain") << 415;
        QTest::newRow("sent as a form") << bon << QByteArray("application/x-www-form-urlencoded") << 415;
    }

    void badBodiesAreRefused()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(int, status);
        Serveur serveur;
        QVERIFY2(serveur.demarrer(), qPrintable(serveur.processus.errors()));

        // post() sends the bytes as they are, whereas push() takes a JSON value and could not
        // carry the broken bodies.
        const Reponse r = post(serveur.port(), "/api/sync/push", body, contentType);
        QCOMPARE(r.status, status);
        // Only the status is required of a 413; the other refusals must carry a JSON object with a
        // text under "erreur".
        if (status != 413)
            QVERIFY2(r.corps()["erreur"].is_string(), r.brute.body.constData());
        // Nothing was stored, and the server goes on answering.
        const Reponse apres = pull(serveur.port());
        QCOMPARE(apres.status, 200);
        QCOMPARE(int(apres.corps()["challenges"].size()), 0);
        // The same profile in a proper body is accepted, so the refusal has left nothing behind
        // that blocks it.
        QCOMPARE(push(serveur.port(), corpsPush(profil(kAlice))).status, 200);
    }

    // A body larger than the limit is refused before it is read: a client that waits for
    // "100 Continue" gets 413 and never sends it.
    void oversizedBodyRefusedBeforeItIsSent()
    {
        Serveur serveur;
        QVERIFY2(serveur.demarrer(), qPrintable(serveur.processus.errors()));
        // Only the head goes out: 50000000 bytes are announced and none is sent. An interim "100
        // Continue" would be the first response parsed, with status 100, and fail the comparison.
        const QByteArray head = "POST /api/sync/push HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                                "Content-Length: 50000000\r\nExpect: 100-continue\r\n\r\n";
        const RawHttp::Response r = RawHttp::send(serveur.port(), head);
        QCOMPARE(r.status, 413);
    }

    // A body over the limit sent whole by a client that reads nothing before it is done: the
    // client can send all of it (the server drops the rest instead of resetting the connection)
    // and reads the refusal, in the API's JSON form, announced or chunked alike.
    void oversizedBodySentWholeIsAnswered_data()
    {
        QTest::addColumn<QByteArray>("requete");
        QTest::addColumn<int>("status");
        const QByteArray corps(16 * 1024 * 1024, ' ');
        const QByteArray tete = "POST /api/sync/push HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n";
        QTest::newRow("announced") << tete + "Content-Length: " + QByteArray::number(corps.size()) + "\r\n\r\n" + corps
                                   << 413;
        QByteArray morceaux;
        for (qsizetype i = 0; i < corps.size(); i += 64 * 1024)
            morceaux += QByteArray::number(64 * 1024, 16) + "\r\n" + corps.mid(i, 64 * 1024) + "\r\n";
        QTest::newRow("chunked") << tete + "Transfer-Encoding: chunked\r\n\r\n" + morceaux + "0\r\n\r\n" << 413;
        QTest::newRow("to an address that takes no body")
            << "POST /api/challenges HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
                QByteArray::number(corps.size()) + "\r\n\r\n" + corps
            << 404;
    }

    void oversizedBodySentWholeIsAnswered()
    {
        QFETCH(QByteArray, requete);
        QFETCH(int, status);
        Serveur serveur;
        QVERIFY2(serveur.demarrer(), qPrintable(serveur.processus.errors()));
        const EnvoiEntier envoi = envoyerPuisLire(serveur.port(), requete);
        QVERIFY(envoi.toutEnvoye);
        const QList<RawHttp::Response> reponses = RawHttp::parseResponses(envoi.recu);
        QCOMPARE(reponses.size(), 1);
        QCOMPARE(reponses.first().status, status);
        QCOMPARE(reponses.first().header("Content-Type"), QByteArray("application/json; charset=utf-8"));
        QVERIFY2(json::parse(reponses.first().body.toStdString(), nullptr, false)["erreur"].is_string(),
                 reponses.first().body.constData());
        QCOMPARE(push(serveur.port(), corpsPush(profil(kAlice))).status, 200);
    }

    // A body sent in chunks, without announced length: taken whole under the limit; past it and
    // never ended, the connection is closed unanswered and the server goes on.
    void chunkedBodies()
    {
        Serveur serveur;
        QVERIFY2(serveur.demarrer(), qPrintable(serveur.processus.errors()));
        const QByteArray head = "POST /api/sync/push HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                                "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
        const QByteArray corps =
            QByteArray::fromStdString(corpsPush(profil(kAlice), json::array({challenge(kDefi, kAlice)})).dump());
        QByteArray morceaux;
        // Cuts the body into chunks of 50 bytes, each preceded by its length in hexadecimal. A
        // body of 120 bytes would give 50, 50 and 20, announced as "32", "32" and "14".
        for (qsizetype i = 0; i < corps.size(); i += 50)
            morceaux +=
                QByteArray::number(qMin<qsizetype>(50, corps.size() - i), 16) + "\r\n" + corps.mid(i, 50) + "\r\n";
        // The chunk of length 0 marks the end of the body; without it the server would keep
        // waiting for more.
        const RawHttp::Response accepte = RawHttp::send(serveur.port(), head + morceaux + "0\r\n\r\n");
        QCOMPARE(accepte.status, 200);
        QVERIFY(accepte.body.contains(QByteArray::fromStdString(kDefi)));

        QTcpSocket trop;
        trop.connectToHost(QStringLiteral("127.0.0.1"), serveur.port());
        QVERIFY(trop.waitForConnected(5000));
        trop.write(head);
        // 65536 bytes, announced as "10000". Sixteen of them reach 1 MiB, so the 32 that the loop
        // may send go well past the limit.
        const QByteArray bloc = QByteArray::number(64 * 1024, 16) + "\r\n" + QByteArray(64 * 1024, ' ') + "\r\n";
        QByteArray recu;
        const QDeadlineTimer limite(20000);
        // 2 MiB at most, until the server closes the connection.
        for (int i = 0; i < 32 && trop.state() == QAbstractSocket::ConnectedState && !limite.hasExpired(); ++i) {
            trop.write(bloc);
            // No event loop runs here, so the waiting calls are what move data and let the socket
            // notice that the server has closed.
            trop.waitForBytesWritten(1000);
            recu += trop.readAll();
        }
        // The closing chunk is never sent, so the body stays unfinished and a disconnection can
        // only come from the server giving up or the socket failing.
        while (trop.state() == QAbstractSocket::ConnectedState && !limite.hasExpired()) {
            trop.waitForReadyRead(int(limite.remainingTime()));
            recu += trop.readAll();
        }
        QCOMPARE(trop.state(), QAbstractSocket::UnconnectedState);
        // What was received may be empty or an error, since a close with data still in flight can
        // lose an answer; a success is the one thing excluded.
        QVERIFY2(!recu.startsWith("HTTP/1.1 200"), recu.left(80).constData());
        // A new connection is served normally after the broken one.
        QCOMPARE(push(serveur.port(), corpsPush(profil(kAlice))).status, 200);
    }

    // One element that breaks a rule is refused alone: the valid ones of the same push are
    // accepted and stored.
    void invalidElementRefusedAlone_data()
    {
        QTest::addColumn<QString>("kind"); // "challenge" or "progression"
        QTest::addColumn<QByteArray>("element"); // JSON text
        const auto texte = [](const json &j) { return QByteArray::fromStdString(j.dump()); };
        const std::string autre = id(77);
        // A valid challenge with an id of its own. Each row spoils one thing in it, and avec()
        // leaves c itself untouched for the next.
        json c = challenge(autre, kAlice);
        QTest::newRow("challenge: not an object") << "challenge" << QByteArray("42");
        QTest::newRow("challenge: id not an identifier") << "challenge" << texte(avec(c, json{{"id", "../../etc"}}));
        // avec() can replace or add a member but not take one out, hence the copy and erase().
        QTest::newRow("challenge: no title") << "challenge" << texte([&] {
            json sans = c;
            sans.erase("titre");
            return sans;
        }());
        QTest::newRow("challenge: empty title") << "challenge" << texte(avec(c, json{{"titre", ""}}));
        // One character more than the 200 that a title may have.
        QTest::newRow("challenge: title of 201 characters")
            << "challenge" << texte(avec(c, json{{"titre", std::string(201, 'a')}}));
        // The form is right but February has no 30th day, so checking the pattern alone would let
        // it through.
        QTest::newRow("challenge: start not a date")
            << "challenge" << texte(avec(c, json{{"date_debut", "2025-02-30T00:00:00"}}));
        QTest::newRow("challenge: date_maj a number") << "challenge" << texte(avec(c, json{{"date_maj", 5}}));
        QTest::newRow("challenge: description a number") << "challenge" << texte(avec(c, json{{"description", 5}}));
        // The push is made in Alice's profile while the element names Bob as creator.
        QTest::newRow("challenge: in another's name") << "challenge" << texte(avec(c, json{{"cree_par", kBob}}));
        // Valid as it stands: it refers to the challenge that the same push creates, and belongs
        // to the reader who pushes it.
        const json p = progression(id(88), kDefi, kAlice, 3);
        // Edited as text, since what matters is how the number is written: 3.0 equals 3 but is not
        // an integer in the JSON.
        QTest::newRow("progression: 3.0")
            << "progression" << QByteArray(texte(p)).replace("\"chapitres_lus\":3", "\"chapitres_lus\":3.0");
        QTest::newRow("progression: \"3\"") << "progression" << texte(avec(p, json{{"chapitres_lus", "3"}}));
        // One above 1189, the highest count accepted.
        QTest::newRow("progression: 1190") << "progression" << texte(avec(p, json{{"chapitres_lus", 1190}}));
        QTest::newRow("progression: 2^64")
            << "progression"
            << QByteArray(texte(p)).replace("\"chapitres_lus\":3", "\"chapitres_lus\":18446744073709551616");
        QTest::newRow("progression: -1") << "progression" << texte(avec(p, json{{"chapitres_lus", -1}}));
        // A space instead of the T, and neither seconds nor zone.
        QTest::newRow("progression: date not a date")
            << "progression" << texte(avec(p, json{{"date_maj", "2025-03-09 08:00"}}));
        QTest::newRow("progression: another reader's") << "progression" << texte(avec(p, json{{"user_id", kBob}}));
        // No challenge with this id is ever pushed, so the counter would point at nothing.
        QTest::newRow("progression: unknown challenge")
            << "progression" << texte(avec(p, json{{"challenge_id", id(99)}}));
    }

    void invalidElementRefusedAlone()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, element);
        Serveur serveur;
        QVERIFY2(serveur.demarrer(), qPrintable(serveur.processus.errors()));
        // The element is parsed here and written out again by push(). 3.0 stays a floating-point
        // value through that, and 2^64, too large for a 64-bit integer, becomes one, so both still
        // reach the server as non-integers.
        const json mauvais = json::parse(element.constData());
        // Same reader and same challenge as the faulty progression, but another id: the refusal of
        // one must not touch the other.
        const json bonCounter = progression(id(5), kDefi, kAlice, 7);
        const bool estChallenge = kind == QLatin1String("challenge");
        json challenges = json::array({challenge(kDefi, kAlice)});
        json progressions = json::array();
        (estChallenge ? challenges : progressions).push_back(mauvais);
        // Added last, so when the bad element is a progression the good one comes after it, and
        // the server has to go on past the refusal.
        progressions.push_back(bonCounter);

        const Reponse r = push(serveur.port(), corpsPush(profil(kAlice), challenges, json::array(), progressions));
        // A refused element does not change the status; the caller has to look at the lists in the
        // answer.
        QCOMPARE(r.status, 200);
        const json corps = r.corps();
        QCOMPARE(textes(corps["challenges_acceptes"]), std::vector<std::string>{kDefi});
        QCOMPARE(textes(corps["progressions_acceptees"]), std::vector<std::string>{id(5)});
        // Counted instead of compared by id, because an element such as 42 has none. The other
        // list must be empty, so the refusal is filed under its own kind.
        QCOMPARE(int(corps[estChallenge ? "challenges_refuses" : "progressions_refusees"].size()), 1);
        QCOMPARE(int(corps[estChallenge ? "progressions_refusees" : "challenges_refuses"].size()), 0);

        // The answer says what was accepted; this pull shows what was really stored, one challenge
        // and one counter at 7.
        const json tire = pull(serveur.port()).corps();
        QCOMPARE(int(tire["challenges"].size()), 1);
        QCOMPARE(int(tire["progressions"].size()), 1);
        COMPARE_JSON(tire["progressions"][0]["chapitres_lus"], json(7));
    }

    // A challenge is created, changed and deleted only in its creator's name.
    void onlyTheCreatorChangesAChallenge()
    {
        Serveur serveur;
        QVERIFY2(serveur.demarrer(), qPrintable(serveur.processus.errors()));
        creerDefiAlice(serveur.port());

        // Bob renames and deletes it, with a later date_maj: refused, nothing changes.
        json change = challenge(kDefi, kAlice, "Pris par Bob", "2025-03-10T00:00:00.000Z");
        // The element still names Alice as creator, and its date is later than the stored one (10
        // March against 9 March). Neither the name in it nor the date can explain the refusal:
        // only the profile that pushes it can.
        change["statut"] = "supprime";
        Reponse r = push(serveur.port(), corpsPush(profil(kBob, "Bob"), json::array({change})));
        QCOMPARE(r.status, 200);
        QVERIFY(textes(r.corps()["challenges_acceptes"]).empty());
        // Bob claims it as his own: refused as well.
        json vol = challenge(kDefi, kBob, "Pris par Bob", "2025-03-11T00:00:00.000Z");
        // This time the profile and cree_par agree, so the refusal has to come from the creator
        // already stored.
        r = push(serveur.port(), corpsPush(profil(kBob, "Bob"), json::array({vol})));
        QVERIFY(textes(r.corps()["challenges_acceptes"]).empty());
        QCOMPARE(textes(r.corps()["challenges_refuses"]), std::vector<std::string>{kDefi});
        json liste = get(serveur.port(), "/api/challenges").corps();
        QCOMPARE(int(liste.size()), 1);
        // Read back through the list, to show that neither attempt changed the title or the
        // creator.
        COMPARE_JSON(liste[0]["titre"], json("Lire Jean"));
        COMPARE_JSON(liste[0]["cree_par"], json(kAlice));

        // Alice deletes it: gone from the list and from its page, sent deleted by the pull.
        r = push(serveur.port(), corpsPush(profil(kAlice, "Alice"), json::array({change})));
        // The very element refused to Bob is accepted from Alice. Its date, 10 March, is earlier
        // than the 11 March of Bob's second attempt, so a trace of that attempt would make it
        // lose.
        QCOMPARE(textes(r.corps()["challenges_acceptes"]), std::vector<std::string>{kDefi});
        QCOMPARE(int(get(serveur.port(), "/api/challenges").corps().size()), 0);
        QCOMPARE(get(serveur.port(), "/challenge/" + QByteArray::fromStdString(kDefi)).status, 404);
        const json tire = pull(serveur.port()).corps();
        // A deleted challenge keeps its row, marked "supprime", because a device that already
        // holds it can only learn of the deletion from a pull.
        COMPARE_JSON(element(tire["challenges"], "id", kDefi)["statut"], json("supprime"));
    }

    // The later date_maj wins; an equal one leaves the stored challenge as it is (yet accepted,
    // so that the device stops sending it).
    void equalDateMajKeepsTheStoredChallenge()
    {
        Serveur serveur;
        QVERIFY2(serveur.demarrer(), qPrintable(serveur.processus.errors()));
        creerDefiAlice(serveur.port());
        // Taken after the creation, so a pull from this mark returns only what changes from here
        // on.
        const QString avant = QString::fromStdString(pull(serveur.port()).corps()["serveur_horodatage"]);

        // challenge() fills in the same default date_maj as the stored row, so only the title
        // differs.
        Reponse r =
            push(serveur.port(), corpsPush(profil(kAlice), json::array({challenge(kDefi, kAlice, "Même date")})));
        QCOMPARE(textes(r.corps()["challenges_acceptes"]), std::vector<std::string>{kDefi});
        COMPARE_JSON(get(serveur.port(), "/api/challenges").corps()[0]["titre"], json("Lire Jean"));
        // Unchanged, so not sent again to a device that pulled already.
        QCOMPARE(int(pull(serveur.port(), avant).corps()["challenges"].size()), 0);

        // Equal instants written differently: still equal.
        r = push(serveur.port(),
                 corpsPush(profil(kAlice),
                           json::array({challenge(kDefi, kAlice, "Même instant", "2025-03-09T08:41:05.123+01:00")})));
        COMPARE_JSON(get(serveur.port(), "/api/challenges").corps()[0]["titre"], json("Lire Jean"));

        // One millisecond later, .124 against .123, is enough to win.
        r = push(serveur.port(),
                 corpsPush(profil(kAlice),
                           json::array({challenge(kDefi, kAlice, "Plus tard", "2025-03-09T07:41:05.124Z")})));
        COMPARE_JSON(get(serveur.port(), "/api/challenges").corps()[0]["titre"], json("Plus tard"));
        // Now the row is sent to a device that stands at the old mark, with its new title.
        COMPARE_JSON(pull(serveur.port(), avant).corps()["challenges"][0]["titre"], json("Plus tard"));
    }

    // A counter belongs to its reader, never goes down, and never passes 1189.
    void countersOnlyGoUp_data()
    {
        // The number is kept as text so that the way it is written (12, 12.0, 1.2e1) reaches the
        // server unchanged. The counter stands at 10 before each row.
        QTest::addColumn<QByteArray>("pushed"); // chapitres_lus as written in the JSON text
        QTest::addColumn<bool>("asBob"); // pushed in Bob's profile, Alice's counter
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("stored");
        QTest::newRow("up") << QByteArray("12") << false << true << 12;
        // An equal count is accepted, so a device that sends its value again is not told it was
        // refused.
        QTest::newRow("same again") << QByteArray("10") << false << true << 10;
        QTest::newRow("down") << QByteArray("9") << false << false << 10;
        QTest::newRow("to zero") << QByteArray("0") << false << false << 10;
        // The top of the range is itself allowed; the next row is one past it and leaves the
        // counter at 10.
        QTest::newRow("all the Bible") << QByteArray("1189") << false << true << 1189;
        QTest::newRow("past the Bible") << QByteArray("1190") << false << false << 10;
        // The value would be a rise from 10 to 12, as in the first row; only the decimal point
        // makes the difference. The exponent in the next row also stands for 12.
        QTest::newRow("3.0 style") << QByteArray("12.0") << false << false << 10;
        QTest::newRow("exponent") << QByteArray("1.2e1") << false << false << 10;
        // A rise that would be accepted from Alice, so only the ownership of the counter is at
        // stake.
        QTest::newRow("another reader's, up") << QByteArray("12") << true << false << 10;
    }

    void countersOnlyGoUp()
    {
        QFETCH(QByteArray, pushed);
        QFETCH(bool, asBob);
        QFETCH(bool, accepted);
        QFETCH(int, stored);
        Serveur serveur;
        QVERIFY2(serveur.demarrer(), qPrintable(serveur.processus.errors()));
        creerDefiAlice(serveur.port());
        const std::string compteur = id(500);
        Reponse r = push(serveur.port(),
                         corpsPush(profil(kAlice), json::array(), json::array(),
                                   json::array({progression(compteur, kDefi, kAlice, 10, "2025-03-10T00:00:00Z")})));
        // Makes sure that the starting value 10 is in place; without it the refusals below would
        // prove nothing.
        QCOMPARE(textes(r.corps()["progressions_acceptees"]), std::vector<std::string>{compteur});

        // 424242 holds the place of the number and is swapped in the text after dump(), which
        // would write its own form of it. replace() changes each occurrence, so the digits must
        // not appear elsewhere in the body. The date is a day later than the first push, so it
        // speaks for the new value.
        const QByteArray texte = QByteArray::fromStdString(
            corpsPush(profil(asBob ? kBob : kAlice), json::array(), json::array(),
                      json::array({progression(compteur, kDefi, kAlice, 424242, "2025-03-11T00:00:00Z")}))
                .dump());
        r = post(serveur.port(), "/api/sync/push", QByteArray(texte).replace("424242", pushed));
        // A refused counter still gives 200; the lists tell the two outcomes apart.
        QCOMPARE(r.status, 200);
        QCOMPARE(int(textes(r.corps()["progressions_acceptees"]).size()), accepted ? 1 : 0);
        QCOMPARE(int(r.corps()["progressions_refusees"].size()), accepted ? 0 : 1);
        const json tire = pull(serveur.port()).corps();
        // Looked up by id in a full pull, so an accepted answer with no stored change, or the
        // reverse, is noticed.
        COMPARE_JSON(element(tire["progressions"], "id", compteur)["chapitres_lus"], json(stored));
    }

    // Most chapters first; equal counts by who reached theirs first, then by display name.
    // Members without a counter come last; counters of non-members are not ranked.
    void leaderboardOrder()
    {
        Serveur serveur;
        QVERIFY2(serveur.demarrer(), qPrintable(serveur.processus.errors()));
        creerDefiAlice(serveur.port());
        struct Lecteur
        {
            // Gives the reader's id, and 1000 + n the id of the counter, so that no two readers
            // share either.
            int n;
            std::string pseudo;
            int chapitres; // -1: joined, never read
            std::string quand;
            // A reader with false pushes a counter without a membership.
            bool membre = true;
        };
        const std::vector<Lecteur> lecteurs{
            {1, "Tard", 10, "2025-03-12T00:00:00.000Z"},
            {2, "Tôt", 10, "2025-03-11T00:00:00.000Z"},
            // Same instant as Tôt, written in another zone.
            {3, "Autre zone", 10, "2025-03-11T01:00:00.000+01:00"},
            {4, "Zoé", 5, "2025-03-10T00:00:00.000Z"},
            {5, "Anne", 5, "2025-03-10T00:00:00.000Z"},
            {6, "Sans lecture", -1, ""},
            {7, "Pas membre", 900, "2025-03-10T00:00:00.000Z", false},
        };
        // A push carries a single profile, so each reader needs one. They go in an order different
        // from the expected ranking, so insertion order cannot pass for the right one.
        for (const Lecteur &l : lecteurs) {
            json participations = l.membre ? json::array({participation(kDefi, id(l.n))}) : json::array();
            json progressions = l.chapitres >= 0
                ? json::array({progression(id(1000 + l.n), kDefi, id(l.n), l.chapitres, l.quand)})
                : json::array();
            // Only the status is checked; what becomes of the counter of a reader who is not a
            // member shows in the ranking.
            QCOMPARE(
                push(serveur.port(), corpsPush(profil(id(l.n), l.pseudo), json::array(), participations, progressions))
                    .status,
                200);
        }
        const Reponse r = get(serveur.port(), "/api/challenges/" + QByteArray::fromStdString(kDefi) + "/leaderboard");
        QCOMPARE(r.status, 200);
        QCOMPARE(r.brute.header("Content-Type"), QByteArray("application/json; charset=utf-8"));
        std::vector<std::string> ordre;
        // A pseudo that is not a text becomes "null", which turns up in the comparison instead of
        // throwing.
        for (const json &entree : r.corps())
            ordre.push_back(entree["pseudo"].is_string() ? entree["pseudo"].get<std::string>() : "null");
        // Three readers have 10 chapters. "Autre zone" at 01:00+01:00 and "Tôt" at 00:00Z reached
        // them at the same instant, so the name decides; "Tard" came a day later. "Anne" and "Zoé"
        // tie at 5 in both count and instant. Alice joined without a counter, like "Sans lecture".
        // The 900 chapters of "Pas membre" do not appear.
        const std::vector<std::string> attendu{"Autre zone", "Tôt", "Tard", "Anne", "Zoé", "Alice", "Sans lecture"};
        QCOMPARE(ordre, attendu);
        COMPARE_JSON(r.corps()[0]["chapitres_lus"], json(10));
        // A member without a counter is shown with 0, not with null or a missing field.
        COMPARE_JSON(r.corps()[6]["chapitres_lus"], json(0));

        // A well-formed id that does not exist and, below, a text that is no id both give 404.
        QCOMPARE(get(serveur.port(), "/api/challenges/" + QByteArray::fromStdString(id(404)) + "/leaderboard").status,
                 404);
        QCOMPARE(get(serveur.port(), "/api/challenges/x/leaderboard").status, 404);
    }

    // The pull hands out a mark of the server's own, in the timestamp form the application
    // stores; a device that sends it back gets exactly what changed after it.
    void pullFromTheServersMark()
    {
        Serveur serveur;
        // Two rows a pull, so that three rows are enough to need a second one.
        QVERIFY2(serveur.demarrer({QStringLiteral("--api-rate"), QStringLiteral("0"), QStringLiteral("--pull-limit"),
                                   QStringLiteral("2")}),
                 qPrintable(serveur.processus.errors()));
        const Reponse vide = pull(serveur.port());
        QCOMPARE(vide.status, 200);
        QCOMPARE(vide.brute.header("Content-Type"), QByteArray("application/json; charset=utf-8"));
        // With nothing stored the mark is the very timestamp that a first pull starts from.
        COMPARE_JSON(vide.corps()["serveur_horodatage"], json("1970-01-01T00:00:00.000Z"));
        // Without the "since" parameter the request is valid too.
        QCOMPARE(get(serveur.port(), "/api/sync/pull").status, 200);

        creerDefiAlice(serveur.port()); // two rows: the challenge, Alice's membership
        QCOMPARE(push(serveur.port(),
                      corpsPush(profil(kAlice), json::array(), json::array(),
                                json::array({progression(id(9), kDefi, kAlice, 1)})))
                     .status,
                 200);
        // Three rows, two a pull: the first pull stops at its second row, the next goes on.
        json premier = pull(serveur.port()).corps();
        // The limit counts the rows of the three arrays together, not two of each.
        QCOMPARE(int(premier["challenges"].size() + premier["participations"].size() + premier["progressions"].size()),
                 2);
        const QString mark = QString::fromStdString(premier["serveur_horodatage"]);
        QVERIFY2(QDateTime::fromString(mark, Qt::ISODateWithMs).isValid(), qPrintable(mark));
        QVERIFY(mark.endsWith(QLatin1Char('Z')));
        // The counter was written last, so it is what remains beyond the first mark.
        json second = pull(serveur.port(), mark).corps();
        QCOMPARE(int(second["progressions"].size()), 1);
        const QString fin = QString::fromStdString(second["serveur_horodatage"]);
        // Timestamps in one fixed form and zone sort as text in the order of time, so a plain
        // string comparison does.
        QVERIFY(fin > mark);
        QCOMPARE(int(pull(serveur.port(), fin).corps()["progressions"].size()), 0);
        // When nothing is new the mark comes back unchanged, so a device that keeps asking does
        // not drift.
        COMPARE_JSON(pull(serveur.port(), fin).corps()["serveur_horodatage"], json(fin.toStdString()));

        // A mark from elsewhere, ahead of the server's: the answer gives the server's own.
        COMPARE_JSON(pull(serveur.port(), QStringLiteral("2999-01-01T00:00:00Z")).corps()["serveur_horodatage"],
                     json(fin.toStdString()));
        // The same instant in another zone is the same mark.
        QCOMPARE(int(pull(serveur.port(), QStringLiteral("1970-01-01T01:00:00+01:00")).corps()["challenges"].size()),
                 1);
        // A text that is no date, and below a thirteenth month, are refused outright instead of
        // being read as the beginning of time.
        QCOMPARE(pull(serveur.port(), QStringLiteral("hier")).status, 400);
        QCOMPARE(pull(serveur.port(), QStringLiteral("2025-13-01T00:00:00Z")).status, 400);
    }

    // Pushes and pulls at once, on many connections, to one server process or spread over two
    // on the same database: a device that keeps pulling from the mark it was given ends with
    // every counter at its last value. A change committed while a pull runs comes with a later
    // pull, never falls between two, whichever process served the push and the pull.
    void noUpdateLostUnderConcurrentPushesAndPulls_data()
    {
        QTest::addColumn<int>("processus");
        QTest::newRow("one process") << 1;
        QTest::newRow("two processes") << 2;
    }

    void noUpdateLostUnderConcurrentPushesAndPulls()
    {
        QFETCH(int, processus);
        const QStringList options{QStringLiteral("--api-rate"), QStringLiteral("0"), QStringLiteral("--pull-limit"),
                                  QStringLiteral("7")};
        Serveur serveur;
        Serveur second;
        QVERIFY2(serveur.demarrer(options), qPrintable(serveur.processus.errors()));
        std::vector<quint16> ports{serveur.port()};
        if (processus == 2) {
            QVERIFY2(second.demarrer(options, &serveur), qPrintable(second.processus.errors()));
            ports.push_back(second.port());
        }
        creerDefiAlice(serveur.port());
        constexpr int kPousseurs = 6;
        constexpr int kPoussees = 80;
        constexpr int kCompteurs = 8; // per push, so that each write takes a while
        constexpr int kTireurs = 4;
        std::atomic<int> poussees{0};
        std::atomic<int> echecs{0};
        std::atomic<bool> finPoussees{false};

        std::vector<std::unique_ptr<QThread>> threads;
        for (int p = 0; p < kPousseurs; ++p) {
            threads.emplace_back(QThread::create([&, p] {
                const std::string lecteur = id(100 + p);
                for (int i = 1; i <= kPoussees; ++i) {
                    // Several counters each, moving together.
                    json progressions = json::array();
                    for (int k = 0; k < kCompteurs; ++k)
                        progressions.push_back(progression(id(10000 + 100 * p + k), kDefi, lecteur, i + k));
                    const Reponse r = push(ports.at(std::size_t(p + i) % ports.size()),
                                           corpsPush(profil(lecteur), json::array(),
                                                     json::array({participation(kDefi, lecteur)}), progressions));
                    if (r.status == 200 && r.corps()["progressions_acceptees"].size() == kCompteurs)
                        ++poussees;
                    else
                        ++echecs;
                }
            }));
        }
        std::vector<std::map<std::string, int>> vus(kTireurs);
        std::vector<int> tirages(kTireurs, 0);
        for (int t = 0; t < kTireurs; ++t) {
            threads.emplace_back(QThread::create([&, t] {
                QString since = QStringLiteral("1970-01-01T00:00:00.000Z");
                const QDeadlineTimer limite(60000);
                // Pulls while the pushes run, then until a pull brings nothing new. An empty
                // pull is quick: on a loaded machine the pushes can outlast thousands of them,
                // so the bound is mostly the time.
                for (int i = 0; i < 50000 && !limite.hasExpired(); ++i) {
                    const bool apresPoussees = finPoussees.load();
                    const Reponse r = pull(ports.at(std::size_t(t + i) % ports.size()), since);
                    if (r.status != 200) {
                        ++echecs;
                        return;
                    }
                    const json corps = r.corps();
                    for (const json &p : corps["progressions"])
                        vus[t][p["id"].get<std::string>()] = p["chapitres_lus"].get<int>();
                    ++tirages[t];
                    const QString suivant = QString::fromStdString(corps["serveur_horodatage"]);
                    const bool rien =
                        corps["progressions"].empty() && corps["participations"].empty() && corps["challenges"].empty();
                    since = suivant;
                    if (apresPoussees && rien)
                        return;
                }
                ++echecs;
            }));
        }
        for (auto &thread : threads)
            thread->start();
        // The server writes a log line per request: its output is read meanwhile, or the pipe
        // fills and holds it.
        const auto attendre = [&](int premier, int dernier) {
            const QDeadlineTimer limite(120000);
            for (int i = premier; i < dernier; ++i) {
                while (!threads.at(i)->isFinished() && !limite.hasExpired()) {
                    serveur.processus.process().waitForReadyRead(25);
                    serveur.processus.outputLines();
                    if (processus == 2) {
                        second.processus.process().waitForReadyRead(25);
                        second.processus.outputLines();
                    }
                }
            }
            return !limite.hasExpired();
        };
        QVERIFY(attendre(0, kPousseurs));
        finPoussees = true;
        QVERIFY(attendre(kPousseurs, int(threads.size())));
        for (auto &thread : threads)
            QVERIFY(thread->wait(QDeadlineTimer(10000)));

        QCOMPARE(echecs.load(), 0);
        QCOMPARE(poussees.load(), kPousseurs * kPoussees);
        for (int t = 0; t < kTireurs; ++t) {
            QVERIFY(tirages[t] > 1);
            QCOMPARE(int(vus[t].size()), kCompteurs * kPousseurs);
            for (int p = 0; p < kPousseurs; ++p) {
                for (int k = 0; k < kCompteurs; ++k)
                    QCOMPARE(vus[t][id(10000 + 100 * p + k)], kPoussees + k);
            }
        }
    }

    // Texts come back exactly as pushed, whatever characters they hold (quotes, backslashes,
    // commas and braces, the word NULL), and an empty description stays apart from none.
    void textsComeBackExactly_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::newRow("quotes") << QStringLiteral("Lire \"Jean\" l'après-midi");
        QTest::newRow("backslashes") << QStringLiteral("C:\\Lectures\\\\ \\\"");
        QTest::newRow("commas and braces") << QStringLiteral("{Jean,Luc},{}");
        QTest::newRow("the word NULL") << QStringLiteral("NULL");
        QTest::newRow("spaces around") << QStringLiteral("  Jean  ");
        QTest::newRow("beyond ASCII") << QStringLiteral("Ɓasaá ɗaɗi — 読む 📖");
    }

    void textsComeBackExactly()
    {
        QFETCH(QString, texte);
        const std::string t = texte.toStdString();
        Serveur serveur;
        QVERIFY2(serveur.demarrer(), qPrintable(serveur.processus.errors()));
        const Reponse r = push(serveur.port(),
                               corpsPush(profil(kAlice, t),
                                         json::array({avec(challenge(kDefi, kAlice, t), {{"description", t}}),
                                                      avec(challenge(id(2), kAlice, t), {{"description", ""}}),
                                                      challenge(id(3), kAlice, t)}),
                                         json::array({participation(kDefi, kAlice)})));
        QCOMPARE(r.status, 200);
        QCOMPARE(int(r.corps()["challenges_acceptes"].size()), 3);
        const json tire = pull(serveur.port()).corps();
        COMPARE_JSON(element(tire["challenges"], "id", kDefi)["titre"], json(t));
        COMPARE_JSON(element(tire["challenges"], "id", kDefi)["description"], json(t));
        COMPARE_JSON(element(tire["challenges"], "id", id(2))["description"], json(""));
        COMPARE_JSON(element(tire["challenges"], "id", id(3))["description"], json(nullptr));
        const json classement =
            get(serveur.port(), "/api/challenges/" + QByteArray::fromStdString(kDefi) + "/leaderboard").corps();
        COMPARE_JSON(classement[0]["pseudo"], json(t));
    }

    // One push that creates a challenge, joins it and counts in it: each step sees the one
    // before, and each row gets a number of its own (a pull of one row brings one at a time).
    void onePushCreatesJoinsAndCounts()
    {
        Serveur serveur;
        QVERIFY2(serveur.demarrer({QStringLiteral("--api-rate"), QStringLiteral("0"), QStringLiteral("--pull-limit"),
                                   QStringLiteral("1")}),
                 qPrintable(serveur.processus.errors()));
        const Reponse r = push(serveur.port(),
                               corpsPush(profil(kAlice), json::array({challenge(kDefi, kAlice)}),
                                         json::array({participation(kDefi, kAlice)}),
                                         json::array({progression(id(9), kDefi, kAlice, 4)})));
        QCOMPARE(textes(r.corps()["challenges_acceptes"]), std::vector<std::string>{kDefi});
        QCOMPARE(textes(r.corps()["progressions_acceptees"]), std::vector<std::string>{id(9)});
        QString since = QStringLiteral("1970-01-01T00:00:00.000Z");
        std::vector<std::string> ordre;
        for (int i = 0; i < 4; ++i) {
            const json tire = pull(serveur.port(), since).corps();
            for (const char *genre : {"challenges", "participations", "progressions"}) {
                for (std::size_t n = 0; n < tire[genre].size(); ++n)
                    ordre.emplace_back(genre);
            }
            since = QString::fromStdString(tire["serveur_horodatage"]);
        }
        QCOMPARE(ordre, (std::vector<std::string>{"challenges", "participations", "progressions"}));
    }

    // Pushes of one counter at once, from several devices of its reader, through one process
    // or two: the highest count always stays, whichever order they meet the database in, and a
    // push is refused only for a count below the one stored. Then new counters pushed at once
    // in two readers' names: each has one owner, the reader whose push was accepted.
    void concurrentPushesOfOneCounter_data()
    {
        QTest::addColumn<int>("processus");
        QTest::newRow("one process") << 1;
        QTest::newRow("two processes") << 2;
    }

    void concurrentPushesOfOneCounter()
    {
        QFETCH(int, processus);
        Serveur serveur;
        Serveur second;
        QVERIFY2(serveur.demarrer(), qPrintable(serveur.processus.errors()));
        std::vector<quint16> ports{serveur.port()};
        if (processus == 2) {
            QVERIFY2(second.demarrer({QStringLiteral("--api-rate"), QStringLiteral("0")}, &serveur),
                     qPrintable(second.processus.errors()));
            ports.push_back(second.port());
        }
        creerDefiAlice(serveur.port());
        constexpr int kAppareils = 4;
        constexpr int kTours = 25;
        const std::string compteur = id(700);
        std::atomic<int> inattendus{0};
        std::vector<std::unique_ptr<QThread>> threads;
        for (int a = 0; a < kAppareils; ++a) {
            threads.emplace_back(QThread::create([&, a] {
                for (int tour = 0; tour < kTours; ++tour) {
                    // Counts that interleave between devices: 4, 1, 6, 3, ... pushed together.
                    const int chapitres = tour * kAppareils + (a % 2 == 0 ? a + 1 : a - 1);
                    const Reponse r = push(ports.at(std::size_t(a) % ports.size()),
                                           corpsPush(profil(kAlice), json::array(), json::array(),
                                                     json::array({progression(compteur, kDefi, kAlice, chapitres)})));
                    const json corps = r.corps();
                    if (r.status != 200 ||
                        corps["progressions_acceptees"].size() + corps["progressions_refusees"].size() != 1)
                        ++inattendus;
                    else if (!corps["progressions_refusees"].empty() &&
                             corps["progressions_refusees"][0]["raison"] != json("a counter never decreases"))
                        ++inattendus;
                }
            }));
        }
        for (auto &thread : threads)
            thread->start();
        for (auto &thread : threads)
            QVERIFY(thread->wait(QDeadlineTimer(120000)));
        QCOMPARE(inattendus.load(), 0);
        const int plusHaut = (kTours - 1) * kAppareils + kAppareils - 1;
        COMPARE_JSON(element(pull(ports.back()).corps()["progressions"], "id", compteur)["chapitres_lus"],
                     json(plusHaut));

        for (int n = 0; n < 10; ++n) {
            const std::string nouveau = id(0x7000 + n);
            Reponse ra;
            Reponse rb;
            std::unique_ptr<QThread> ta(QThread::create([&] {
                ra = push(ports.front(),
                          corpsPush(profil(kAlice), json::array(), json::array(),
                                    json::array({progression(nouveau, kDefi, kAlice, 3)})));
            }));
            std::unique_ptr<QThread> tb(QThread::create([&] {
                rb = push(ports.back(),
                          corpsPush(profil(kBob), json::array(), json::array(),
                                    json::array({progression(nouveau, kDefi, kBob, 3)})));
            }));
            ta->start();
            tb->start();
            QVERIFY(ta->wait(QDeadlineTimer(10000)));
            QVERIFY(tb->wait(QDeadlineTimer(10000)));
            const bool alice = ra.corps()["progressions_acceptees"].size() == 1;
            const bool bob = rb.corps()["progressions_acceptees"].size() == 1;
            QVERIFY2(alice != bob, nouveau.c_str());
            COMPARE_JSON(element(pull(ports.front()).corps()["progressions"], "id", nouveau)["user_id"],
                         json(alice ? kAlice : kBob));
        }
    }

    // Two server processes on one database: what one takes, the other serves, and the rules of
    // a push hold across them, also when both are asked at once about the same challenge.
    void twoProcessesShareOneDatabase()
    {
        Serveur a;
        Serveur b;
        QVERIFY2(a.demarrer(), qPrintable(a.processus.errors()));
        // The default options are replaced when a server is named to share with, so the rate limit
        // is switched off again here.
        QVERIFY2(b.demarrer({QStringLiteral("--api-rate"), QStringLiteral("0")}, &a), qPrintable(b.processus.errors()));
        creerDefiAlice(a.port());
        const json tire = pull(b.port()).corps();
        // Written through one process and read through the other.
        QCOMPARE(textes(tire["challenges"]), std::vector<std::string>{kDefi});
        QCOMPARE(int(tire["participations"].size()), 1);

        // Bob, through the other process, changes neither Alice's challenge nor her counter.
        Reponse r =
            push(b.port(),
                 corpsPush(profil(kBob), json::array({challenge(kDefi, kBob, "Volé", "2026-01-01T00:00:00.000Z")})));
        QCOMPARE(r.status, 200);
        // Bob's date is the later one, so the refusal rests on the creator stored by the other
        // process.
        QCOMPARE(int(r.corps()["challenges_refuses"].size()), 1);
        r = push(b.port(),
                 corpsPush(profil(kAlice), json::array(), json::array(),
                           json::array({progression(id(9), kDefi, kAlice, 5)})));
        // Accepted by b at 5; the next push sends 3 through a, which refuses it only if it sees
        // the 5 that b stored.
        QCOMPARE(textes(r.corps()["progressions_acceptees"]), std::vector<std::string>{id(9)});
        r = push(a.port(),
                 corpsPush(profil(kAlice), json::array(), json::array(),
                           json::array({progression(id(9), kDefi, kAlice, 3)})));
        QCOMPARE(int(r.corps()["progressions_refusees"].size()), 1);
        // Bob joins and sends, in his own name, a counter with the id of Alice's. The count of 50
        // would be a rise, but the id already belongs to her. His membership is taken all the
        // same.
        r = push(a.port(),
                 corpsPush(profil(kBob), json::array(), json::array({participation(kDefi, kBob)}),
                           json::array({progression(id(9), kDefi, kBob, 50)})));
        QCOMPARE(int(r.corps()["progressions_refusees"].size()), 1);
        const json classement =
            get(a.port(), "/api/challenges/" + QByteArray::fromStdString(kDefi) + "/leaderboard").corps();
        // Alice and Bob are both members; Bob has no counter of his own, so Alice leads with her
        // 5.
        QCOMPARE(int(classement.size()), 2);
        COMPARE_JSON(classement[0]["user_id"], json(kAlice));
        COMPARE_JSON(classement[0]["chapitres_lus"], json(5));
        COMPARE_JSON(get(b.port(), "/api/challenges").corps()[0]["titre"], json("Lire Jean"));

        // The same new challenge, created at once by Alice through one process and by Bob
        // through the other: one creator only, the one whose push was accepted.
        std::map<std::string, std::string> createurs;
        // Two requests started together do not always overlap, so the race is run 15 times, each
        // with a fresh id.
        for (int n = 0; n < 15; ++n) {
            const std::string defi = id(0x5000 + n);
            Reponse ra;
            Reponse rb;
            std::unique_ptr<QThread> ta(QThread::create(
                [&] { ra = push(a.port(), corpsPush(profil(kAlice), json::array({challenge(defi, kAlice)}))); }));
            std::unique_ptr<QThread> tb(QThread::create(
                [&] { rb = push(b.port(), corpsPush(profil(kBob), json::array({challenge(defi, kBob)}))); }));
            ta->start();
            tb->start();
            // ra and rb are filled in by the threads and may be read only after both waits.
            QVERIFY(ta->wait(QDeadlineTimer(10000)));
            QVERIFY(tb->wait(QDeadlineTimer(10000)));
            QCOMPARE(ra.status, 200);
            QCOMPARE(rb.status, 200);
            const bool alice = ra.corps()["challenges_acceptes"].size() == 1;
            const bool bob = rb.corps()["challenges_acceptes"].size() == 1;
            // Exactly one of the two must be accepted: both or neither would make the values
            // equal.
            QVERIFY2(alice != bob, defi.c_str());
            createurs[defi] = alice ? kAlice : kBob;
        }
        for (const json &c : get(b.port(), "/api/challenges").corps()) {
            const auto attendu = createurs.find(c["id"].get<std::string>());
            // The list also holds the challenge made at the start, which is not in the map and is
            // passed over. For the others, the stored creator must be the one who was told yes.
            if (attendu != createurs.end())
                COMPARE_JSON(c["cree_par"], json(attendu->second));
        }
    }

    // The database server stops at once while pushes go on, then starts again: meanwhile the
    // requests are answered 503 with a JSON error and nothing of them is kept; once it is back,
    // the same server process answers again, and every challenge it has is whole.
    void databaseRestartAnswers503ThenRecovers()
    {
        if (!avecPostgres())
            QSKIP("a SQLite file has no server to restart");
        Serveur serveur;
        QVERIFY2(serveur.demarrer({QStringLiteral("--api-rate"), QStringLiteral("0"),
                                   QStringLiteral("--statement-timeout"), QStringLiteral("2000")}),
                 qPrintable(serveur.processus.errors()));
        const quint16 port = serveur.port();
        creerDefiAlice(port);

        // Each push: a challenge, its membership and its counter, all or nothing.
        const auto pousser = [port](int n) {
            // Each number gives its own challenge and counter ids, so no push depends on another,
            // and a row found later can be traced to its push.
            const std::string defi = id(0x7000 + n);
            return push(port,
                        corpsPush(profil(kAlice), json::array({challenge(defi, kAlice)}),
                                  json::array({participation(defi, kAlice)}),
                                  json::array({progression(id(0x9000 + n), defi, kAlice, 1)})));
        };
        std::atomic<bool> fin{false};
        std::atomic<int> acceptes{0};
        std::atomic<int> indisponibles{0};
        std::atomic<int> autres{0};
        // A plain vector, because only the pushing thread touches it until that thread has been
        // waited for; the counters that the main thread watches meanwhile are atomic.
        std::vector<int> acceptesIds;
        std::unique_ptr<QThread> pousseur(QThread::create([&] {
            const QDeadlineTimer limite(30000);
            // Three bounds: the number of pushes, the flag and 30 seconds. The thread therefore
            // ends even if the test stops early.
            for (int n = 0; n < 3000 && !fin && !limite.hasExpired(); ++n) {
                const Reponse r = pousser(n);
                if (r.status == 200) {
                    acceptesIds.push_back(n);
                    ++acceptes;
                } else if (r.status == 503 && r.corps()["erreur"].is_string()) {
                    // Paced while the database is away: every answer writes log lines to pipes
                    // this test reads only between its own requests.
                    ++indisponibles;
                    QThread::msleep(50);
                } else {
                    // Any other outcome, a dropped connection with status 0 included, is counted,
                    // and a single one fails the test.
                    ++autres;
                }
            }
        }));
        pousseur->start();
        // At least five pushes are stored before the cut, so there is data that the restart must
        // preserve and the pusher is known to be at work.
        QTRY_VERIFY_WITH_TIMEOUT(acceptes.load() >= 5, 10000);
        // Whatever fails below, the next tests find the cluster running and the pusher stopped.
        const auto remettre = qScopeGuard([&] {
            // The guard is declared after the thread object, so it runs before that object is
            // destroyed; a QThread must not be destroyed while it runs. On the normal path the
            // thread has ended and the cluster is up, and nothing remains to be done.
            fin = true;
            pousseur->wait(QDeadlineTimer(20000));
            if (!s_postgres->enMarche())
                s_postgres->relancer();
        });
        QVERIFY2(s_postgres->arreter(), qPrintable(s_postgres->erreur()));

        const Reponse pendant = pull(port);
        QCOMPARE(pendant.status, 503);
        QVERIFY(pendant.corps()["erreur"].is_string());
        // Tells the client when to ask again.
        QCOMPARE(pendant.brute.header("Retry-After"), QByteArray("1"));
        QCOMPARE(get(port, "/api/challenges/" + QByteArray::fromStdString(kDefi) + "/leaderboard").status, 503);
        QCOMPARE(get(port, "/challenge/" + QByteArray::fromStdString(kDefi)).status, 503);
        // Far beyond the 3000 numbers that the pusher can use, so nothing else could create this
        // challenge. Its absence is checked at the end.
        QCOMPARE(pousser(100000).status, 503);
        // The files do not need the database and are still served.
        QCOMPARE(get(port, "/bibles.json").status, 200);

        QVERIFY2(s_postgres->relancer(), qPrintable(s_postgres->erreur()));
        // The macro repeats the pull until it succeeds, which leaves the server time to connect
        // again without being restarted.
        QTRY_VERIFY_WITH_TIMEOUT(pull(port).status == 200, 15000);
        const int avantFin = acceptes.load();
        // The count has to rise past the value just read, which shows that pushes as well as pulls
        // work again.
        QTRY_VERIFY_WITH_TIMEOUT(acceptes.load() > avantFin, 10000);
        fin = true;
        QVERIFY(pousseur->wait(QDeadlineTimer(20000)));
        QCOMPARE(autres.load(), 0);
        // The pusher itself must have met the outage; otherwise the test would show nothing about
        // pushes under way.
        QVERIFY(indisponibles.load() > 0);

        const json tout = pull(port).corps();
        std::map<std::string, int> parDefi; // rows seen per challenge: 1 challenge + 1 membership + 1 counter
        for (const json &c : tout["challenges"])
            parDefi[c["id"].get<std::string>()] += 1;
        for (const json &p : tout["participations"])
            parDefi[p["challenge_id"].get<std::string>()] += 1;
        for (const json &p : tout["progressions"])
            parDefi[p["challenge_id"].get<std::string>()] += 1;
        QVERIFY(!parDefi.contains(id(0x7000 + 100000)));
        for (const auto &[defi, lignes] : parDefi) {
            // One or two rows would mean a push stored in part. The first challenge is left out
            // because it was made without a counter and has two rows.
            if (defi != kDefi)
                QVERIFY2(lignes == 3, defi.c_str());
        }
        // Whatever was answered 200 must have survived the stop. The reverse is not asked: a push
        // can be committed and its answer lost when the connection to the database is cut.
        for (const int n : acceptesIds)
            QVERIFY2(parDefi.contains(id(0x7000 + n)), qPrintable(QString::number(n)));
    }

    // The share page: every text of the challenge escaped, a link into the application, 404
    // for an unknown challenge.
    void sharePageEscapesTexts_data()
    {
        // Each row gives the texts as pushed and the form in which they must appear in the page.
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QString>("pseudo");
        QTest::addColumn<QByteArray>("titreEchappe");
        QTest::addColumn<QByteArray>("pseudoEchappe");
        QTest::newRow("script") << QStringLiteral("<script>alert(1)</script>")
                                << QStringLiteral("<img src=x onerror=alert(2)>")
                                << QByteArray("&lt;script&gt;alert(1)&lt;/script&gt;")
                                << QByteArray("&lt;img src=x onerror=alert(2)&gt;");
        // Covers the characters that matter inside an attribute as well as between tags: both
        // kinds of quote, the ampersand and the angle brackets. Accented letters stay as they are.
        QTest::newRow("quotes and ampersands")
            << QStringLiteral("Jean & \"Marc\" l'apôtre") << QStringLiteral("\"><a href='x'>")
            << QByteArray("Jean &amp; &quot;Marc&quot; l&#39;apôtre")
            << QByteArray("&quot;&gt;&lt;a href=&#39;x&#39;&gt;");
    }

    void sharePageEscapesTexts()
    {
        QFETCH(QString, titre);
        QFETCH(QString, pseudo);
        QFETCH(QByteArray, titreEchappe);
        QFETCH(QByteArray, pseudoEchappe);
        Serveur serveur;
        QVERIFY2(serveur.demarrer(), qPrintable(serveur.processus.errors()));
        json c = challenge(kDefi, kAlice, titre.toStdString());
        // The same text serves as title and description, which is why the page must contain its
        // escaped form three times.
        c["description"] = titre.toStdString();
        QCOMPARE(push(serveur.port(),
                      corpsPush(profil(kAlice, pseudo.toStdString()), json::array({c}),
                                json::array({participation(kDefi, kAlice)})))
                     .status,
                 200);

        const Reponse page = get(serveur.port(), "/challenge/" + QByteArray::fromStdString(kDefi));
        QCOMPARE(page.status, 200);
        QCOMPARE(page.brute.header("Content-Type"), QByteArray("text/html; charset=utf-8"));
        const QByteArray html = page.brute.body;
        QCOMPARE(html.count(titreEchappe), 3); // title element, heading, description
        QVERIFY(html.contains(pseudoEchappe));
        // Finding the escaped form is not enough: the raw text must not occur anywhere else in the
        // page either.
        QVERIFY(!html.contains(titre.toUtf8()));
        QVERIFY(!html.contains(pseudo.toUtf8()));
        // The link is compared whole, with its label, as the page has to lead into the application
        // by the challenge's id.
        QVERIFY(html.contains(
            QByteArray("href=\"sefalu:/challenge/" + QByteArray::fromStdString(kDefi) + "\">Ouvrir dans Sefalu</a>")));
        // The date is spelled out in French, without a leading zero on the day.
        QVERIFY(html.contains("9 mars 2025"));
        QVERIFY(!page.brute.header("Content-Security-Policy").isEmpty());

        const Reponse inconnu = get(serveur.port(), "/challenge/" + QByteArray::fromStdString(id(404)));
        QCOMPARE(inconnu.status, 404);
        QVERIFY(inconnu.brute.body.contains("Défi introuvable"));
        // The path decodes to "<script>", which is no id, and is answered like an unknown
        // challenge.
        QCOMPARE(get(serveur.port(), "/challenge/%3Cscript%3E").status, 404);
    }

    // Past its burst, an address is answered 429 with Retry-After; the files are not limited.
    void tooManyRequestsAre429()
    {
        Serveur serveur;
        QVERIFY2(serveur.demarrer({QStringLiteral("--api-rate"), QStringLiteral("1"), QStringLiteral("--api-burst"),
                                   QStringLiteral("3")}),
                 qPrintable(serveur.processus.errors()));
        QList<int> statuts;
        for (int i = 0; i < 8; ++i)
            statuts << get(serveur.port(), "/api/challenges").status;
        // The burst of 3 lets the first three through. Of the five that follow, four must be
        // refused; the fifth is left open because the allowance refills while the loop runs.
        QCOMPARE(statuts.mid(0, 3), (QList<int>{200, 200, 200}));
        QVERIFY2(statuts.count(429) >= 4, qPrintable(QString::number(statuts.count(429))));
        // The earlier requests all went to the list, yet the pull and the push are refused too:
        // the API paths draw on one allowance.
        const Reponse refuse = get(serveur.port(), "/api/sync/pull");
        QCOMPARE(refuse.status, 429);
        QCOMPARE(refuse.brute.header("Retry-After"), QByteArray("1"));
        // "{}" has no profile and would give 400; the 429 shows that the limit is applied before
        // the body is judged.
        QCOMPARE(post(serveur.port(), "/api/sync/push", "{}").status, 429);
        QCOMPARE(get(serveur.port(), "/bibles.json").status, 200);
    }

    // Stopped and started again on the same state directory, the server has every challenge,
    // membership and counter, and its marks go on from where they were.
    void restartKeepsTheState()
    {
        Serveur serveur;
        QVERIFY2(serveur.demarrer(), qPrintable(serveur.processus.errors()));
        creerDefiAlice(serveur.port());
        QCOMPARE(push(serveur.port(),
                      corpsPush(profil(kAlice), json::array(), json::array(),
                                json::array({progression(id(9), kDefi, kAlice, 4)})))
                     .status,
                 200);
        // The complete answer, mark included, is kept for comparison after the restart.
        const json avant = pull(serveur.port()).corps();
        const QString mark = QString::fromStdString(avant["serveur_horodatage"]);
        // stop() must report a normal exit: this test is about an orderly shutdown.
        QVERIFY(serveur.processus.stop());

        // The same object starts again on the same database, but probably on another port, so
        // port() is asked anew at each request.
        QVERIFY2(serveur.demarrer(), qPrintable(serveur.processus.errors()));
        // Equality of the whole answer covers the three arrays and the mark at once.
        COMPARE_JSON(pull(serveur.port()).corps(), avant);
        QCOMPARE(int(pull(serveur.port(), mark).corps()["progressions"].size()), 0);
        // The push before the restart carried the default pseudo "Lecteur"; this one gives "Alice"
        // again, and the ranking at the end must show the latest.
        QCOMPARE(push(serveur.port(),
                      corpsPush(profil(kAlice, "Alice"), json::array(), json::array(),
                                json::array({progression(id(9), kDefi, kAlice, 5)})))
                     .status,
                 200);
        const json apres = pull(serveur.port(), mark).corps();
        // The mark from before the restart still separates old from new: only the counter that
        // moved from 4 to 5 is sent.
        QCOMPARE(int(apres["progressions"].size()), 1);
        COMPARE_JSON(apres["progressions"][0]["chapitres_lus"], json(5));
        COMPARE_JSON(get(serveur.port(), "/api/challenges/" + QByteArray::fromStdString(kDefi) + "/leaderboard")
                         .corps()[0]["pseudo"],
                     json("Alice"));
    }

    // The API is logged like the files, one line per request; bodies never are.
    void accessLogNamesRequestsNotBodies()
    {
        Serveur serveur;
        QVERIFY2(serveur.demarrer(), qPrintable(serveur.processus.errors()));
        // One marker text goes in with an accepted push and another with a body that is not JSON,
        // so both the normal path and the error path are watched.
        QCOMPARE(push(serveur.port(), corpsPush(profil(kAlice, "secret-pseudo-71"))).status, 200);
        QCOMPARE(post(serveur.port(), "/api/sync/push", "not json secret-body-72").status, 400);
        QCOMPARE(pull(serveur.port()).status, 200);
        QStringList lignes;
        // The log line may come after the answer, so the check is repeated. outputLines() returns
        // all the output so far, not just the new part, so lines seen in an earlier attempt are
        // not lost.
        QTRY_VERIFY((lignes = serveur.processus.outputLines().filter(QStringLiteral("/api/"))).size() >= 3);
        // Each request waited for its answer before the next, so the lines are expected in the
        // order of the calls.
        QVERIFY(lignes.at(0).contains(QStringLiteral("\"POST /api/sync/push HTTP/1.1\" 200 ")));
        QVERIFY(lignes.at(1).contains(QStringLiteral("\"POST /api/sync/push HTTP/1.1\" 400 ")));
        QVERIFY(lignes.at(2).contains(QStringLiteral("\"GET /api/sync/pull?since=")));
        // Standard error is searched as well, since a parse error could quote the text that it
        // stumbled on.
        const QString tout = serveur.processus.outputLines().join(QLatin1Char('\n')) + serveur.processus.errors();
        QVERIFY(!tout.contains(QStringLiteral("secret-pseudo-71")));
        QVERIFY(!tout.contains(QStringLiteral("secret-body-72")));
    }

    // A connection string's password never reaches the output, even when the database cannot
    // be reached and the server says so; the server then exits with an error.
    void databasePasswordNeverPrinted_data()
    {
        QTest::addColumn<QString>("emplacement");
        QTest::newRow("in the user part") << QStringLiteral("postgresql://lecteur:s3cret-pw@/defis?host=/nonexistent");
        QTest::newRow("as a parameter") << QStringLiteral(
            "postgres:///defis?host=/nonexistent&user=lecteur&password=s3cret-pw");
    }

    void databasePasswordNeverPrinted()
    {
        QFETCH(QString, emplacement);
        QTemporaryDir dossier;
        ContentServerProcess processus;
        // start() gives false because the process ends without printing an address.
        QVERIFY(!processus.start(dossier.path(), 10000, {QStringLiteral("--database"), emplacement}));
        // The state is tested first because waitForFinished() returns false for a process that has
        // already ended.
        QVERIFY(processus.process().state() == QProcess::NotRunning || processus.process().waitForFinished(10000));
        // A database that cannot be reached exits with 1, whereas the refused state directory in
        // the next test exits with 2.
        QCOMPARE(processus.process().exitCode(), 1);
        const QString sortie = processus.outputLines().join(QLatin1Char('\n')) + processus.errors();
        QVERIFY2(sortie.contains(QStringLiteral("cannot connect to PostgreSQL")), qPrintable(sortie));
        // The asterisks show that the message still names the connection string, with the password
        // masked, so its absence is not due to a message that says nothing.
        QVERIFY2(sortie.contains(QStringLiteral("***")), qPrintable(sortie));
        QVERIFY2(!sortie.contains(QStringLiteral("s3cret-pw")), qPrintable(sortie));
    }

    // The challenges are never kept where the content directory would publish them.
    void stateInsideTheContentIsRefused()
    {
        QTemporaryDir dossier;
        ContentServerProcess processus;
        // The temporary directory itself is the content here, so the "state" below it would lie
        // among the served files. Passing the option also keeps start() from adding its own state
        // directory.
        QVERIFY(!processus.start(dossier.path(), 10000,
                                 {QStringLiteral("--state-dir"), dossier.filePath(QStringLiteral("state"))}));
        QVERIFY(processus.process().state() == QProcess::NotRunning || processus.process().waitForFinished(10000));
        QCOMPARE(processus.process().exitCode(), 2);
        QVERIFY(processus.errors().contains(QStringLiteral("inside the content directory")));
        // The refusal comes before anything is created on disk.
        QVERIFY(!QFile::exists(dossier.filePath(QStringLiteral("state"))));
    }
};

// Needs no display: the test runs on a QCoreApplication, which sockets and child processes can do
// with.
QTEST_GUILESS_MAIN(TestChallengeApi)
#include "tst_challengeapi.moc"
