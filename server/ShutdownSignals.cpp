/*
 * Blocks SIGINT and SIGTERM in the constructing thread and collects them with sigwait(), which
 * needs them blocked; one helper builds the set for both steps.
 */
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

int ShutdownSignals::wait()
{
    const sigset_t set = shutdownSet();
    int signal = 0;
    while (sigwait(&set, &signal) != 0) {}
    return signal;
}
