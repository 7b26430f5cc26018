#pragma once

#include <QString>

// The texts of a challenge's statuses as stored and exchanged.
namespace ChampsChallenge {
// Synchronisation status: changed here and not yet accepted by the server, or accepted.
inline const QString pending = QStringLiteral("pending");
inline const QString synced = QStringLiteral("synced");
// Challenge status: created on this device; deleted.
inline const QString statutEnAttente = QStringLiteral("en_attente");
inline const QString statutSupprime = QStringLiteral("supprime");
} // namespace ChampsChallenge
