/*
 * Answers the desktop's media player interface on D-Bus by translating between its conventions and
 * CommandesMedia. Each request reads the current state afresh, checks whether it makes sense
 * there, and then forwards one command or quietly does nothing. The static functions turn a state
 * into bus values, with times in microseconds where the player counts in milliseconds. A chapter
 * counts as loaded when its title is not empty, and the track id built from title and album ties
 * SetPosition to that chapter.
 */
#include "AdaptateurLecteurMpris.h"

#include "core/utils/Logging.h"

#include <QCryptographicHash>
#include <QtNumeric>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
const QString kPasDePiste = QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");
const QString kPrefixePiste = QStringLiteral("/org/sefalu/Sefalu/piste/");

// Drops the fraction of a millisecond: 1999 µs gives 1 ms.
std::chrono::milliseconds enMillisecondes(qlonglong microsecondes)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::microseconds(microsecondes));
}
} // namespace

AdaptateurLecteurMpris::AdaptateurLecteurMpris(QObject *objet, CommandesMedia &commandes)
    : QDBusAbstractAdaptor(objet),
      m_commandes(commandes)
{}

QString AdaptateurLecteurMpris::statutLecture(const EtatMedia &etat)
{
    switch (etat.lecture) {
    case EtatMedia::Lecture::EnLecture:
        return QStringLiteral("Playing");
    case EtatMedia::Lecture::EnPause:
        return QStringLiteral("Paused");
    case EtatMedia::Lecture::Arretee:
        break;
    }
    return QStringLiteral("Stopped");
}

// The first 8 bytes of the digest give 16 hexadecimal characters after the prefix. The line break
// between title and album keeps "ab" with "c" apart from "a" with "bc". The same chapter yields
// the same id on each call, which SetPosition() relies on.
QDBusObjectPath AdaptateurLecteurMpris::identifiantPiste(const EtatMedia &etat)
{
    if (!chapitreCharge(etat))
        return QDBusObjectPath(kPasDePiste);
    // An object path element allows only [A-Za-z0-9_]: a digest of the reference stands for it.
    const QByteArray empreinte =
        QCryptographicHash::hash((etat.titre + QLatin1Char('\n') + etat.album).toUtf8(), QCryptographicHash::Sha1);
    return QDBusObjectPath(kPrefixePiste + QString::fromLatin1(empreinte.left(8).toHex()));
}

QVariantMap AdaptateurLecteurMpris::metadonnees(const EtatMedia &etat)
{
    // The track id is present even with no chapter loaded; the other entries are added only when
    // there is something to tell.
    QVariantMap valeurs{{QStringLiteral("mpris:trackid"), QVariant::fromValue(identifiantPiste(etat))}};
    if (!chapitreCharge(etat))
        return valeurs;
    valeurs.insert(QStringLiteral("xesam:title"), etat.titre);
    valeurs.insert(QStringLiteral("xesam:artist"), QStringList{QStringLiteral("Sefalu")});
    if (!etat.album.isEmpty())
        valeurs.insert(QStringLiteral("xesam:album"), etat.album);
    if (!etat.image.isEmpty())
        valeurs.insert(QStringLiteral("mpris:artUrl"), etat.image);
    if (etat.duree > std::chrono::milliseconds::zero())
        valeurs.insert(QStringLiteral("mpris:length"), enMicrosecondes(etat.duree));
    return valeurs;
}

qlonglong AdaptateurLecteurMpris::enMicrosecondes(std::chrono::milliseconds duree)
{
    return static_cast<qlonglong>(std::chrono::duration_cast<std::chrono::microseconds>(duree).count());
}

void AdaptateurLecteurMpris::setRate(double vitesse)
{
    qCDebug(lcMedia) << "Rate" << vitesse;
    // Tested first because clamp returns NaN unchanged.
    if (std::isnan(vitesse))
        return;
    // A rate of zero is how a client pauses through this property.
    if (vitesse == 0.0) {
        Pause();
        return;
    }
    // Out-of-range rates are brought to the nearest bound: 3.0 becomes 2.0, and 0.5 or a negative
    // rate becomes 0.75.
    m_commandes.changerVitesseMedia(std::clamp(vitesse, vitesseMinimale, vitesseMaximale));
}

