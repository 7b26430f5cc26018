#pragma once

#include "ChallengeRecords.h"

#include <string>
#include <string_view>
#include <vector>

// The page a share link opens in a browser: the challenge's title, description, dates and
// members, and a link that opens it in the application. Every text from the store is
// escaped for HTML.
namespace ChallengePage {

std::string echapper(std::string_view texte);

// members: display names (or none) with their chapter counts, in ranking order.
struct Ligne
{
    std::optional<std::string> pseudo;
    std::int64_t chapitresLus = 0;
};

std::string page(const Challenge &challenge, const std::vector<Ligne> &membres);
std::string introuvable();

} // namespace ChallengePage
