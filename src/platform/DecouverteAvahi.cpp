/*
 * Keeps a list of sharing services up to date from the signals of an Avahi service browser.
 * demarrer() subscribes and creates the browser; each service that appears is resolved
 * asynchronously, and resolu() checks the answer before it enters m_sources. A service that
 * disappears is removed by name. sourcesChanged() is emitted after the list is modified, and the
 * whole exchange runs through callbacks without blocking the caller.
 */
#include "DecouverteAvahi.h"

#include "AnnonceAvahi.h"

#include "core/utils/Logging.h"
#include "services/partage/AdressesLocales.h"

#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>

#include <algorithm>

namespace {
const QString serviceAvahi = QStringLiteral("org.freedesktop.Avahi");
const QString interfaceNavigateur = QStringLiteral("org.freedesktop.Avahi.ServiceBrowser");
constexpr int delaiAppelMs = 5000;
constexpr int nonPrecise = -1; // AVAHI_IF_UNSPEC
constexpr int ipv4 = 0; // AVAHI_PROTO_INET
constexpr qsizetype longueurNomMax = 63;
constexpr int biblesMax = 10000;
} // namespace

DecouverteAvahi::DecouverteAvahi(QDBusConnection bus, QObject *parent)
    : QObject(parent),
      m_bus(std::move(bus))
{
    qDBusRegisterMetaType<QList<QByteArray>>();
}

DecouverteAvahi::~DecouverteAvahi()
{
    // The path is known only after the daemon's answer, so there is nothing to free before that.
    if (!m_navigateur.isEmpty())
        m_bus.call(
            QDBusMessage::createMethodCall(serviceAvahi, m_navigateur, interfaceNavigateur, QStringLiteral("Free")),
            QDBus::NoBlock);
}

void DecouverteAvahi::demarrer()
{
    // Without a bus connection the flag is not set, so a later call can still start the browsing.
    if (m_demarre || !m_bus.isConnected())
        return;
    m_demarre = true;
    // Listened to before the browser exists, on any path: the daemon may report what it knows
    // before the answer that names the browser arrives.
    m_bus.connect(serviceAvahi, QString(), interfaceNavigateur, QStringLiteral("ItemNew"), this,
                  SLOT(serviceApparu(int, int, QString, QString, QString, uint)));
    m_bus.connect(serviceAvahi, QString(), interfaceNavigateur, QStringLiteral("ItemRemove"), this,
                  SLOT(serviceDisparu(int, int, QString, QString, QString, uint)));
    QDBusMessage creation = QDBusMessage::createMethodCall(serviceAvahi, QStringLiteral("/"),
                                                           QStringLiteral("org.freedesktop.Avahi.Server"),
                                                           QStringLiteral("ServiceBrowserNew"));
    // Interface, protocol, type, domain, flags: any interface but IPv4 only, and an empty domain
    // for the daemon's default.
    creation << nonPrecise << ipv4 << QString::fromLatin1(AnnonceAvahi::typeService) << QString() << 0u;
    auto *attente = new QDBusPendingCallWatcher(m_bus.asyncCall(creation, delaiAppelMs), this);
    // With this object as context and as the watcher's parent, the callback cannot run after its
    // destruction.
    connect(attente, &QDBusPendingCallWatcher::finished, this, [this, attente] {
        attente->deleteLater();
        const QDBusMessage reponse = attente->reply();
        if (reponse.type() != QDBusMessage::ReplyMessage || reponse.arguments().isEmpty()) {
            qCInfo(lcPartage) << "No DNS-SD browsing (Avahi not available):" << reponse.errorMessage();
            return;
        }
        m_navigateur = qvariant_cast<QDBusObjectPath>(reponse.arguments().constFirst()).path();
    });
}

void DecouverteAvahi::serviceApparu(int interface, int protocole, const QString &nom, const QString &type,
                                    const QString &domaine, uint)
{
    // The subscription accepts any browser path, so signals about other service types have to be
    // filtered out here.
    if (type != QLatin1String(AnnonceAvahi::typeService))
        return;
    QDBusMessage resolution = QDBusMessage::createMethodCall(serviceAvahi, QStringLiteral("/"),
                                                             QStringLiteral("org.freedesktop.Avahi.Server"),
                                                             QStringLiteral("ResolveService"));
    // The second IPv4 value asks for the kind of address to return; the arguments before it repeat
    // what the browser reported.
    resolution << interface << protocole << nom << type << domaine << ipv4 << 0u;
    auto *attente = new QDBusPendingCallWatcher(m_bus.asyncCall(resolution, delaiAppelMs), this);
    connect(attente, &QDBusPendingCallWatcher::finished, this, [this, attente, nom] {
        attente->deleteLater();
        resolu(nom, attente->reply());
    });
}

void DecouverteAvahi::resolu(const QString &nom, const QDBusMessage &reponse)
{
    // (interface, protocol, name, type, domain, host, aprotocol, address, port, txt, flags)
    const QList<QVariant> valeurs = reponse.arguments();
    // Values up to index 9 are read below, hence at least ten. An error or a timeout leaves the
    // list as it was.
    if (reponse.type() != QDBusMessage::ReplyMessage || valeurs.size() < 10)
        return;
    const QString adresse = valeurs.at(7).toString();
    const uint port = valeurs.at(8).toUInt();
    const std::optional<QUrl> url =
        AdressesLocales::adresseSource(QStringLiteral("http://%1:%2").arg(adresse).arg(port));
    // Drops what adresseSource() does not accept, and IPv6 addresses, recognised by their colon.
    if (!url || adresse.contains(QLatin1Char(':')))
        return;
    Source source;
    source.nom = nom.left(longueurNomMax);
    source.adresse = *url;
    const auto txt = qdbus_cast<QList<QByteArray>>(valeurs.at(9));
    for (const QByteArray &entree : txt) {
        if (entree.startsWith("bibles=")) {
            bool ok = false;
            const int nombre = entree.mid(7).toInt(&ok);
            // "bibles=12" gives 12, "bibles=20000" is brought down to 10000, and a negative or
            // unreadable number gives 0. Without such an entry the count stays 0.
            source.bibles = ok ? std::clamp(nombre, 0, biblesMax) : 0;
        }
    }
    // An entry with the same name or the same address is replaced: a service seen on two
    // interfaces appears once, and a sharer renamed at the same address does not leave its old
    // name behind. The new entry goes to the end.
    m_sources.removeIf([&source](const Source &s) { return s.nom == source.nom || s.adresse == source.adresse; });
    m_sources.append(source);
    Q_EMIT sourcesChanged();
}

void DecouverteAvahi::serviceDisparu(int, int, const QString &nom, const QString &type, const QString &, uint)
{
    if (type != QLatin1String(AnnonceAvahi::typeService))
        return;
    // The signal is emitted only if something was removed, as a service that was never resolved is
    // not in the list.
    if (m_sources.removeIf([&nom](const Source &s) { return s.nom == nom; }) > 0)
        Q_EMIT sourcesChanged();
}
