#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The challenge records as the server keeps them: the application's records, with the JSON
// keys of the synchronisation in the comments, less the local synchronisation status.

// A reader's profile (`users_profile` on the device).
struct ProfilUtilisateur
{
    std::string id; // id
    std::string pseudo; // pseudo
    std::optional<std::string> photoPath; // photo_path
    std::string role = "user"; // role
    std::string dateCreation; // date_creation
};

struct Challenge
{
    std::string id; // id
    std::string titre; // titre
    std::optional<std::string> description; // description
    std::string dateDebut; // date_debut
    std::string dateFin; // date_fin
    std::string creePar; // cree_par
    std::string statut; // statut
    std::string dateMaj; // date_maj

    static constexpr const char *kStatutSupprime = "supprime";
};

struct ParticipationChallenge
{
    std::string challengeId; // challenge_id
    std::string userId; // user_id
    std::string dateInscription; // date_inscription
};

struct ProgressionChallenge
{
    std::string id; // id
    std::string challengeId; // challenge_id
    std::string userId; // user_id
    std::int64_t chapitresLus = 0; // chapitres_lus
    std::string dateMaj; // date_maj
};

// A change number: every row written gets one, larger than every number committed before it.
// It reads as an instant (microseconds since 1970, never behind the server's clock when the
// row was written) so that the pull can hand it out as the timestamp the application expects.
using NumeroChangement = std::int64_t;

// What changed after a change number, as one consistent view.
struct ChangementsDepuis
{
    std::vector<Challenge> challenges;
    std::vector<ParticipationChallenge> participations;
    std::vector<ProgressionChallenge> progressions;
    // Every change up to this number is in the lists above, none after it: the next pull
    // asks from here.
    NumeroChangement jusquA = 0;
};

// One participant of a challenge, with their best counter (none when they have not read yet).
struct Membre
{
    std::string userId;
    std::optional<std::string> pseudo; // none when the profile was never pushed
    std::optional<ProgressionChallenge> progression;
};
