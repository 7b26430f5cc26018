/*
 * Runs one round of challenge exchange at a time: the pending rows are read from the repository
 * and sent in a single push, those the server names are marked synced, then the pull merges what
 * came back row by row. synchroniser owns the m_enCours flag and turns exceptions into false;
 * pousserEtTirer and tirer do the work and rely on that flag to run alone. The date kept in the
 * preferences is the pull's starting point and moves only once the merge is through. The two
 * remote reads, for one challenge and for a leaderboard, use neither the flag nor the store.
 */
#include "ChallengeSyncService.h"

#include "core/errors/DescriptionErreur.h"
#include "core/errors/SefaluError.h"
#include "core/utils/Identifiants.h"
#include "core/utils/Logging.h"
#include "data/models/ConversionChallenge.h"
#include "data/preferences/PreferencesService.h"
#include "services/http/HttpClient.h"

#include <QCoroSignal>
#include <QScopeGuard>
#include <QSet>

#include <initializer_list>

namespace {
// An array member that may be absent or null (empty); anything else than an array fails.
const nlohmann::json &tableau(const nlohmann::json &objet, const char *cle, const char *document)
{
    // Static because the function returns a reference: an absent or null member must still refer
    // to something that outlives the call. Otherwise the result points into `objet`, so the caller
    // has to keep that document alive while it reads the array.
    static const nlohmann::json vide = nlohmann::json::array();
    const auto it = objet.find(cle);
    if (it == objet.end() || it->is_null())
        return vide;
    if (!it->is_array())
        throw InvalidInputError(QStringLiteral("%1 : \"%2\" doit être un tableau")
                                    .arg(QLatin1StringView(document), QLatin1StringView(cle)));
    return *it;
}

// One element that is not a string rejects the whole list, so a malformed push answer marks
// nothing. Repeated identifiers collapse into one.
QSet<QString> identifiants(const nlohmann::json &liste, const char *document)
{
    QSet<QString> ids;
    for (const nlohmann::json &id : liste) {
        if (!id.is_string())
            throw InvalidInputError(QStringLiteral("%1 : identifiant attendu").arg(QLatin1StringView(document)));
        ids.insert(QString::fromStdString(id.get<std::string>()));
    }
    return ids;
}

// Identifiers name rows in the store and go into addresses and links: a row from the server
// whose identifiers are not all UUIDs is left out, as the server leaves out such a row of a
// push. The others of the same answer are still merged.
bool identifiantsValides(std::initializer_list<QStringView> ids, const char *document)
{
    // Stops at the first bad identifier, so the log names one even when several in the row are
    // wrong.
    for (const QStringView id : ids) {
        if (!Identifiants::estUuid(id)) {
            qCWarning(lcChallenges) << document << "left out: identifier not a UUID:" << id;
            return false;
        }
    }
    return true;
}

// The creator is checked along with the challenge's own id: a valid id with a malformed creePar is
// still left out.
bool acceptable(const Challenge &c, const char *document)
{
    return identifiantsValides({c.id, c.creePar}, document);
}

// Returns the parsed body by value; callers keep it in a named local because the references
// tableau hands out point into it. An array, a text or null at the top level throws, which ends
// the round for a push and prevents the merge for a pull.
nlohmann::json objet(const ReponseHttp &reponse, const char *document)
{
    nlohmann::json corps = reponse.json();
    if (!corps.is_object())
        throw InvalidInputError(QStringLiteral("%1 : objet JSON attendu").arg(QLatin1StringView(document)));
    return corps;
}
} // namespace

// The limit is handed to each request separately: with the default of 8000 ms, the push and the
// pull of one round each get their own 8 seconds. `preferences` and `http` are kept by reference
// and must outlive the service.
ChallengeSyncService::ChallengeSyncService(DatabaseHelper &databases, PreferencesService &preferences, HttpClient &http,
                                           const Horloge &horloge, std::chrono::milliseconds limite, QObject *parent)
    : QObject(parent),
      m_repository(databases, preferences, horloge),
      m_preferences(preferences),
      m_http(http),
      m_limite(limite)
{}

