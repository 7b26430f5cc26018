/*
 * Carries one SQL statement through its life: compiled on construction, bound, stepped row by row,
 * and finalized on destruction. The column readers work on the current row, so they may be used
 * only after step has returned true and before the next step or reset. Engine failures in
 * preparing, binding and stepping end in a DatabaseError through fail.
 */
#include "SqliteStatement.h"

#include "ErreurSqlite.h"

#include <sqlcipher/sqlite3.h>

SqliteStatement::SqliteStatement(sqlite3 *db, const QString &sql, bool avecCle)
    : m_db(db),
      m_avecCle(avecCle)
{
    const QByteArray utf8 = sql.toUtf8();
    // Only the first statement of the text is compiled. On failure m_stmt stays null, so the throw
    // leaves nothing to finalize.
    const int rc = sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_stmt);
}

// The source is left with a null statement, which finalize ignores, so the statement is finalized
// once.
SqliteStatement::SqliteStatement(SqliteStatement &&other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)),
      m_stmt(std::exchange(other.m_stmt, nullptr)),
      m_avecCle(other.m_avecCle)
{}

void SqliteStatement::fail(int code) const
{
    leverErreurSqlite(m_db, code, m_avecCle);
}

// The QVariant's type chooses the engine's storage type: an Int 3 is stored as an integer, a
// QString "3" as text.
void SqliteStatement::bind(int index, const QVariant &value)
{
    int rc = SQLITE_OK;
    if (value.isNull()) {
        rc = sqlite3_bind_null(m_stmt, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Long:
        case QMetaType::Short:
            rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
            break;
        case QMetaType::ULongLong:
        case QMetaType::ULong:
            rc = sqlite3_bind_int64(m_stmt, index, qint64(value.toULongLong()));
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes the engine copy the bytes during the call; the local buffer
            // is gone before the statement runs.
            rc = sqlite3_bind_blob64(m_stmt, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        // Any other type is stored as the text QVariant converts it to.
        default: {
            const QByteArray utf8 = value.toString().toUtf8();
            rc = sqlite3_bind_text64(m_stmt, index, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        fail(rc);
}

void SqliteStatement::bindAll(const QVariantList &values)
{
    // List position 0 goes to parameter 1. A surplus value fails with SQLITE_RANGE; a parameter
    // without a value keeps its earlier binding, NULL on a fresh statement.
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values.at(i));
}

void SqliteStatement::reset()
{
    // Resetting alone keeps the old bindings; clearing them makes parameters not bound again NULL.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Everything but a row or the end throws, a lock still held after the busy timeout included.
    fail(rc);
}

void SqliteStatement::execute()
{
    while (step()) {}
}

int SqliteStatement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString SqliteStatement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

QVariant SqliteStatement::value(int column) const
{
    // The type is read before the value, since reading a column as another type can convert it.
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant::fromValue<qint64>(sqlite3_column_int64(m_stmt, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_stmt, column);
    case SQLITE_TEXT:
        return text(column);
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(m_stmt, column));
        return QByteArray(data, sqlite3_column_bytes(m_stmt, column));
    }
    default:
        return QVariant();
    }
}

qint64 SqliteStatement::int64(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

QString SqliteStatement::text(int column) const
{
    // The text is fetched before its length, so that the byte count is that of the UTF-8 form. A
    // NULL column gives an empty string.
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return QString::fromUtf8(data, sqlite3_column_bytes(m_stmt, column));
}

SqlRow SqliteStatement::row() const
{
    // The map is sorted by column name, and of two columns with the same name the later one wins;
    // give them aliases in a join.
    SqlRow result;
    const int count = columnCount();
    for (int i = 0; i < count; ++i)
        result.insert(columnName(i), value(i));
    return result;
}
