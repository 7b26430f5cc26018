#include "ChallengeStore.h"

#include "PostgresChallengeStore.h"
#include "SqliteChallengeStore.h"

#include <regex>
#include <string_view>

bool estEmplacementPostgres(const std::string &location)
{
    return location.starts_with("postgresql://") || location.starts_with("postgres://");
}

std::string emplacementAffichable(const std::string &location)
{
    if (!estEmplacementPostgres(location))
        return location;
    // postgresql://user:PASSWORD@host/... and ?password=PASSWORD (or &password=...).
    static const std::regex motDePasseUtilisateur(R"(^(postgres(?:ql)?://[^:@/?#]*:)[^@/?#]*@)");
    static const std::regex motDePasseParametre(R"(([?&]password=)[^&#]*)", std::regex::icase);
    std::string affichable = std::regex_replace(location, motDePasseUtilisateur, "$1***@");
    return std::regex_replace(affichable, motDePasseParametre, "$1***");
}

std::unique_ptr<ChallengeStore> ouvrirChallengeStore(const std::string &location, const ReglagesStore &reglages)
{
    constexpr std::string_view sqlite = "sqlite:";
    if (location.rfind(sqlite, 0) == 0 && location.size() > sqlite.size())
        return std::make_unique<SqliteChallengeStore>(location.substr(sqlite.size()),
                                                      std::max(1u, reglages.connexions));
    if (estEmplacementPostgres(location))
        return std::make_unique<PostgresChallengeStore>(location, reglages);
    throw std::runtime_error("unsupported challenge database \"" + emplacementAffichable(location) +
                             "\" (expected sqlite:PATH or postgresql://...)");
}
