#pragma once

#include "data/database/SqliteStatement.h"

// Typed reads of a database row: a missing column or a value of another type is an error,
// so that a malformed row fails the whole call instead of turning into zeros.
namespace RowFields {
qint64 entier(const SqlRow &row, const QString &colonne);
QString texte(const SqlRow &row, const QString &colonne);
} // namespace RowFields
