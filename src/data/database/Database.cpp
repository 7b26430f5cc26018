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
    if (options.migrateCipher)
        connection->execute(QStringLiteral("PRAGMA cipher_migrate;"));
    if (options.foreignKeys)
        connection->execute(QStringLiteral("PRAGMA foreign_keys = ON;"));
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
