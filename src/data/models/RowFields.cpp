/*
 * Fetches a column from a row after checking that it is there and has the expected type; both
 * public reads go through that one check.
 */
#include "RowFields.h"

#include "core/errors/SefaluError.h"

namespace {
const QVariant &colonneRequise(const SqlRow &row, const QString &colonne, QMetaType::Type type, const char *nomType)
{
    const auto it = row.constFind(colonne);
    if (it == row.constEnd())
        throw DatabaseError(QStringLiteral("colonne \"%1\" absente").arg(colonne));
    // The type must match exactly, with no conversion: the text "12" is refused by `entier`
    // although QVariant could convert it.
    if (it->typeId() != type)
        throw DatabaseError(QStringLiteral("colonne \"%1\" : %2 attendu").arg(colonne, QLatin1StringView(nomType)));
    return *it;
}
} // namespace

namespace RowFields {
qint64 entier(const SqlRow &row, const QString &colonne)
{
    return colonneRequise(row, colonne, QMetaType::LongLong, "entier").toLongLong();
}

QString texte(const SqlRow &row, const QString &colonne)
{
    return colonneRequise(row, colonne, QMetaType::QString, "texte").toString();
}
} // namespace RowFields
