#pragma once

#include "BibleText.h"
#include "sources/BookNames.h"
#include "sources/ImportChecks.h"

#include <QIODevice>
#include <QString>

struct OsisImport
{
    BibleText bible;
    int versetsHorsCanon = 0; // verses of books outside the 66, left out
    int versetsVides = 0;
};

// Reads a Bible from an OSIS XML document. Verses may be containers
// (<verse osisID="John.3.16">…</verse>) or milestones (<verse sID="…" osisID="…"/> … <verse eID="…"/>);
// the book comes from the OSIS id. A canonical title placed before a verse (a psalm
// superscription) is kept in front of that verse's text.
class OsisReader
{
public:
    // Throws InvalidInputError on unreadable or malformed XML, on a bad or unknown verse id,
    // and on a verse given twice.
    static OsisImport lireFichier(const QString &chemin, const BookNames &noms, PorteeImport portee);
    static OsisImport lire(QIODevice &source, const BookNames &noms, PorteeImport portee);
};
