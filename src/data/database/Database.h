#pragma once

#include "SqliteConnection.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>
#include <optional>
#include <type_traits>

// An open database whose statements run on a thread of its own, one job at a time,
// so that callers on the UI thread only ever await results.
class Database
{
public:
    struct Options
    {
        QString path;
        SqliteConnection::Mode mode = SqliteConnection::Mode::ReadWrite;
        std::optional<QByteArray> key; // SQLCipher pass phrase, if the file is encrypted
        // Where the keys derived from it are kept between runs (ClesDerivees.h); empty: derived
        // at every open.
        QString derivedKeysFile;
        bool migrateCipher = false; // upgrade an older SQLCipher format in place
        bool foreignKeys = false;
        int cacheSizeKiB = 0; // 0 keeps the engine's default page cache
        // Write-ahead log with normal syncing: a commit costs one write, not several syncs; a
        // crash of the program loses nothing committed.
        bool writeAheadLog = false;
    };

    // Opens the file on the database's own thread (key derivation is slow) and
    // runs `configure` there before handing the database out.
    static QCoro::Task<std::shared_ptr<Database>> open(Options options);

    // Waits until no database of the process has work under way. Called as the program
    // quits: an opening or a statement awaited by nobody any more would otherwise still run
    // while the libraries it uses are unloaded, and crash the exit.
    static void waitForAllWork();

    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    const QString &path() const { return m_path; }

    // Runs work(connection) on the database thread; co_await the returned future for its
    // result. An exception thrown by work reaches the awaiting caller.
    //
    // Bind the future to a name before awaiting it: GCC 12 destroys the temporaries of a
    // co_await operand (such as a lambda and its captures) twice.
    template<typename Work>
    auto run(Work work) -> QFuture<std::invoke_result_t<Work &, SqliteConnection &>>
    {
        auto connection = m_connection;
        return QtConcurrent::run(m_pool.get(),
                                 [connection, work = std::move(work)]() mutable { return work(*connection); });
    }

    // Blocking variant for tools and the database's own set-up; never call it on the UI thread.
    template<typename Work>
    auto runBlocking(Work work) -> std::invoke_result_t<Work &, SqliteConnection &>
    {
        return run(std::move(work)).result();
    }

private:
    Database(QString path, std::shared_ptr<QThreadPool> pool, std::shared_ptr<SqliteConnection> connection);

    static std::shared_ptr<SqliteConnection> openConnection(const Options &options);

    QString m_path;
    std::shared_ptr<QThreadPool> m_pool;
    std::shared_ptr<SqliteConnection> m_connection;
};
