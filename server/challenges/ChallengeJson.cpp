#include "ChallengeJson.h"

#include "Horodatage.h"

#include <cctype>

namespace ChallengeJson {

using nlohmann::json;

namespace {

std::size_t caracteres(std::string_view utf8)
{
    std::size_t n = 0;
    for (const char c : utf8)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

// Reads a required text member; a reason when it is missing, not a text or out of bounds.
std::optional<std::string> texteRequis(const json &objet, const char *cle, std::size_t max, std::string &raison,
                                       std::size_t min = 1)
{
    const auto trouve = objet.find(cle);
    if (trouve == objet.end() || !trouve->is_string()) {
        raison = std::string(cle) + " must be a text";
        return std::nullopt;
    }
    const auto &valeur = trouve->get_ref<const std::string &>();
    const std::size_t longueur = caracteres(valeur);
    if (longueur < min || longueur > max) {
        raison = std::string(cle) + " must have " + std::to_string(min) + " to " + std::to_string(max) + " characters";
        return std::nullopt;
    }
    return valeur;
}

// An optional text member: absent or null is none. False (with a reason) on a wrong type.
bool texteOptionnel(const json &objet, const char *cle, std::size_t max, std::optional<std::string> &valeur,
                    std::string &raison)
{
    const auto trouve = objet.find(cle);
    if (trouve == objet.end() || trouve->is_null())
        return true;
    if (!trouve->is_string() || caracteres(trouve->get_ref<const std::string &>()) > max) {
        raison = std::string(cle) + " must be null or a text of at most " + std::to_string(max) + " characters";
        return false;
    }
    valeur = trouve->get<std::string>();
    return true;
}

std::optional<std::string> identifiant(const json &objet, const char *cle, std::string &raison)
{
    std::optional<std::string> id = texteRequis(objet, cle, 36, raison);
    if (id && !estIdentifiant(*id)) {
        raison = std::string(cle) + " must be an identifier (8-4-4-4-12 hexadecimal digits)";
        return std::nullopt;
    }
    return id;
}

std::optional<std::string> date(const json &objet, const char *cle, std::string &raison)
{
    std::optional<std::string> texte = texteRequis(objet, cle, 40, raison);
    if (texte && !Horodatage::microsecondes(*texte)) {
        raison = std::string(cle) + " must be an ISO-8601 date-time";
        return std::nullopt;
    }
    return texte;
}

json texteOuNul(const std::optional<std::string> &texte)
{
    return texte ? json(*texte) : json(nullptr);
}

} // namespace

json lire(std::string_view body)
{
    // The parser keeps its own stack, so depth costs no recursion; the bounds keep what one
    // request can make the server hold and store small.
    const json::parser_callback_t bornes = [](int profondeur, json::parse_event_t evenement, json &valeur) {
        if (evenement == json::parse_event_t::object_start || evenement == json::parse_event_t::array_start) {
            if (profondeur >= kProfondeurMax)
                throw CorpsInvalide("the body is nested more than " + std::to_string(kProfondeurMax) + " deep");
        } else if ((evenement == json::parse_event_t::key || evenement == json::parse_event_t::value) &&
                   valeur.is_string() && valeur.get_ref<const std::string &>().size() > kTexteMaxOctets) {
            throw CorpsInvalide("a text of the body is longer than " + std::to_string(kTexteMaxOctets) + " bytes");
        }
        return true;
    };
    try {
        return json::parse(body.begin(), body.end(), bornes);
    } catch (const json::exception &) {
        throw CorpsInvalide("the body is not JSON");
    }
}

bool estIdentifiant(std::string_view texte)
{
    if (texte.size() != 36)
        return false;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const bool tiret = i == 8 || i == 13 || i == 18 || i == 23;
        if (tiret ? texte[i] != '-' : !std::isxdigit(static_cast<unsigned char>(texte[i])))
            return false;
    }
    return true;
}

Lu<ProfilUtilisateur> profil(const json &objet)
{
    if (!objet.is_object())
        return std::string("the profile must be an object");
    std::string raison;
    ProfilUtilisateur p;
    const auto id = identifiant(objet, "id", raison);
    const auto pseudo = id ? texteRequis(objet, "pseudo", kPseudoMax, raison) : std::nullopt;
    const auto dateCreation = pseudo ? date(objet, "date_creation", raison) : std::nullopt;
    if (!dateCreation || !texteOptionnel(objet, "photo_path", kCheminPhotoMax, p.photoPath, raison))
        return raison;
    const auto role = objet.find("role");
    if (role == objet.end() || !role->is_string())
        return std::string("role must be a text");
    p.id = *id;
    p.pseudo = *pseudo;
    p.dateCreation = *dateCreation;
    p.role = "user"; // the only role a client may give itself
    return p;
}

Lu<Challenge> challenge(const json &objet)
{
    if (!objet.is_object())
        return std::string("a challenge must be an object");
    std::string raison;
    Challenge c;
    const auto id = identifiant(objet, "id", raison);
    const auto titre = id ? texteRequis(objet, "titre", kTitreMax, raison) : std::nullopt;
    const auto debut = titre ? date(objet, "date_debut", raison) : std::nullopt;
    const auto fin = debut ? date(objet, "date_fin", raison) : std::nullopt;
    const auto creePar = fin ? identifiant(objet, "cree_par", raison) : std::nullopt;
    const auto statut = creePar ? texteRequis(objet, "statut", kStatutMax, raison) : std::nullopt;
    const auto dateMaj = statut ? date(objet, "date_maj", raison) : std::nullopt;
    if (!dateMaj || !texteOptionnel(objet, "description", kDescriptionMax, c.description, raison))
        return raison;
    c.id = *id;
    c.titre = *titre;
    c.dateDebut = *debut;
    c.dateFin = *fin;
    c.creePar = *creePar;
    c.statut = *statut;
    c.dateMaj = *dateMaj;
    return c;
}

Lu<ParticipationChallenge> participation(const json &objet)
{
    if (!objet.is_object())
        return std::string("a participation must be an object");
    std::string raison;
    const auto challengeId = identifiant(objet, "challenge_id", raison);
    const auto userId = challengeId ? identifiant(objet, "user_id", raison) : std::nullopt;
    const auto inscription = userId ? date(objet, "date_inscription", raison) : std::nullopt;
    if (!inscription)
        return raison;
    return ParticipationChallenge{*challengeId, *userId, *inscription};
}

Lu<ProgressionChallenge> progression(const json &objet)
{
    if (!objet.is_object())
        return std::string("a progression must be an object");
    std::string raison;
    const auto id = identifiant(objet, "id", raison);
    const auto challengeId = id ? identifiant(objet, "challenge_id", raison) : std::nullopt;
    const auto userId = challengeId ? identifiant(objet, "user_id", raison) : std::nullopt;
    const auto dateMaj = userId ? date(objet, "date_maj", raison) : std::nullopt;
    if (!dateMaj)
        return raison;
    // A JSON integer: 3.0 is a number with a fraction, not a count of chapters.
    const auto chapitres = objet.find("chapitres_lus");
    if (chapitres == objet.end() || !chapitres->is_number_integer())
        return std::string("chapitres_lus must be an integer");
    const std::int64_t n = chapitres->is_number_unsigned() && chapitres->get<std::uint64_t>() > kChapitresMax
        ? kChapitresMax + 1
        : chapitres->get<std::int64_t>();
    if (n < 0 || n > kChapitresMax)
        return "chapitres_lus must be from 0 to " + std::to_string(kChapitresMax);
    return ProgressionChallenge{*id, *challengeId, *userId, n, *dateMaj};
}

json versJson(const Challenge &c)
{
    return json{{"id", c.id},
                {"titre", c.titre},
                {"description", texteOuNul(c.description)},
                {"date_debut", c.dateDebut},
                {"date_fin", c.dateFin},
                {"cree_par", c.creePar},
                {"statut", c.statut},
                {"sync_status", "synced"},
                {"date_maj", c.dateMaj}};
}

json versJson(const ParticipationChallenge &p)
{
    return json{{"challenge_id", p.challengeId}, {"user_id", p.userId}, {"date_inscription", p.dateInscription}};
}

json versJson(const ProgressionChallenge &p)
{
    return json{{"id", p.id},
                {"challenge_id", p.challengeId},
                {"user_id", p.userId},
                {"chapitres_lus", p.chapitresLus},
                {"date_maj", p.dateMaj},
                {"sync_status", "synced"}};
}

std::string texte(const json &valeur)
{
    return valeur.dump(-1, ' ', false, json::error_handler_t::replace);
}

} // namespace ChallengeJson
