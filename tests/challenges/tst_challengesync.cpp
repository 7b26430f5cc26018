// The challenge synchronisation against a scripted content server on loopback: what a push
// carries, what each answer of the server leads to (refusals, empty or partial answers, a
// counter that is not an integer, a server too slow), the two rules that keep local work
// safe while the network is awaited, and the remote challenge and leaderboard.
#include "ServeurChallenges.h"
#include "ServeurHttpBrut.h"
#include "TestEnvironment.h"
#include "core/utils/AttenteSynchrone.h"
#include "core/utils/HorlogeFixe.h"
#include "core/utils/Identifiants.h"
#include "data/database/DatabaseHelper.h"
#include "data/repositories/ChallengeRepository.h"
#include "services/challenges/ChallengeSyncService.h"
#include "services/http/HttpClient.h"

#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using AttenteSynchrone::attendre;

namespace {
// The same instant as the bench's fixed clock, so a row made locally carries exactly this
// `date_maj`. The merge cases rest on that: the same text is a tie, and one millisecond more is a
// later version.
const QString kDateMaj = u"2025-03-09T07:41:05.123Z"_s;
// Identifiers of rows made on the server by other readers.
const QString kS1 = u"51000000-0000-4000-8000-000000000001"_s;

// Builds one challenge as the server would list it. The texts go in unescaped, so an argument must
// hold no quote or backslash. An id may also be the placeholder `{C}`, filled in later by the
// test.
QByteArray challengeJson(const QString &id, const QString &titre, const QString &dateMaj,
                         const QString &statut = u"actif"_s)
{
    // The four values are given in one `arg` call, which replaces them in a single pass: a `%`
    // sequence inside a title would not be taken for a placeholder.
    return QStringLiteral(
               R"({"id":"%1","titre":"%2","description":null,"date_debut":"2025-03-01T00:00:00.000Z",)"
               R"("date_fin":"2025-03-31T00:00:00.000Z","cree_par":"0a000000-0000-4000-8000-0000000000a1","statut":"%4","date_maj":"%3"})")
        .arg(id, titre, dateMaj, statut)
        .toUtf8();
}
// The first column of every row of `sql`, as texts.
QCoro::Task<QStringList> valeurs(DatabaseHelper &databases, QString sql, QVariantList arguments)
{
    // The parameters are taken by value because the coroutine suspends here, and references to a
    // caller's temporaries could be dead when it resumes.
    auto db = co_await databases.appDb();
    // The work is handed to the connection with its own copies of the query and arguments, so it
    // shares nothing with this coroutine while it runs.
    auto lecture = db->run([sql, arguments](SqliteConnection &connexion) {
        QStringList resultat;
        for (const SqlRow &ligne : connexion.query(sql, arguments))
            resultat.append(ligne.first().toString());
        return resultat;
    });
    co_return co_await lecture;
}
} // namespace

// Each test builds its own bench or environment, so rows, the stored `since` and the server's list
// of requests start afresh. Tests script the answers first, then synchronise, then read the
// outcome from the store, the preferences and the recorded requests.
class TestChallengeSync : public QObject
{
    Q_OBJECT

    struct Banc
    {
        // `limite` is how long the service waits for the server. Tests keep the service's default,
        // except the one about a slow server, which shortens it to stay quick.
        explicit Banc(std::chrono::milliseconds limite = ChallengeSyncService::limiteParDefaut)
        {
            // The server is started before `base()` is read, and the client and service are built
            // in the body rather than as initialisers, because they need that address.
            serveur.demarrer();
            http = std::make_unique<HttpClient>(reseau, serveur.base());
            sync = std::make_unique<ChallengeSyncService>(env.databases(), env.preferences(), *http, horloge, limite);
        }
        // Member order matters: destruction runs in reverse, so the store, the service and the
        // client go before the network manager, the server, the clock and the environment they
        // were built on.
        TestEnvironment env;
        // Time stands still unless a test moves it, which makes every local date predictable. It
        // is 07:41:05.123 UTC, the instant of `kDateMaj`.
        HorlogeFixe horloge{QDateTime(QDate(2025, 3, 9), QTime(7, 41, 5, 123), Qt::UTC)};
        ServeurChallenges serveur;
        QNetworkAccessManager reseau;
        std::unique_ptr<HttpClient> http;
        std::unique_ptr<ChallengeSyncService> sync;
        // Works on the same databases, preferences and clock as the service, so what a
        // synchronisation marks or merges is read back here.
        ChallengeRepository store{env.databases(), env.preferences(), horloge};

