#pragma once

#include "ChallengeStore.h"

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

struct sqlite3;

// The challenge store in one SQLite file: WAL, one writer connection behind a lock, a pool of
// reader connections that each read one snapshot, every statement prepared once and every
// value bound. The schema is created and upgraded here, keyed on PRAGMA user_version.
class SqliteChallengeStore : public ChallengeStore
{
public:
    // Creates the file (and its directory) when missing. Throws std::runtime_error.
    explicit SqliteChallengeStore(const std::filesystem::path &file, unsigned lecteurs = 4);
    ~SqliteChallengeStore() override;

    std::unique_ptr<Ecriture> ecrire() override;
    ChangementsDepuis changementsDepuis(NumeroChangement depuis, std::size_t limite) override;
    std::vector<Challenge> challengesOuverts() override;
    std::optional<Challenge> challenge(const std::string &id) override;
    std::optional<std::vector<Membre>> membres(const std::string &challengeId) override;

    class Connexion;

private:
    class EcritureSqlite;
    class Lecture;

    std::unique_ptr<Connexion> m_ecrivain;
    std::mutex m_verrouEcriture;

    std::mutex m_verrouLecteurs;
    std::condition_variable m_lecteurLibre;
    std::vector<std::unique_ptr<Connexion>> m_lecteursLibres;
    std::vector<std::unique_ptr<Connexion>> m_tousLesLecteurs;
};
