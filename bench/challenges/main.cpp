// Challenge API under load, on loopback against the built reference content server: a store
// of challenges with their members, then clients pushing counters, pulling from their marks
// and reading leaderboards for a bounded time. Prints requests a second and latencies, for the
// SQLite store with one server process, then for PostgreSQL (a throw-away cluster, or the
// database given) with one and with two server processes on the same database.

#include "ClientHttp.h"
#include "PostgresJetable.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using nlohmann::json;
using Horloge = std::chrono::steady_clock;

namespace {

// Builds a fixed identifier in UUID form: genre fills the first eight hex digits and n the last
// twelve, so identifiant(2, 255) gives 00000002-0000-4000-8000-0000000000ff. The callers use genre
// 1 for readers, 2 for challenges and 3 for counters, which keeps equal numbers apart. The same
// arguments give the same text, so the load can name what the fill pushed without keeping a list.
std::string identifiant(unsigned genre, unsigned n)
{
    char texte[40];
    std::snprintf(texte, sizeof texte, "%08x-0000-4000-8000-%012x", genre, n);
    return texte;
}

json profil(unsigned u)
{
    return json{{"id", identifiant(1, u)},
                {"pseudo", "Lecteur " + std::to_string(u)},
                {"photo_path", nullptr},
                {"role", "user"},
                {"date_creation", "2025-03-01T10:00:00.000Z"}};
}

// Turns a count of seconds into a timestamp counted from 10 March 2025: 100000 gives
// 2025-03-11T03:46:40.000Z. The day wraps after 18 days, at 1555200 seconds, so the date stays
// within March; below that, a larger count gives a later time. The fill stays under 30000 and the
// load starts at 100000, so counters pushed under load are dated after the fill's.
std::string instant(unsigned secondes)
{
    char texte[40];
    std::snprintf(texte, sizeof texte, "2025-03-%02uT%02u:%02u:%02u.000Z", 10 + secondes / 86400 % 18,
                  secondes / 3600 % 24, secondes / 60 % 60, secondes % 60);
    return texte;
}

// The challenges reader u has joined: the `membres` challenges that follow u's own in a ring,
// so that each challenge has `membres` members.
std::vector<unsigned> defisDe(unsigned u, unsigned defis, unsigned membres, unsigned lecteurs)
{
    std::vector<unsigned> liste;
    for (unsigned c = 0; c < defis; ++c) {
        // Challenge c starts at reader premier; its members are that reader and the next ones,
        // wrapping past the last reader to 0. Adding lecteurs before subtracting keeps the
        // unsigned distance from going below zero. With 10000 challenges, 20000 readers and 50
        // members, premier is 2c, so reader 100 is in challenges 26 to 50: 26 is at distance 48
        // and 50 at 0, while 25 is at distance 50 and stays out.
        const unsigned premier = c * lecteurs / defis;
        if ((u + lecteurs - premier) % lecteurs < membres)
            liste.push_back(c);
    }
    return liste;
}

// What the client threads of one load gather: latencies in milliseconds by kind of request, merged
// under verrou, and the count of answers other than 200, atomic because the threads raise it
// without the lock while they run.
struct Mesures
{
    std::mutex verrou;
    std::vector<double> push, pull, classement;
    std::atomic<int> echecs{0};
};

// Requests a second, p50 and p99 in ms, as a table cell; printed as a line too.
std::string afficher(const char *nom, std::vector<double> &ms, double secondes)
{
    // An empty series must leave here: the ranks below index the vector, and size() - 1 would wrap
    // round.
    if (ms.empty()) {
        std::printf("  %-22s no request\n", nom);
        return "–";
    }
    // Sorts the caller's vector in place, which rang needs: it takes the element at q times the
    // size, held to the last one. With 200 samples, p50 is index 100 and p99 index 198.
    std::sort(ms.begin(), ms.end());
    const auto rang = [&](double q) { return ms.at(std::min(ms.size() - 1, std::size_t(q * double(ms.size())))); };
    std::printf("  %-22s %8zu req %9.0f req/s   p50 %7.2f ms   p99 %7.2f ms\n", nom, ms.size(),
                double(ms.size()) / secondes, rang(0.50), rang(0.99));
    char cellule[80];
    std::snprintf(cellule, sizeof cellule, "%.0f/s, %.1f / %.1f ms", double(ms.size()) / secondes, rang(0.50),
                  rang(0.99));
    return cellule;
}

// Server processes on one database, each on a free loopback port, their access logs in dossier.
class Serveurs
{
public:
    // Starts the processes one after the other, all on the database emplacement, and returns true
    // once each accepts a connection. A port enters ports only after that, so callers may connect
    // to the listed ones at once. On failure, processes already kept are ended by this class's
    // destructor, and the one being started by QProcess's own.
    bool demarrer(const QString &programme, const QString &emplacement, unsigned nombre, const QTemporaryDir &dossier,
                  const QStringList &options)
    {
        QDir().mkpath(dossier.filePath(QStringLiteral("content")));
        for (unsigned i = 0; i < nombre; ++i) {
            int port = 0;
            {
                QTcpServer libre; // a free port, handed to the server
                if (!libre.listen(QHostAddress::LocalHost))
                    return false;
                // Leaving this block closes the listening socket, so that the server can bind the
                // same port.
                port = libre.serverPort();
            }
            auto serveur = std::make_unique<QProcess>();
            // A file, not a pipe: during the load the main thread waits in join() and reads
            // nothing, so a pipe could fill up and stall the server.
            serveur->setStandardOutputFile(dossier.filePath(QStringLiteral("access-%1.log").arg(i)));
            serveur->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            const QStringList arguments =
                QStringList{QStringLiteral("--port"), QString::number(port),        QStringLiteral("--api-rate"),
                            QStringLiteral("0"),      QStringLiteral("--database"), emplacement} +
                options + QStringList{dossier.filePath(QStringLiteral("content"))};
            serveur->start(programme, arguments);
            bool pret = false;
            // Readiness is judged by connecting. Each round allows 200 ms for the connection and,
            // if that fails, 100 ms for the process to exit; this second wait also spaces the
            // attempts and gives up early on a server that has quit.
            for (const QDeadlineTimer limite(20000); !pret && !limite.hasExpired();) {
                QTcpSocket essai;
                essai.connectToHost(QHostAddress::LocalHost, quint16(port));
                pret = essai.waitForConnected(200);
                if (!pret && serveur->waitForFinished(100))
                    return false;
            }
            if (!pret)
                return false;
            m_processus.push_back(std::move(serveur));
            ports.push_back(port);
        }
        return true;
    }
    ~Serveurs()
    {
        // Each process gets up to 10 seconds to end by itself; QProcess's destructor kills one
        // that is still running.
        for (auto &serveur : m_processus) {
            serveur->terminate();
            serveur->waitForFinished(10000);
        }
    }

