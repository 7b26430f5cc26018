#pragma once

#include "data/database/SqliteConnection.h"

#include <QByteArray>
#include <QString>

#include <memory>

class DatabaseError;

// Opening an existing pack, and the messages its failures deserve. No message ever
// carries the key.
class BiblePackFile
{
public:
    // Opens read-only and proves that the key decrypts the file. Throws InvalidInputError.
    static std::unique_ptr<SqliteConnection> ouvrir(const QString &chemin, const QByteArray &cle);

    // Turns an engine failure on an open pack into "wrong key…", "damaged…" or a plain read error.
    [[noreturn]] static void signalerEchec(const SqliteConnection &connexion, const DatabaseError &erreur);
};
