/*
 * Holds the reminder time in memory beside its stored copy and keeps the two in step.
 * `definirRappel` stores a new time, announces it, then schedules the reminder in the background,
 * while `relireRappel` picks up a time stored elsewhere. The version and the contact link are
 * fixed at construction.
 */
#include "ReglagesProvider.h"

#include "core/utils/Horloge.h"
#include "core/utils/Logging.h"
#include "data/preferences/PreferencesService.h"
#include "services/notifications/NotificationService.h"

#include <QCoroTask>
#include <QPointer>
#include <QRegularExpression>

ReglagesProvider::ReglagesProvider(PreferencesService &preferences, NotificationService &notifications,
                                   const Horloge &horloge, QString version, const QString &numeroWhatsApp,
                                   QObject *parent)
    : QObject(parent),
      m_preferences(preferences),
      m_notifications(notifications),
      m_horloge(horloge),
      m_version(std::move(version)),
      m_lienWhatsApp(lienPourNumero(numeroWhatsApp)),
      m_heure(preferences.getHeureRappel()),
      m_minute(preferences.getMinuteRappel())
{}

QString ReglagesProvider::texteHeure(int heure, int minute)
{
    // Pads both numbers with zeros: 7 and 5 give "07h05".
    return QStringLiteral("%1h%2").arg(heure, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
}

QUrl ReglagesProvider::lienPourNumero(const QString &numero)
{
    // Only 6 to 15 plain digits pass; a leading "+" or a space gives an empty link.
    static const QRegularExpression chiffres(QStringLiteral("^[0-9]{6,15}$"));
    if (!chiffres.match(numero).hasMatch())
        return {};
    return QUrl(QStringLiteral("https://wa.me/") + numero);
}

void ReglagesProvider::relireRappel()
{
    const int heure = m_preferences.getHeureRappel();
    const int minute = m_preferences.getMinuteRappel();
    if (heure == m_heure && minute == m_minute)
        return;
    m_heure = heure;
    m_minute = minute;
    Q_EMIT rappelChanged();
}

bool ReglagesProvider::definirRappel(int heure, int minute)
{
    if (heure < 0 || heure > 23 || minute < 0 || minute > 59)
        return false;
    // Stored before the signal, so that handlers reading the preferences find the new time.
    m_preferences.setHeureEtMinuteRappel(heure, minute);
    if (heure != m_heure || minute != m_minute) {
        m_heure = heure;
        m_minute = minute;
        Q_EMIT rappelChanged();
    }
    // Runs even when the time is unchanged. The object may be destroyed during the wait, hence the
    // `QPointer` and the service passed separately.
    [](QPointer<ReglagesProvider> moi, NotificationService &notifications, int h, int m) -> QCoro::Task<> {
        bool reussi = true;
        try {
            co_await notifications.planifierRappelQuotidien(h, m);
        } catch (const std::exception &erreur) {
            reussi = false;
            qCWarning(lcNotifications) << "The daily reminder could not be scheduled:" << erreur.what();
        }
        if (moi)
            Q_EMIT moi->rappelPlanifie(h, m, reussi);
    }(this, m_notifications, heure, minute);
    // The time is accepted and stored; the outcome of the scheduling comes with `rappelPlanifie`.
    return true;
}

QDateTime ReglagesProvider::maintenant() const
{
    return m_horloge.maintenant();
}
