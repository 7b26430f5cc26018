#pragma once

#include <QString>

class SqliteConnection;

// Whole-database copies through the engine's online backup, so that a copy is one consistent
// state even while the program or another process writes. Blocking: run on the database's
// own thread.
namespace CopieBase {

// Writes a copy of the open database to `destination`: into a temporary file beside it, made
// self-contained (no journal left beside it), then renamed, so that a copy is never seen half
// written. The file is for its owner only. An existing file of that name is replaced.
// Throws a StateError of kind DisquePlein, FichierEnLectureSeule or FichierIllisible.
void copierVers(SqliteConnection &source, const QString &destination);

// Replaces the whole content of the open database by that of the file `source`, in one write
// transaction of the open database: an interruption at any moment (the process killed)
// leaves the old content or the new one, never a mix. The file must be a database of ours
// that passes the engine's integrity check. Throws InvalidInputError for a file that is no
// usable database, or a DatabaseError.
void remplacerPar(SqliteConnection &cible, const QString &source);

// Checks that `chemin` is a readable, whole SQLite database (integrity check); returns its
// schema version. Throws InvalidInputError otherwise.
int verifierFichier(const QString &chemin);

} // namespace CopieBase