void AdaptateurLecteurMpris::setVolume(double volume)
{
    qCDebug(lcMedia) << "Volume" << volume;
    if (std::isnan(volume))
        return;
    m_commandes.changerVolumeMedia(std::clamp(volume, 0.0, 1.0));
}

void AdaptateurLecteurMpris::Next()
{
    qCDebug(lcMedia) << "Next";
    if (canGoNext())
        m_commandes.suivantMedia();
}

void AdaptateurLecteurMpris::Previous()
{
    qCDebug(lcMedia) << "Previous";
    if (canGoPrevious())
        m_commandes.precedentMedia();
}

// Acts only while playing, so a repeated pause, or a rate of zero set while paused, changes
// nothing.
void AdaptateurLecteurMpris::Pause()
{
    qCDebug(lcMedia) << "Pause";
    if (m_commandes.etatMedia().lecture == EtatMedia::Lecture::EnLecture)
        m_commandes.mettreEnPauseMedia();
}

void AdaptateurLecteurMpris::PlayPause()
{
    qCDebug(lcMedia) << "PlayPause";
    if (chapitreEstCharge())
        m_commandes.basculerMedia();
}

void AdaptateurLecteurMpris::Stop()
{
    qCDebug(lcMedia) << "Stop";
    if (m_commandes.etatMedia().lecture != EtatMedia::Lecture::Arretee)
        m_commandes.arreterMedia();
}

void AdaptateurLecteurMpris::Play()
{
    qCDebug(lcMedia) << "Play";
    const EtatMedia etat = m_commandes.etatMedia();
    if (chapitreCharge(etat) && etat.lecture != EtatMedia::Lecture::EnLecture)
        m_commandes.jouerMedia();
}

// Moves relative to the current position, in microseconds. At 10 s, an offset of -15000000 gives
// -5000000, which is raised to 0, the start of the chapter.
void AdaptateurLecteurMpris::Seek(qlonglong Offset)
{
    qCDebug(lcMedia) << "Seek" << Offset;
    const EtatMedia etat = m_commandes.etatMedia();
    if (!chapitreCharge(etat))
        return;
    qlonglong cible = 0;
    // The base is at least 0, so the sum can only overflow upwards. It then takes the largest
    // value, which the next test drops when the duration is known.
    if (qAddOverflow(std::max<qlonglong>(enMicrosecondes(etat.position), 0), Offset, &cible))
        cible = Offset > 0 ? std::numeric_limits<qlonglong>::max() : 0;
    // Past the end means the next track, and there is none to go to.
    if (etat.duree > std::chrono::milliseconds::zero() && cible > enMicrosecondes(etat.duree))
        return;
    m_commandes.chercherMedia(enMillisecondes(std::max<qlonglong>(cible, 0)));
}

// Unlike Seek(), a negative position is dropped rather than raised to 0. The exact end is
// accepted, and with an unknown duration there is no upper limit.
void AdaptateurLecteurMpris::SetPosition(const QDBusObjectPath &TrackId, qlonglong Position)
{
    qCDebug(lcMedia) << "SetPosition" << TrackId.path() << Position;
    const EtatMedia etat = m_commandes.etatMedia();
    // A request meant for a chapter that is no longer loaded, or outside this one, is dropped.
    if (!chapitreCharge(etat) || TrackId != identifiantPiste(etat) || Position < 0)
        return;
    if (etat.duree > std::chrono::milliseconds::zero() && Position > enMicrosecondes(etat.duree))
        return;
    m_commandes.chercherMedia(enMillisecondes(Position));
}

// Only logs the request; the loaded chapter and playback stay untouched.
void AdaptateurLecteurMpris::OpenUri(const QString &Uri)
{
    qCDebug(lcMedia) << "OpenUri ignored:" << Uri;
}
