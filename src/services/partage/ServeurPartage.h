#pragma once

#include "ContenuPartage.h"

#include <QHostAddress>
#include <QList>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

class AccessLog;
class ContentServer;
struct Reply;
struct Request;

// The HTTP side of sharing: the content server's core (connections, limits, ranges,
// validators) listening on local addresses only, answering GET and HEAD for the paths of the
// content published and 404 for every other one. Requests from outside the local network are
// refused. Plain threads of its own; start and stop block (not on the interface thread).
class ServeurPartage
{
public:
    struct Statistiques
    {
        int lecteursEnCours = 0; // addresses with a file transfer under way
        std::uint64_t fichiersServis = 0;
        std::uint64_t octetsServis = 0;
    };

    ServeurPartage();
    ~ServeurPartage();
    ServeurPartage(const ServeurPartage &) = delete;
    ServeurPartage &operator=(const ServeurPartage &) = delete;

    // Listens on `port` (0: one the system chooses) of each address given that is local; the
    // port bound, or -1 when none could be listened on.
    int demarrer(const QList<QHostAddress> &adresses, int port);
    void arreter();
    // The addresses listened on since the last start (read after it returned).
    const QList<QHostAddress> &adresses() const { return m_adresses; }

    // Replaces what is served; the requests under way finish with what they started.
    void publier(std::shared_ptr<const ContenuPartage> contenu);

    Statistiques statistiques() const;

    struct Comptes;

private:
    void arreterSansVerrou();
    Reply repondre(const Request &requete) const;

    std::mutex m_cycle; // one start or stop at a time
    mutable std::mutex m_mutex;
    std::shared_ptr<const ContenuPartage> m_contenu; // guarded by m_mutex
    std::shared_ptr<Comptes> m_comptes;
    std::unique_ptr<std::ostream> m_flux; // the log's lines, into m_comptes
    std::unique_ptr<AccessLog> m_journal;
    std::vector<std::unique_ptr<ContentServer>> m_serveurs;
    QList<QHostAddress> m_adresses;
};
