#include "ShutdownSignals.h"

#include <csignal>
#include <pthread.h>

namespace {

sigset_t shutdownSet()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

} // namespace

ShutdownSignals::ShutdownSignals()
{
    const sigset_t set = shutdownSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

ShutdownSignals::~ShutdownSignals()
{
    if (!m_watcher.joinable())
        return;
    // Wakes a watcher still waiting (the server stopped on its own); it then returns unheard.
    m_closing = true;
    pthread_kill(m_watcher.native_handle(), SIGTERM);
    m_watcher.join();
}

void ShutdownSignals::watch(std::function<void(int)> onSignal)
{
    m_watcher = std::thread([this, onSignal = std::move(onSignal)] {
        const sigset_t set = shutdownSet();
        int signal = 0;
        if (sigwait(&set, &signal) != 0 || m_closing)
            return;
        m_received = signal;
        onSignal(signal);
    });
}
