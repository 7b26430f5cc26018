/*
 * Opens one database handle, runs SQL on it through SqliteStatement objects and turns the engine's
 * failures into DatabaseError. The order of calls matters: the constructor opens the handle,
 * setKey has to come before anything reads an encrypted file, and the queries and writes follow.
 * Whether a key was given is handed to each statement and error, because it changes how a failure
 * is classified. A transaction belongs to the handle, so it covers whatever runs on this
 * connection until it ends.
 */
#include "SqliteConnection.h"

#include "ErreurSqlite.h"
#include "SqlCipherEngine.h"
#include "core/errors/SefaluError.h"

#include <QFileInfo>

#include <sqlcipher/sqlite3.h>

namespace {
// How long a statement waits for another connection or process to release its lock
// (the app writing while the command-line tool runs, say) before failing with "database is locked".
constexpr int kAttenteVerrouMs = 5000;

// SQLite opens a private temporary database for an empty path, so there is no named file to check,
// just as for ":memory:".
bool fichierEnMemoire(const QString &path)
{
    return path.isEmpty() || path == QLatin1String(":memory:");
}
} // namespace

SqliteConnection::SqliteConnection(const QString &path, Mode mode)
    : m_path(path)
{
    // Has to precede the open, which would initialise the engine and make it refuse the log
    // redirection.
    SqlCipherEngine::configurer();
    // A FIFO would block the engine's first read for ever, a directory or a device is no
    // database: only a regular file (or a link to one) is opened.
    if (!fichierEnMemoire(path)) {
        const QFileInfo info(path);
        // A path that does not exist passes: ReadWriteCreate creates the file, while the other
        // modes fail at the open below.
        if (info.exists() && !info.isFile())
            throw DatabaseError(QStringLiteral("%1 n'est pas un fichier ordinaire").arg(path),
                                GenreErreur::FichierIllisible);
    }
    int flags = SQLITE_OPEN_NOMUTEX;
    switch (mode) {
    case Mode::ReadOnly:
        flags |= SQLITE_OPEN_READONLY;
        break;
    case Mode::ReadWrite:
        flags |= SQLITE_OPEN_READWRITE;
        break;
    case Mode::ReadWriteCreate:
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        break;
    }
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle that holds the error message, so the error
        // is built before closing. The close is explicit because a destructor does not run when
        // its constructor throws.
        const DatabaseError erreur = erreurSqlite(m_db, rc, false, {}, path);
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw DatabaseError(QStringLiteral("%1 (%2)").arg(erreur.message(), path), erreur.genre());
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, kAttenteVerrouMs);
}

SqliteConnection::~SqliteConnection()
{
    sqlite3_close_v2(m_db);
}

void SqliteConnection::fail(int code) const
{
    leverErreurSqlite(m_db, code, m_avecCle);
}

void SqliteConnection::setKey(const QByteArray &passPhrase)
{
    // A wrong pass phrase is not noticed here: the key is first tried when a page is read, so the
    // failure comes from a later statement, with m_avecCle already set.
    const int rc = sqlite3_key(m_db, passPhrase.constData(), int(passPhrase.size()));
    if (rc != SQLITE_OK)
        fail(rc);
    m_avecCle = true;
}

void SqliteConnection::execute(const QString &sql)
{
    const QByteArray utf8 = sql.toUtf8();
    char *message = nullptr;
    // Stops at the first statement that fails; the ones before it keep their effect unless a
    // transaction surrounds them.
    const int rc = sqlite3_exec(m_db, utf8.constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const QString detail = message ? QString::fromUtf8(message) : QString();
        sqlite3_free(message);
        throw erreurSqlite(m_db, rc, m_avecCle, detail);
    }
}

void SqliteConnection::execute(const QString &sql, const QVariantList &args)
{
    SqliteStatement statement(m_db, sql, m_avecCle);
    statement.bindAll(args);
    statement.execute();
}

SqliteStatement SqliteConnection::prepare(const QString &sql)
{
    return SqliteStatement(m_db, sql, m_avecCle);
}

QList<SqlRow> SqliteConnection::query(const QString &sql, const QVariantList &args)
{
    SqliteStatement statement(m_db, sql, m_avecCle);
    statement.bindAll(args);
    QList<SqlRow> rows;
    while (statement.step())
        rows.append(statement.row());
    return rows;
}

QVariant SqliteConnection::queryValue(const QString &sql, const QVariantList &args)
{
    SqliteStatement statement(m_db, sql, m_avecCle);
    statement.bindAll(args);
    // No row and a NULL in the first column both give a null QVariant, so the caller cannot tell
    // them apart.
    return statement.step() ? statement.value(0) : QVariant();
}

int SqliteConnection::userVersion()
{
    return int(queryValue(QStringLiteral("PRAGMA user_version")).toLongLong());
}

void SqliteConnection::setUserVersion(int version)
{
    // PRAGMA takes no bound arguments; the value is an int we format ourselves.
    execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

void SqliteConnection::transaction(const std::function<void()> &work)
{
    // IMMEDIATE takes the write lock now, so the wait for another writer happens before `work` has
    // done anything. It stays outside the try: if it fails, as in a nested call, this call has no
    // transaction of its own to undo.
    execute(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        work();
        // Inside the try because a COMMIT that fails on a lock leaves the transaction open, and it
        // must then be rolled back.
        execute(QStringLiteral("COMMIT"));
    } catch (...) {
        // Called directly, with its result ignored, so that a failing ROLLBACK cannot replace the
        // exception being rethrown; the engine may already have rolled back by itself.
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

qint64 SqliteConnection::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

int SqliteConnection::changes() const
{
    return sqlite3_changes(m_db);
}
