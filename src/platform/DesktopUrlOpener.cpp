#include "platform/DesktopUrlOpener.h"

#include "core/utils/Logging.h"

#include <QCoro/QCoroSignal>
#include <QDesktopServices>
#include <QProcess>

#include <utility>

namespace {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS) && !defined(Q_OS_ANDROID)
constexpr bool parProgramme = true;
#else
constexpr bool parProgramme = false;
#endif
} // namespace

DesktopUrlOpener::DesktopUrlOpener(QObject *parent)
    : DesktopUrlOpener(QStringLiteral("xdg-open"), parent)
{}

DesktopUrlOpener::DesktopUrlOpener(QString program, QObject *parent)
    : UrlOpener(parent),
      m_program(std::move(program))
{}

QCoro::Task<bool> DesktopUrlOpener::launch(QUrl url)
{
    if (!parProgramme)
        co_return QDesktopServices::openUrl(url);

    // Owned by the opener: one that outlives the wait is left to end in its own time.
    auto *processus = new QProcess(this);
    processus->setStandardOutputFile(QProcess::nullDevice());
    processus->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(processus, &QProcess::finished, processus, &QObject::deleteLater);
    // Its own argument, never read by a shell: the address cannot become an option or a command.
    processus->start(m_program, {url.toString(QUrl::FullyEncoded)});
    // A start that fails and an end both come back to NotRunning.
    const auto limite = std::chrono::steady_clock::now() + patienceMax;
    while (processus->state() != QProcess::NotRunning) {
        const auto reste =
            std::chrono::duration_cast<std::chrono::milliseconds>(limite - std::chrono::steady_clock::now());
        if (reste <= std::chrono::milliseconds::zero())
            co_return true;
        co_await qCoro(processus, &QProcess::stateChanged, reste);
    }
    if (processus->error() == QProcess::FailedToStart) {
        qCWarning(lcUrlOpener) << "could not start" << m_program << processus->errorString();
        processus->deleteLater();
        co_return false;
    }
    const bool ouvert = processus->exitStatus() == QProcess::NormalExit && processus->exitCode() == 0;
    if (!ouvert)
        qCWarning(lcUrlOpener) << m_program << "ended with status" << processus->exitCode();
    co_return ouvert;
}
