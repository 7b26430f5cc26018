/*
 * Reads an ISO 8601 date-time by hand into microseconds since 1970-01-01. lire() moves one cursor
 * through the text with chiffres() and caractere(), checks the ranges, then converts the date to
 * days and subtracts the zone offset. A text that does not fit gives nullopt. Without a zone the
 * fields are counted as if they were UTC, and avecZone is how a caller can tell; microsecondes()
 * drops that flag.
 */
#include "InstantIso.h"

#include <array>

namespace InstantIso {

namespace {

// Days from 1970-01-01 to a day of the proleptic Gregorian calendar (H. Hinnant's algorithm).
std::int64_t joursDepuisEpoque(std::int64_t annee, unsigned mois, unsigned jour)
{
    // Years are counted from March, which puts the leap day last: January and February belong to
    // the year before.
    annee -= mois <= 2 ? 1 : 0;
    // Rounds down for negative years: January of year 0 gives -1, hence era -1, where plain
    // division would give 0.
    const std::int64_t ere = (annee >= 0 ? annee : annee - 399) / 400;
    const auto anneeDeLEre = static_cast<unsigned>(annee - ere * 400);
    // The fraction gives the days before the month, counted from March: 0 for March, 31 for April,
    // 61 for May.
    const unsigned jourDeLAnnee = (153 * (mois > 2 ? mois - 3 : mois + 9) + 2) / 5 + jour - 1;
    const unsigned jourDeLEre = anneeDeLEre * 365 + anneeDeLEre / 4 - anneeDeLEre / 100 + jourDeLAnnee;
    // An era of 400 years has 146097 days. For 1970-01-01 the era is 4 and the day in it 135080,
    // which makes 719468 and so a result of 0.
    return ere * 146097 + static_cast<std::int64_t>(jourDeLEre) - 719468;
}

unsigned joursDuMois(std::int64_t annee, unsigned mois)
{
    static constexpr std::array<unsigned, 12> jours{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bissextile = (annee % 4 == 0 && annee % 100 != 0) || annee % 400 == 0;
    return mois == 2 && bissextile ? 29 : jours.at(mois - 1);
}

// Reads exactly n digits at position i.
bool chiffres(std::string_view texte, std::size_t &i, std::size_t n, unsigned &valeur)
{
    // The cursor moves only when all n digits were read.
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

std::optional<Lecture> lire(std::string_view texte)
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
    // The month is tested before joursDuMois(), which indexes its table with it and would throw on
    // month 0 or 13.
    if (mois < 1 || mois > 12 || jour < 1 || jour > joursDuMois(annee, mois) || heure > 23 || minute > 59 ||
        seconde > 59)
        return std::nullopt;

    std::int64_t fraction = 0;
    if (i < texte.size() && (texte[i] == '.' || texte[i] == ',')) {
        ++i;
        std::size_t lus = 0;
        while (i < texte.size() && texte[i] >= '0' && texte[i] <= '9') {
            // Digits past the sixth are read but dropped, not rounded: ".1234567" gives 123456,
            // and ".5" is padded below to 500000.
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

    Lecture lecture;
    std::int64_t decalageMinutes = 0;
    if (i < texte.size()) {
        lecture.avecZone = true;
        if (texte[i] == 'Z' || texte[i] == 'z') {
            ++i;
        } else if (texte[i] == '+' || texte[i] == '-') {
            const int signe = texte[i] == '-' ? -1 : 1;
            ++i;
            unsigned h = 0, m = 0;
            if (!chiffres(texte, i, 2, h))
                return std::nullopt;
            if (i < texte.size()) {
                // The result is ignored because the colon is optional: "+05", "+0530" and "+05:30"
                // all pass, but "+05:" fails for want of minutes.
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
    // Anything left after the zone refuses the whole text.
    if (i != texte.size())
        return std::nullopt;

    // The offset is subtracted: 10:00+02:00 is 08:00 UTC.
    const std::int64_t secondes =
        joursDepuisEpoque(annee, mois, jour) * 86400 + heure * 3600 + minute * 60 + seconde - decalageMinutes * 60;
    // The fraction is added even before 1970: 1969-12-31T23:59:59.5Z is -1 second plus 500000, so
    // -500000.
    lecture.microsecondes = secondes * 1000000 + fraction;
    return lecture;
}

std::optional<std::int64_t> microsecondes(std::string_view texte)
{
    const std::optional<Lecture> lecture = lire(texte);
    if (!lecture)
        return std::nullopt;
    return lecture->microsecondes;
}

} // namespace InstantIso