    std::vector<int> ports;

private:
    std::vector<std::unique_ptr<QProcess>> m_processus;
};

// A statement run with psql on the store's database (ANALYZE after filling it, its last number).
bool psql(const QString &uri, const QString &sql, QString *sortie = nullptr)
{
    QProcess p;
    // -X skips the user's psqlrc and -qAt prints the bare value, which pgbench() passes on as it
    // is. ON_ERROR_STOP turns an SQL error into a non-zero exit, caught below.
    p.start(PostgresJetable::dossierBinaires() + QStringLiteral("/psql"),
            {QStringLiteral("-X"), QStringLiteral("-qAt"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
             QStringLiteral("-d"), uri, QStringLiteral("-c"), sql});
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "psql failed: %s\n", p.readAllStandardError().constData());
        return false;
    }
    if (sortie != nullptr)
        *sortie = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    return true;
}

// The yardstick: the statements the store makes for the same mix (push, pull from the client's
// own mark, leaderboard, one each in turn), run by pgbench with as many clients for as long,
// the push in one pipeline. Transactions a second, or 0 when it could not run.
double pgbench(const QString &uri, unsigned clients, unsigned secondes, unsigned defis, unsigned membres,
               unsigned lecteurs)
{
    QString dernier;
    if (!psql(uri, QStringLiteral("SELECT dernier FROM horloge_changements WHERE id = 1"), &dernier))
        return 0;
    const QString scripts = QStringLiteral(SEFALU_BENCH_PGBENCH);
    // -n skips the vacuum of pgbench's own standard tables, which nothing here creates. -j is held
    // to the number of clients, so one client gets one thread and more get two.
    QStringList arguments{QStringLiteral("-n"),
                          QStringLiteral("-M"),
                          QStringLiteral("prepared"),
                          QStringLiteral("-c"),
                          QString::number(clients),
                          QStringLiteral("-j"),
                          QString::number(std::min(clients, 2u)),
                          QStringLiteral("-T"),
                          QString::number(secondes)};
    for (const QString &variable :
         {QStringLiteral("lecteurs=%1").arg(lecteurs), QStringLiteral("defis=%1").arg(defis),
          QStringLiteral("membres=%1").arg(membres), QStringLiteral("changement=%1").arg(dernier)})
        arguments << QStringLiteral("-D") << variable;
    // The equal weights (@1) make pgbench pick the three scripts equally often on average, to
    // match the load's turn by tour % 3.
    for (const char *script : {"push", "pull", "leaderboard"})
        arguments << QStringLiteral("-f") << scripts + QStringLiteral("/%1.sql@1").arg(QLatin1String(script));
    arguments << uri;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(PostgresJetable::dossierBinaires() + QStringLiteral("/pgbench"), arguments);
    // The run itself lasts secondes; two more minutes leave room for connecting and finishing. A
    // 10-second run may take 130000 ms.
    if (!p.waitForFinished(int(secondes + 120) * 1000)) {
        p.kill();
        p.waitForFinished();
        std::fprintf(stderr, "pgbench did not end\n");
        return 0;
    }
    const QString sortie = QString::fromUtf8(p.readAll());
    const QRegularExpressionMatch tps =
        QRegularExpression(QStringLiteral("tps = ([0-9.]+) \\(without initial connection time\\)")).match(sortie);
    // This line is optional: output without it is judged by the exit code and the tps figure
    // alone. When it is there, a single failed transaction rejects the run.
    const QRegularExpressionMatch echecs =
        QRegularExpression(QStringLiteral("number of failed transactions: ([0-9]+)")).match(sortie);
    if (p.exitCode() != 0 || !tps.hasMatch() || (echecs.hasMatch() && echecs.captured(1) != QStringLiteral("0"))) {
        std::fprintf(stderr, "pgbench failed:\n%s\n", qPrintable(sortie));
        return 0;
    }
    return tps.captured(1).toDouble();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Challenge API load on loopback (throw-away state)."));
    parser.addHelpOption();
    const QCommandLineOption clientsOption(QStringLiteral("clients"), QStringLiteral("Clients at once (1-200)."),
                                           QStringLiteral("n"), QStringLiteral("20"));
    const QCommandLineOption secondesOption(QStringLiteral("seconds"),
                                            QStringLiteral("Load duration of each configuration (1-120)."),
                                            QStringLiteral("s"), QStringLiteral("10"));
    const QCommandLineOption defisOption(QStringLiteral("challenges"), QStringLiteral("Challenges (1-10000)."),
                                         QStringLiteral("n"), QStringLiteral("10000"));
    const QCommandLineOption membresOption(QStringLiteral("members"), QStringLiteral("Members each (1-200)."),
                                           QStringLiteral("n"), QStringLiteral("50"));
    const QCommandLineOption basesOption(QStringLiteral("stores"),
                                         QStringLiteral("Stores measured: sqlite, postgresql or both."),
                                         QStringLiteral("which"), QStringLiteral("both"));
    const QCommandLineOption postgresOption(
        QStringLiteral("postgresql"),
        QStringLiteral("An empty PostgreSQL database to use (postgresql://...); default: a throw-away cluster."),
        QStringLiteral("uri"));
    const QCommandLineOption serveurOption(
        QStringLiteral("server"), QStringLiteral("The content server to measure (default: the one built with this)."),
        QStringLiteral("path"), QStringLiteral(SEFALU_CONTENT_SERVER));
    const QCommandLineOption threadsOption(
        QStringLiteral("threads"),
        QStringLiteral("Answering threads of each server process (default: the server's own, one per processor)."),
        QStringLiteral("n"));
    parser.addOptions({clientsOption, secondesOption, defisOption, membresOption, basesOption, postgresOption,
                       serveurOption, threadsOption});
    parser.process(app);
    // toUInt() gives 0 for text that is not a number, and the clamp lifts it to 1: "abc" runs one
    // client, 500 runs 200. The upper bounds also keep the unsigned products below in range and
    // the counters' identifiers unique.
    const unsigned clients = std::clamp(parser.value(clientsOption).toUInt(), 1u, 200u);
    const unsigned secondes = std::clamp(parser.value(secondesOption).toUInt(), 1u, 120u);
    const unsigned defis = std::clamp(parser.value(defisOption).toUInt(), 1u, 10000u);
    const unsigned membres = std::clamp(parser.value(membresOption).toUInt(), 1u, 200u);
    // With fewer readers than membres a challenge could not have that many distinct members: 1
    // challenge of 200 members needs 200 readers. At least two readers per challenge also give
    // each challenge a different first reader.
    const unsigned lecteurs = std::max(2 * defis, membres); // each reader in about `membres / 2` challenges
    const QString bases = parser.value(basesOption);
    const QString programme = parser.value(serveurOption);
    QStringList optionsServeur;
    if (parser.isSet(threadsOption))
        optionsServeur << QStringLiteral("--threads")
                       << QString::number(std::clamp(parser.value(threadsOption).toUInt(), 1u, 256u));

    std::printf("Challenge API on loopback: %u challenges, %u members each, %u readers; %u clients for %u s\n", defis,
                membres, lecteurs, clients, secondes);
    // Falls to false on a failure and decides the exit code. Updates put the call before "&&
    // toutBon", so that a step still runs after an earlier one has failed.
    bool toutBon = true;
    std::vector<std::string> tableau;
    double reqParSecondeUn = 0, reqParSecondeDeux = 0; // of the last store measured

    // The store: each challenge created by its first reader, then every reader joins theirs
    // and pushes a counter in each. Pushed by a few threads, bounded by the counts above.
    const auto remplir = [&](int port) {
        const auto debutRemplissage = Horloge::now();
        std::atomic<unsigned> suivant{0};
        std::atomic<int> echecsRemplissage{0};
        // Run by four threads at once: each takes the next reader from suivant until lecteurs is
        // reached, so no reader is handled twice in a pass. Each thread has its own ClientHttp,
        // which holds a single connection.
        const auto remplirPar = [&](bool creer) {
            ClientHttp client(port);
            std::string corps;
            for (unsigned u = suivant++; u < lecteurs; u = suivant++) {
                json challenges = json::array(), participations = json::array(), progressions = json::array();
                if (creer) {
                    for (unsigned c = 0; c < defis; ++c) {
                        // The same formula as premier in defisDe(), so the creator is also the
                        // first member. With the default counts, reader 14 creates challenge 7 and
                        // odd readers create none.
                        if (c * lecteurs / defis == u)
                            challenges.push_back(json{{"id", identifiant(2, c)},
                                                      {"titre", "Défi " + std::to_string(c)},
                                                      {"description", nullptr},
                                                      {"date_debut", "2025-03-09T00:00:00.000"},
                                                      {"date_fin", "2025-04-09T00:00:00.000"},
                                                      {"cree_par", identifiant(1, u)},
                                                      {"statut", "en_attente"},
                                                      {"sync_status", "pending"},
                                                      {"date_maj", "2025-03-09T07:00:00.000Z"}});
                    }
                } else {
                    for (const unsigned c : defisDe(u, defis, membres, lecteurs)) {
                        participations.push_back(json{{"challenge_id", identifiant(2, c)},
                                                      {"user_id", identifiant(1, u)},
                                                      {"date_inscription", "2025-03-09T08:00:00.000Z"}});
                        // c stays below 10000, so u * 10000 + c belongs to one pair only: reader
                        // 100 in challenge 26 gives 1000026. The load uses the same formula, so
                        // for a reader's own challenges it pushes these same counters again.
                        progressions.push_back(json{{"id", identifiant(3, u * 10000 + c)},
                                                    {"challenge_id", identifiant(2, c)},
                                                    {"user_id", identifiant(1, u)},
                                                    {"chapitres_lus", (u + c) % 40},
                                                    {"date_maj", instant(u + c)},
                                                    {"sync_status", "pending"}});
                    }
                }
                // Nothing to send in this pass: in the first one, that is each reader who creates
                // no challenge.
                if (challenges.empty() && participations.empty())
                    continue;
                const json push{{"profil", profil(u)},
                                {"challenges", challenges},
                                {"participations", participations},
                                {"progressions", progressions}};
                if (client.post("/api/sync/push", push.dump(), corps) != 200)
                    ++echecsRemplissage;
            }
        };
        // Two passes, with the threads joined between them, so that the pushes creating the
        // challenges are over before a membership names one. suivant goes back to 0, or the second
        // pass would find no reader left.
        for (const bool creer : {true, false}) {
            suivant = 0;
            std::vector<std::thread> remplisseurs;
            for (int i = 0; i < 4; ++i)
                remplisseurs.emplace_back(remplirPar, creer);
            for (auto &t : remplisseurs)
                t.join();
        }
        std::printf("  store filled in %.1f s (%d failed pushes)\n",
                    std::chrono::duration<double>(Horloge::now() - debutRemplissage).count(), echecsRemplissage.load());
        return echecsRemplissage.load() == 0;
    };

    // The load: each client is one reader, in turn pushing a counter (with all its memberships,
    // as the application does), pulling from its last mark, and reading a leaderboard. Client
    // i speaks to process i modulo their number, as a load balancer would spread them.
    const auto charger = [&](const std::vector<int> &ports, const std::string &nom) {
        // Each client starts up to date, as a device that synchronised a moment ago: a mark
        // ahead of every change gets the store's last one back.
        std::string corps;
        ClientHttp temoin(ports.front());
        temoin.get("/api/sync/pull?since=2999-01-01T00%3A00%3A00.000Z", corps);
        const std::string marque = json::parse(corps, nullptr, false).value("serveur_horodatage", std::string());
        Mesures mesures;
        const auto fin = Horloge::now() + std::chrono::seconds(secondes);
        // One client, in its own thread with its own connection. Latencies go to local vectors,
        // merged once at the end, so that clients do not wait for each other's lock between
        // requests.
        const auto charge = [&](unsigned numero) {
            ClientHttp client(ports.at(numero % ports.size()));
            std::string reponse;
            // Spreads the clients evenly over the readers: 20 clients over 20000 readers act as
            // readers 0, 1000, 2000 and so on, whose challenges do not overlap with 50 members
            // each.
            const unsigned u = numero * lecteurs / clients;
            const std::vector<unsigned> siens = defisDe(u, defis, membres, lecteurs);
            std::string since = marque;
            std::vector<double> push, pull, classement;
            // The cap on turns keeps instant(100000 + tour) below its 18-day wrap, so a client's
            // successive pushes carry later and later dates.
            for (unsigned tour = 0; Horloge::now() < fin && tour < 1000000; ++tour) {
                // A reader may have no challenge, as odd readers do with one member per challenge;
                // the turns then go round all the challenges, which also avoids a modulo by zero.
                // With 25 challenges, the pushes at turns 0, 3, 24 and 27 take positions 0, 3, 24
                // and 2.
                const unsigned c = siens.empty() ? tour % defis : siens.at(tour % siens.size());
                // The clock covers the whole switch, including the building of the push body and
                // the parsing of the pull's answer.
                const auto debut = Horloge::now();
                int status = 0;
                switch (tour % 3) {
                case 0: {
                    json participations = json::array();
                    for (const unsigned s : siens)
                        participations.push_back(json{{"challenge_id", identifiant(2, s)},
                                                      {"user_id", identifiant(1, u)},
                                                      {"date_inscription", "2025-03-09T08:00:00.000Z"}});
                    // chapitres_lus starts at 40, above the fill's 0 to 39, and grows with tour
                    // until it stays at 1189 from turn 1149 on.
                    const json corpsPush{{"profil", profil(u)},
                                         {"challenges", json::array()},
                                         {"participations", participations},
                                         {"progressions",
                                          json::array({json{{"id", identifiant(3, u * 10000 + c)},
                                                            {"challenge_id", identifiant(2, c)},
                                                            {"user_id", identifiant(1, u)},
                                                            {"chapitres_lus", std::min(1189u, 40 + tour)},
                                                            {"date_maj", instant(100000 + tour)},
                                                            {"sync_status", "pending"}}})}};
                    status = client.post("/api/sync/push", corpsPush.dump(), reponse);
                    break;
                }
                case 1:
                    status = client.get("/api/sync/pull?since=" + since, reponse);
                    if (status == 200) {
                        const json tire = json::parse(reponse, nullptr, false);
                        // parse() was told not to throw, so a malformed answer yields a discarded
                        // value, and value() would throw on anything but an object. The client
                        // then keeps its previous mark.
                        if (tire.is_object())
                            since = tire.value("serveur_horodatage", since);
                    }
                    break;
                default:
                    status = client.get("/api/challenges/" + identifiant(2, c) + "/leaderboard", reponse);
                }
                const double ms = std::chrono::duration<double, std::milli>(Horloge::now() - debut).count();
                // A transport failure comes back as status 0 and counts here too. The time of a
                // failed request still enters the figures.
                if (status != 200)
                    ++mesures.echecs;
                (tour % 3 == 0 ? push : tour % 3 == 1 ? pull : classement).push_back(ms);
            }
            const std::lock_guard verrou(mesures.verrou);
            mesures.push.insert(mesures.push.end(), push.begin(), push.end());
            mesures.pull.insert(mesures.pull.end(), pull.begin(), pull.end());
            mesures.classement.insert(mesures.classement.end(), classement.begin(), classement.end());
        };
        const auto debutCharge = Horloge::now();
        std::vector<std::thread> threads;
        for (unsigned i = 0; i < clients; ++i)
            threads.emplace_back(charge, i);
        for (auto &t : threads)
            t.join();
        // The rates use this measured time, not secondes: a client looks at the clock only between
        // requests, so the last ones may end after fin.
        const double duree = std::chrono::duration<double>(Horloge::now() - debutCharge).count();
        const std::size_t total = mesures.push.size() + mesures.pull.size() + mesures.classement.size();
        std::printf("  under load: %zu requests in %.1f s, %.0f req/s, %d not answered 200\n", total, duree,
                    double(total) / duree, mesures.echecs.load());
        const std::string push = afficher("push (1 counter)", mesures.push, duree);
        const std::string pull = afficher("pull (from own mark)", mesures.pull, duree);
        const std::string classement = afficher("leaderboard", mesures.classement, duree);
        char ligne[400];
        std::snprintf(ligne, sizeof ligne, "| %s | %.0f/s | %s | %s | %s |", nom.c_str(), double(total) / duree,
                      push.c_str(), pull.c_str(), classement.c_str());
        tableau.emplace_back(ligne);
        (ports.size() == 1 ? reqParSecondeUn : reqParSecondeDeux) = double(total) / duree;

        // A device's first pull, alone: everything since 1970, one answer's worth.
        std::vector<double> premier;
        // Five requests in a row, once the load's threads have ended; after sorting, index 5 / 2 =
        // 2 is the median.
        for (int i = 0; i < 5; ++i) {
            const auto debut = Horloge::now();
            temoin.get("/api/sync/pull?since=1970-01-01T00%3A00%3A00.000Z", corps);
            premier.push_back(std::chrono::duration<double, std::milli>(Horloge::now() - debut).count());
        }
        std::sort(premier.begin(), premier.end());
        std::printf("  first pull, alone: median %.1f ms for %zu bytes\n", premier.at(premier.size() / 2),
                    corps.size());
        return mesures.echecs.load() == 0;
    };

    // One store filled once, then measured with one process and, on a database server, two.
    const auto mesurer = [&](const QString &emplacement, const std::string &nom, bool deuxProcessus,
                             const std::function<bool()> &apresRemplissage) {
        // The result is false only when a server fails to start. Failed requests lower toutBon
        // directly instead, so the second configuration is still measured after a first one with
        // errors.
        QTemporaryDir dossier;
        {
            // This block ends the single server before two others open the same store, so that it
            // takes no part in their measure.
            std::printf("%s, 1 server process\n", nom.c_str());
            Serveurs un;
            if (!un.demarrer(programme, emplacement, 1, dossier, optionsServeur)) {
                std::fprintf(stderr, "the content server did not start on %s\n", nom.c_str());
                return false;
            }
            toutBon = remplir(un.ports.front()) && toutBon;
            // Comes after the fill, so that the statistics describe full tables, and before the
            // load that depends on them. SQLite passes an empty function, which is skipped.
            toutBon = (!apresRemplissage || apresRemplissage()) && toutBon;
            toutBon = charger(un.ports, nom + ", 1 process") && toutBon;
        }
        if (!deuxProcessus)
            return true;
        std::printf("%s, 2 server processes\n", nom.c_str());
        // The store is not filled again: this measure starts from what the fill and the first load
        // left.
        Serveurs deux;
        if (!deux.demarrer(programme, emplacement, 2, dossier, optionsServeur)) {
            std::fprintf(stderr, "the content servers did not start on %s\n", nom.c_str());
            return false;
        }
        toutBon = charger(deux.ports, nom + ", 2 processes") && toutBon;
        return true;
    };

    // A store is left out only when the other one is named. SQLite goes first; PostgreSQL's loads
    // then overwrite reqParSecondeUn and reqParSecondeDeux, which the comparison with pgbench
    // reads.
    if (bases != QStringLiteral("postgresql")) {
        QTemporaryDir etat;
        // Two processes on one SQLite file work too (its writers take turns through the file's
        // lock), but it is measured for comparison only.
        toutBon = mesurer(QStringLiteral("sqlite:") + etat.filePath(QStringLiteral("challenges.sqlite3")), "SQLite",
                          true, {}) &&
            toutBon;
    }
    if (bases != QStringLiteral("sqlite")) {
        // Stays null when a database is given. Declared at this level so that the cluster object
        // lives until pgbench has run.
        std::unique_ptr<PostgresJetable> cluster;
        QString uri = parser.value(postgresOption);
        if (uri.isEmpty()) {
            cluster = std::make_unique<PostgresJetable>();
            if (!cluster->demarrer() || !cluster->creerBase(QStringLiteral("banc"))) {
                std::fprintf(stderr, "PostgreSQL could not start: %s\n", qPrintable(cluster->erreur()));
                return 1;
            }
            uri = cluster->uri(QStringLiteral("banc"));
        }
        // Statistics as a database in service would have them: without, every leaderboard
        // scans the profiles.
        const auto analyser = [&] { return psql(uri, QStringLiteral("ANALYZE")); };
        // mesurer() can lower toutBon itself; as the left operand it runs before toutBon is read,
        // so that failure is not lost.
        toutBon = mesurer(uri, "PostgreSQL", true, analyser) && toutBon;
        std::printf("PostgreSQL, the same statements run by pgbench\n");
        // The content servers have ended by now, as mesurer() has returned, so pgbench does not
        // compete with them.
        const double etalon = pgbench(uri, clients, secondes, defis, membres, lecteurs);
        toutBon = etalon > 0 && toutBon;
        if (etalon > 0) {
            std::printf("  pgbench: %.0f tx/s\n", etalon);
            char ligne[300];
            // The first two ratios divide requests a second by pgbench's transactions a second:
            // 4000 against 5000 prints 0.80x. The last compares two processes with one, and prints
            // 0 rather than divide by zero.
            std::snprintf(ligne, sizeof ligne,
                          "| pgbench, the same statements (push pipelined) | %.0f tx/s | 1 process %.2fx, 2 processes "
                          "%.2fx | 2 processes / 1: %.2fx | |",
                          etalon, reqParSecondeUn / etalon, reqParSecondeDeux / etalon,
                          reqParSecondeUn > 0 ? reqParSecondeDeux / reqParSecondeUn : 0.0);
            tableau.emplace_back(ligne);
        }
    }

    std::printf("\n| store, processes | all requests | push: req/s, p50 / p99 | pull | leaderboard |\n"
                "|---|---|---|---|---|\n");
    for (const std::string &ligne : tableau)
        std::printf("%s\n", ligne.c_str());
    // 2 means that a server, a request, psql or pgbench failed; a cluster that could not start has
    // already returned 1.
    return toutBon ? 0 : 2;
}
