/*
 * Translates engine result codes into the application's error kinds and throws them with the
 * engine's own message, for connections and statements alike.
 */
#include "ErreurSqlite.h"

#include <sqlcipher/sqlite3.h>

GenreErreur genreErreurSqlite(int code, bool avecCle)
{
    // Extended codes (SQLITE_IOERR_READ…) share the primary code in their low byte.
    switch (code & 0xff) {
    case SQLITE_NOTADB:
        return avecCle ? GenreErreur::BibleIllisible : GenreErreur::FichierIllisible;
    case SQLITE_CORRUPT:
        return avecCle ? GenreErreur::BibleEndommagee : GenreErreur::FichierIllisible;
    // SQLITE_IOERR_READ is 266, and 266 & 0xff is 10, so it lands here as SQLITE_IOERR.
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_PERM:
        return GenreErreur::FichierIllisible;
    case SQLITE_FULL:
        return GenreErreur::DisquePlein;
    default:
        return GenreErreur::Inconnue;
    }
}

void leverErreurSqlite(sqlite3 *db, int code, bool avecCle)
{
    // The message is that of the latest call on db, so nothing else may use it in between.
    throw DatabaseError(QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(code)),
                        genreErreurSqlite(code, avecCle));
}