        // One challenge created, joined and with 2 chapters, all pending.
        std::pair<Challenge, ProgressionChallenge> preparer()
        {
            // It starts on 10 March, after the 1 March of `challengeJson`, which is why "Psaumes"
            // comes before "Serveur" in the expected titles.
            const Challenge c = attendre(store.creerChallenge(u"Psaumes"_s, u"Lire"_s, u"2025-03-10T00:00:00.000"_s,
                                                              u"2025-04-10T00:00:00.000"_s));
            attendre(store.rejoindreChallenge(c.id));
            attendre(store.ajouterProgression(c.id, 2));
            // The bench is new, so the one pending progression is the one just made. The two
            // values give the tests the identifiers that the server's answers must name.
            return {c, attendre(store.getProgressionsEnAttenteSync()).at(0)};
        }
    };

private Q_SLOTS:
    void reponsesDuServeur_data()
    {
        QTest::addColumn<int>("statutPush");
        QTest::addColumn<QByteArray>("corpsPush");
        QTest::addColumn<int>("statutPull");
        QTest::addColumn<QByteArray>("corpsPull");
        QTest::addColumn<bool>("attendu");
        // 1 means that the push failed and the pull was never asked; 2 means that the push was
        // followed by a pull.
        QTest::addColumn<int>("requetes");
        QTest::addColumn<int>("challengesEnAttente");
        QTest::addColumn<int>("progressionsEnAttente");
        QTest::addColumn<QString>("since");
        QTest::addColumn<QStringList>("titres"); // visible titles afterwards, latest start first

        // `{C}` and `{P}` stand for identifiers that exist only once the row's bench is prepared.
        // The member `autre` is unknown to the service and must not disturb the reading.
        const QByteArray accepte = R"({"challenges_acceptes":["{C}"],"progressions_acceptees":["{P}"],"autre":1})";
        const QString defaut = ChallengeSyncService::sinceParDefaut;
        // A refused push ends the round: one request, the call answers false, and both rows stay
        // pending for the next attempt.
        QTest::newRow("push 500") << 500 << QByteArray("{}") << 200 << QByteArray("{}") << false << 1 << 1 << 1
                                  << defaut << QStringList{u"Psaumes"_s};
        QTest::newRow("push not JSON") << 200 << QByteArray("<html>") << 200 << QByteArray("{}") << false << 1 << 1 << 1
                                       << defaut << QStringList{u"Psaumes"_s};
        // An answer that accepts nothing is still a success. The pull goes ahead, but the two rows
        // stay pending because no identifier was confirmed.
        QTest::newRow("push empty object") << 200 << QByteArray("{}") << 200 << QByteArray("{}") << true << 2 << 1 << 1
                                           << defaut << QStringList{u"Psaumes"_s};
        // A null list and a missing one both read as nothing accepted.
        QTest::newRow("push null members")
            << 200 << QByteArray(R"({"challenges_acceptes":null})") << 404 << QByteArray("{}") << true << 2 << 1 << 1
            << defaut << QStringList{u"Psaumes"_s};
        // A pull answered 404 does not fail the call: the push's acceptances hold, and `since`
        // keeps its default.
        QTest::newRow("pull 404") << 200 << accepte << 404 << QByteArray("{}") << true << 2 << 0 << 0 << defaut
                                  << QStringList{u"Psaumes"_s};
        // The challenge is merged although the answer gives no server time. `since` then stays
        // where it was, so the next pull asks from the same point. A null list counts as an empty
        // one.
        QTest::newRow("pull without serveur_horodatage")
            << 200 << accepte << 200
            << "{\"challenges\":[" + challengeJson(kS1, u"Serveur"_s, kDateMaj) + "],\"participations\":null}" << true
            << 2 << 0 << 0 << defaut << QStringList{u"Psaumes"_s, u"Serveur"_s};
        // The server's text is stored as received, offset included, and not converted to UTC.
        QTest::newRow("pull with serveur_horodatage")
            << 200 << accepte << 200 << QByteArray(R"({"serveur_horodatage":"2025-03-09T08:00:00.000+01:00"})") << true
            << 2 << 0 << 0 << u"2025-03-09T08:00:00.000+01:00"_s << QStringList{u"Psaumes"_s};
        // A server time of the wrong type is ignored and the call succeeds, unlike a wrong type
        // for a list, which fails it.
        QTest::newRow("pull serveur_horodatage not a text")
            << 200 << accepte << 200 << QByteArray(R"({"serveur_horodatage":12})") << true << 2 << 0 << 0 << defaut
            << QStringList{u"Psaumes"_s};
        // Both versions say 07:41:05.123, so the local title wins and the row stays pending. The
        // server time `t1` is kept although it is no date: it is stored without being parsed.
        QTest::newRow("equal date_maj keeps the local row")
            << 200 << QByteArray("{}") << 200
            << "{\"challenges\":[" + challengeJson(u"{C}"_s, u"Renommé"_s, kDateMaj) +
                "],\"serveur_horodatage\":\"t1\"}"
            << true << 2 << 1 << 1 << u"t1"_s << QStringList{u"Psaumes"_s};
        // .124 is later than .123, so the server's version wins. The push accepted nothing here,
        // so it is the merge that takes the challenge off the pending list (0), while the
        // progression stays on it (1).
        QTest::newRow("later date_maj replaces it")
            << 200 << QByteArray("{}") << 200
            << "{\"challenges\":[" + challengeJson(u"{C}"_s, u"Renommé"_s, u"2025-03-09T07:41:05.124Z"_s) + "]}" << true
            << 2 << 0 << 1 << defaut << QStringList{u"Renommé"_s};
        // 3 is an integer but 3.0 is not, so the second progression fails the call. The challenge
        // merged before it stays, and `t2` is not stored, so a later pull asks for the same span
        // again. The push had already succeeded, hence nothing pending.
        QTest::newRow("3.0 counter stops after the elements before it")
            << 200 << accepte << 200
            << QByteArray(R"({"challenges":[)" + challengeJson(kS1, u"Serveur"_s, kDateMaj) +
                          R"(],"progressions":[{"id":"0b000000-0000-4000-8000-0000000000b1","challenge_id":")" +
                          kS1.toUtf8() +
                          R"(","user_id":"0a000000-0000-4000-8000-0000000000a2","chapitres_lus":3,)"
                          R"("date_maj":"2025-03-09T07:41:05.123Z"},{"id":"0b000000-0000-4000-8000-0000000000b2",)"
                          R"("challenge_id":")" +
                          kS1.toUtf8() +
                          R"(","user_id":"0a000000-0000-4000-8000-0000000000a3",)"
                          R"("chapitres_lus":3.0,"date_maj":"2025-03-09T07:41:05.123Z"}],)"
                          R"("serveur_horodatage":"t2"})")
            << false << 2 << 0 << 0 << defaut << QStringList{u"Psaumes"_s, u"Serveur"_s};
        // An object where an array is expected fails the pull, and `t3` is not stored even though
        // it is well formed.
        QTest::newRow("pull member of the wrong type")
            << 200 << accepte << 200 << QByteArray(R"({"challenges":{},"serveur_horodatage":"t3"})") << false << 2 << 0
            << 0 << defaut << QStringList{u"Psaumes"_s};
        // Each answer is read up to its figure; one byte more fails the call as a malformed one.
        const qint64 figure = LimitesCorps::synchronisationChallenges;
        // Holds no placeholder, so its padded size is still exact when the answer is sent.
        const QByteArray pullServeur =
            "{\"challenges\":[" + challengeJson(kS1, u"Serveur"_s, kDateMaj) + "],\"serveur_horodatage\":\"t4\"}";
        // At exactly the limit the answer is read whole: the challenge is merged and `t4` stored.
        QTest::newRow("pull at its size figure")
            << 200 << accepte << 200 << ServeurHttpBrut::rembourre(pullServeur, figure) << true << 2 << 0 << 0
            << u"t4"_s << QStringList{u"Psaumes"_s, u"Serveur"_s};
        // One byte more and nothing of the pull is kept, neither the challenge nor `t4`. The
        // acceptances of the push before it still stand.
        QTest::newRow("pull one byte over its size figure")
            << 200 << accepte << 200 << ServeurHttpBrut::rembourre(pullServeur, figure + 1) << false << 2 << 0 << 0
            << defaut << QStringList{u"Psaumes"_s};
        QTest::newRow("push answer one byte over its size figure")
            << 200 << ServeurHttpBrut::rembourre(accepte, figure + 1) << 200 << QByteArray("{}") << false << 1 << 1 << 1
            << defaut << QStringList{u"Psaumes"_s};
        // The server's later version carries the status `supprime`, so the challenge leaves the
        // visible list, with nothing left pending.
        QTest::newRow("deleted on the server") << 200 << accepte << 200
                                               << "{\"challenges\":[" +
                challengeJson(u"{C}"_s, u"Psaumes"_s, u"2025-03-10T00:00:00Z"_s, u"supprime"_s) + "]}"
                                               << true << 2 << 0 << 0 << defaut << QStringList{};
    }

    // Plays one row: a single synchronisation against the two scripted answers, then the result,
    // the number of requests, what is still pending, the stored `since` and the visible titles.
    void reponsesDuServeur()
    {
        QFETCH(int, statutPush);
        QFETCH(QByteArray, corpsPush);
        QFETCH(int, statutPull);
        QFETCH(QByteArray, corpsPull);
        QFETCH(bool, attendu);
        QFETCH(int, requetes);
        QFETCH(int, challengesEnAttente);
        QFETCH(int, progressionsEnAttente);
        QFETCH(QString, since);
        QFETCH(QStringList, titres);

        Banc b;
        const auto [challenge, progression] = b.preparer();
        // Takes the text by value because `replace` changes it in place; the row's own data is
        // left as it was. A body without placeholders passes through unchanged.
        const auto remplir = [&](QByteArray texte) {
            return texte.replace("{C}", challenge.id.toUtf8()).replace("{P}", progression.id.toUtf8());
        };
        // Both answers are scripted before the call, even where the pull should not happen, so
        // that a wrongly made pull would show in the request count.
        b.serveur.repondre("/api/sync/push", {statutPush, remplir(corpsPush)});
        b.serveur.repondre("/api/sync/pull", {statutPull, remplir(corpsPull)});

        QCOMPARE(attendre(b.sync->synchroniser()), attendu);
        QCOMPARE(b.serveur.requetes().size(), requetes);
        QCOMPARE(attendre(b.store.getChallengesEnAttenteSync()).size(), challengesEnAttente);
        QCOMPARE(attendre(b.store.getProgressionsEnAttenteSync()).size(), progressionsEnAttente);
        QCOMPARE(b.env.preferences().getDerniereSyncChallenges(), since);
        QStringList visibles;
        for (const Challenge &c : attendre(b.store.getChallengesVisibles()))
            visibles.append(c.titre);
        QCOMPARE(visibles, titres);
        if (requetes > 1) {
            // A device that never pulled asks from the epoch, every reserved character escaped.
            QCOMPARE(b.serveur.requetes().at(1).cible, "/api/sync/pull?since=1970-01-01T00%3A00%3A00.000Z");
            QCOMPARE(b.serveur.requetes().at(1).methode, "GET");
        }
    }

    void corpsDuPush()
    {
        Banc b;
        const auto [challenge, progression] = b.preparer();
        // Gives the pull a starting point other than the default, with a `+` in it to check the
        // escaping.
        b.env.preferences().setDerniereSyncChallenges(u"2025-03-09T08:00:00.000+01:00"_s);
        // Accepts nothing, so the rows are still pending for the second round below. The pull is
        // not scripted and gets a 404, which does not fail a synchronisation.
        b.serveur.repondre("/api/sync/push", {200, "{}"});
        QVERIFY(attendre(b.sync->synchroniser()));
        const ServeurChallenges::Requete push = b.serveur.requetes().at(0);
        QCOMPARE(push.methode, "POST");
        QCOMPARE(push.cible, "/api/sync/push");
        // Lower case, since header names ignore case. The line ends on both sides pin the whole
        // value, so a charset added after it would fail.
        QVERIFY(push.entetes.toLower().contains("\r\ncontent-type: application/json\r\n"));
        // The profile is the one the bench's challenge was created under: its id is expected in
        // `cree_par` and in each `user_id`.
        const ProfilUtilisateur profil = attendre(b.store.getOuCreerProfil());
        const QString attendu =
            QStringLiteral(
                R"({"profil":{"id":"%1","pseudo":"Lecteur","photo_path":null,"role":"user","date_creation":"%4"},)"
                R"("challenges":[{"id":"%2","titre":"Psaumes","description":"Lire","date_debut":"2025-03-10T00:00:00.000",)"
                R"("date_fin":"2025-04-10T00:00:00.000","cree_par":"%1","statut":"en_attente","sync_status":"pending",)"
                R"("date_maj":"%4"}],"participations":[{"challenge_id":"%2","user_id":"%1","date_inscription":"%4"}],)"
                R"("progressions":[{"id":"%3","challenge_id":"%2","user_id":"%1","chapitres_lus":2,"date_maj":"%4",)"
                R"("sync_status":"pending"}]})")
                .arg(profil.id, challenge.id, progression.id, kDateMaj);
        QCOMPARE(QString::fromUtf8(push.corps), attendu);
        // The stored point in server time goes back unchanged, "+" escaped so that it stays a "+".
        QCOMPARE(b.serveur.requetes().at(1).cible, "/api/sync/pull?since=2025-03-09T08%3A00%3A00.000%2B01%3A00");

        // Nothing pending: the push is made all the same, with empty arrays.
        b.serveur.repondre("/api/sync/push",
                           {200,
                            R"({"challenges_acceptes":[")" + challenge.id.toUtf8() +
                                R"("],"progressions_acceptees":[")" + progression.id.toUtf8() + R"("]})"});
        // This round still sends the two rows and has them accepted; the next one is the first
        // with nothing to send.
        QVERIFY(attendre(b.sync->synchroniser()));
        QVERIFY(attendre(b.sync->synchroniser()));
        // Each round makes two requests, a push then a pull: indexes 0 and 1, 2 and 3, 4 and 5.
        // Index 4 is therefore the third push.
        const QByteArray dernier = b.serveur.requetes().at(4).corps;
        QVERIFY(dernier.contains(R"("challenges":[],)"));
        QVERIFY(dernier.contains(R"("progressions":[]})"));
    }

    void serveurTropLent()
    {
        // 300 ms of patience against answers that take 3000 ms.
        Banc b(300ms);
        b.preparer();
        b.serveur.repondre("/api/sync/push", {200, "{}", 3000});
        // The body lists the challenge asked for, so the delay alone can make the lookup fail.
        b.serveur.repondre("/api/challenges", {200, "[" + challengeJson(kS1, u"S"_s, kDateMaj) + "]", 3000});
        QElapsedTimer chrono;
        chrono.start();
        QVERIFY(!attendre(b.sync->synchroniser()));
        QVERIFY(!attendre(b.sync->getChallengeDistant(kS1)));
        // Two waits of 300 ms make about 600 ms, while waiting for even one answer would take 3000
        // ms. The bound sits between them, with room for a slow machine.
        QVERIFY(chrono.elapsed() < 2500);
        // A push that timed out confirms nothing, so the challenge stays pending.
        QCOMPARE(attendre(b.store.getChallengesEnAttenteSync()).size(), 1);
    }

    void serveurInjoignable()
    {
        TestEnvironment env;
        QNetworkAccessManager reseau;
        // The test starts no server, and nothing is expected to listen on this port. Both calls
        // must then answer false or nothing; an exception would fail the test.
        HttpClient http(reseau, QUrl(u"http://127.0.0.1:9"_s));
        ChallengeSyncService sync(env.databases(), env.preferences(), http);
        QVERIFY(!attendre(sync.synchroniser()));
        QVERIFY(!attendre(sync.getClassementDistant(u"c"_s)));
    }

    // A change made while the push that carries its earlier state is under way stays pending.
    void changementPendantLePush()
    {
        Banc b;
        const auto [challenge, progression] = b.preparer();
        // The server accepts both identifiers, but 400 ms late, which leaves time to change the
        // rows in between.
        b.serveur.repondre("/api/sync/push",
                           {200,
                            R"({"challenges_acceptes":[")" + challenge.id.toUtf8() +
                                R"("],"progressions_acceptees":[")" + progression.id.toUtf8() + R"("]})",
                            400});
        // Set up before the synchronisation starts, so that the signal cannot be missed.
        QSignalSpy requete(&b.serveur, &ServeurChallenges::requeteRecue);
        auto synchronisation = b.sync->synchroniser();
        // Once the request has arrived, its body is settled: it carries 2 chapters and the
        // challenge not yet deleted. Changes made from here on are unknown to the server.
        QVERIFY(requete.wait(5000));
        // While the server thinks it over: one more chapter, and the challenge deleted.
        b.horloge.regler(b.horloge.maintenant().addSecs(1));
        attendre(b.store.ajouterProgression(challenge.id, 1));
        attendre(b.store.supprimerChallenge(challenge.id));
        // The acceptance is applied here, after the local changes. It names both rows, yet must
        // not clear them, since it answers for their earlier state.
        QVERIFY(attendre(std::move(synchronisation)));
        const QList<ProgressionChallenge> progressions = attendre(b.store.getProgressionsEnAttenteSync());
        QCOMPARE(progressions.size(), 1);
        // 2 chapters from the bench and 1 added during the push.
        QCOMPARE(progressions.at(0).chapitresLus, qint64(3));
        const QList<Challenge> challenges = attendre(b.store.getChallengesEnAttenteSync());
        QCOMPARE(challenges.size(), 1);
        // A deletion is kept as a row with this status, still pending, so that a later push can
        // carry it.
        QCOMPARE(challenges.at(0).statut, u"supprime"_s);
    }

    // A synchronisation asked while one runs waits for it, then makes its own round.
    void synchronisationPendantUneAutre()
    {
        Banc b;
        b.preparer();
        // The delays keep the first round under way when the second is asked for.
        b.serveur.repondre("/api/sync/push", {200, "{}", 300});
        b.serveur.repondre("/api/sync/pull", {200, "{}", 100});
        auto premiere = b.sync->synchroniser();
        auto seconde = b.sync->synchroniser();
        // True as soon as the calls return, before any answer has come.
        QVERIFY(b.sync->enCours());
        QVERIFY(attendre(std::move(premiere)));
        QVERIFY(attendre(std::move(seconde)));
        // Two whole rounds, one after the other. Overlapping rounds would put two pushes side by
        // side, and a merged request would leave just two paths.
        QCOMPARE(b.serveur.chemins(),
                 (QList<QByteArray>{"/api/sync/push", "/api/sync/pull", "/api/sync/push", "/api/sync/pull"}));
        QVERIFY(!b.sync->enCours());
    }

    // Rows whose identifiers are not UUIDs are left out of the merge, each on its own; the
    // rest of the pull is merged and the pull goes to its end.
    void identifiantsDuPull()
    {
        Banc b;
        b.preparer();
        const std::string kU2 = "0a000000-0000-4000-8000-0000000000a2";
        const std::string kP1 = "0b000000-0000-4000-8000-0000000000b1";
        const std::string s1 = kS1.toStdString();
        // Goes through `challengeJson`, then parses the text, so that single members can be
        // changed before the pull is put together.
        const auto challenge = [](const QString &id, const QString &titre) {
            return nlohmann::json::parse(challengeJson(id, titre, kDateMaj).toStdString());
        };
        const auto participation = [](const std::string &challengeId, const std::string &userId) {
            return nlohmann::json{
                {"challenge_id", challengeId}, {"user_id", userId}, {"date_inscription", "2025-03-09T07:41:05.123Z"}};
        };
        const auto progression = [](const std::string &id, const std::string &challengeId, const std::string &userId) {
            return nlohmann::json{{"id", id},
                                  {"challenge_id", challengeId},
                                  {"user_id", userId},
                                  {"chapitres_lus", 4},
                                  {"date_maj", "2025-03-09T07:41:05.123Z"}};
        };
        // The challenge's own identifier is valid here and its creator's is not: that alone must
        // leave the row out.
        nlohmann::json creeParChemin = challenge(u"51000000-0000-4000-8000-000000000002"_s, u"Créé par un chemin"_s);
        creeParChemin["cree_par"] = "../x";
        // In each list the valid row comes last, so a merge that stopped at the first bad one
        // would lose it. `kP1` appears twice, first with a bad user: the refused row must not
        // stand in the way of the good one.
        const nlohmann::json pull{
            {"challenges", {challenge(u"../../x"_s, u"Chemin"_s), creeParChemin, challenge(kS1, u"Serveur"_s)}},
            {"participations", {participation(s1, "../u"), participation("../../x", kU2), participation(s1, kU2)}},
            {"progressions", {progression("../p", s1, kU2), progression(kP1, s1, "u2"), progression(kP1, s1, kU2)}},
            {"serveur_horodatage", "t5"}};
        b.serveur.repondre("/api/sync/push", {200, "{}"});
        b.serveur.repondre("/api/sync/pull", {200, QByteArray::fromStdString(pull.dump())});
        // Rows left out do not make the call fail, and the server time is stored as after any
        // complete pull.
        QVERIFY(attendre(b.sync->synchroniser()));
        QCOMPARE(b.env.preferences().getDerniereSyncChallenges(), u"t5"_s);
        QStringList titres;
        for (const Challenge &c : attendre(b.store.getChallengesVisibles()))
            titres.append(c.titre);
        QCOMPARE(titres, (QStringList{u"Psaumes"_s, u"Serveur"_s}));
        const auto lignes = [&](const QString &sql, const QVariantList &arguments = {}) {
            return attendre(valeurs(b.env.databases(), sql, arguments));
        };
        // Nothing but UUIDs in the store: the reader's own rows and the one valid row of each kind.
        const QStringList colonnes{u"SELECT id FROM challenges"_s,
                                   u"SELECT cree_par FROM challenges"_s,
                                   u"SELECT challenge_id FROM challenge_participants"_s,
                                   u"SELECT user_id FROM challenge_participants"_s,
                                   u"SELECT id FROM challenge_progression"_s,
                                   u"SELECT challenge_id FROM challenge_progression"_s,
                                   u"SELECT user_id FROM challenge_progression"_s};
        // Reads the tables directly, because the repository's lists could hide a row that was
        // stored all the same.
        for (const QString &sql : colonnes) {
            for (const QString &valeur : lignes(sql))
                QVERIFY2(Identifiants::estUuid(valeur), qPrintable(sql + u": "_s + valeur));
        }
        // One participant exactly: the row for `../u` named the same valid challenge and was left
        // out because of its user.
        QCOMPARE(lignes(u"SELECT user_id FROM challenge_participants WHERE challenge_id = ?"_s, {kS1}),
                 QStringList{QString::fromStdString(kU2)});
        QCOMPARE(lignes(u"SELECT id FROM challenge_progression WHERE challenge_id = ?"_s, {kS1}),
                 QStringList{QString::fromStdString(kP1)});
    }

    void challengeDistant()
    {
        Banc b;
        // The list starts with a number and with an object that has nothing but an id; neither may
        // stop the search. Two entries then share the identifier asked for, and the first one,
        // "S", is returned.
        b.serveur.repondre("/api/challenges",
                           {200,
                            "[1, {\"id\":\"autre\"}, " + challengeJson(kS1, u"S"_s, kDateMaj) + "," +
                                challengeJson(kS1, u"Second"_s, kDateMaj) + "]"});
        const std::optional<Challenge> trouve = attendre(b.sync->getChallengeDistant(kS1));
        QVERIFY(trouve);
        QCOMPARE(trouve->titre, u"S"_s);
        // A plain identifier that is no UUID names no challenge, even when the server lists it.
        b.serveur.repondre("/api/challenges", {200, "[" + challengeJson(u"s1"_s, u"S"_s, kDateMaj) + "]"});
        QVERIFY(!attendre(b.sync->getChallengeDistant(u"s1"_s)));
        // The list is read up to its figure.
        const QByteArray liste = "[" + challengeJson(kS1, u"S"_s, kDateMaj) + "]";
        b.serveur.repondre("/api/challenges",
                           {200, ServeurHttpBrut::rembourre(liste, LimitesCorps::synchronisationChallenges)});
        // At exactly the limit the challenge is still found; the next case adds one byte and finds
        // nothing.
        QVERIFY(attendre(b.sync->getChallengeDistant(kS1)));
        b.serveur.repondre("/api/challenges",
                           {200, ServeurHttpBrut::rembourre(liste, LimitesCorps::synchronisationChallenges + 1)});
        QVERIFY(!attendre(b.sync->getChallengeDistant(kS1)));
        b.serveur.repondre("/api/challenges",
                           {200, "[1, {\"id\":\"autre\"}, " + challengeJson(kS1, u"S"_s, kDateMaj) + "]"});
        QVERIFY(!attendre(b.sync->getChallengeDistant(u"absent"_s)));
        b.serveur.repondre("/api/challenges", {500, "[]"});
        // The status decides, even though the body is a well-formed list.
        QVERIFY(!attendre(b.sync->getChallengeDistant(kS1)));
        // The link is the server's base address, `/challenge/` and the identifier; no UUID is
        // required here, unlike in the lookup above.
        QCOMPARE(b.sync->genererLienPartage(u"s1"_s), b.serveur.base().toString() + u"/challenge/s1"_s);
    }

    void classementDistant()
    {
        Banc b;
        // The second entry has a null name and no count, and is kept in the list as it is. `c1` is
        // no UUID, and the leaderboard is asked for all the same.
        b.serveur.repondre("/api/challenges/c1/leaderboard",
                           {200, R"([{"pseudo":"Ana","chapitres_lus":7},{"pseudo":null}])"});
        const std::optional<QVariantList> classement = attendre(b.sync->getClassementDistant(u"c1"_s));
        QVERIFY(classement);
        QCOMPARE(classement->size(), 2);
        QCOMPARE(classement->at(0).toMap().value(u"pseudo"_s).toString(), u"Ana"_s);
        b.serveur.repondre("/api/challenges/c1/leaderboard", {200, "[]"});
        // An empty array is an answer, a leaderboard with nobody in it. It differs from no answer
        // at all, which is what the object in the next case gives.
        QVERIFY(attendre(b.sync->getClassementDistant(u"c1"_s))->isEmpty());
        b.serveur.repondre("/api/challenges/c1/leaderboard", {200, "{}"});
        QVERIFY(!attendre(b.sync->getClassementDistant(u"c1"_s)));
        // Read up to its figure.
        const QByteArray un = R"([{"pseudo":"Ana","chapitres_lus":7}])";
        b.serveur.repondre("/api/challenges/c1/leaderboard",
                           {200, ServeurHttpBrut::rembourre(un, LimitesCorps::classement)});
        // With `value_or`, a failed read shows as size 0 in the comparison instead of reading an
        // empty optional.
        QCOMPARE(attendre(b.sync->getClassementDistant(u"c1"_s)).value_or(QVariantList()).size(), 1);
        b.serveur.repondre("/api/challenges/c1/leaderboard",
                           {200, ServeurHttpBrut::rembourre(un, LimitesCorps::classement + 1)});
        QVERIFY(!attendre(b.sync->getClassementDistant(u"c1"_s)));
        QVERIFY(!attendre(b.sync->getClassementDistant(u"inconnu"_s))); // 404
        // An identifier from elsewhere stays one path segment of the request.
        QVERIFY(!attendre(b.sync->getClassementDistant(u"../x?y"_s)));
        // The slash becomes %2F and the question mark %3F, so the identifier can neither climb the
        // path nor start a query. The dots need no escaping once the slash is gone.
        QCOMPARE(b.serveur.requetes().constLast().cible, "/api/challenges/..%2Fx%3Fy/leaderboard");
    }
};

// The tests need an event loop for the network but no window, so a core application is enough and
// no display is required.
QTEST_GUILESS_MAIN(TestChallengeSync)

#include "tst_challengesync.moc"
