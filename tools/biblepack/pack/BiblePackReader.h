#pragma once

#include "BibleText.h"

#include <QByteArray>
#include <QString>

// Loads a whole pack back into memory (books by their order, verses by reference).
class BiblePackReader
{
public:
    // Throws InvalidInputError with the messages of BiblePackFile.
    static BibleText lire(const QString &chemin, const QByteArray &cle);
};
