#pragma once

#include "core/config/AppPaths.h"
#include "core/utils/Horloge.h"
#include "data/models/PlanLecture.h"
#include "services/notifications/MinuterieSystemd.h"
#include "services/notifications/RappelQuotidien.h"

#include <QCoroTask>
#include <QDBusConnection>
#include <QDateTime>
#include <QObject>
#include <QTime>
#include <QTimeZone>
#include <QTimer>

#include <optional>

class ServeurNotifications;

// The reader's two notifications: the daily reading reminder (id 1) and the notice that the
// active plan is behind schedule (id 2). One instance for the whole run.
//
// Notifications go to the desktop's notification server on the session bus; without a bus or
// a server they are skipped (logged once). The daily reminder repeats every day: while the app
// runs, a timer of its own posts it; when the session has a systemd user instance, a user
// timer also runs `sefalu-cli remind` at that time, app closed or not. Both note the day in
// the reminder's file, so the reader gets it once a day.
class NotificationService : public QObject
{
    Q_OBJECT

public:
    static constexpr int idRappelQuotidien = 1;
    static constexpr int idRetard = 2;

    // `idApplication`: the program's desktop entry (the installation's notification app id).
    // `fichierInstallation`: the installation settings this run reads, handed to the user
    // timer's command, which does not see this run's options or environment.
    explicit NotificationService(const AppPaths &paths, const Horloge &horloge = Horloge::systeme(),
                                 QObject *parent = nullptr,
                                 QString idApplication = RappelQuotidien::idApplicationParDefaut,
                                 QString fichierInstallation = {});
    ~NotificationService() override;

    // Prepares the time zone and the notification service, once per run.
    QCoro::Task<> init();
    // Reminds the reader every day at `heure`:`minute` in the scheduling zone.
    QCoro::Task<> planifierRappelQuotidien(int heure, int minute);
    QCoro::Task<> annulerRappelQuotidien();
    // Shows the behind-schedule notice when fewer than the expected chapters are read, withdraws it otherwise.
    QCoro::Task<> notifierSiRetard(PlanLecture plan, int chapitresLus);

    // The next moment at `heure`:`minute` in the scheduling zone; now itself when it is that time.
    QDateTime prochaineOccurrence(int heure, int minute) const;
    // "Africa/Lagos", or UTC when the zone database lacks it.
    const QTimeZone &fuseauPlanification() const { return m_fuseau; }

    // Where the user timer goes and what it runs. Defaults: the user's systemd unit directory,
    // `sefalu-cli` beside this program, the real `systemctl --user`.
    struct ReglagesMinuterie
    {
        QString dossierUnites = MinuterieSystemd::dossierUnitesUtilisateur();
        QString programme;
        MinuterieSystemd::Systemctl systemctl = MinuterieSystemd::lancerSystemctl;
    };
    // For tests and special installs; call before init().
    void utiliserBus(const QDBusConnection &bus) { m_bus = bus; }
    void utiliserMinuterie(ReglagesMinuterie reglages) { m_reglagesMinuterie = std::move(reglages); }

Q_SIGNALS:
    // The in-process timer came to the reminder's time: `poste` false when the reminder was
    // already out today or there was nobody to show it to. For diagnostics and tests.
    void rappelDuJourTraite(bool poste);

private:
    MinuterieSystemd minuterie() const;
    void armer(QTime horaire);
    void desarmer();
    void reprogrammer();
    void echeanceAtteinte();
    QCoro::Task<> posterRappel(QDate jour);

    const AppPaths &m_paths;
    const Horloge &m_horloge;
    QTimeZone m_fuseau;
    QString m_idApplication;
    QString m_fichierInstallation;
    QString m_journal;
    std::optional<QDBusConnection> m_bus;
    ReglagesMinuterie m_reglagesMinuterie;
    ServeurNotifications *m_serveur = nullptr;
    bool m_systemd = false;
    bool m_initialise = false;
    // The in-process reminder: its time of day and the occurrence it waits for.
    std::optional<QTime> m_horaire;
    QDateTime m_echeance;
    QTimer m_minuterie;
};
