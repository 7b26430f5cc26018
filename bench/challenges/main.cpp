// Challenge API under load, on loopback against the built reference content server: a store
// of challenges with their members, then clients pushing counters, pulling from their marks
// and reading leaderboards for a bounded time. Prints requests a second and latencies.

#include "ClientHttp.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

using nlohmann::json;
using Horloge = std::chrono::steady_clock;

namespace {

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
        const unsigned premier = c * lecteurs / defis;
        if ((u + lecteurs - premier) % lecteurs < membres)
            liste.push_back(c);
    }
    return liste;
}

struct Mesures
{
    std::mutex verrou;
    std::vector<double> push, pull, classement;
    std::atomic<int> echecs{0};
};

void afficher(const char *nom, std::vector<double> &ms, double secondes)
{
    if (ms.empty()) {
        std::printf("  %-22s no request\n", nom);
        return;
    }
    std::sort(ms.begin(), ms.end());
    const auto rang = [&](double q) { return ms.at(std::min(ms.size() - 1, std::size_t(q * double(ms.size())))); };
    std::printf("  %-22s %8zu req %9.0f req/s   p50 %7.2f ms   p99 %7.2f ms\n", nom, ms.size(),
                double(ms.size()) / secondes, rang(0.50), rang(0.99));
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
    const QCommandLineOption secondesOption(QStringLiteral("seconds"), QStringLiteral("Load duration (1-120)."),
                                            QStringLiteral("s"), QStringLiteral("20"));
    const QCommandLineOption defisOption(QStringLiteral("challenges"), QStringLiteral("Challenges (1-10000)."),
                                         QStringLiteral("n"), QStringLiteral("1000"));
    const QCommandLineOption membresOption(QStringLiteral("members"), QStringLiteral("Members each (1-200)."),
                                           QStringLiteral("n"), QStringLiteral("50"));
    parser.addOptions({clientsOption, secondesOption, defisOption, membresOption});
    parser.process(app);
    const unsigned clients = std::clamp(parser.value(clientsOption).toUInt(), 1u, 200u);
    const unsigned secondes = std::clamp(parser.value(secondesOption).toUInt(), 1u, 120u);
    const unsigned defis = std::clamp(parser.value(defisOption).toUInt(), 1u, 10000u);
    const unsigned membres = std::clamp(parser.value(membresOption).toUInt(), 1u, 200u);
    const unsigned lecteurs = std::max(2 * defis, membres); // each reader in about `membres / 2` challenges

    QTemporaryDir dossier;
    int port = 0;
    {
        QTcpServer libre; // a free port, handed to the server
        if (!libre.listen(QHostAddress::LocalHost))
            return 1;
        port = libre.serverPort();
    }
    QProcess serveur;
    serveur.setStandardOutputFile(dossier.filePath(QStringLiteral("access.log")));
    serveur.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QDir().mkpath(dossier.filePath(QStringLiteral("content")));
    serveur.start(QStringLiteral(SEFALU_CONTENT_SERVER),
                  {QStringLiteral("--port"), QString::number(port), QStringLiteral("--api-rate"), QStringLiteral("0"),
                   QStringLiteral("--state-dir"), dossier.filePath(QStringLiteral("state")),
                   dossier.filePath(QStringLiteral("content"))});
    bool pret = false;
    for (const QDeadlineTimer limite(10000); !pret && !limite.hasExpired();) {
        QTcpSocket essai;
        essai.connectToHost(QHostAddress::LocalHost, quint16(port));
        pret = essai.waitForConnected(200);
        if (!pret)
            serveur.waitForFinished(100);
    }
    if (!pret) {
        std::fprintf(stderr, "the content server did not start\n");
        return 1;
    }

    std::printf("Challenge API on loopback: %u challenges, %u members each, %u readers; %u clients for %u s\n", defis,
                membres, lecteurs, clients, secondes);
    // The store: each challenge created by its first reader, then every reader joins theirs
    // and pushes a counter in each. Pushed by a few threads, bounded by the counts above.
    const auto debutRemplissage = Horloge::now();
    std::atomic<unsigned> suivant{0};
    std::atomic<int> echecsRemplissage{0};
    const auto remplir = [&](bool creer) {
        ClientHttp client(port);
        std::string corps;
        for (unsigned u = suivant++; u < lecteurs; u = suivant++) {
            json challenges = json::array(), participations = json::array(), progressions = json::array();
            if (creer) {
                for (unsigned c = 0; c < defis; ++c) {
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
                    progressions.push_back(json{{"id", identifiant(3, u * 10000 + c)},
                                                {"challenge_id", identifiant(2, c)},
                                                {"user_id", identifiant(1, u)},
                                                {"chapitres_lus", (u + c) % 40},
                                                {"date_maj", instant(u + c)},
                                                {"sync_status", "pending"}});
                }
            }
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
    for (const bool creer : {true, false}) {
        suivant = 0;
        std::vector<std::thread> remplisseurs;
        for (int i = 0; i < 4; ++i)
            remplisseurs.emplace_back(remplir, creer);
        for (auto &t : remplisseurs)
            t.join();
    }
    std::string corps;
    ClientHttp temoin(port);
    temoin.get("/api/sync/pull?since=1970-01-01T00%3A00%3A00.000Z", corps);
    const std::string marque = json::parse(corps, nullptr, false).value("serveur_horodatage", std::string());
    std::printf("  store filled in %.1f s (%d failed pushes)\n",
                std::chrono::duration<double>(Horloge::now() - debutRemplissage).count(), echecsRemplissage.load());

    // The load: each client is one reader, in turn pushing a counter (with all its memberships,
    // as the application does), pulling from its last mark, and reading a leaderboard.
    Mesures mesures;
    const auto fin = Horloge::now() + std::chrono::seconds(secondes);
    const auto charge = [&](unsigned numero) {
        ClientHttp client(port);
        std::string reponse;
        const unsigned u = numero * lecteurs / clients;
        const std::vector<unsigned> siens = defisDe(u, defis, membres, lecteurs);
        std::string since = marque;
        std::vector<double> push, pull, classement;
        for (unsigned tour = 0; Horloge::now() < fin && tour < 1000000; ++tour) {
            const unsigned c = siens.empty() ? tour % defis : siens.at(tour % siens.size());
            const auto debut = Horloge::now();
            int status = 0;
            switch (tour % 3) {
            case 0: {
                json participations = json::array();
                for (const unsigned s : siens)
                    participations.push_back(json{{"challenge_id", identifiant(2, s)},
                                                  {"user_id", identifiant(1, u)},
                                                  {"date_inscription", "2025-03-09T08:00:00.000Z"}});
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
                    if (tire.is_object())
                        since = tire.value("serveur_horodatage", since);
                }
                break;
            default:
                status = client.get("/api/challenges/" + identifiant(2, c) + "/leaderboard", reponse);
            }
            const double ms = std::chrono::duration<double, std::milli>(Horloge::now() - debut).count();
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
    const double duree = std::chrono::duration<double>(Horloge::now() - debutCharge).count();
    const std::size_t total = mesures.push.size() + mesures.pull.size() + mesures.classement.size();
    std::printf("  under load: %zu requests in %.1f s, %.0f req/s, %d not answered 200\n", total, duree,
                double(total) / duree, mesures.echecs.load());
    afficher("push (1 counter)", mesures.push, duree);
    afficher("pull (from own mark)", mesures.pull, duree);
    afficher("leaderboard", mesures.classement, duree);

    // A device's first pull, alone: everything since 1970, one answer's worth.
    std::vector<double> premier;
    for (int i = 0; i < 5; ++i) {
        const auto debut = Horloge::now();
        temoin.get("/api/sync/pull?since=1970-01-01T00%3A00%3A00.000Z", corps);
        premier.push_back(std::chrono::duration<double, std::milli>(Horloge::now() - debut).count());
    }
    std::sort(premier.begin(), premier.end());
    std::printf("  first pull, alone: median %.1f ms for %zu bytes\n", premier.at(premier.size() / 2), corps.size());

    serveur.terminate();
    serveur.waitForFinished(10000);
    return mesures.echecs.load() == 0 && echecsRemplissage.load() == 0 ? 0 : 2;
}
