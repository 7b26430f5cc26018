/*
 * Derives today from the overridable maintenant(), converting to local time before taking the day.
 */
#include "core/utils/Horloge.h"

QDateTime Horloge::maintenant() const
{
    return QDateTime::currentDateTime();
}

QDate Horloge::aujourdhui() const
{
    return maintenant().toLocalTime().date();
}

const Horloge &Horloge::systeme()
{
    static const Horloge horloge;
    return horloge;
}
