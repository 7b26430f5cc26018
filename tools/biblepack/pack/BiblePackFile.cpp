/*
 * Opens a pack in steps, each with its own message: the file must exist, a key must be given, the
 * engine must open it, and the schema must be readable and hold both tables. The caller receives
 * the connection only once all of this has passed. signalerEchec serves the schema query here and
 * the queries that readers run later on the open connection.
 */
#include "BiblePackFile.h"

#include "core/errors/SefaluError.h"

#include <QFileInfo>

#include <sqlcipher/sqlite3.h>

std::unique_ptr<SqliteConnection> BiblePackFile::ouvrir(const QString &chemin, const QByteArray &cle)
{
    if (!QFileInfo(chemin).isFile())
        throw InvalidInputError(QStringLiteral("%1: no such file").arg(chemin));
    if (cle.isEmpty())
        throw InvalidInputError(QStringLiteral("%1: no Bible key given").arg(chemin));

    std::unique_ptr<SqliteConnection> connexion;
    try {
        connexion = std::make_unique<SqliteConnection>(chemin, SqliteConnection::Mode::ReadOnly);
        // The key has to be set before the first query, since that query already needs it to
        // decrypt.
        connexion->setKey(cle);
    } catch (const DatabaseError &erreur) {
        throw InvalidInputError(QStringLiteral("%1: cannot open: %2").arg(chemin, erreur.message()));
    }
    int tables = 0;
    try {
        // Reading the schema decrypts the first page: this is where a wrong key shows.
        tables = connexion
                     ->queryValue(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' "
                                                 "AND name IN ('livres', 'versets')"))
                     .toInt();
    } catch (const DatabaseError &erreur) {
        signalerEchec(*connexion, erreur);
    }
    if (tables != 2)
        throw InvalidInputError(
            QStringLiteral("%1: not a Sefalu Bible pack (no livres and versets tables)").arg(chemin));
    return connexion;
}

void BiblePackFile::signalerEchec(const SqliteConnection &connexion, const DatabaseError &erreur)
{
    // The low byte holds the primary code: SQLITE_IOERR_READ is 266, and 266 & 0xff gives 10,
    // SQLITE_IOERR. The code describes the connection's latest call, so nothing else should run on
    // it between the failure and this line.
    const int code = sqlite3_extended_errcode(connexion.handle()) & 0xff;
    const QString &chemin = connexion.path();
    if (code == SQLITE_NOTADB)
        throw InvalidInputError(QStringLiteral("%1: wrong key, or not a Sefalu Bible pack").arg(chemin));
    if (code == SQLITE_CORRUPT || code == SQLITE_IOERR || code == SQLITE_FORMAT)
        throw InvalidInputError(QStringLiteral("%1 is damaged (%2)").arg(chemin, erreur.message()));
    throw InvalidInputError(QStringLiteral("%1: cannot read: %2").arg(chemin, erreur.message()));
}
