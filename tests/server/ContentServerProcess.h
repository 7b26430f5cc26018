#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

// The real content server, run as a child process on a free loopback port over a content
// directory. Tests of anything that talks to the server use it as their peer.
class ContentServerProcess
{
public:
    explicit ContentServerProcess(QString program = QStringLiteral(SEFALU_CONTENT_SERVER));
    ~ContentServerProcess();

    ContentServerProcess(const ContentServerProcess &) = delete;
    ContentServerProcess &operator=(const ContentServerProcess &) = delete;

    // Starts the server on contentDir, with extra options if given (limits), and waits, up to
    // timeoutMs, for the address it prints. Unless the options name a state directory or a
    // database, the challenges are kept in a throw-away state directory of this process.
    bool start(const QString &contentDir, int timeoutMs = 10000, const QStringList &options = {});

    quint16 port() const { return m_port; }
    QUrl baseUrl() const;
    QUrl url(const QString &path) const;

    // The lines the server has written to its standard output so far (start-up and access log).
    QStringList outputLines();
    QString errors();

    QProcess &process() { return m_process; }

    // Stops the server as an operator would (SIGTERM) and waits for it; true when it exited
    // normally.
    bool stop(int timeoutMs = 10000);

private:
    QString m_program;
    QProcess m_process;
    QByteArray m_output;
    QTemporaryDir m_stateDir;
    quint16 m_port = 0;
};
