#include "ConservationSauvegardes.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <set>

namespace ConservationSauvegardes {
namespace {
// Walks the copies newest first and keeps the first (newest) of each period, for the
// `nombre` most recent periods that hold a copy.
void garderParPeriode(const QList<QDateTime> &copiesRecentesDabord, int nombre,
                      const std::function<qint64(const QDate &)> &periode, std::set<qsizetype> &gardes)
{
    std::optional<qint64> derniere;
    int vues = 0;
    for (qsizetype i = 0; i < copiesRecentesDabord.size() && vues <= nombre; ++i) {
        const qint64 p = periode(copiesRecentesDabord.at(i).date());
        if (derniere && *derniere == p)
            continue;
        derniere = p;
        if (++vues <= nombre)
            gardes.insert(i);
    }
}
} // namespace

QList<QDateTime> aGarder(QList<QDateTime> copies)
{
    std::sort(copies.begin(), copies.end(), std::greater<>());
    std::set<qsizetype> gardes;
    garderParPeriode(
        copies, joursGardes, [](const QDate &d) { return d.toJulianDay(); }, gardes);
    // The Monday of the week names it, whatever year the week straddles.
    garderParPeriode(
        copies, semainesGardees, [](const QDate &d) { return d.addDays(1 - d.dayOfWeek()).toJulianDay(); }, gardes);
    garderParPeriode(
        copies, moisGardes, [](const QDate &d) { return qint64(d.year()) * 12 + d.month(); }, gardes);
    QList<QDateTime> resultat;
    for (const qsizetype i : gardes)
        resultat.append(copies.at(i));
    return resultat;
}

} // namespace ConservationSauvegardes
