/*
 * Keeps the light or dark mode in memory, reads it from the preferences at construction and on
 * `init`, and writes it back whenever `definir` runs.
 */
#include "ThemeProvider.h"

#include "data/preferences/PreferencesService.h"

ThemeProvider::ThemeProvider(PreferencesService &preferences, QObject *parent)
    : QObject(parent),
      m_preferences(preferences),
      m_modeSombre(preferences.getModeSombre())
{}

void ThemeProvider::init()
{
    const bool stocke = m_preferences.getModeSombre();
    if (stocke == m_modeSombre)
        return;
    m_modeSombre = stocke;
    Q_EMIT modeSombreChanged();
}

void ThemeProvider::basculer()
{
    // Leaves both the signal and the storing to `definir`.
    definir(!m_modeSombre);
}

void ThemeProvider::definir(bool sombre)
{
    m_modeSombre = sombre;
    // Listeners first, so the screen switches at once even if storing is slow.
    Q_EMIT modeSombreChanged();
    m_preferences.setModeSombre(sombre);
}
