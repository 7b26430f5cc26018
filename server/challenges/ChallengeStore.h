#pragma once

#include "ChallengeRecords.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// Where the server keeps challenges. The rules (who may change what) live above it, in
// ChallengeSync; a store only keeps rows, hands out change numbers and reads consistent views.
// Implementations own their SQL and are safe to call from many threads at once.
class ChallengeStore
{
public:
    virtual ~ChallengeStore() = default;

    // One write transaction. Several may be open at once where the back-end allows it (the
    // rows they judge are then kept from changing under them until they end). Nothing is kept
    // unless commit() is called; destroying it uncommitted rolls back.
    // Each row written gets a new change number, larger than every number committed before,
    // and becomes visible to readers only with the commit, so that a reader that saw number n
    // never later sees a row committed with a smaller one. A back-end whose database lets
    // writers run side by side must still hand numbers out in commit order (for instance by
    // holding a lock on the row of the last number from the first number to the commit).
    class Ecriture
    {
    public:
        virtual ~Ecriture() = default;

        // What a write is about to look at, told before its first read: a store on a database
        // server reads it all at once, and makes a concurrent write of the same challenges or
        // counters wait until this one ends. Reads of rows not announced stay correct, only
        // slower. Stores that serialise whole writes need nothing of it.
        struct Annonce
        {
            std::vector<std::string> challengesEcrits; // may be created or changed, judged on what is stored
            std::vector<std::string> challengesLus; // only checked for existence
            std::vector<std::string> progressions; // counters that may be created or raised
            std::vector<std::pair<std::string, std::string>> participations; // (challenge, user) that may be added
        };
        virtual void annoncer(const Annonce &annonce) { (void)annonce; }

        virtual std::optional<Challenge> challenge(const std::string &id) = 0;
        virtual std::optional<ProgressionChallenge> progression(const std::string &id) = 0;

        // Insert or replace by id.
        virtual void enregistrerProfil(const ProfilUtilisateur &profil) = 0;
        virtual void enregistrerChallenge(const Challenge &challenge) = 0;
        virtual void enregistrerProgression(const ProgressionChallenge &progression) = 0;
        // False when the (challenge, user) pair is already there; it is then left unchanged.
        virtual bool ajouterParticipation(const ParticipationChallenge &participation) = 0;

        virtual void commit() = 0;
    };

    virtual std::unique_ptr<Ecriture> ecrire() = 0;

    // Rows changed after `depuis`, read in one snapshot, at most `limite` of them in
    // change-number order (jusquA then says where the view stops; with nothing after
    // `depuis`, it is the store's last number, even when smaller than `depuis`).
    virtual ChangementsDepuis changementsDepuis(NumeroChangement depuis, std::size_t limite) = 0;
    // Challenges that are not deleted, latest start first.
    virtual std::vector<Challenge> challengesOuverts() = 0;
    virtual std::optional<Challenge> challenge(const std::string &id) = 0;
    // The participants of a challenge, in no particular order, read in one snapshot with the
    // challenge itself: none when the challenge is not stored.
    virtual std::optional<std::vector<Membre>> membres(const std::string &challengeId) = 0;
};

// The store cannot be reached for now (its database server restarted, a statement ran out of
// time): the request may be tried again shortly, and nothing of it was kept.
class ChallengeStoreIndisponible : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// How a store on a database server uses it.
struct ReglagesStore
{
    unsigned connexions = 4; // connections of this process at most
    unsigned delaiRequeteMs = 5000; // a statement running longer is cancelled
};

// Opens the store a location names: "sqlite:PATH", or a PostgreSQL connection URI
// ("postgresql://..." or "postgres://..."). Throws std::runtime_error with a message for the
// operator when the location is not understood or the store cannot be opened.
std::unique_ptr<ChallengeStore> ouvrirChallengeStore(const std::string &location, const ReglagesStore &reglages = {});

// Whether location names a PostgreSQL database.
bool estEmplacementPostgres(const std::string &location);

// location as it may be printed: the password of a connection URI, if any, replaced by "***".
std::string emplacementAffichable(const std::string &location);
