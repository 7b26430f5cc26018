/*
 * Turns date-time text into microseconds since 1970 and back. The parsing helpers share one index
 * into the text and move it only when they succeed, so microsecondes reads strictly left to right
 * and gives up at the first mismatch. The fields are range-checked before any day arithmetic,
 * since the calendar helpers rely on a real month and day. texteUtc goes the other way and accepts
 * instants before 1970.
 */
#include "Horodatage.h"

#include <array>
#include <chrono>
#include <cstdio>

namespace Horodatage {

namespace {

// Days from 1970-01-01 to a day of the proleptic Gregorian calendar (H. Hinnant's algorithm).
std::int64_t joursDepuisEpoque(std::int64_t annee, unsigned mois, unsigned jour)
{
    // Years are counted from March, so a leap day falls at the end of its year. 1970-01-01 becomes
    // day 306 of year 1969: era 4, day 135080 of the era, and 4 * 146097 + 135080 - 719468 = 0.
    annee -= mois <= 2 ? 1 : 0;
    // Division truncates towards zero, so the 399 makes it round down: January of year 0 counts as
    // year -1 and must land in era -1, not 0.
    const std::int64_t ere = (annee >= 0 ? annee : annee - 399) / 400;
    const auto anneeDeLEre = static_cast<unsigned>(annee - ere * 400);
    const unsigned jourDeLAnnee = (153 * (mois > 2 ? mois - 3 : mois + 9) + 2) / 5 + jour - 1;
    const unsigned jourDeLEre = anneeDeLEre * 365 + anneeDeLEre / 4 - anneeDeLEre / 100 + jourDeLAnnee;
    return ere * 146097 + static_cast<std::int64_t>(jourDeLEre) - 719468;
}

void dateCivile(std::int64_t jours, std::int64_t &annee, unsigned &mois, unsigned &jour)
{
    jours += 719468;
    const std::int64_t ere = (jours >= 0 ? jours : jours - 146096) / 146097;
    const auto jourDeLEre = static_cast<unsigned>(jours - ere * 146097);
    // Takes the leap days out before dividing by 365. Day 1460, the last of a four-year cycle,
    // gives 1459 / 365 = 3 and stays in the fourth year.
    const unsigned anneeDeLEre = (jourDeLEre - jourDeLEre / 1460 + jourDeLEre / 36524 - jourDeLEre / 146096) / 365;
    annee = static_cast<std::int64_t>(anneeDeLEre) + ere * 400;
    const unsigned jourDeLAnnee = jourDeLEre - (365 * anneeDeLEre + anneeDeLEre / 4 - anneeDeLEre / 100);
    const unsigned mp = (5 * jourDeLAnnee + 2) / 153;
    jour = jourDeLAnnee - (153 * mp + 2) / 5 + 1;
    mois = mp < 10 ? mp + 3 : mp - 9;
    annee += mois <= 2 ? 1 : 0;
}

unsigned joursDuMois(std::int64_t annee, unsigned mois)
{
    static constexpr std::array<unsigned, 12> jours{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bissextile = (annee % 4 == 0 && annee % 100 != 0) || annee % 400 == 0;
    // mois must already be within 1 to 12, or at() throws.
    return mois == 2 && bissextile ? 29 : jours.at(mois - 1);
}

// Reads exactly n digits at position i.
bool chiffres(std::string_view texte, std::size_t &i, std::size_t n, unsigned &valeur)
{
    if (i + n > texte.size())
        return false;
    valeur = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const char c = texte[i + k];
        if (c < '0' || c > '9')
            return false;
        valeur = valeur * 10 + static_cast<unsigned>(c - '0');
    }
    i += n;
    return true;
}

bool caractere(std::string_view texte, std::size_t &i, char attendu)
{
    if (i >= texte.size() || texte[i] != attendu)
        return false;
    ++i;
    return true;
}

} // namespace

std::optional<std::int64_t> microsecondes(std::string_view texte)
{
    std::size_t i = 0;
    unsigned annee = 0, mois = 0, jour = 0, heure = 0, minute = 0, seconde = 0;
    if (!chiffres(texte, i, 4, annee) || !caractere(texte, i, '-') || !chiffres(texte, i, 2, mois) ||
        !caractere(texte, i, '-') || !chiffres(texte, i, 2, jour))
        return std::nullopt;
    if (i >= texte.size() || (texte[i] != 'T' && texte[i] != 't'))
        return std::nullopt;
    ++i;
    if (!chiffres(texte, i, 2, heure) || !caractere(texte, i, ':') || !chiffres(texte, i, 2, minute) ||
        !caractere(texte, i, ':') || !chiffres(texte, i, 2, seconde))
        return std::nullopt;
    if (mois < 1 || mois > 12 || jour < 1 || jour > joursDuMois(annee, mois) || heure > 23 || minute > 59 ||
        seconde > 59)
        return std::nullopt;

    std::int64_t fraction = 0;
    if (i < texte.size() && (texte[i] == '.' || texte[i] == ',')) {
        ++i;
        // Digits past the sixth are counted but not added, so a long fraction cannot overflow.
        // ".5" reads one digit and is scaled to 500000; ".1234567" gives 123456.
        std::size_t lus = 0;
        while (i < texte.size() && texte[i] >= '0' && texte[i] <= '9') {
            if (lus < 6)
                fraction = fraction * 10 + (texte[i] - '0');
            ++lus;
            ++i;
        }
        if (lus == 0)
            return std::nullopt;
        for (std::size_t k = lus; k < 6; ++k)
            fraction *= 10;
    }

    std::int64_t decalageMinutes = 0;
    if (i < texte.size()) {
        if (texte[i] == 'Z' || texte[i] == 'z') {
            ++i;
        } else if (texte[i] == '+' || texte[i] == '-') {
            const int signe = texte[i] == '-' ? -1 : 1;
            ++i;
            unsigned h = 0, m = 0;
            if (!chiffres(texte, i, 2, h))
                return std::nullopt;
            if (i < texte.size()) {
                // The result is ignored because the colon is optional; a text ending in "+02:"
                // still fails on the missing minutes.
                caractere(texte, i, ':');
                if (!chiffres(texte, i, 2, m))
                    return std::nullopt;
            }
            if (h > 23 || m > 59)
                return std::nullopt;
            decalageMinutes = signe * static_cast<std::int64_t>(h * 60 + m);
        } else {
            return std::nullopt;
        }
    }
    if (i != texte.size())
        return std::nullopt;

    // The offset is subtracted to reach UTC: 09:00+02:00 has an offset of 120 minutes and names
    // 07:00Z.
    const std::int64_t secondes =
        joursDepuisEpoque(annee, mois, jour) * 86400 + heure * 3600 + minute * 60 + seconde - decalageMinutes * 60;
    return secondes * 1000000 + fraction;
}

std::string texteUtc(std::int64_t microsecondes)
{
    std::int64_t jours = microsecondes / 86400000000;
    std::int64_t reste = microsecondes % 86400000000;
    // Before 1970 the remainder is negative, so a day is borrowed: -500000 becomes day -1 with
    // 86399500000 left, which is 1969-12-31T23:59:59.500Z.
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
