/*
 * Publishes the chapter player on the session bus and turns its state into D-Bus change signals.
 * publier() exports the two adaptors, takes a name and keeps a first snapshot of the state;
 * etatChange() then compares a fresh snapshot with the kept one and sends the differences. m_nom
 * doubles as the "published" flag: while it is empty, etatChange() and the destructor do nothing.
 */
#include "ServiceMpris.h"

#include "AdaptateurLecteurMpris.h"
#include "AdaptateurRacineMpris.h"
#include "core/utils/Logging.h"

#include <QCoreApplication>
#include <QDBusError>
#include <QDBusMessage>
#include <QVariantMap>

#include <cmath>

namespace {
// Player events reach us late when the interface thread is busy: a gap up to this much between
// where playing should have brought the position and where it is is not a seek.
constexpr std::chrono::milliseconds kMargeSaut{1000};
} // namespace

ServiceMpris::ServiceMpris(QDBusConnection bus, CommandesMedia &commandes, QString desktopEntry, QString identite,
                           QObject *parent)
    : QObject(parent),
      m_bus(std::move(bus)),
      m_commandes(commandes)
{
    // Qt exports the adaptors found among the object's children, and deletes them with their
    // parent, so no pointer to this one is needed. The player's is kept because Seeked is emitted
    // through it.
    new AdaptateurRacineMpris(this, m_commandes, std::move(desktopEntry), std::move(identite));
    m_lecteur = new AdaptateurLecteurMpris(this, m_commandes);
}

ServiceMpris::~ServiceMpris()
{
    if (m_nom.isEmpty())
        return;
    m_bus.unregisterService(m_nom);
    m_bus.unregisterObject(chemin);
}

bool ServiceMpris::publier()
{
    // A second call succeeds without registering anything again.
    if (!m_nom.isEmpty())
        return true;
    if (!m_bus.isConnected()) {
        qCInfo(lcMedia) << "No session bus: the desktop's media controls will not reach the player";
        return false;
    }
    // The object comes before the name: a client that sees the name appear can query the path at
    // once.
    if (!m_bus.registerObject(chemin, this, QDBusConnection::ExportAdaptors)) {
        qCInfo(lcMedia) << "Cannot register" << chemin << "on the session bus:" << m_bus.lastError().message();
        return false;
    }
    // For process 4321 this gives org.mpris.MediaPlayer2.sefalu.instance4321.
    const QString nomInstance =
        nomService + QStringLiteral(".instance") + QString::number(QCoreApplication::applicationPid());
    for (const QString &nom : {nomService, nomInstance}) {
        if (m_bus.registerService(nom)) {
            m_nom = nom;
            break;
        }
    }
    if (m_nom.isEmpty()) {
        qCInfo(lcMedia) << "The session bus refused" << nomService << "and" << nomInstance
                        << "- the desktop's media controls will not reach the player:" << m_bus.lastError().message();
        // Undone here because the destructor skips its cleanup while m_nom is empty; a later call
        // can then register the path again.
        m_bus.unregisterObject(chemin);
        return false;
    }
    // The baseline for the first etatChange(): its differences and elapsed time are counted from
    // here.
    m_dernierEtat = m_commandes.etatMedia();
    m_depuisDernierEtat.start();
    qCDebug(lcMedia) << "Media controls published as" << m_nom;
    return true;
}

void ServiceMpris::etatChange()
{
    if (m_nom.isEmpty())
        return;
    const EtatMedia avant = m_dernierEtat;
    const EtatMedia apres = m_commandes.etatMedia();
    // restart() returns the time since the previous snapshot and begins the next interval in one
    // step, so `ecoule` matches the two positions that aSaute() compares.
    const std::chrono::milliseconds ecoule{m_depuisDernierEtat.restart()};
    m_dernierEtat = apres;

    using Lecteur = AdaptateurLecteurMpris;
    QVariantMap changees;
    if (Lecteur::statutLecture(avant) != Lecteur::statutLecture(apres))
        changees.insert(QStringLiteral("PlaybackStatus"), Lecteur::statutLecture(apres));
    const QVariantMap metadonnees = Lecteur::metadonnees(apres);
    if (Lecteur::metadonnees(avant) != metadonnees)
        changees.insert(QStringLiteral("Metadata"), metadonnees);
    if (avant.vitesse != apres.vitesse)
        changees.insert(QStringLiteral("Rate"), apres.vitesse);
    if (avant.volume != apres.volume)
        changees.insert(QStringLiteral("Volume"), apres.volume);
    if (avant.aSuivant != apres.aSuivant)
        changees.insert(QStringLiteral("CanGoNext"), apres.aSuivant);
    if (avant.aPrecedent != apres.aPrecedent)
        changees.insert(QStringLiteral("CanGoPrevious"), apres.aPrecedent);
    // These three capabilities depend on the same fact, a loaded chapter, and so change together.
    if (const bool charge = Lecteur::chapitreCharge(apres); Lecteur::chapitreCharge(avant) != charge) {
        for (const QString &propriete :
             {QStringLiteral("CanPlay"), QStringLiteral("CanPause"), QStringLiteral("CanSeek")})
            changees.insert(propriete, charge);
    }
    if (!changees.isEmpty()) {
        QDBusMessage signal = QDBusMessage::createSignal(chemin, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                         QStringLiteral("PropertiesChanged"));
        // The last argument lists properties invalidated without a value; it is empty because the
        // changes carry their new values.
        signal << interfaceLecteur << changees << QStringList();
        m_bus.send(signal);
    }
    if (aSaute(avant, apres, ecoule))
        Q_EMIT m_lecteur->Seeked(Lecteur::enMicrosecondes(apres.position));
}

// Playing moves the position by the time elapsed at the rate; landing elsewhere in the same
// chapter is a seek. A new chapter starts afresh (its Metadata says so), and a stopped player
// has no position to speak of.
bool ServiceMpris::aSaute(const EtatMedia &avant, const EtatMedia &apres, std::chrono::milliseconds ecoule) const
{
    using Lecteur = AdaptateurLecteurMpris;
    if (!Lecteur::chapitreCharge(apres) || apres.lecture == EtatMedia::Lecture::Arretee ||
        Lecteur::identifiantPiste(avant) != Lecteur::identifiantPiste(apres))
        return false;
    // From 10 000 ms, playing at 1.5 for 4 000 ms, 16 000 is expected: arriving at 15 200 is
    // lateness, at 30 000 a seek. If the player was not playing, 10 000 stays expected.
    double attendue = static_cast<double>(avant.position.count());
    if (avant.lecture == EtatMedia::Lecture::EnLecture)
        attendue += static_cast<double>(ecoule.count()) * avant.vitesse;
    return std::abs(static_cast<double>(apres.position.count()) - attendue) > static_cast<double>(kMargeSaut.count());
}