QString ChallengeSyncService::genererLienPartage(const QString &id) const
{
    // A base path such as "/app/" loses its final slash first, which gives "/app/challenge/"
    // followed by the id as it stands.
    return m_http.baseUrl().toString(QUrl::StripTrailingSlash) + QStringLiteral("/challenge/") + id;
}

QCoro::Task<bool> ChallengeSyncService::synchroniser()
{
    // One at a time: a later request waits for the round under way, then makes its own.
    while (m_enCours) {
        // The flag is tested again after each wake-up: when two callers wait on the same signal,
        // the first to resume sets m_enCours and the other has to wait for that round too. A
        // single test would let both run together.
        auto fin = qCoro(this, &ChallengeSyncService::synchronisationTerminee);
        co_await fin;
    }
    m_enCours = true;
    // Runs on every way out, exceptions included. The flag falls before the signal goes out,
    // because a waiter resumed by the signal tests it at once and would otherwise go back to
    // waiting for a signal that nobody is due to send.
    const auto terminer = qScopeGuard([this] {
        m_enCours = false;
        Q_EMIT synchronisationTerminee();
    });
    try {
        auto round = pousserEtTirer();
        co_return co_await round;
    } catch (...) {
        qCDebug(lcChallenges).noquote() << "Challenge synchronisation failed:"
                                        << descriptionErreur(std::current_exception());
    }
    co_return false;
}

// Works on copies gathered before the network wait. The same copies are later given to the marking
// calls, so what is compared with the store is exactly what was sent.
QCoro::Task<bool> ChallengeSyncService::pousserEtTirer()
{
    auto lectureProfil = m_repository.getOuCreerProfil();
    const ProfilUtilisateur profil = co_await lectureProfil;
    auto lectureChallenges = m_repository.getChallengesEnAttenteSync();
    const QList<Challenge> challenges = co_await lectureChallenges;
    auto lectureProgressions = m_repository.getProgressionsEnAttenteSync();
    const QList<ProgressionChallenge> progressions = co_await lectureProgressions;
    // No accepted list is read for participations and none is marked afterwards, unlike challenges
    // and progressions. The profile is likewise sent with each push.
    auto lectureParticipations = m_repository.getToutesLesParticipations();
    const QList<ParticipationChallenge> participations = co_await lectureParticipations;

    // The three arrays are created even when nothing is pending, so the server receives [] rather
    // than a missing key. There is no early exit either: a round with nothing to send still
    // pushes, then pulls.
    nlohmann::ordered_json corps = nlohmann::ordered_json::object();
    corps["profil"] = ChampsChallenge::jsonDepuisMap(profil.toMap(), ProfilUtilisateur::cles());
    corps["challenges"] = nlohmann::ordered_json::array();
    for (const Challenge &challenge : challenges)
        corps["challenges"].push_back(ChampsChallenge::jsonDepuisMap(challenge.toMap(), Challenge::cles()));
    corps["participations"] = nlohmann::ordered_json::array();
    for (const ParticipationChallenge &participation : participations)
        corps["participations"].push_back(
            ChampsChallenge::jsonDepuisMap(participation.toMap(), ParticipationChallenge::cles()));
    corps["progressions"] = nlohmann::ordered_json::array();
    for (const ProgressionChallenge &progression : progressions)
        corps["progressions"].push_back(
            ChampsChallenge::jsonDepuisMap(progression.toMap(), ProgressionChallenge::cles()));

    auto envoi = m_http.postJson(m_http.url(QStringLiteral("/api/sync/push")), QByteArray::fromStdString(corps.dump()),
                                 m_limite, LimitesCorps::synchronisationChallenges);
    const ReponseHttp reponse = co_await envoi;
    // A refused push ends the round here: no row is marked and the pull is not tried.
    if (!reponse.reussie()) {
        qCDebug(lcChallenges) << "Push refused with status" << reponse.statut;
        co_return false;
    }
    // Both accepted lists are read before either is applied, so a wrong type in
    // progressions_acceptees throws while the challenges are still unmarked. A list that is absent
    // or null accepts nothing.
    const nlohmann::json accepte = objet(reponse, "réponse du push");
    const QSet<QString> challengesAcceptes =
        identifiants(tableau(accepte, "challenges_acceptes", "réponse du push"), "challenges_acceptes");
    const QSet<QString> progressionsAcceptees =
        identifiants(tableau(accepte, "progressions_acceptees", "réponse du push"), "progressions_acceptees");

    // Only the rows as they were pushed: a later change is still to be sent.
    QList<Challenge> challengesSynced;
    // The loop goes over what was sent, so an identifier the server names on its own is ignored:
    // with A and B pushed, and A and C accepted, only A is kept.
    for (const Challenge &challenge : challenges) {
        if (challengesAcceptes.contains(challenge.id))
            challengesSynced.append(challenge);
    }
    QList<ProgressionChallenge> progressionsSynced;
    for (const ProgressionChallenge &progression : progressions) {
        if (progressionsAcceptees.contains(progression.id))
            progressionsSynced.append(progression);
    }
    // Marking comes before the pull, so an accepted row that has not changed is already synced
    // when the server's version of it is merged. A pull that fails later does not undo it.
    auto marquageChallenges = m_repository.marquerChallengesSyncedSiInchanges(challengesSynced);
    co_await marquageChallenges;
    auto marquageProgressions = m_repository.marquerProgressionsSyncedSiInchangees(progressionsSynced);
    co_await marquageProgressions;

    // The push was accepted: whatever becomes of the pull, the call succeeded.
    try {
        co_await tirer();
    } catch (...) {
        qCDebug(lcChallenges).noquote() << "Challenge pull failed:" << descriptionErreur(std::current_exception());
        co_return false;
    }
    co_return true;
}

