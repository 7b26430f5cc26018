#pragma once

#include "CommandesMedia.h"

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QString>
#include <QVariantMap>

// org.mpris.MediaPlayer2.Player: the chapter player as the desktop's media keys and widgets see
// it. Every value is read from the player when asked; ServiceMpris announces the changes.
// Times on the bus are in microseconds.
class AdaptateurLecteurMpris : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(double Rate READ rate WRITE setRate)
    Q_PROPERTY(double MinimumRate READ minimumRate CONSTANT)
    Q_PROPERTY(double MaximumRate READ maximumRate CONSTANT)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(bool CanGoNext READ canGoNext)
    Q_PROPERTY(bool CanGoPrevious READ canGoPrevious)
    Q_PROPERTY(bool CanPlay READ chapitreEstCharge)
    Q_PROPERTY(bool CanPause READ chapitreEstCharge)
    Q_PROPERTY(bool CanSeek READ chapitreEstCharge)
    Q_PROPERTY(bool CanControl READ canControl CONSTANT)

public:
    static constexpr double vitesseMinimale = 0.75;
    static constexpr double vitesseMaximale = 2.0;

    AdaptateurLecteurMpris(QObject *objet, CommandesMedia &commandes);

    // The values of a state as the interface shows them; ServiceMpris compares them to
    // announce what changed.
    static bool chapitreCharge(const EtatMedia &etat) { return !etat.titre.isEmpty(); }
    static QString statutLecture(const EtatMedia &etat);
    // Derived from the chapter and its language, so that a client's SetPosition aimed at the
    // previous chapter is recognised; NoTrack when no chapter is loaded.
    static QDBusObjectPath identifiantPiste(const EtatMedia &etat);
    static QVariantMap metadonnees(const EtatMedia &etat);
    static qlonglong enMicrosecondes(std::chrono::milliseconds duree);

    QString playbackStatus() const { return statutLecture(m_commandes.etatMedia()); }
    QVariantMap metadata() const { return metadonnees(m_commandes.etatMedia()); }
    qlonglong position() const { return enMicrosecondes(m_commandes.etatMedia().position); }
    double rate() const { return m_commandes.etatMedia().vitesse; }
    void setRate(double vitesse);
    double minimumRate() const { return vitesseMinimale; }
    double maximumRate() const { return vitesseMaximale; }
    double volume() const { return m_commandes.etatMedia().volume; }
    // Clamped to 0 to 1: the player never amplifies past the file's own level.
    void setVolume(double volume);
    // The next and previous chapters of the Bible, as the reading screen's buttons go.
    bool canGoNext() const { return m_commandes.etatMedia().aSuivant; }
    bool canGoPrevious() const { return m_commandes.etatMedia().aPrecedent; }
    bool chapitreEstCharge() const { return chapitreCharge(m_commandes.etatMedia()); }
    bool canControl() const { return true; }

public Q_SLOTS:
    void Next();
    void Previous();
    void Pause();
    void PlayPause();
    void Stop();
    void Play();
    void Seek(qlonglong Offset);
    void SetPosition(const QDBusObjectPath &TrackId, qlonglong Position);
    void OpenUri(const QString &Uri);

Q_SIGNALS:
    void Seeked(qlonglong Position);

private:
    CommandesMedia &m_commandes;
};
