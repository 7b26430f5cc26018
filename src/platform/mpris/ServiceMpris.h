#pragma once

#include "CommandesMedia.h"

#include <QDBusConnection>
#include <QElapsedTimer>
#include <QObject>
#include <QString>

class AdaptateurLecteurMpris;

// The chapter player offered to the desktop's media controls (media keys, panel and lock-screen
// widgets) over the session bus, as an MPRIS media player: org.mpris.MediaPlayer2 and
// org.mpris.MediaPlayer2.Player at /org/mpris/MediaPlayer2. Requests go to `commandes`; the
// owner calls etatChange() after every change of the player so that clients hear of it.
class ServiceMpris : public QObject
{
    Q_OBJECT

public:
    static inline const QString nomService = QStringLiteral("org.mpris.MediaPlayer2.sefalu");
    static inline const QString chemin = QStringLiteral("/org/mpris/MediaPlayer2");
    static inline const QString interfaceLecteur = QStringLiteral("org.mpris.MediaPlayer2.Player");

    // `desktopEntry` is the desktop file's name without ".desktop"; `identite` the name shown.
    ServiceMpris(QDBusConnection bus, CommandesMedia &commandes, QString desktopEntry, QString identite,
                 QObject *parent = nullptr);
    ~ServiceMpris() override;

    // Registers the object and takes nomService, or nomService.instance<pid> while another
    // process holds it. False, with one line in the log, when there is no bus or no name: the
    // program then simply has no media controls.
    bool publier();
    // The name taken on the bus; empty until published.
    const QString &nomSurLeBus() const { return m_nom; }

public Q_SLOTS:
    // Announces what changed since the last call: PropertiesChanged for the properties that
    // changed, and Seeked when the position moved otherwise than by playing. The position
    // itself is never announced (clients read it, and extrapolate it from the rate).
    void etatChange();

private:
    bool aSaute(const EtatMedia &avant, const EtatMedia &apres, std::chrono::milliseconds ecoule) const;

    QDBusConnection m_bus;
    CommandesMedia &m_commandes;
    AdaptateurLecteurMpris *m_lecteur = nullptr;
    QString m_nom;
    // What the clients were last told, and when.
    EtatMedia m_dernierEtat;
    QElapsedTimer m_depuisDernierEtat;
};
