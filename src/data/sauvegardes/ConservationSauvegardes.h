#pragma once

#include <QDateTime>
#include <QList>

// Which backups to keep: the newest copy of each of the last 7 days that have one, of each
// of the last 4 weeks (ISO weeks) and of each of the last 12 months. A copy kept by one rule
// is kept; every other copy may go. The newest copy is always kept.
namespace ConservationSauvegardes {

inline constexpr int joursGardes = 7;
inline constexpr int semainesGardees = 4;
inline constexpr int moisGardes = 12;

// The moments (local date-times) of the copies to keep, from `copies` in any order; the
// result is sorted newest first.
QList<QDateTime> aGarder(QList<QDateTime> copies);

} // namespace ConservationSauvegardes
