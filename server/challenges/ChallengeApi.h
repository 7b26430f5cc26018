#pragma once

#include "../RateLimiter.h"
#include "../Routes.h"
#include "ChallengeSync.h"

#include <memory>

// The challenge API over HTTP, added to the server's routes:
//   POST /api/sync/push                          JSON body, at most the server's body limit
//   GET  /api/sync/pull?since=DATE-TIME
//   GET  /api/challenges
//   GET  /api/challenges/ID/leaderboard
//   GET  /challenge/ID                           the HTML page of a share link
// JSON answers are UTF-8 ("application/json; charset=utf-8"); errors are JSON objects with an
// "erreur" text. Every request to these addresses counts against its address's rate limit.
namespace ChallengeApi {

void ajouterRoutes(Routes &routes, std::shared_ptr<ChallengeSync> sync, std::shared_ptr<RateLimiter> limite);

} // namespace ChallengeApi
