#pragma once

#include "core/config/AppPaths.h"
#include "core/utils/Horloge.h"
#include "data/models/PlanLecture.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QTimeZone>

// The reader's two notifications: the daily reading reminder (id 1) and the notice that the
// active plan is behind schedule (id 2). One instance for the whole run.
class NotificationService : public QObject
{
    Q_OBJECT

public:
    static constexpr int idRappelQuotidien = 1;
    static constexpr int idRetard = 2;

    explicit NotificationService(const AppPaths &paths, const Horloge &horloge = Horloge::systeme(),
                                 QObject *parent = nullptr);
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

private:
    const AppPaths &m_paths;
    const Horloge &m_horloge;
    QTimeZone m_fuseau;
    bool m_initialise = false;
};
