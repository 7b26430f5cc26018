/*
 * Keeps the live offline switch in the HTTP client: the stored preference is copied there at
 * construction, reads ask the client, and a change reaches both client and preferences before the
 * signal.
 */
#include "HorsLigneProvider.h"

#include "data/preferences/PreferencesService.h"
#include "services/http/HttpClient.h"

HorsLigneProvider::HorsLigneProvider(PreferencesService &preferences, HttpClient &http, QObject *parent)
    : QObject(parent),
      m_preferences(preferences),
      m_http(http)
{
    m_http.setHorsLigneUniquement(m_preferences.getHorsLigneUniquement());
}

bool HorsLigneProvider::actif() const
{
    return m_http.horsLigneUniquement();
}

void HorsLigneProvider::setActif(bool actif)
{
    if (actif == m_http.horsLigneUniquement())
        return;
    m_http.setHorsLigneUniquement(actif);
    m_preferences.setHorsLigneUniquement(actif);
    Q_EMIT actifChanged();
}
