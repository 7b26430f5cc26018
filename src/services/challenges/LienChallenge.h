#pragma once

#include "data/models/Challenge.h"
#include "platform/IncomingLink.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class ChallengeRepository;
class ChallengeSyncService;

// Incoming challenge links: "sefalu://challenge/<id>", "sefalu:/challenge/<id>" and the share
// link "<base>/challenge/<id>". Only the first two path segments are read.
namespace LienChallenge {
// The challenge id of a link whose first segment is "challenge"; none for any other link, and
// for an id that is not a plain identifier (a path, spaces, too long…).
std::optional<QString> idDepuisLien(const IncomingLink &lien);

// The stored challenge, or else the server's one, stored as synced; none when neither has it.
QCoro::Task<std::optional<Challenge>> trouver(ChallengeRepository &repository, ChallengeSyncService &sync, QString id);
} // namespace LienChallenge
