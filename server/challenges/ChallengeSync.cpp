/*
 * Judges what a device pushes against the stored rows, and builds the JSON answers for pulls, the
 * open challenges and the ranking. A push is checked as a whole, parsed element by element,
 * announced to the store, then judged inside a single write that ends in one commit. Challenges
 * are judged first, so that memberships and counters can refer to a challenge created by the same
 * push. A pull answers with a mark that the device hands back as its next since. The object holds
 * just a store reference and the pull limit, so the store must outlive it.
 */
#include "ChallengeSync.h"

#include "ChallengeJson.h"
#include "Horodatage.h"

#include <algorithm>
#include <tuple>

using nlohmann::json;

namespace {

// A member of the push that must be an array; absent or null reads as empty.
const json &tableau(const json &corps, const char *cle)
{
    // Static because a reference to it is returned: it has to outlive the call.
    static const json vide = json::array();
    const auto trouve = corps.find(cle);
    if (trouve == corps.end() || trouve->is_null())
        return vide;
    if (!trouve->is_array())
        throw ChallengeJson::CorpsInvalide(std::string(cle) + " must be an array");
    return *trouve;
}

// An unreadable date counts as 1970-01-01T00:00:00Z, so a challenge carrying one cannot replace a
// stored version dated later.
std::int64_t instant(const std::string &date)
{
    return Horodatage::microsecondes(date).value_or(0);
}

json refus(const json &element, const std::string &raison)
{
    // The element may be of any JSON type here: find is tried on objects alone, and the id becomes
    // null when it is absent or not a string.
    const auto id = element.is_object() ? element.find("id") : element.end();
    return json{{"id", id != element.end() && id->is_string() ? *id : json(nullptr)}, {"raison", raison}};
}

} // namespace

ChallengeSync::ChallengeSync(ChallengeStore &store, std::size_t limitePull)
    : m_store(store),
      m_limitePull(limitePull)
{}

json ChallengeSync::pousser(const json &corps)
{
    if (!corps.is_object())
        throw ChallengeJson::CorpsInvalide("the body must be a JSON object");
    const auto profilJson = corps.find("profil");
    if (profilJson == corps.end())
        throw ChallengeJson::CorpsInvalide("profil is missing");
    const ChallengeJson::Lu<ProfilUtilisateur> lu = ChallengeJson::profil(*profilJson);
    if (const auto *raison = std::get_if<std::string>(&lu))
        throw ChallengeJson::CorpsInvalide("profil: " + *raison);
    // Refers into lu, which must stay alive for the rest of the push.
    const ProfilUtilisateur &profil = std::get<ProfilUtilisateur>(lu);
    const json &challenges = tableau(corps, "challenges");
    const json &participations = tableau(corps, "participations");
    const json &progressions = tableau(corps, "progressions");

    // Every element read first, so that the store learns at once what the push will look at.
    std::vector<ChallengeJson::Lu<Challenge>> challengesLus;
    std::vector<ChallengeJson::Lu<ParticipationChallenge>> participationsLues;
    std::vector<ChallengeJson::Lu<ProgressionChallenge>> progressionsLues;
    ChallengeStore::Ecriture::Annonce annonce;
    for (const json &element : challenges) {
        // One entry per element, failed reads included: the loop below pairs challengesLus[i] with
        // challenges.at(i), so a skipped entry would attach refusals to the wrong element.
        challengesLus.push_back(ChallengeJson::challenge(element));
        if (const auto *c = std::get_if<Challenge>(&challengesLus.back()))
            annonce.challengesEcrits.push_back(c->id);
    }
    for (const json &element : participations) {
        participationsLues.push_back(ChallengeJson::participation(element));
        const auto *p = std::get_if<ParticipationChallenge>(&participationsLues.back());
        if (p != nullptr && p->userId == profil.id) {
            // A membership or a counter needs its challenge to exist, not to change, so the
            // challenge is announced as read: the PostgreSQL store takes no advisory lock for it.
            annonce.challengesLus.push_back(p->challengeId);
            annonce.participations.emplace_back(p->challengeId, p->userId);
        }
    }
    for (const json &element : progressions) {
        progressionsLues.push_back(ChallengeJson::progression(element));
        const auto *p = std::get_if<ProgressionChallenge>(&progressionsLues.back());
        if (p != nullptr && p->userId == profil.id) {
            annonce.challengesLus.push_back(p->challengeId);
            annonce.progressions.push_back(p->id);
        }
    }

    json acceptes = json::array(), refuses = json::array();
    json acceptees = json::array(), refusees = json::array();
    // Opened once the whole body is parsed, so a body that throws above never starts a write. An
    // exception below destroys the write uncommitted, which the PostgreSQL store rolls back.
    const std::unique_ptr<ChallengeStore::Ecriture> ecriture = m_store.ecrire();
    // Comes before the announcement because the PostgreSQL store sends it ahead of the reads: its
    // row lock makes pushes of the same profile wait for each other.
    ecriture->enregistrerProfil(profil);
    ecriture->annoncer(annonce);

    for (std::size_t i = 0; i < challengesLus.size(); ++i) {
        const json &element = challenges.at(i);
        if (const auto *raison = std::get_if<std::string>(&challengesLus[i])) {
            refuses.push_back(refus(element, *raison));
            continue;
        }
        const Challenge &recu = std::get<Challenge>(challengesLus[i]);
        // The PostgreSQL store also returns what this push has written so far, so a second element
        // with the same id is judged against the first.
        const std::optional<Challenge> connu = ecriture->challenge(recu.id);
        // The stored creator prevails over the received one. If A created the challenge, B is
        // refused even when sending B as creator, and A is refused when naming B.
        const std::string &createur = connu ? connu->creePar : recu.creePar;
        if (createur != profil.id || recu.creePar != createur) {
            refuses.push_back(refus(element, "only its creator may create, change or delete a challenge"));
            continue;
        }
        // The later date_maj wins; the stored one wins ties, as on the devices.
        if (!connu || instant(recu.dateMaj) > instant(connu->dateMaj))
            ecriture->enregistrerChallenge(recu);
        // Accepted means allowed, not written: an older version is acknowledged too, while the
        // stored one stays.
        acceptes.push_back(recu.id);
    }

    // The push carries every membership known to the device, other readers' included: only
    // the pusher's own count, and only for a challenge the server knows.
    for (const auto &luParticipation : participationsLues) {
        // Memberships that are unreadable, another reader's or for an unknown challenge are
        // dropped without any refusal in the answer.
        const auto *p = std::get_if<ParticipationChallenge>(&luParticipation);
        if (p != nullptr && p->userId == profil.id && ecriture->challenge(p->challengeId))
            ecriture->ajouterParticipation(*p);
    }

    for (std::size_t i = 0; i < progressionsLues.size(); ++i) {
        const json &element = progressions.at(i);
        if (const auto *raison = std::get_if<std::string>(&progressionsLues[i])) {
            refusees.push_back(refus(element, *raison));
            continue;
        }
        const ProgressionChallenge &recue = std::get<ProgressionChallenge>(progressionsLues[i]);
        if (recue.userId != profil.id) {
            refusees.push_back(refus(element, "a counter belongs to the profile that pushes it"));
            continue;
        }
        if (!ecriture->challenge(recue.challengeId)) {
            refusees.push_back(refus(element, "unknown challenge"));
            continue;
        }
        const std::optional<ProgressionChallenge> connue = ecriture->progression(recue.id);
        // Counters are looked up by id alone; without this check, a reused id would move the
        // stored row to another reader or challenge.
        if (connue && (connue->userId != recue.userId || connue->challengeId != recue.challengeId)) {
            refusees.push_back(refus(element, "this counter belongs to another reader or challenge"));
            continue;
        }
        if (connue && recue.chapitresLus < connue->chapitresLus) {
            refusees.push_back(refus(element, "a counter never decreases"));
            continue;
        }
        // An equal count is accepted but not written, which keeps the date_maj the ranking uses to
        // break ties. With 40 stored, 39 is refused, 40 leaves the row as it is and 41 replaces
        // it.
        if (!connue || recue.chapitresLus > connue->chapitresLus)
            ecriture->enregistrerProgression(recue);
        acceptees.push_back(recue.id);
    }
    ecriture->commit();

    return json{{"challenges_acceptes", std::move(acceptes)},
                {"progressions_acceptees", std::move(acceptees)},
                {"challenges_refuses", std::move(refuses)},
                {"progressions_refusees", std::move(refusees)}};
}