QCoro::Task<> ChallengeSyncService::tirer()
{
    // Replaced only after the last merge: an exception on the way leaves the date untouched, and
    // the next pull asks for the same span again. Rows merged before the exception may then arrive
    // a second time.
    const QString since = m_preferences.getDerniereSyncChallenges();
    // For the date "1970-01-01T00:00:00.000Z" the query set below is
    // "since=1970-01-01T00%3A00%3A00.000Z".
    QUrl adresse = m_http.url(QStringLiteral("/api/sync/pull"));
    // Every reserved character escaped (":" as %3A, "+" of an offset as %2B), the text unchanged otherwise.
    adresse.setQuery(QStringLiteral("since=") + QString::fromLatin1(QUrl::toPercentEncoding(since)), QUrl::StrictMode);
    auto lecture = m_http.get(adresse, m_limite, LimitesCorps::synchronisationChallenges);
    const ReponseHttp reponse = co_await lecture;
    // Returns without throwing and without moving the stored date.
    if (!reponse.reussie()) {
        qCDebug(lcChallenges) << "Pull refused with status" << reponse.statut;
        co_return;
    }
    // Lives in the coroutine's frame for the whole merge, so the references taken from it stay
    // valid across each co_await below.
    const nlohmann::json changements = objet(reponse, "réponse du pull");
    // Each member is read before anything is merged, so that a member of the wrong type stops
    // the merge before it starts; an element that cannot be read stops it where it stands.
    const nlohmann::json &challenges = tableau(changements, "challenges", "réponse du pull");
    const nlohmann::json &participations = tableau(changements, "participations", "réponse du pull");
    const nlohmann::json &progressions = tableau(changements, "progressions", "réponse du pull");
    // Challenges are merged first, since the participations and progressions that follow refer to
    // a challenge by its challengeId.
    for (const nlohmann::json &element : challenges) {
        const Challenge challenge = Challenge::fromMap(ChampsChallenge::mapDepuisJson(element, "challenge du pull"));
        // Skipping instead of throwing lets the merge reach its end and the date move on, so one
        // bad row does not hold up each later pull.
        if (!acceptable(challenge, "Pulled challenge"))
            continue;
        auto fusion = m_repository.upsertChallengeDepuisServeur(challenge);
        co_await fusion;
    }
    for (const nlohmann::json &element : participations) {
        const ParticipationChallenge participation =
            ParticipationChallenge::fromMap(ChampsChallenge::mapDepuisJson(element, "participation du pull"));
        if (!identifiantsValides({participation.challengeId, participation.userId}, "Pulled membership"))
            continue;
        auto fusion = m_repository.upsertParticipationDepuisServeur(participation);
        co_await fusion;
    }
    for (const nlohmann::json &element : progressions) {
        const ProgressionChallenge progression =
            ProgressionChallenge::fromMap(ChampsChallenge::mapDepuisJson(element, "progression du pull"));
        if (!identifiantsValides({progression.id, progression.challengeId, progression.userId}, "Pulled counter"))
            continue;
        auto fusion = m_repository.upsertProgressionDepuisServeur(progression);
        co_await fusion;
    }
    // The date comes from the answer, not from the device's clock, so a wrong local clock does not
    // shift the next pull. When it is missing or not a text, the previous date stays.
    const auto horodatage = changements.find("serveur_horodatage");
    if (horodatage != changements.end() && horodatage->is_string())
        m_preferences.setDerniereSyncChallenges(QString::fromStdString(horodatage->get<std::string>()));
}

