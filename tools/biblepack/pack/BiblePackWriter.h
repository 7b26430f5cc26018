#pragma once

#include "BibleText.h"

#include <QByteArray>
#include <QString>

// Writes a Bible pack: an SQLCipher 4 database (default cipher settings, the given pass phrase)
// holding the tables livres and versets. The file appears under its final name only once
// complete: it is written beside it as "<path>.tmp" and renamed over it, so an existing
// pack survives a failed write. Rows are written as given (tests build odd fixtures with it).
class BiblePackWriter
{
public:
    static void ecrire(const BibleText &bible, const QString &chemin, const QByteArray &cle);
};
