/*
 * Runs a server as a child process and learns its address from what it prints. demarrer() asks for
 * port 0, reads the child's standard output until the expected line appears, and stores the
 * address for adresse(), which is an empty URL until then. The destructor ends the child.
 */
#include "ServeurContenu.h"

#include "core/errors/SefaluError.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

ServeurContenu::~ServeurContenu()
{
    if (m_processus.state() == QProcess::NotRunning)
        return;
    // terminate() asks the child to end by itself; kill() follows only if it is still there after
    // 10 seconds.
    m_processus.terminate();
    if (!m_processus.waitForFinished(10000))
        m_processus.kill();
    m_processus.waitForFinished();
}

void ServeurContenu::demarrer(const QString &programme, const QString &dossier)
{
    // Its errors reach the terminal; its access log stays in the pipe.
    m_processus.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_processus.start(
        programme,
        {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--state-dir"), m_etat.path(), dossier});
    static const QRegularExpression ecoute(QStringLiteral("^Listening on (http://127\\.0\\.0\\.1:\\d+)$"),
                                           QRegularExpression::MultilineOption);
    const QDeadlineTimer limite(10000);
    // Kept across reads, since the line may arrive in pieces.
    QByteArray sortie;
    while (m_processus.waitForStarted(int(limite.remainingTime())) && !limite.hasExpired()) {
        sortie += m_processus.readAllStandardOutput();
        const QRegularExpressionMatch trouve = ecoute.match(QString::fromUtf8(sortie));
        if (trouve.hasMatch()) {
            m_adresse = QUrl(trouve.captured(1));
            return;
        }
        if (m_processus.state() == QProcess::NotRunning)
            break;
        m_processus.waitForReadyRead(int(limite.remainingTime()));
    }
    throw StateError(QStringLiteral("%1 did not start on %2: %3").arg(programme, dossier, m_processus.errorString()));
}