std::optional<json> ChallengeSync::tirer(const std::string &since)
{
    const std::optional<std::int64_t> depuis = Horodatage::microsecondes(since);
    if (!depuis)
        return std::nullopt;
    // The instant serves as a change number, compared with those the store gave its rows; dates
    // before 1970 are raised to 0. When the limit cuts the answer short, jusquA is the last change
    // included, so the next pull resumes right after it.
    const ChangementsDepuis changements = m_store.changementsDepuis(std::max<std::int64_t>(*depuis, 0), m_limitePull);
    json reponse{{"challenges", json::array()},
                 {"participations", json::array()},
                 {"progressions", json::array()},
                 {"serveur_horodatage", Horodatage::texteUtc(changements.jusquA)}};
    for (const Challenge &c : changements.challenges)
        reponse["challenges"].push_back(ChallengeJson::versJson(c));
    for (const ParticipationChallenge &p : changements.participations)
        reponse["participations"].push_back(ChallengeJson::versJson(p));
    for (const ProgressionChallenge &p : changements.progressions)
        reponse["progressions"].push_back(ChallengeJson::versJson(p));
    return reponse;
}

json ChallengeSync::challenges()
{
    json liste = json::array();
    for (const Challenge &c : m_store.challengesOuverts())
        liste.push_back(ChallengeJson::versJson(c));
    return liste;
}

std::optional<json> ChallengeSync::classement(const std::string &challengeId)
{
    // No value means an unknown challenge, whereas a known one without participants gives an empty
    // array.
    std::optional<std::vector<Membre>> lus = m_store.membres(challengeId);
    if (!lus)
        return std::nullopt;
    std::vector<Membre> &membres = *lus;
    // A participant who has not read yet comes after every date, among the zeros.
    const auto cle = [](const Membre &m) {
        // The count is negated so that an ascending sort puts the highest first: 12 chapters
        // become -12, ahead of -5. A counter at 0 still has a date, so it precedes a participant
        // without any counter.
        const std::int64_t chapitres = m.progression ? m.progression->chapitresLus : 0;
        const std::int64_t quand = m.progression ? instant(m.progression->dateMaj) : INT64_MAX;
        return std::make_tuple(-chapitres, quand, m.pseudo.value_or(std::string()), m.userId);
    };
    std::sort(membres.begin(), membres.end(), [&cle](const Membre &a, const Membre &b) { return cle(a) < cle(b); });
    json classement = json::array();
    for (const Membre &m : membres) {
        classement.push_back(json{
            {"user_id", m.userId},
            {"pseudo", m.pseudo ? json(*m.pseudo) : json(nullptr)},
            {"chapitres_lus", m.progression ? m.progression->chapitresLus : 0},
            {"date_maj", m.progression ? json(m.progression->dateMaj) : json(nullptr)},
        });
    }
    return classement;
}
