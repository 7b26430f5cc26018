/*
 * Packs one page of search rows and its counters into a single map, keeping the rows in their
 * order.
 */
#include "ResultatRecherche.h"

QVariantMap ResultatRecherche::toMap() const
{
    QVariantList lignes;
    lignes.reserve(resultats.size());
    for (const SqlRow &ligne : resultats)
        lignes.append(ligne);
    return {
        {QStringLiteral("resultats"), lignes}, {QStringLiteral("total"), total},     {QStringLiteral("page"), page},
        {QStringLiteral("parPage"), parPage},  {QStringLiteral("nbPages"), nbPages},
    };
}
