#pragma once

#include <QDBusAbstractAdaptor>
#include <QString>
#include <QStringList>

class CommandesMedia;

// org.mpris.MediaPlayer2: who the player is. Nothing here changes during the run.
class AdaptateurRacineMpris : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(QString Identity READ identity CONSTANT)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry CONSTANT)
    Q_PROPERTY(bool CanQuit READ canQuit CONSTANT)
    Q_PROPERTY(bool CanRaise READ canRaise CONSTANT)
    Q_PROPERTY(bool HasTrackList READ hasTrackList CONSTANT)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes CONSTANT)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes CONSTANT)

public:
    AdaptateurRacineMpris(QObject *objet, CommandesMedia &commandes, QString desktopEntry, QString identite);

    QString identity() const { return m_identite; }
    QString desktopEntry() const { return m_desktopEntry; }
    // The program is quit from its own window only.
    bool canQuit() const { return false; }
    bool canRaise() const { return true; }
    bool hasTrackList() const { return false; }
    // The player opens the chapters of the reading screen, never an address given from outside.
    QStringList supportedUriSchemes() const { return {}; }
    QStringList supportedMimeTypes() const { return {}; }

public Q_SLOTS:
    void Raise();
    void Quit();

private:
    CommandesMedia &m_commandes;
    QString m_desktopEntry;
    QString m_identite;
};
