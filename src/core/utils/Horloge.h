#pragma once

#include <QDate>
#include <QDateTime>

// The source of "now". Whatever depends on today's date takes a clock, so that a test
// can stand on 1 January, on 31 December or one minute after midnight.
class Horloge
{
public:
    virtual ~Horloge() = default;

    // The current local date-time.
    virtual QDateTime maintenant() const;
    // Today's local calendar date.
    QDate aujourdhui() const;

    // The machine's own clock, for everyone who is not handed another one.
    static const Horloge &systeme();
};
