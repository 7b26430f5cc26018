#pragma once

#include "Livre.h"

#include <QList>

#include <optional>

// A chapter next to another one of the same Bible.
struct ChapitreVoisin
{
    Livre livre;
    int chapitre = 1;
};

// The chapter after (`sens` +1) or before (-1) chapter `chapitre` of `livres[indexLivre]`,
// across books in the order of `livres` (a Bible's canonical order): the next book's first
// chapter, the previous book's last. None at the ends of the Bible or for an index outside it.
std::optional<ChapitreVoisin> chapitreVoisin(const QList<Livre> &livres, qsizetype indexLivre, int chapitre, int sens);
