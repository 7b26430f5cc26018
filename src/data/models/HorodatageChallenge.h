#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The date-times of challenge data: ISO-8601 texts, read by the rule the content server
// shares (core/utils/InstantIso.h): a text without zone is in UTC.
namespace ChampsChallenge {
// "2025-03-09T07:41:05.123Z": the instant in UTC with milliseconds.
QString horodatageUtc(const QDateTime &instant);
// "2025-03-09T00:00:00.000+01:00": the local date-time with its offset from UTC, so that
// every reader and the server agree on the instant, and its day reads as the one chosen.
QString horodatageLocal(const QDateTime &instant);
// The instant of an ISO-8601 date-time (fraction of any length); invalid when not one.
QDateTime instant(const QString &texte);
// A challenge's start or end. Earlier versions wrote them as local date-times without zone:
// such a text keeps meaning that local time here; one with a zone is its instant.
QDateTime borne(const QString &texte);
// Microseconds since the epoch, fractions beyond the millisecond included; none for a text
// that is not a date-time. What "later" means when two versions of a row meet.
std::optional<qint64> microsecondes(const QString &texte);
// True when `a` is strictly after `b`; false when either cannot be read.
bool estApres(const QString &a, const QString &b);
} // namespace ChampsChallenge
