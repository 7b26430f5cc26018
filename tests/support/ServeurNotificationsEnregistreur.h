#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariantMap>

// A desktop notification server for tests: exported as org.freedesktop.Notifications on a
// bus connection of its own, it records every Notify and CloseNotification and gives
// increasing ids (a replaced notification keeps its id, as real servers do).
class ServeurNotificationsEnregistreur : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Notification
    {
        QString application;
        uint remplace = 0;
        QString icone;
        QString titre;
        QString corps;
        QStringList actions;
        QVariantMap indications;
        int expiration = 0;
        uint idRendu = 0;
    };

    // Takes the name on `bus` (a connection of its own); false when it cannot.
    explicit ServeurNotificationsEnregistreur(QDBusConnection bus, QObject *parent = nullptr);
    ~ServeurNotificationsEnregistreur() override;
    bool enService() const { return m_enService; }
    // Leaves the bus, as a server that quits.
    void quitter();
    // Also takes another name on the bus (org.freedesktop.systemd1, for a user instance).
    bool prendreNom(const QString &nom);

    // The reader dismisses notification `id`.
    void fermerCommeLeLecteur(uint id);
    // The next calls fail with this D-Bus error name (empty: they succeed again).
    void echouerAvec(const QString &nomErreur) { m_erreur = nomErreur; }

    const QList<Notification> &notifications() const { return m_notifications; }
    const QList<uint> &fermetures() const { return m_fermetures; }
    // The ids currently shown.
    const QSet<uint> &affichees() const { return m_affichees; }

public Q_SLOTS:
    Q_SCRIPTABLE uint Notify(const QString &app_name, uint replaces_id, const QString &app_icon, const QString &summary,
                             const QString &body, const QStringList &actions, const QVariantMap &hints,
                             int expire_timeout);
    Q_SCRIPTABLE void CloseNotification(uint id);
    Q_SCRIPTABLE QStringList GetCapabilities();
    Q_SCRIPTABLE QString GetServerInformation(QString &vendor, QString &version, QString &versionProtocole);

Q_SIGNALS:
    // For the tests: a call arrived.
    void appelRecu();

private:
    bool refuser();
    // Sent at once, so that it reaches the clients before the answer to any later call.
    void annoncerFermeture(uint id, uint raison);

    QDBusConnection m_bus;
    QStringList m_noms;
    bool m_enService = false;
    QString m_erreur;
    uint m_dernierId = 0;
    QList<Notification> m_notifications;
    QList<uint> m_fermetures;
    QSet<uint> m_affichees;
};
