/*
 * Finds the neighbouring chapter by first trying the same book, then crossing into the adjacent
 * one.
 */
#include "ChapitreVoisin.h"

std::optional<ChapitreVoisin> chapitreVoisin(const QList<Livre> &livres, qsizetype indexLivre, int chapitre, int sens)
{
    if (indexLivre < 0 || indexLivre >= livres.size())
        return std::nullopt;
    const Livre &courant = livres.at(indexLivre);
    const int voisin = chapitre + sens;
    // In a book of 50 chapters, 49 + 1 stays inside, while 50 + 1 falls through to the next book
    // and 1 - 1 to the previous one.
    if (voisin >= 1 && voisin <= courant.nbChapitres)
        return ChapitreVoisin{courant, voisin};
    if (sens > 0)
        return indexLivre + 1 < livres.size() ? std::optional(ChapitreVoisin{livres.at(indexLivre + 1), 1})
                                              : std::nullopt;
    if (indexLivre == 0)
        return std::nullopt;
    const Livre &precedent = livres.at(indexLivre - 1);
    return ChapitreVoisin{precedent, precedent.nbChapitres};
}
