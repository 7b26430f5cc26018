#pragma once

#include "BibleText.h"
#include "sources/BookNames.h"
#include "sources/ImportChecks.h"

#include <QByteArray>
#include <QString>

struct SwordImport
{
    BibleText bible;
    int clesDeuterocanoniques = 0; // keys of books outside the 66, left out
    int versetsVides = 0; // slots of the versification with no text, left out
    int entetesDeStrophe = 0; // Psalm 119 stanza headings removed
    int souscriptions = 0; // epistle subscriptions cut
};

// Reads a SWORD Bible module through the output of "mod2imp MODULE", run as a separate program:
// one "$$$Book C:V" key line, then the verse's raw OSIS markup on the next line.
class SwordImportReader
{
public:
    // Throws InvalidInputError when the module is not installed (mod2imp exits with 255),
    // when mod2imp cannot run, or when the output names a book it does not know.
    static SwordImport lireModule(const QString &module, const BookNames &noms, PorteeImport portee,
                                  const QString &programme = QStringLiteral("mod2imp"));
    static SwordImport lireSortie(const QByteArray &sortie, const BookNames &noms, PorteeImport portee);

    // A module name as SWORD spells them ("engWEB2015eb"); never an option or a path.
    static bool estNomDeModuleValide(const QString &module);
};
