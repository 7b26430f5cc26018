#pragma once

#include "SqliteStatement.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

struct sqlite3;

// One SQLite (SQLCipher) connection, closed when destroyed. Opens only regular files,
// waits up to 5 s for a lock held elsewhere, and throws DatabaseErrors that carry the
// kind of the engine's result code (ErreurSqlite.h).
// Not thread-safe: the owner makes sure only one thread uses it at a time.
class SqliteConnection
{
public:
    enum class Mode { ReadOnly, ReadWrite, ReadWriteCreate };

    SqliteConnection(const QString &path, Mode mode);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;

    const QString &path() const { return m_path; }

    // Gives SQLCipher the pass phrase from which it derives the cipher key.
    // Same effect as "PRAGMA key = '…'" without the key ever entering SQL text.
    void setKey(const QByteArray &passPhrase);

    // Runs one or more statements without arguments and without results.
    void execute(const QString &sql);
    // Runs one statement with bound arguments, discarding any rows.
    void execute(const QString &sql, const QVariantList &args);

    SqliteStatement prepare(const QString &sql);
    QList<SqlRow> query(const QString &sql, const QVariantList &args = {});
    QVariant queryValue(const QString &sql, const QVariantList &args = {});

    int userVersion();
    void setUserVersion(int version);

    // Runs work inside BEGIN IMMEDIATE … COMMIT; rolls back and rethrows on failure.
    void transaction(const std::function<void()> &work);

    // Data derived from this database (an index, a lookup table), built by `build` on first
    // use and kept with the connection, under the same one-thread-at-a-time rule.
    template<typename T, typename Build>
    const T &derive(Build build)
    {
        auto &slot = m_derived[std::type_index(typeid(T))];
        if (!slot)
            slot = std::make_shared<T>(build(*this));
        return *static_cast<const T *>(slot.get());
    }

    template<typename T>
    bool hasDerived() const
    {
        const auto it = m_derived.find(std::type_index(typeid(T)));
        return it != m_derived.end() && it->second;
    }

    qint64 lastInsertRowId() const;
    int changes() const;
    sqlite3 *handle() const { return m_db; }

private:
    [[noreturn]] void fail(int code) const;

    QString m_path;
    sqlite3 *m_db = nullptr;
    bool m_avecCle = false; // a key was given: a file that does not decrypt is an unreadable Bible
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_derived;
};
