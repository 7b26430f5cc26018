/*
 * Shows and withdraws desktop notifications with asynchronous D-Bus calls, translating our fixed
 * ids into those the server hands out. A call waits until its id is free, takes the turn, sends,
 * then reads the reply; the turn ends with the coroutine. The id table is shared with the handlers
 * for closed notifications and for a change of server, which may run while a call is suspended.
 * The object itself may also go away then, so members are touched after a wait only once a
 * QPointer has been checked.
 */
#include "ServeurNotifications.h"

#include "core/errors/SefaluError.h"
#include "core/utils/Logging.h"

#include <QCoroDBus>
#include <QCoroSignal>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusServiceWatcher>
#include <QPointer>
#include <QVariantMap>

namespace {
// Errors that mean "nobody to talk to": no bus, no server, or a server that cannot be started.
bool erreurDAbsence(const QDBusError &erreur)
{
    switch (erreur.type()) {
    case QDBusError::ServiceUnknown:
    case QDBusError::NoServer:
    case QDBusError::Disconnected:
        return true;
    default:
        // Failed activation has a family of error names, hence the prefix test. A timeout is not
        // counted as absence, so callers turn it into StateError.
        return erreur.name().startsWith(QLatin1String("org.freedesktop.DBus.Error.Spawn."));
    }
}
} // namespace

// Holds the turn of one id from the moment it is taken to the end of the call, whatever
// way the call ends, and hands it to the next call waiting.
class ServeurNotifications::TourDeRole
{
public:
    TourDeRole(ServeurNotifications *serveur, int id)
        : m_serveur(serveur),
          m_id(id)
    {
        // Must follow attendreSonTour() with no suspension in between, or two calls could both
        // believe they hold the id.
        m_serveur->m_appelsEnCours.insert(m_id);
    }
    ~TourDeRole()
    {
        if (!m_serveur)
            return;
        // The id leaves the set before the signal goes out: a woken call looks at the set again,
        // and would go back to waiting if the id were still there.
        m_serveur->m_appelsEnCours.remove(m_id);
        Q_EMIT m_serveur->appelTermine(m_id);
    }
    TourDeRole(const TourDeRole &) = delete;
    TourDeRole &operator=(const TourDeRole &) = delete;

private:
    // A suspended call can outlive the service; the destructor then finds null and does nothing.
    QPointer<ServeurNotifications> m_serveur;
    int m_id = 0;
};

