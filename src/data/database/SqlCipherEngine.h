#pragma once

#include <QString>

// Proves at start-up that the SQLCipher engine is loaded and can encrypt,
// before any database is opened. Throws DatabaseError with the reason otherwise.
namespace SqlCipherEngine {
// Returns the engine's version texts, e.g. "4.6.1 community (SQLite 3.46.1)".
QString verifier();
} // namespace SqlCipherEngine
