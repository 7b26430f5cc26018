#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class SqliteConnection;

// Tables, indexes and seed rows of the application database (app.db), and the steps
// that bring a file of any older schema version up to the current one.
namespace AppDatabaseSchema {

constexpr int version = 8;

// Brings the database to `version`: creation for user_version 0, the upgrade steps for
// 1..version-1, nothing at `version`. The steps and the new user_version are written in
// one transaction, so a failure leaves the file at its previous version.
// A file written by a newer build (user_version above `version`) is left as it is,
// with a warning in the log. Also turns foreign-key enforcement on for the connection.
// `maintenantUtc` stamps the languages seeded into langues_installees.
void preparer(SqliteConnection &connection, const QDateTime &maintenantUtc);

// The six SQL blocks of the schema, in the order they apply (index 0 is the base schema).
QStringList blocs();

// Runs one block: its statements are separated by ";", may be preceded by "--" comment
// lines, and run one by one in order.
void executerBloc(SqliteConnection &connection, const QString &bloc);

} // namespace AppDatabaseSchema
