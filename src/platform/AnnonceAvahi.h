#pragma once

#include <QCoroTask>
#include <QDBusConnection>
#include <QString>

// Announces this installation's sharing on the local network with DNS-SD over mDNS, through
// the desktop's Avahi daemon on `bus` (the system bus in the app): one entry group holding
// the `_sefalu._tcp` service, its name the sharer's pseudonym or this machine's name, its TXT
// record the number of Bibles offered. Without the daemon nothing is announced, and sharing
// still works by address.
class AnnonceAvahi
{
public:
    static constexpr const char *typeService = "_sefalu._tcp";

    explicit AnnonceAvahi(QDBusConnection bus);
    // Withdraws the announcement (without waiting for the answer).
    ~AnnonceAvahi();
    AnnonceAvahi(const AnnonceAvahi &) = delete;
    AnnonceAvahi &operator=(const AnnonceAvahi &) = delete;

    // Announces `nom` on `port`, replacing any earlier announcement of this object. False when
    // the daemon is not there or refuses (a name already taken on the network, for one).
    QCoro::Task<bool> annoncer(QString nom, quint16 port, int bibles);
    // Withdraws the announcement, when there is one.
    QCoro::Task<void> retirer();

    bool annonce() const { return !m_groupe.isEmpty(); }

private:
    QDBusConnection m_bus;
    QString m_groupe; // the entry group's object path while announced
};
