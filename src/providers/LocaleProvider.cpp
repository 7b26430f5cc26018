/*
 * Keeps the interface language in memory, in step with the preferences: init reads it from there,
 * definir writes it there. Each change emits langueChanged once, after m_langue is updated, so
 * listeners read the new value.
 */
#include "LocaleProvider.h"

#include "core/utils/Logging.h"

LocaleProvider::LocaleProvider(PreferencesService &preferences, QObject *parent)
    : QObject(parent),
      m_preferences(preferences),
      m_langue(preferences.getLangueDefaut())
{}

QLocale LocaleProvider::locale() const
{
    return QLocale(m_langue == Langue::en ? QLocale::English : QLocale::French);
}

void LocaleProvider::init()
{
    const Langue stockee = m_preferences.getLangueDefaut();
    if (stockee == m_langue)
        return;
    m_langue = stockee;
    Q_EMIT langueChanged();
}

void LocaleProvider::definir(Langue langue)
{
    if (langue == m_langue)
        return;
    m_langue = langue;
    // Listeners first, so the interface switches at once even if storing is slow.
    Q_EMIT langueChanged();
    m_preferences.setLangueDefaut(langue);
}

void LocaleProvider::definir(const QString &code)
{
    // The match is exact, so "FR" or "fr_FR" is logged and leaves the language as it is.
    if (code == QLatin1String("fr"))
        definir(Langue::fr);
    else if (code == QLatin1String("en"))
        definir(Langue::en);
    else
        qCWarning(lcLocale) << "Unsupported interface language" << code;
}
