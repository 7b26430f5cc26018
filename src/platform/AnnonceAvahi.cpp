/*
 * Publishes a DNS-SD service by asking the Avahi daemon for an entry group, adding the service to
 * it and committing it. m_groupe holds the group's path from its creation until it is given up,
 * and tells annoncer(), retirer() and the destructor whether there is something to free. Failures
 * of the daemon are logged and reported as false.
 */
#include "AnnonceAvahi.h"

#include "core/utils/Logging.h"

#include <QCoroDBus>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCall>

namespace {
const QString serviceAvahi = QStringLiteral("org.freedesktop.Avahi");
const QString interfaceServeur = QStringLiteral("org.freedesktop.Avahi.Server");
const QString interfaceGroupe = QStringLiteral("org.freedesktop.Avahi.EntryGroup");
constexpr int delaiAppelMs = 5000;
// Any interface and protocol (AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC).
constexpr int nonPrecise = -1;
// DNS-SD labels are at most 63 bytes.
constexpr qsizetype octetsNomMax = 63;

// The limit is in UTF-8 bytes, not characters, so the size is measured again after each cut: 40
// "é" take 80 bytes and are shortened to 31, which take 62. A blank name becomes "Sefalu".
QString nomBorne(QString nom)
{
    nom = nom.simplified();
    while (nom.toUtf8().size() > octetsNomMax)
        nom.chop(1);
    return nom.isEmpty() ? QStringLiteral("Sefalu") : nom;
}

QDBusMessage appel(const QString &chemin, const QString &interface, const QString &methode)
{
    return QDBusMessage::createMethodCall(serviceAvahi, chemin, interface, methode);
}
} // namespace

AnnonceAvahi::AnnonceAvahi(QDBusConnection bus)
    : m_bus(std::move(bus))
{
    qDBusRegisterMetaType<QList<QByteArray>>();
}

AnnonceAvahi::~AnnonceAvahi()
{
    // Does not wait for an answer, so destruction is not held up by a slow daemon.
    if (!m_groupe.isEmpty())
        m_bus.call(appel(m_groupe, interfaceGroupe, QStringLiteral("Free")), QDBus::NoBlock);
}

QCoro::Task<bool> AnnonceAvahi::annoncer(QString nom, quint16 port, int bibles)
{
    // An object holds one group at a time; the former one is freed before its path is overwritten.
    auto ancien = retirer();
    co_await ancien;
    const QDBusPendingCall creation =
        m_bus.asyncCall(appel(QStringLiteral("/"), interfaceServeur, QStringLiteral("EntryGroupNew")), delaiAppelMs);
    const QDBusMessage groupe = co_await creation;
    if (groupe.type() != QDBusMessage::ReplyMessage || groupe.arguments().isEmpty()) {
        qCInfo(lcPartage) << "No DNS-SD announcement (Avahi not available):" << groupe.errorMessage();
        co_return false;
    }
    const QString chemin = qvariant_cast<QDBusObjectPath>(groupe.arguments().constFirst()).path();
    if (chemin.isEmpty())
        co_return false;
    // Kept before the service is added, so that retirer() can free the group if a later step is
    // refused.
    m_groupe = chemin;

    QDBusMessage ajout = appel(chemin, interfaceGroupe, QStringLiteral("AddService"));
    const QList<QByteArray> txt{QByteArrayLiteral("bibles=") + QByteArray::number(bibles),
                                QByteArrayLiteral("chemin=/bibles.json")};
    // The order and types must match AddService: interface, protocol, flags, name, type, domain,
    // host, port, TXT. fromValue keeps the port a 16-bit unsigned value on the bus; the empty
    // domain and host leave the daemon its defaults.
    ajout << nonPrecise << nonPrecise << 0u << nomBorne(nom) << QString::fromLatin1(typeService) << QString()
          << QString() << QVariant::fromValue(port) << QVariant::fromValue(txt);
    const QDBusPendingCall envoi = m_bus.asyncCall(ajout, delaiAppelMs);
    QDBusMessage reponse = co_await envoi;
    // Commit is sent only once the service was accepted. The variable then holds the last answer,
    // so the check below covers both calls.
    if (reponse.type() == QDBusMessage::ReplyMessage) {
        const QDBusPendingCall validation =
            m_bus.asyncCall(appel(chemin, interfaceGroupe, QStringLiteral("Commit")), delaiAppelMs);
        reponse = co_await validation;
    }
    if (reponse.type() != QDBusMessage::ReplyMessage) {
        qCWarning(lcPartage) << "DNS-SD announcement refused:" << reponse.errorName() << reponse.errorMessage();
        auto annulation = retirer();
        co_await annulation;
        co_return false;
    }
    qCInfo(lcPartage) << "Announced as" << nomBorne(nom) << "on port" << port;
    co_return true;
}

QCoro::Task<void> AnnonceAvahi::retirer()
{
    if (m_groupe.isEmpty())
        co_return;
    // Cleared before the wait, so annonce() turns false at once and a second call meanwhile does
    // not free the same group again.
    const QString chemin = std::exchange(m_groupe, QString());
    const QDBusPendingCall liberation =
        m_bus.asyncCall(appel(chemin, interfaceGroupe, QStringLiteral("Free")), delaiAppelMs);
    const QDBusMessage reponse = co_await liberation;
    if (reponse.type() != QDBusMessage::ReplyMessage)
        qCInfo(lcPartage) << "DNS-SD announcement already gone:" << reponse.errorMessage();
}
