#pragma once

#include "ChallengeStore.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// The rules of the challenge API, whatever the store. The protocol carries no credentials, so
// a push speaks for the profile it carries: it may create challenges in that profile's name,
// change or delete only the challenges that profile created, join in its name, and move only
// that profile's counters, upwards, within 0 to 1189. Every element is judged alone: one that
// breaks a rule is refused (and not listed as accepted) while the rest of the push goes on.
class ChallengeSync
{
public:
    explicit ChallengeSync(ChallengeStore &store, std::size_t limitePull = 10000);

    // The answer to a push body, already parsed. Throws ChallengeJson::CorpsInvalide when the
    // body as a whole cannot be taken (not an object, no valid profile, a member that is not
    // an array).
    nlohmann::json pousser(const nlohmann::json &corps);

    // The changes after since (an ISO-8601 date-time, as handed out in serveur_horodatage);
    // nothing when since is not a date-time.
    std::optional<nlohmann::json> tirer(const std::string &since);

    nlohmann::json challenges();

    // Participants ranked: most chapters first, then whoever reached their count first (the
    // earlier date_maj), then by display name, then by identifier. Nothing for an unknown
    // challenge.
    std::optional<nlohmann::json> classement(const std::string &challengeId);

    ChallengeStore &store() { return m_store; }

private:
    ChallengeStore &m_store;
    std::size_t m_limitePull;
};
