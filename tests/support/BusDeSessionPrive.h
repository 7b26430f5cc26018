#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A session bus of the test's own: a dbus-daemon child process with a minimal configuration
// (no service activation, so no program of this machine ever answers on it).
class BusDeSessionPrive
{
public:
    BusDeSessionPrive() = default;
    ~BusDeSessionPrive();
    BusDeSessionPrive(const BusDeSessionPrive &) = delete;
    BusDeSessionPrive &operator=(const BusDeSessionPrive &) = delete;

    // Starts the daemon and waits for its address. False (with the reason in erreur()) when
    // dbus-daemon is missing or did not start.
    bool demarrer();
    const QString &adresse() const { return m_adresse; }
    const QString &erreur() const { return m_erreur; }

    // A new connection to the bus under a name of its own (a separate peer, as another
    // process would be).
    QDBusConnection connecter(const QString &nom) const;

private:
    QTemporaryDir m_dossier;
    QProcess m_daemon;
    QString m_adresse;
    QString m_erreur;
};
