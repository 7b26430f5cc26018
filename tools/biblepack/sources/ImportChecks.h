#pragma once

#include "BibleText.h"

#include <QString>

// Which books an import keeps.
enum class PorteeImport { BibleEntiere, NouveauTestament };

// Checks an imported Bible before it becomes a pack, and fails loudly: a pack with missing
// books or markup left in its text must not ship.
class ImportChecks
{
public:
    static bool garde(int livreId, PorteeImport portee);
    static int livresAttendus(PorteeImport portee);

    // Throws InvalidInputError naming the problems: a wrong number of books, '<', '>' or '\'
    // left in a verse, John 3:16 missing.
    static void verifier(const BibleText &bible, PorteeImport portee, const QString &source);
};
