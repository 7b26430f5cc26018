#pragma once

#include "core/errors/SefaluError.h"

struct sqlite3;

// What an SQLite result code means for the reader. `avecCle`: the connection holds a
// Bible key, so a file that does not decrypt is a Bible this installation cannot read;
// without a key (the application database) it is only an unreadable file of ours.
// `numeroErreur`: the system's errno behind an input/output or open failure, which tells a
// full disk or a read-only file system apart from a file that cannot be used.
GenreErreur genreErreurSqlite(int code, bool avecCle, int numeroErreur = 0);

// The DatabaseError for `code` on `db` (which may be null): `detail` (the engine's message
// when empty), followed by the system's reason when the engine failed on a file. `chemin`:
// the database's file, when `db` does not know it yet (a failed open); a database that
// cannot be opened because it may not be written is read-only, not unreadable.
DatabaseError erreurSqlite(sqlite3 *db, int code, bool avecCle, QString detail = {}, QString chemin = {});

// Throws erreurSqlite(db, code, avecCle).
[[noreturn]] void leverErreurSqlite(sqlite3 *db, int code, bool avecCle);
