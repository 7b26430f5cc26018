#pragma once

#include "platform/IncomingLink.h"

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

// One running Sefalu per user. The first launch listens on a local socket that only its
// user can reach; a later launch finds it there, hands over the link it was started
// with, and exits. What arrives on the socket is screened like any outside input.
//
// Wire format, one message per connection: a 4-byte big-endian length, then that many
// bytes of UTF-8 (the link; none for a plain launch). The running instance answers one
// byte, '1' for a link it took or a plain launch, '0' for a refused message.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // `name` keeps programs apart: tests and portable installs pass their own.
    explicit SingleInstance(const QString &name = QStringLiteral("sefalu"), QObject *parent = nullptr);
    ~SingleInstance() override;

    // Longest message accepted, in bytes.
    static constexpr qsizetype maxMessageBytes = 4 * IncomingLink::maxLength;

    // The per-user address of the socket: a path in the user's runtime directory
    // (a pipe name on Windows), with the user id in it.
    const QString &serverName() const { return m_serverName; }

    // True when this process is the one instance: it now listens for later launches.
    // False when another instance of this user runs: hand it the link with
    // sendToPrimary(), then exit. A socket left behind by a crashed run is replaced.
    bool tryBecomePrimary();
    bool isPrimary() const { return m_primary; }

    // Hands `link` (may be empty: the program was launched without one) to the running
    // instance and waits, a few seconds at most, for its answer. True once it answered,
    // whether it took the link or not. Blocking: meant for the start of a second launch,
    // before any window exists.
    bool sendToPrimary(const QString &link, int timeoutMs = 5000);

Q_SIGNALS:
    // Another launch happened: the window should come forward.
    void activationRequested();
    // It brought a link that passed the screening of IncomingLink::parse().
    void linkReceived(const IncomingLink &link);

private:
    void accept();
    void readMessage(QLocalSocket *socket);
    void answer(QLocalSocket *socket, bool taken);

    QString m_serverName;
    QString m_lockPath;
    QLocalServer *m_server = nullptr;
    QLocalSocket *m_primaryConnection = nullptr; // a second launch's line to the running instance
    bool m_primary = false;
};
