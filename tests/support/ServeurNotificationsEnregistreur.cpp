/*
 * Acts as a desktop notification service on D-Bus. The constructor exports the slots and takes the
 * service name; incoming calls are then recorded, or answered with an error while one is set.
 * Calls from the bus and from the test share the set of displayed ids, which decides whether a
 * closing is announced. appelRecu() follows the recording, so a listener finds the lists up to
 * date.
 */
#include "ServeurNotificationsEnregistreur.h"

#include <QDBusMessage>

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kChemin = QStringLiteral("/org/freedesktop/Notifications");
} // namespace

ServeurNotificationsEnregistreur::ServeurNotificationsEnregistreur(QDBusConnection bus, QObject *parent)
    : QObject(parent),
      m_bus(std::move(bus))
{
    // The object is exported before the name is taken, so a client that sees the name can call it
    // at once. Only scriptable members are exported, which keeps appelRecu() off the bus.
    m_enService = m_bus.isConnected() &&
        m_bus.registerObject(kChemin, this,
                             QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportScriptableSignals) &&
        prendreNom(kService);
}

ServeurNotificationsEnregistreur::~ServeurNotificationsEnregistreur()
{
    quitter();
}

void ServeurNotificationsEnregistreur::quitter()
{
    // Empty after a first call, so the destructor may follow an explicit quitter().
    for (const QString &nom : std::as_const(m_noms))
        m_bus.unregisterService(nom);
    m_noms.clear();
    m_bus.unregisterObject(kChemin);
    m_enService = false;
}

bool ServeurNotificationsEnregistreur::prendreNom(const QString &nom)
{
    if (!m_bus.registerService(nom))
        return false;
    // Only names really obtained are kept, for quitter() to release.
    m_noms << nom;
    return true;
}

// Has to run inside a D-Bus call, which sendErrorReply() answers. Once the error is sent, the
// slot's own return value no longer goes to the caller.
bool ServeurNotificationsEnregistreur::refuser()
{
    if (m_erreur.isEmpty())
        return false;
    sendErrorReply(m_erreur, QStringLiteral("refused by the test"));
    return true;
}

uint ServeurNotificationsEnregistreur::Notify(const QString &app_name, uint replaces_id, const QString &app_icon,
                                              const QString &summary, const QString &body, const QStringList &actions,
                                              const QVariantMap &hints, int expire_timeout)
{
    // An id still displayed is reused. After ids 1 and 2, replacing 2 gives 2 again, while 0 or a
    // closed id gives 3. A refused call can use up a number too.
    const uint id = m_affichees.contains(replaces_id) ? replaces_id : ++m_dernierId;
    if (!refuser()) {
        m_affichees.insert(id);
        m_notifications.append({app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout, id});
    }
    Q_EMIT appelRecu();
    return id;
}

void ServeurNotificationsEnregistreur::CloseNotification(uint id)
{
    if (!refuser()) {
        // The request is recorded even for an id not displayed, but only a displayed one is
        // announced as closed. Reason 3 stands for a closing by call, and 2, used below, for a
        // dismissal by the user.
        m_fermetures.append(id);
        if (m_affichees.remove(id))
            annoncerFermeture(id, 3);
    }
    Q_EMIT appelRecu();
}

void ServeurNotificationsEnregistreur::fermerCommeLeLecteur(uint id)
{
    if (m_affichees.remove(id))
        annoncerFermeture(id, 2);
}

void ServeurNotificationsEnregistreur::annoncerFermeture(uint id, uint raison)
{
    QDBusMessage signal = QDBusMessage::createSignal(kChemin, kService, QStringLiteral("NotificationClosed"));
    signal << id << raison;
    m_bus.send(signal);
}

QStringList ServeurNotificationsEnregistreur::GetCapabilities()
{
    return {QStringLiteral("body")};
}

// On the bus the return value comes first, followed by the reference parameters in their order.
QString ServeurNotificationsEnregistreur::GetServerInformation(QString &vendor, QString &version,
                                                               QString &versionProtocole)
{
    vendor = QStringLiteral("Sefalu tests");
    version = QStringLiteral("1");
    versionProtocole = QStringLiteral("1.2");
    return QStringLiteral("recorder");
}
