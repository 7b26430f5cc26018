/*
 * Converts between date-time texts and microseconds since 1970 in UTC. Parsing is left to
 * InstantIso, while writing splits the count into days and a time of day, then turns the days into
 * a calendar date by integer arithmetic. No state is kept between calls.
 */
#include "Horodatage.h"

#include "core/utils/InstantIso.h"

#include <array>
#include <chrono>
#include <cstdio>

namespace Horodatage {

namespace {

void dateCivile(std::int64_t jours, std::int64_t &annee, unsigned &mois, unsigned &jour)
{
    // Moves day 0 to 0000-03-01. With years starting in March, the leap day falls at the end, and
    // 400-year eras all have 146097 days. Day 0 of 1970 becomes 719468: era 4, day 135080, year
    // 1969 counted from March, day 306, hence 1 January 1970.
    jours += 719468;
    // Rounds down for negative days too, which keeps the day within the era from 0 to 146096.
    const std::int64_t ere = (jours >= 0 ? jours : jours - 146096) / 146097;
    const auto jourDeLEre = static_cast<unsigned>(jours - ere * 146097);
    const unsigned anneeDeLEre = (jourDeLEre - jourDeLEre / 1460 + jourDeLEre / 36524 - jourDeLEre / 146096) / 365;
    annee = static_cast<std::int64_t>(anneeDeLEre) + ere * 400;
    const unsigned jourDeLAnnee = jourDeLEre - (365 * anneeDeLEre + anneeDeLEre / 4 - anneeDeLEre / 100);
    const unsigned mp = (5 * jourDeLAnnee + 2) / 153;
    jour = jourDeLAnnee - (153 * mp + 2) / 5 + 1;
    mois = mp < 10 ? mp + 3 : mp - 9;
    annee += mois <= 2 ? 1 : 0;
}

} // namespace

std::optional<std::int64_t> microsecondes(std::string_view texte)
{
    return InstantIso::microsecondes(texte);
}

std::string texteUtc(std::int64_t microsecondes)
{
    std::int64_t jours = microsecondes / 86400000000;
    std::int64_t reste = microsecondes % 86400000000;
    // Division truncates towards zero, so instants before 1970 borrow a day: -1 gives day -1 and
    // 23:59:59.999999.
    if (reste < 0) {
        reste += 86400000000;
        --jours;
    }
    std::int64_t annee = 0;
    unsigned mois = 0, jour = 0;
    dateCivile(jours, annee, mois, jour);
    const auto secondesDuJour = static_cast<unsigned>(reste / 1000000);
    const auto micro = static_cast<unsigned>(reste % 1000000);
    std::array<char, 48> texte{};
    if (micro % 1000 == 0)
        std::snprintf(texte.data(), texte.size(), "%04lld-%02u-%02uT%02u:%02u:%02u.%03uZ",
                      static_cast<long long>(annee), mois, jour, secondesDuJour / 3600, secondesDuJour / 60 % 60,
                      secondesDuJour % 60, micro / 1000);
    else
        std::snprintf(texte.data(), texte.size(), "%04lld-%02u-%02uT%02u:%02u:%02u.%06uZ",
                      static_cast<long long>(annee), mois, jour, secondesDuJour / 3600, secondesDuJour / 60 % 60,
                      secondesDuJour % 60, micro);
    return texte.data();
}

std::int64_t maintenant()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace Horodatage