ServeurNotifications::ServeurNotifications(QDBusConnection bus, QString idApplication, QObject *parent)
    : QObject(parent),
      m_bus(std::move(bus)),
      m_idApplication(std::move(idApplication))
{
    if (!m_bus.isConnected())
        return;
    // The ids of a server that went away mean nothing to the next one: forget them, so that
    // a new notification never replaces a stranger's.
    m_surveillant = new QDBusServiceWatcher(service, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(m_surveillant, &QDBusServiceWatcher::serviceOwnerChanged, this, [this] { m_idsServeur.clear(); });
    if (!m_bus.connect(service, chemin, interfaceDBus, QStringLiteral("NotificationClosed"), this,
                       SLOT(notificationFermee(uint, uint))))
        qCWarning(lcNotifications) << "Cannot follow closed notifications:" << m_bus.lastError().message();
}

ServeurNotifications::~ServeurNotifications()
{
    if (m_bus.isConnected())
        m_bus.disconnect(service, chemin, interfaceDBus, QStringLiteral("NotificationClosed"), this,
                         SLOT(notificationFermee(uint, uint)));
}

QCoro::Task<> ServeurNotifications::attendreSonTour(int id)
{
    // The signal fires for any id and wakes several waiters, so the test is repeated. A call
    // waiting for id 1 is woken when id 2 ends, still finds 1 in the set and waits again; of two
    // waiters for id 1, the first to resume takes the turn.
    while (m_appelsEnCours.contains(id))
        co_await qCoro(this, &ServeurNotifications::appelTermine);
}

QCoro::Task<bool> ServeurNotifications::afficher(int id, QString titre, QString corps)
{
    if (!m_bus.isConnected()) {
        signalerAbsence(QStringLiteral("no session bus"));
        co_return false;
    }
    QPointer<ServeurNotifications> vivant(this);
    co_await attendreSonTour(id);
    if (!vivant)
        co_return false;
    TourDeRole tour(this, id);

    QDBusMessage appel = QDBusMessage::createMethodCall(service, chemin, interfaceDBus, QStringLiteral("Notify"));
    const QVariantMap indications{{QStringLiteral("desktop-entry"), m_idApplication}};
    // The second argument is the server id to replace, 0 meaning a new notification. If the server
    // answered 42 for our id 1, the next call for id 1 sends 42. The final -1 leaves the display
    // time to the server.
    appel << QStringLiteral("Sefalu") << m_idsServeur.value(id, 0u) << QString() << titre << corps << QStringList()
          << indications << -1;
    const QDBusPendingCall envoi = m_bus.asyncCall(appel, delaiAppelMs);
    const QDBusMessage reponse = co_await envoi;
    if (!vivant)
        co_return false;
    if (reponse.type() == QDBusMessage::ErrorMessage) {
        const QDBusError erreur(reponse);
        if (absent(erreur))
            co_return false;
        throw StateError(QStringLiteral("Notification server refused notification %1: %2 (%3)")
                             .arg(QString::number(id), erreur.message(), erreur.name()));
    }
    const QList<QVariant> arguments = reponse.arguments();
    if (arguments.size() != 1 || arguments.first().userType() != QMetaType::UInt)
        throw StateError(
            QStringLiteral("Notification server answered notification %1 with an unexpected reply").arg(id));
    m_idsServeur.insert(id, arguments.first().toUInt());
    // After a success, a later disappearance of the server is logged again.
    m_absenceSignalee = false;
    co_return true;
}

QCoro::Task<> ServeurNotifications::fermer(int id)
{
    if (!m_bus.isConnected())
        co_return;
    QPointer<ServeurNotifications> vivant(this);
    co_await attendreSonTour(id);
    // Looked up after the wait, because the call just finished may have stored or removed the
    // server id. Leaving here without a turn strands nobody: the other waiters were woken by the
    // same signal.
    if (!vivant || !m_idsServeur.contains(id))
        co_return;
    TourDeRole tour(this, id);

    QDBusMessage appel =
        QDBusMessage::createMethodCall(service, chemin, interfaceDBus, QStringLiteral("CloseNotification"));
    // take() forgets the server id before the call is sent, so the server's closing signal for our
    // own withdrawal matches nothing and notificationRetiree is not emitted for it.
    appel << m_idsServeur.take(id);
    const QDBusPendingCall envoi = m_bus.asyncCall(appel, delaiAppelMs);
    const QDBusMessage reponse = co_await envoi;
    if (!vivant || reponse.type() != QDBusMessage::ErrorMessage)
        co_return;
    const QDBusError erreur(reponse);
    if (!absent(erreur))
        throw StateError(QStringLiteral("Notification server could not withdraw notification %1: %2 (%3)")
                             .arg(QString::number(id), erreur.message(), erreur.name()));
}

void ServeurNotifications::notificationFermee(uint idServeur, uint)
{
    // Dismissed by the reader or expired: the next one of that id is a new notification.
    for (auto it = m_idsServeur.begin(); it != m_idsServeur.end();) {
        // The server announces closings by its own ids, so the table is searched by value; an id
        // we do not hold changes nothing.
        if (it.value() == idServeur) {
            const int id = it.key();
            it = m_idsServeur.erase(it);
            Q_EMIT notificationRetiree(id);
        } else {
            ++it;
        }
    }
}

bool ServeurNotifications::absent(const QDBusError &erreur)
{
    if (!erreurDAbsence(erreur))
        return false;
    // With the server gone its ids are void; the next notification must start from 0.
    m_idsServeur.clear();
    signalerAbsence(erreur.message());
    return true;
}

void ServeurNotifications::signalerAbsence(const QString &raison)
{
    if (m_absenceSignalee)
        return;
    m_absenceSignalee = true;
    qCInfo(lcNotifications) << "No desktop notification service, notifications are skipped:" << raison;
}
