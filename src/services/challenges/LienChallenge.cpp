/*
 * Turns an incoming link into a challenge: a checked id is taken from the path, then looked up on
 * this device first and on the server only if absent.
 */
#include "LienChallenge.h"

#include "ChallengeSyncService.h"
#include "core/utils/Identifiants.h"
#include "data/repositories/ChallengeRepository.h"

namespace LienChallenge {
std::optional<QString> idDepuisLien(const IncomingLink &lien)
{
    // The size is tested first because constFirst() needs a non-empty list. Segments challenge,
    // abc, x still give "abc".
    if (lien.segments.size() < 2 || lien.segments.constFirst() != QLatin1String("challenge"))
        return std::nullopt;
    const QString &id = lien.segments.at(1);
    if (!Identifiants::estIdentifiantSimple(id))
        return std::nullopt;
    return id;
}

QCoro::Task<std::optional<Challenge>> trouver(ChallengeRepository &repository, ChallengeSyncService &sync, QString id)
{
    auto lecture = repository.getChallenge(id);
    std::optional<Challenge> challenge = co_await lecture;
    if (challenge)
        co_return challenge;
    auto distant = sync.getChallengeDistant(id);
    challenge = co_await distant;
    // A failed request ends here too, with nothing stored.
    if (!challenge)
        co_return std::nullopt;
    auto stockage = repository.upsertChallengeDepuisServeur(*challenge);
    co_await stockage;
    // As stored: a received challenge is synced.
    auto relecture = repository.getChallenge(id);
    co_return co_await relecture;
}
} // namespace LienChallenge
