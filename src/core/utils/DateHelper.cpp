/*
 * Formats dates and measures them against the clock's current day, ignoring the time of day. An
 * invalid date gives an empty string, 0 or false instead of an error.
 */
#include "core/utils/DateHelper.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace {

// `mois` must be 1 to 12, as QDate::month() gives for a valid date: 7 reads index 6, "juil." or
// "Jul".
QString nomMoisCourt(int mois, Langue langue)
{
    static const QStringList francais = {
        QStringLiteral("janv."), QStringLiteral("févr."), QStringLiteral("mars"),  QStringLiteral("avr."),
        QStringLiteral("mai"),   QStringLiteral("juin"),  QStringLiteral("juil."), QStringLiteral("août"),
        QStringLiteral("sept."), QStringLiteral("oct."),  QStringLiteral("nov."),  QStringLiteral("déc."),
    };
    static const QStringList anglais = {
        QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Apr"),
        QStringLiteral("May"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aug"),
        QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec"),
    };
    return (langue == Langue::fr ? francais : anglais).at(mois - 1);
}

} // namespace

QString DateHelper::formatCourt(const QDateTime &date, Langue langue)
{
    if (!date.isValid())
        return {};
    const QDate jour = date.date();
    // Pads the year to four digits, so 987 becomes "0987".
    const QString annee = QStringLiteral("%1").arg(jour.year(), 4, 10, QLatin1Char('0'));
    const QString mois = nomMoisCourt(jour.month(), langue);
    if (langue == Langue::fr)
        return QString::number(jour.day()) + QLatin1Char(' ') + mois + QLatin1Char(' ') + annee;
    return mois + QLatin1Char(' ') + QString::number(jour.day()) + QStringLiteral(", ") + annee;
}

int DateHelper::joursRestants(const QDateTime &date, const Horloge &horloge)
{
    if (!date.isValid())
        return 0;
    // Counted in calendar days, not in 24-hour periods: a daylight-saving change between
    // today and the date must not take a day off.
    const qint64 jours = horloge.aujourdhui().daysTo(date.date());
    // Clamped while still 64-bit, so the narrowing cannot overflow: -3 becomes 0.
    return static_cast<int>(std::clamp<qint64>(jours, 0, std::numeric_limits<int>::max()));
}

bool DateHelper::echeanceDepassee(const QDateTime &date, const Horloge &horloge)
{
    // The validity test comes first because an invalid QDate sorts before real dates and would
    // count as past.
    return date.isValid() && date.date() < horloge.aujourdhui();
}
