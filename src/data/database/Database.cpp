#include "Database.h"

#include "core/errors/SefaluError.h"

namespace {
std::unique_ptr<QThreadPool> makeSerialPool(const QString &path)
{
    auto pool = std::make_unique<QThreadPool>();
    pool->setMaxThreadCount(1);
    pool->setObjectName(QStringLiteral("db:") + path);
    return pool;
}

// Tells why a keyed file failed its format migration. The failed connection refuses every
// later statement with the same vague "SQL logic error", so a fresh read-only connection
// reads the file as it is: "file is not a database" for another key or no database at all,
// "malformed" for missing or damaged pages. Always throws.
[[noreturn]] void expliquerEchecMigration(const Database::Options &options)
{
    SqliteConnection lecture(options.path, SqliteConnection::Mode::ReadOnly);
    lecture.setKey(*options.key);
    lecture.queryValue(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    throw DatabaseError(QStringLiteral("cipher_migrate failed for %1").arg(options.path), GenreErreur::BibleIllisible);
}
} // namespace

Database::Database(QString path, std::unique_ptr<QThreadPool> pool, std::shared_ptr<SqliteConnection> connection)
    : m_path(std::move(path)),
      m_pool(std::move(pool)),
      m_connection(std::move(connection))
{}

Database::~Database()
{
    m_pool->waitForDone();
}

std::shared_ptr<SqliteConnection> Database::openConnection(const Options &options)
{
    auto connection = std::make_shared<SqliteConnection>(options.path, options.mode);
    if (options.key)
        connection->setKey(*options.key);
    if (options.migrateCipher) {
        // The pragma answers 0 once the file is in the engine's current format.
        const QVariant statut = connection->queryValue(QStringLiteral("PRAGMA cipher_migrate;"));
        if (statut.toInt() != 0 && options.key)
            expliquerEchecMigration(options);
    }
    if (options.foreignKeys)
        connection->execute(QStringLiteral("PRAGMA foreign_keys = ON;"));
    if (options.writeAheadLog) {
        connection->queryValue(QStringLiteral("PRAGMA journal_mode = WAL;"));
        connection->execute(QStringLiteral("PRAGMA synchronous = NORMAL;"));
    }
    if (options.cacheSizeKiB > 0)
        connection->execute(QStringLiteral("PRAGMA cache_size = -%1;").arg(options.cacheSizeKiB));
    return connection;
}

QCoro::Task<std::shared_ptr<Database>> Database::open(Options options)
{
    auto pool = makeSerialPool(options.path);
    auto ouverture = QtConcurrent::run(pool.get(), [options]() { return openConnection(options); });
    auto connection = co_await ouverture;
    co_return std::shared_ptr<Database>(new Database(options.path, std::move(pool), std::move(connection)));
}
