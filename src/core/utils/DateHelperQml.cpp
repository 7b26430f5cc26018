/*
 * Forwards QML calls to DateHelper, adding the stored clock and converting the language code to
 * its enum.
 */
#include "core/utils/DateHelperQml.h"

#include "core/utils/DateHelper.h"

DateHelperQml::DateHelperQml(QObject *parent)
    : DateHelperQml(Horloge::systeme(), parent)
{}

// Only a reference is kept, so a clock that is reset later affects the next call.
DateHelperQml::DateHelperQml(const Horloge &horloge, QObject *parent)
    : QObject(parent),
      m_horloge(horloge)
{}

QString DateHelperQml::formatCourt(const QDateTime &date, const QString &langue) const
{
    return DateHelper::formatCourt(date, langueDepuisCode(langue));
}

int DateHelperQml::joursRestants(const QDateTime &date) const
{
    return DateHelper::joursRestants(date, m_horloge);
}

bool DateHelperQml::echeanceDepassee(const QDateTime &date) const
{
    return DateHelper::echeanceDepassee(date, m_horloge);
}
