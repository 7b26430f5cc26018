#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

struct sqlite3;
struct sqlite3_stmt;

using SqlRow = QVariantMap;

// A prepared statement. Values are always bound, never spliced into the SQL text.
// Column values come back as qint64, double, QString, QByteArray or a null QVariant,
// exactly as the engine stored them.
class SqliteStatement
{
public:
    // `avecCle`: the connection holds a Bible key (see genreErreurSqlite).
    SqliteStatement(sqlite3 *db, const QString &sql, bool avecCle);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;
    SqliteStatement(SqliteStatement &&other) noexcept;
    SqliteStatement &operator=(SqliteStatement &&) = delete;

    void bind(int index, const QVariant &value); // index from 1
    void bindAll(const QVariantList &values);
    void reset();

    // Advances to the next row; false when the statement is done.
    bool step();
    void execute(); // steps until done

    int columnCount() const;
    QString columnName(int column) const;
    QVariant value(int column) const;
    qint64 int64(int column) const;
    QString text(int column) const;
    SqlRow row() const;

private:
    [[noreturn]] void fail(int code) const;

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    bool m_avecCle = false;
};
