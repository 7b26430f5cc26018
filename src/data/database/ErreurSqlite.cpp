#include "ErreurSqlite.h"

#include "core/errors/ErreurSysteme.h"

#include <QFileInfo>

#include <sqlcipher/sqlite3.h>

#include <system_error>

namespace {
// Codes whose cause is a call to the file system, and so an errno.
bool echecFichier(int code)
{
    const int primaire = code & 0xff;
    return primaire == SQLITE_IOERR || primaire == SQLITE_CANTOPEN || primaire == SQLITE_FULL;
}

// A database that its folder (or the file itself) does not let us write. The engine then
// falls back to reading, and its later failures to open the journal or the shared memory
// file leave an errno of their own (often "no such file") that does not tell the cause.
bool nonInscriptible(const QString &chemin)
{
    if (chemin.isEmpty())
        return false;
    const QFileInfo fichier(chemin);
    const QFileInfo dossier(fichier.absolutePath());
    return (dossier.isDir() && !dossier.isWritable()) || (fichier.exists() && !fichier.isWritable());
}
} // namespace

GenreErreur genreErreurSqlite(int code, bool avecCle, int numeroErreur)
{
    // Extended codes (SQLITE_IOERR_READ…) share the primary code in their low byte.
    switch (code & 0xff) {
    case SQLITE_NOTADB:
        return avecCle ? GenreErreur::BibleIllisible : GenreErreur::FichierIllisible;
    case SQLITE_CORRUPT:
        return avecCle ? GenreErreur::BibleEndommagee : GenreErreur::FichierIllisible;
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
        // A write into a full disk fails as an input/output error when it grows the shared
        // memory file, a journal or a temporary file: the errno says so.
        return numeroErreur != 0 ? genreErreurSysteme(numeroErreur) : GenreErreur::FichierIllisible;
    case SQLITE_PERM:
        return GenreErreur::FichierIllisible;
    case SQLITE_READONLY:
        return GenreErreur::FichierEnLectureSeule;
    case SQLITE_FULL:
        return GenreErreur::DisquePlein;
    default:
        return GenreErreur::Inconnue;
    }
}

DatabaseError erreurSqlite(sqlite3 *db, int code, bool avecCle, QString detail, QString chemin)
{
    if (detail.isEmpty())
        detail = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    const int numeroErreur = db && echecFichier(code) ? sqlite3_system_errno(db) : 0;
    const GenreErreur genre = genreErreurSqlite(code, avecCle, numeroErreur);
    if ((code & 0xff) == SQLITE_CANTOPEN && genre == GenreErreur::FichierIllisible) {
        if (chemin.isEmpty() && db)
            chemin = QString::fromUtf8(sqlite3_db_filename(db, "main"));
        if (nonInscriptible(chemin))
            return DatabaseError(detail + QStringLiteral(" (read-only)"), GenreErreur::FichierEnLectureSeule);
    }
    if (numeroErreur != 0)
        detail += QStringLiteral(" (%1)").arg(
            QString::fromStdString(std::error_code(numeroErreur, std::generic_category()).message()));
    return DatabaseError(detail, genre);
}

void leverErreurSqlite(sqlite3 *db, int code, bool avecCle)
{
    throw erreurSqlite(db, code, avecCle);
}
