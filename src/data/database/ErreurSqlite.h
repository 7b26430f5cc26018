#pragma once

#include "core/errors/SefaluError.h"

struct sqlite3;

// What an SQLite result code means for the reader. `avecCle`: the connection holds a
// Bible key, so a file that does not decrypt is a Bible this installation cannot read;
// without a key (the application database) it is only an unreadable file of ours.
GenreErreur genreErreurSqlite(int code, bool avecCle);

// Throws the DatabaseError for `code`: the engine's message for `db` (or for the code
// alone when there is no connection), with its kind.
[[noreturn]] void leverErreurSqlite(sqlite3 *db, int code, bool avecCle);
