#pragma once

#include "ChallengeStore.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The challenge store in a PostgreSQL database, shared by any number of server processes.
//
// Change numbers come from the database, from the single row of the last number handed out.
// Writers of every process run side by side and take that row's lock only at their very end,
// for the round trip that numbers their rows, writes them and commits: numbers become visible
// in the order they were handed out, and the lock is held for as short a time as it can be.
// Everything else a push does (its profile, the rows its rules judge, each locked against a
// concurrent push of the same row) comes before, in one round trip; how in the source. Pulls
// and leaderboards are one statement each, hence one snapshot.
//
// Connections: a small pool, opened on demand, every statement prepared once per connection with
// every value bound (lists as array values), a statement time limit set on each connection. A connection found broken
// (the database restarted, the network cut) is dropped and the next request opens a new one; a
// request that meets a broken connection before it wrote anything is retried once on a fresh
// one. While the database cannot be reached, calls throw ChallengeStoreIndisponible.
class PostgresChallengeStore : public ChallengeStore
{
public:
    // connexionUri: a libpq connection string (postgresql://...). Creates or upgrades the schema
    // under an advisory lock, so that processes starting together do not race. Throws
    // ChallengeStoreIndisponible when the database cannot be reached, std::runtime_error on any
    // other failure.
    PostgresChallengeStore(std::string connexionUri, const ReglagesStore &reglages);
    ~PostgresChallengeStore() override;

    std::unique_ptr<Ecriture> ecrire() override;
    ChangementsDepuis changementsDepuis(NumeroChangement depuis, std::size_t limite) override;
    std::vector<Challenge> challengesOuverts() override;
    std::optional<Challenge> challenge(const std::string &id) override;
    std::optional<std::vector<Membre>> membres(const std::string &challengeId) override;

    class Connexion;
    class Emprunt;

private:
    class EcriturePg;

    std::unique_ptr<Connexion> ouvrirConnexion() const;
    // Runs lire on a pooled connection, again on a fresh one when the pooled one was broken.
    template<typename Lire>
    auto avecConnexion(Lire &&lire);

    std::string m_uri;
    ReglagesStore m_reglages;

    std::mutex m_verrou;
    std::condition_variable m_libre;
    std::vector<std::unique_ptr<Connexion>> m_libres;
    unsigned m_ouvertes = 0; // connections lent or free; guarded by m_verrou
};
