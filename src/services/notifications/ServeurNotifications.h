#pragma once

#include <QCoroTask>
#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

class QDBusError;
class QDBusServiceWatcher;

// The desktop's notification server (org.freedesktop.Notifications on the session bus),
// seen through our own notification ids: showing id 1 again replaces the notification that
// id 1 showed last, rather than stacking a second one. Calls for one id run one after the other.
//
// No bus, or no server on it, is not an error here: the calls report that nothing was shown.
// Any other failure of the server throws StateError.
class ServeurNotifications : public QObject
{
    Q_OBJECT

public:
    static inline const QString service = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString chemin = QStringLiteral("/org/freedesktop/Notifications");
    static inline const QString interfaceDBus = QStringLiteral("org.freedesktop.Notifications");
    // A server that does not answer within this time has failed.
    static constexpr int delaiAppelMs = 10000;

    // `idApplication`: the desktop entry of the program ("org.sefalu.Sefalu"), which lets the
    // desktop show our name and icon.
    ServeurNotifications(QDBusConnection bus, QString idApplication, QObject *parent = nullptr);
    ~ServeurNotifications() override;

    // Shows notification `id`, replacing the one it showed before. False when there is no
    // notification server to show it.
    QCoro::Task<bool> afficher(int id, QString titre, QString corps);
    // Withdraws notification `id` if it is shown; nothing happens when it is not.
    QCoro::Task<> fermer(int id);

    const QDBusConnection &bus() const { return m_bus; }

Q_SIGNALS:
    // The calls for `id` are done: the next one waiting may run.
    void appelTermine(int id);
    // Notification `id` left the screen on the server's side (dismissed by the reader, expired).
    void notificationRetiree(int id);

private Q_SLOTS:
    void notificationFermee(uint idServeur, uint raison);

private:
    class TourDeRole;
    QCoro::Task<> attendreSonTour(int id);
    // The bus or the server is missing: logged once per run.
    bool absent(const QDBusError &erreur);
    void signalerAbsence(const QString &raison);

    QDBusConnection m_bus;
    QString m_idApplication;
    QDBusServiceWatcher *m_surveillant = nullptr;
    QHash<int, uint> m_idsServeur; // our id → the id the server gave
    QSet<int> m_appelsEnCours;
    bool m_absenceSignalee = false;
};