// Asks for the whole list and searches it here. Only the matching element is converted, so a
// malformed entry elsewhere in the list does not spoil the result.
QCoro::Task<std::optional<Challenge>> ChallengeSyncService::getChallengeDistant(QString id)
{
    try {
        auto lecture = m_http.getJson(m_http.url(QStringLiteral("/api/challenges")), m_limite,
                                      LimitesCorps::synchronisationChallenges);
        const nlohmann::json liste = co_await lecture;
        if (!liste.is_array())
            throw InvalidInputError(QStringLiteral("liste des challenges : tableau attendu"));
        // The comparison is exact, letter case included: "AB" does not find "ab".
        const std::string cherche = id.toStdString();
        for (const nlohmann::json &element : liste) {
            if (!element.is_object())
                continue;
            const auto champ = element.find("id");
            if (champ == element.end() || !champ->is_string() || champ->get<std::string>() != cherche)
                continue;
            Challenge challenge = Challenge::fromMap(ChampsChallenge::mapDepuisJson(element, "challenge distant"));
            if (acceptable(challenge, "Remote challenge"))
                co_return challenge;
            // The first match decides: once it has been refused, the rest of the list is not
            // searched.
            break;
        }
    } catch (...) {
        qCDebug(lcChallenges).noquote() << "No remote challenge" << id << ":"
                                        << descriptionErreur(std::current_exception());
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QVariantList>> ChallengeSyncService::getClassementDistant(QString id)
{
    try {
        // Encoding keeps the id within one path segment: "a/b" becomes "a%2Fb" before it is
        // joined.
        auto lecture = m_http.getJson(m_http.url(QStringLiteral("/api/challenges/") +
                                                 QString::fromLatin1(QUrl::toPercentEncoding(id)) +
                                                 QStringLiteral("/leaderboard")),
                                      m_limite, LimitesCorps::classement);
        const nlohmann::json liste = co_await lecture;
        if (!liste.is_array())
            throw InvalidInputError(QStringLiteral("classement : tableau attendu"));
        QVariantList classement;
        // If converting one entry throws, the result is none rather than a shortened leaderboard
        // whose positions would be off.
        for (const nlohmann::json &element : liste)
            classement.append(ChampsChallenge::mapDepuisJson(element, "classement"));
        co_return classement;
    } catch (...) {
        qCDebug(lcChallenges).noquote() << "No remote leaderboard for" << id << ":"
                                        << descriptionErreur(std::current_exception());
    }
    co_return std::nullopt;
}
