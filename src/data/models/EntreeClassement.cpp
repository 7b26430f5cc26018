/*
 * Builds a leaderboard entry from a row, letting incomplete rows through instead of throwing.
 */
#include "EntreeClassement.h"

EntreeClassement EntreeClassement::fromMap(const SqlRow &map)
{
    const QVariant pseudo = map.value(QStringLiteral("pseudo"));
    return {.pseudo = pseudo.isNull() ? QString() : pseudo.toString(),
            .chapitresLus = map.value(QStringLiteral("chapitres_lus")).toLongLong()};
}
