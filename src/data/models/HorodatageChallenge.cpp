/*
 * Converts challenge date-times between ISO-8601 texts and QDateTime. Reading goes through
 * InstantIso to microseconds, which `estApres` compares directly, while `instant` and `borne`
 * round down to the millisecond that QDateTime holds.
 */
#include "HorodatageChallenge.h"

#include "core/utils/InstantIso.h"

namespace ChampsChallenge {
namespace {
// -1 µs gives -((1 + 999) / 1000) = -1 ms, where plain division would give 0.
QDateTime depuisMicrosecondes(qint64 microsecondes)
{
    // Floor, not truncation, for instants before the epoch.
    const qint64 millisecondes = microsecondes >= 0 ? microsecondes / 1000 : -((-microsecondes + 999) / 1000);
    return QDateTime::fromMSecsSinceEpoch(millisecondes, Qt::UTC);
}
} // namespace

QString horodatageUtc(const QDateTime &instant)
{
    return instant.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"));
}

QString horodatageLocal(const QDateTime &instant)
{
    const QDateTime local = instant.toLocalTime();
    const int decalage = local.offsetFromUtc() / 60;
    // The sign is written apart, so the digits come from the absolute value: -210 minutes gives
    // "-03:30".
    const int absolu = decalage < 0 ? -decalage : decalage;
    return local.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")) + (decalage < 0 ? u'-' : u'+') +
        QStringLiteral("%1:%2").arg(absolu / 60, 2, 10, QChar(u'0')).arg(absolu % 60, 2, 10, QChar(u'0'));
}

QDateTime instant(const QString &texte)
{
    const std::optional<qint64> lu = microsecondes(texte);
    return lu ? depuisMicrosecondes(*lu) : QDateTime();
}

QDateTime borne(const QString &texte)
{
    const std::optional<InstantIso::Lecture> lu = InstantIso::lire(texte.toStdString());
    if (!lu)
        return {};
    // A text without zone was read as UTC, so this UTC date carries the very fields written.
    const QDateTime date = depuisMicrosecondes(lu->microsecondes);
    if (lu->avecZone)
        return date;
    // The fields as written, in this device's zone.
    return QDateTime(date.date(), date.time(), Qt::LocalTime);
}

std::optional<qint64> microsecondes(const QString &texte)
{
    const std::optional<std::int64_t> lu = InstantIso::microsecondes(texte.toStdString());
    if (!lu)
        return std::nullopt;
    return qint64(*lu);
}

bool estApres(const QString &a, const QString &b)
{
    // Microseconds keep apart .1234 and .1235, which share millisecond 123.
    const auto ma = microsecondes(a);
    const auto mb = microsecondes(b);
    return ma && mb && *ma > *mb;
}
} // namespace ChampsChallenge
