#include "SqlCipherEngine.h"

#include "SqliteConnection.h"
#include "core/errors/SefaluError.h"

#include <sqlcipher/sqlite3.h>

namespace SqlCipherEngine {
QString verifier()
{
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
