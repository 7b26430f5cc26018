#pragma once

#include "ChallengeRecords.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

// The JSON of the challenge API: bodies read within bounds, records read from and written to
// the objects the application exchanges (same keys, ISO-8601 date texts, null for none).
namespace ChallengeJson {

// Bounds of a request body, whatever its shape.
inline constexpr int kProfondeurMax = 8; // the push needs 3
inline constexpr std::size_t kTexteMaxOctets = 8 * 1024; // any string or key
// Bounds of the fields, in characters (UTF-8 code points).
inline constexpr std::size_t kPseudoMax = 64;
inline constexpr std::size_t kTitreMax = 200;
inline constexpr std::size_t kDescriptionMax = 2000;
inline constexpr std::size_t kStatutMax = 32;
inline constexpr std::size_t kCheminPhotoMax = 1024;
inline constexpr std::int64_t kChapitresMax = 1189; // every chapter of the Bible

// A body that cannot be taken at all; the message is for the client.
struct CorpsInvalide : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Parses body as JSON within the bounds above; throws CorpsInvalide.
nlohmann::json lire(std::string_view body);

// An identifier: 36 characters, hexadecimal digits in groups of 8-4-4-4-12 joined by "-".
bool estIdentifiant(std::string_view texte);

// A record read from an element, or the reason it was refused.
template<typename Record>
using Lu = std::variant<Record, std::string>;

Lu<ProfilUtilisateur> profil(const nlohmann::json &objet);
Lu<Challenge> challenge(const nlohmann::json &objet);
Lu<ParticipationChallenge> participation(const nlohmann::json &objet);
Lu<ProgressionChallenge> progression(const nlohmann::json &objet);

nlohmann::json versJson(const Challenge &challenge);
nlohmann::json versJson(const ParticipationChallenge &participation);
nlohmann::json versJson(const ProgressionChallenge &progression);

// Compact UTF-8 text.
std::string texte(const nlohmann::json &valeur);

} // namespace ChallengeJson
