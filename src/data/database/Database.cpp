#include "Database.h"

#include "ClesDerivees.h"
#include "core/errors/SefaluError.h"

#include <QMutex>

#include <vector>

namespace {
// Every database thread of the process, so that quitting can wait for them. A pool lives as
// long as its database or, while it opens, as the opening; an opening whose caller went
// away keeps its pool alive for ever.
struct Pools
{
    QMutex mutex;
    std::vector<std::weak_ptr<QThreadPool>> all;
};

Pools &pools()
{
    static Pools instance;
    return instance;
}

std::shared_ptr<QThreadPool> makeSerialPool(const QString &path)
{
    auto pool = std::make_shared<QThreadPool>();
    pool->setMaxThreadCount(1);
    pool->setObjectName(QStringLiteral("db:") + path);
    Pools &registre = pools();
    const QMutexLocker verrou(&registre.mutex);
    std::erase_if(registre.all, [](const std::weak_ptr<QThreadPool> &p) { return p.expired(); });
    registre.all.push_back(pool);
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

Database::Database(QString path, std::shared_ptr<QThreadPool> pool, std::shared_ptr<SqliteConnection> connection)
    : m_path(std::move(path)),
      m_pool(std::move(pool)),
      m_connection(std::move(connection))
{}

Database::~Database()
{
    m_pool->waitForDone();
}

void Database::waitForAllWork()
{
    std::vector<std::shared_ptr<QThreadPool>> enCours;
    {
        Pools &registre = pools();
        const QMutexLocker verrou(&registre.mutex);
        for (const std::weak_ptr<QThreadPool> &p : registre.all) {
            if (auto pool = p.lock())
                enCours.push_back(std::move(pool));
        }
    }
    // Outside the lock: a job may end by releasing the last hold on another database.
    for (const auto &pool : enCours)
        pool->waitForDone();
}

std::shared_ptr<SqliteConnection> Database::openConnection(const Options &options)
{
    std::shared_ptr<SqliteConnection> connection;
    // A file opened by its derived key was just read with the engine's current settings: it is
    // in the current format already, and the migration (which refuses a raw key) has nothing to do.
    bool actuel = false;
    if (options.key) {
        ClesDerivees::Ouverture ouverture =
            ClesDerivees::ouvrir(options.path, options.mode, *options.key, options.derivedKeysFile);
        connection = std::move(ouverture.connexion);
        actuel = ouverture.provenance != ClesDerivees::Provenance::Phrase;
    } else {
        connection = std::make_shared<SqliteConnection>(options.path, options.mode);
    }
    if (options.migrateCipher && !actuel) {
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
