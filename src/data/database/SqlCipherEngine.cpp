#include "SqlCipherEngine.h"

#include "core/utils/Logging.h"

#include "SqliteConnection.h"
#include "core/errors/SefaluError.h"

#include <sqlcipher/sqlite3.h>

#include <mutex>

namespace {
void journaliser(void *, int code, const char *message)
{
    qCDebug(lcMoteurSql, "(%d) %s", code, message);
}

// SQLCipher keeps a log of its own, written to stderr by default: a file that does not
// decrypt prints a dozen "hmac check failed" lines on every open. The first keyed
// connection of the process applies that default, so a throw-away keyed connection comes
// first and the log is turned off after it (left on stderr when lcMoteurSql's debug
// output is wanted, where Qt writes it too).
void reglerJournalSqlCipher()
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK) {
        static const char cle[] = "journal";
        sqlite3_key(db, cle, int(sizeof cle - 1));
        const char *cible = lcMoteurSql().isDebugEnabled() ? "PRAGMA cipher_log = stderr" : "PRAGMA cipher_log = off";
        const int rc = sqlite3_exec(db, cible, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            qCDebug(lcMoteurSql, "cipher_log not set: %s", sqlite3_errstr(rc));
    }
    sqlite3_close_v2(db);
}
} // namespace

namespace SqlCipherEngine {
void configurer()
{
    static std::once_flag fait;
    std::call_once(fait, [] {
        // Only accepted before the engine is initialised; should something have started it
        // already, its log simply stays where it was.
        if (sqlite3_config(SQLITE_CONFIG_LOG, &journaliser, nullptr) != SQLITE_OK)
            qCDebug(lcMoteurSql, "engine log not redirected: the engine was already initialised");
        sqlite3_initialize();
        reglerJournalSqlCipher();
    });
}

QString verifier()
{
    configurer();
    const int rc = sqlite3_initialize();
    if (rc != SQLITE_OK)
        throw DatabaseError(QString::fromUtf8(sqlite3_errstr(rc)));

    // An encrypted in-memory round trip: only a working SQLCipher build passes it.
    SqliteConnection probe(QStringLiteral(":memory:"), SqliteConnection::Mode::ReadWriteCreate);
    probe.setKey(QByteArrayLiteral("probe"));
    const QString cipherVersion = probe.queryValue(QStringLiteral("PRAGMA cipher_version")).toString();
    if (cipherVersion.isEmpty())
        throw DatabaseError(QStringLiteral("the SQLite library in use has no SQLCipher support"));
    if (!cipherVersion.startsWith(QLatin1Char('4')))
        throw DatabaseError(QStringLiteral("SQLCipher 4 is required, found %1").arg(cipherVersion));
    probe.execute(QStringLiteral("CREATE TABLE t(x); INSERT INTO t VALUES (42);"));
    if (probe.queryValue(QStringLiteral("SELECT x FROM t")).toLongLong() != 42)
        throw DatabaseError(QStringLiteral("SQLCipher self-test failed"));
    return QStringLiteral("%1 (SQLite %2)").arg(cipherVersion, QString::fromUtf8(sqlite3_libversion()));
}
} // namespace SqlCipherEngine
