#include "NotificationService.h"

// Placeholder until the desktop notifications land: nothing is posted.
NotificationService::NotificationService(const AppPaths &paths, const Horloge &horloge, QObject *parent)
    : QObject(parent),
      m_paths(paths),
      m_horloge(horloge),
      m_fuseau(QTimeZone::utc())
{}

NotificationService::~NotificationService() = default;

QCoro::Task<> NotificationService::init()
{
    m_initialise = true;
    co_return;
}

QCoro::Task<> NotificationService::planifierRappelQuotidien(int, int)
{
    co_return;
}

QCoro::Task<> NotificationService::annulerRappelQuotidien()
{
    co_return;
}

QCoro::Task<> NotificationService::notifierSiRetard(PlanLecture, int)
{
    co_return;
}

QDateTime NotificationService::prochaineOccurrence(int heure, int minute) const
{
    const QDateTime maintenant = m_horloge.maintenant().toTimeZone(m_fuseau);
    QDateTime occurrence(maintenant.date(), QTime(heure, minute), m_fuseau);
    if (occurrence < maintenant)
        occurrence = occurrence.addSecs(86400);
    return occurrence;
}
