#pragma once

#include <QCoroTask>
#include <QDBusConnection>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QTimeZone>

#include <functional>

// The daily reminder for when the app is closed: a systemd user timer and the service it
// starts, which runs `sefalu-cli remind`. Written into the user's unit directory and
// switched on and off with `systemctl --user`.
class MinuterieSystemd
{
public:
    static inline const QString nomTimer = QStringLiteral("sefalu-rappel.timer");
    static inline const QString nomService = QStringLiteral("sefalu-rappel.service");

    // Runs `systemctl --user` with these arguments; its exit status (-1 when it could not run).
    using Systemctl = std::function<QCoro::Task<int>(QStringList arguments)>;

    // `commande`: the program (an absolute path) and its arguments, run by the service.
    MinuterieSystemd(QString dossierUnites, QStringList commande, Systemctl systemctl = lancerSystemctl);

    // $XDG_CONFIG_HOME/systemd/user, ~/.config/systemd/user without it.
    static QString dossierUnitesUtilisateur();
    // Whether this session has a systemd user instance: its manager owns
    // org.freedesktop.systemd1 on the session bus.
    static QCoro::Task<bool> instanceDisponible(QDBusConnection bus);
    static QCoro::Task<int> lancerSystemctl(QStringList arguments);

    // "*-*-* 07:00:00 Africa/Lagos": every day at `horaire` in `fuseau`.
    static QString expressionCalendrier(QTime horaire, const QTimeZone &fuseau);
    // The command line of ExecStart=, each word quoted so that systemd reads it back as given.
    static QString ligneCommande(const QStringList &mots);

    QString contenuTimer(QTime horaire, const QTimeZone &fuseau) const;
    QString contenuService() const;
    // The program the service runs.
    QString programme() const { return m_commande.value(0); }
    QString cheminTimer() const;
    QString cheminService() const;

    // Writes both units and starts the timer. Throws StateError on failure.
    QCoro::Task<> installer(QTime horaire, QTimeZone fuseau) const;
    // Stops the timer and removes both units; `avecSystemctl` false when there is no user
    // instance to tell. Throws StateError on failure.
    QCoro::Task<> retirer(bool avecSystemctl) const;

private:
    QCoro::Task<> systemctl(QStringList arguments) const;

    QString m_dossierUnites;
    QStringList m_commande;
    Systemctl m_systemctl;
};
