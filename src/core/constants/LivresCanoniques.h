#pragma once

#include <QString>

#include <optional>
#include <span>

// The 66 books of the Protestant canon, in canonical order. Book ids and
// abbreviations are the same in every Bible pack, whatever its language:
// highlights, favorites, plans and the language switch match books by abbreviation.
struct LivreCanonique
{
    int id; // 1..66, also the canonical order
    const char *osis; // OSIS book id ("Gen", "1Cor")
    const char *abreviation; // our short key ("gn", "1co")
    const char *testament; // "AT" or "NT"
    int nbChapitres; // chapters in the standard versification
    const char *nomSword; // English key name used by SWORD exports ("I Samuel")
    const char *nomAnglais; // English display name
    const char *nomFrancais; // French display name
};

namespace LivresCanoniques {
std::span<const LivreCanonique> tous();
const LivreCanonique *parId(int id);
const LivreCanonique *parOsis(QStringView osis);
const LivreCanonique *parAbreviation(QStringView abreviation);
const LivreCanonique *parNomSword(QStringView nom);
constexpr int premierLivreNouveauTestament = 40;
} // namespace LivresCanoniques
