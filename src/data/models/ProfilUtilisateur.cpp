/*
 * Maps the reader's profile to and from its row through one table of columns shared by `cles`,
 * `fromMap` and `toMap`.
 */
#include "ProfilUtilisateur.h"

#include "ConversionChallenge.h"

namespace {
using namespace ConversionChallenge;
using P = ProfilUtilisateur;
// `photo_path` alone is optional, matching its std::optional member; the array size must follow
// the entries.
constexpr std::array<Champ<P>, 5> champsProfil{{
    {"id", Sorte::Texte, &P::id},
    {"pseudo", Sorte::Texte, &P::pseudo},
    {"photo_path", Sorte::TexteOptionnel, &P::photoPath},
    {"role", Sorte::Texte, &P::role},
    {"date_creation", Sorte::Date, &P::dateCreation},
}};
} // namespace

const QStringList &ProfilUtilisateur::cles()
{
    static const QStringList liste = clesDe(champsProfil);
    return liste;
}

ProfilUtilisateur ProfilUtilisateur::fromMap(const SqlRow &map)
{
    return lire(champsProfil, map, "profil");
}

SqlRow ProfilUtilisateur::toMap() const
{
    return ecrire(champsProfil, *this);
}

ProfilUtilisateur ProfilUtilisateur::copyWith(const QString &nouveauPseudo) const
{
    // Only the pseudo changes; the identifier and creation date carry over.
    ProfilUtilisateur copie = *this;
    copie.pseudo = nouveauPseudo;
    return copie;
}
