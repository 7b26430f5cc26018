#pragma once

#include <QLoggingCategory>
#include <QString>

// The engine's own log: statement failures with their result codes and files. Debug level
// only, off unless asked for (QT_LOGGING_RULES="sefalu.database.engine.debug=true").

namespace SqlCipherEngine {
// Sets the engine up once per process, before its first connection: its log goes to
// lcMoteurSql instead of stderr. Every SqliteConnection calls it; calling it again does nothing.
void configurer();

// Proves at start-up that the SQLCipher engine is loaded and can encrypt, before any
// database is opened. Throws DatabaseError with the reason otherwise.
// Returns the engine's version texts, e.g. "4.6.1 community (SQLite 3.46.1)".
QString verifier();
} // namespace SqlCipherEngine
