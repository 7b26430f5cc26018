#include "CopieBase.h"

#include "core/errors/SefaluError.h"
#include "data/database/AppDatabaseSchema.h"
#include "data/database/ErreurSqlite.h"
#include "data/database/SqliteConnection.h"
#include "platform/StockagePrive.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <sqlcipher/sqlite3.h>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace CopieBase {
namespace {
// Copies every page of `source` into `destination` in one step: the source is read in one
// read transaction (a consistent state, even beside writers in write-ahead-log mode), the
// destination written in one write transaction.
void copierPages(sqlite3 *destination, sqlite3 *source)
{
    sqlite3_backup *copie = sqlite3_backup_init(destination, "main", source, "main");
    if (!copie)
        leverErreurSqlite(destination, sqlite3_errcode(destination), false);
    const int pas = sqlite3_backup_step(copie, -1);
    const int fin = sqlite3_backup_finish(copie);
    if (pas != SQLITE_DONE)
        leverErreurSqlite(destination, pas == SQLITE_OK ? fin : pas, false);
    if (fin != SQLITE_OK)
        leverErreurSqlite(destination, fin, false);
}

// Pushes the file's bytes to the disk before it is renamed into place.
void synchroniser(const QString &chemin)
{
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadWrite) || !fichier.flush())
        throw StateError(QStringLiteral("Cannot flush %1: %2").arg(chemin, fichier.errorString()),
                         GenreErreur::FichierIllisible);
#if defined(Q_OS_UNIX)
    ::fsync(fichier.handle());
#endif
}

bool estTableDesDonnees(SqliteConnection &connection)
{
    const int tables = connection
                           .queryValue(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                                                      "name IN ('plans_lecture', 'progression_lecture', "
                                                      "'surlignages', 'favoris')"))
                           .toInt();
    return tables == 4;
}
} // namespace

void copierVers(SqliteConnection &source, const QString &destination)
{
    const QString temporaire = destination + QStringLiteral(".partielle");
    QFile::remove(temporaire);
    auto nettoyage = qScopeGuard([&] {
        QFile::remove(temporaire);
        QFile::remove(temporaire + QStringLiteral("-journal"));
    });
    // Created empty for its owner only before the engine writes into it.
    StockagePrive::preparerFichier(temporaire);
    {
        SqliteConnection copie(temporaire, SqliteConnection::Mode::ReadWrite);
        copierPages(copie.handle(), source.handle());
        // The source's first page says "write-ahead log": the copy becomes a plain
        // rollback-journal file, whole by itself.
        copie.queryValue(QStringLiteral("PRAGMA journal_mode = DELETE;"));
    }
    synchroniser(temporaire);
    if (QFileInfo::exists(destination))
        QFile::remove(destination);
    if (!QFile::rename(temporaire, destination))
        throw StateError(QStringLiteral("Cannot rename %1 to %2").arg(temporaire, destination),
                         GenreErreur::FichierEnLectureSeule);
    nettoyage.dismiss();
}

int verifierFichier(const QString &chemin)
{
    if (!QFileInfo(chemin).isFile())
        throw InvalidInputError(QStringLiteral("%1 is not a file").arg(chemin), GenreErreur::FichierIllisible);
    try {
        SqliteConnection lecture(chemin, SqliteConnection::Mode::ReadOnly);
        const QString integrite = lecture.queryValue(QStringLiteral("PRAGMA quick_check;")).toString();
        if (integrite != QLatin1String("ok"))
            throw InvalidInputError(QStringLiteral("%1 fails its integrity check: %2").arg(chemin, integrite),
                                    GenreErreur::SauvegardeInutilisable);
        const int version = lecture.userVersion();
        if (version < 1 || version > AppDatabaseSchema::version || !estTableDesDonnees(lecture))
            throw InvalidInputError(
                QStringLiteral("%1 is not a database of this program (schema version %2)").arg(chemin).arg(version),
                GenreErreur::SauvegardeInutilisable);
        return version;
    } catch (const DatabaseError &erreur) {
        throw InvalidInputError(QStringLiteral("%1 cannot be read: %2").arg(chemin, erreur.message()),
                                GenreErreur::SauvegardeInutilisable);
    }
}

void remplacerPar(SqliteConnection &cible, const QString &source)
{
    const int version = verifierFichier(source);
    {
        SqliteConnection lecture(source, SqliteConnection::Mode::ReadOnly);
        copierPages(cible.handle(), lecture.handle());
    }
    // A copy taken before a schema upgrade comes up to the current schema like any old file.
    if (version < AppDatabaseSchema::version)
        AppDatabaseSchema::preparer(cible, QDateTime::currentDateTimeUtc());
}

} // namespace CopieBase
