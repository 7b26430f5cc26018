/*
 * Launches a server program as a child process, learns its port from the line it prints, and hands
 * out addresses built on that port. start() must have returned true before port(), baseUrl() or
 * url() mean anything, since the port stays 0 until the line is found. Standard output piles up in
 * one buffer, which start(), stop() and outputLines() extend, so lines read while starting are
 * still returned later.
 */
#include "ContentServerProcess.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

ContentServerProcess::ContentServerProcess(QString program)
    : m_program(std::move(program))
{}

ContentServerProcess::~ContentServerProcess()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // The child must be gone before the members are destroyed, as one of them removes the state
    // directory it may be using.
    m_process.terminate();
    if (!m_process.waitForFinished(10000))
        m_process.kill();
    m_process.waitForFinished();
}

bool ContentServerProcess::start(const QString &contentDir, int timeoutMs, const QStringList &options)
{
    // Port 0 makes the system pick a free port.
    QStringList arguments = QStringList{QStringLiteral("--port"), QStringLiteral("0")} + options;
    if (!options.contains(QStringLiteral("--state-dir")) && !options.contains(QStringLiteral("--database")))
        arguments << QStringLiteral("--state-dir") << m_stateDir.path();
    m_output.clear();
    m_port = 0;
    m_process.start(m_program, arguments + QStringList{contentDir});
    if (!m_process.waitForStarted(timeoutMs))
        return false;
    static const QRegularExpression listening(QStringLiteral("^Listening on http://127\\.0\\.0\\.1:(\\d+)$"),
                                              QRegularExpression::MultilineOption);
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        // The address line can arrive in pieces, so the match runs over the whole buffer. Reading
        // comes before the state check, so the last words of a server that exited still count.
        m_output += m_process.readAllStandardOutput();
        const QRegularExpressionMatch match = listening.match(QString::fromUtf8(m_output));
        if (match.hasMatch()) {
            m_port = match.captured(1).toUShort();
            // toUShort() gives 0 for a number above 65535, which counts as a failed start.
            return m_port != 0;
        }
        if (m_process.state() == QProcess::NotRunning)
            return false;
        m_process.waitForReadyRead(int(deadline.remainingTime()));
    }
    return false;
}

bool ContentServerProcess::stop(int timeoutMs)
{
    m_process.terminate();
    if (!m_process.waitForFinished(timeoutMs))
        return false;
    m_output += m_process.readAllStandardOutput();
    return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
}

QUrl ContentServerProcess::baseUrl() const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(m_port);
    return url;
}

QUrl ContentServerProcess::url(const QString &path) const
{
    return QUrl(baseUrl().toString() + path);
}

QStringList ContentServerProcess::outputLines()
{
    m_output += m_process.readAllStandardOutput();
    return QString::fromUtf8(m_output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString ContentServerProcess::errors()
{
    return QString::fromUtf8(m_process.readAllStandardError());
}
