#include "ChallengeStore.h"

#include "SqliteChallengeStore.h"

#include <stdexcept>
#include <string_view>

std::unique_ptr<ChallengeStore> ouvrirChallengeStore(const std::string &location)
{
    constexpr std::string_view sqlite = "sqlite:";
    if (location.rfind(sqlite, 0) == 0 && location.size() > sqlite.size())
        return std::make_unique<SqliteChallengeStore>(location.substr(sqlite.size()));
    throw std::runtime_error("unsupported challenge database \"" + location + "\" (expected sqlite:PATH)");
}
