#pragma once

#include "BibleText.h"
#include "sources/BookNames.h"
#include "sources/ImportChecks.h"

#include <QString>

// Stands in for a Bible whose text the installation does not have: the same books, chapters
// and verse numbers as an existing pack, every verse saying plainly that it is specimen text
// ("[Texte de démonstration — Jean 3:16. …]"), so that every screen can be shown and tested.
class SpecimenBible
{
public:
    // Throws InvalidInputError when the versification lacks books the scope needs.
    static BibleText construire(const BibleText &versification, const BookNames &noms, PorteeImport portee,
                                const QString &nomLangue = {});

    static QString texte(const QString &nomLivre, int chapitre, int verset, const QString &nomLangue);
};
