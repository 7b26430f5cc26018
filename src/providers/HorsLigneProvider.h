#pragma once

#include <QObject>

class HttpClient;
class PreferencesService;

// The reader's "offline only" switch: while on, the app's HTTP client sends nothing (update
// check, daily image, tracts, catalogue, challenge sync, audio); the choice is kept.
class HorsLigneProvider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool actif READ actif WRITE setActif NOTIFY actifChanged FINAL)

public:
    HorsLigneProvider(PreferencesService &preferences, HttpClient &http, QObject *parent = nullptr);

    bool actif() const;
    void setActif(bool actif);

Q_SIGNALS:
    void actifChanged();

private:
    PreferencesService &m_preferences;
    HttpClient &m_http;
};
