#pragma once

#include "core/constants/Langue.h"
#include "core/utils/Horloge.h"

#include <QDateTime>
#include <QString>

// The date operations that several screens share. No state: "today" comes from the
// clock, the system one unless a caller passes its own.
class DateHelper
{
public:
    // "5 janv. 2025" in French, "Jan 5, 2025" otherwise. The date's own fields are
    // used as they are: a UTC date-time is not moved to local time first.
    static QString formatCourt(const QDateTime &date, Langue langue);

    // Whole calendar days from today to the date's day; 0 when that day is past.
    static int joursRestants(const QDateTime &date, const Horloge &horloge = Horloge::systeme());

    // True once the date's day lies strictly before today; the deadline day itself is not past.
    static bool echeanceDepassee(const QDateTime &date, const Horloge &horloge = Horloge::systeme());
};
