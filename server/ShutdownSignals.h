#pragma once

#include <atomic>
#include <functional>
#include <thread>

// Turns SIGINT and SIGTERM into a call on an ordinary thread, where stopping the server is safe
// (a signal handler may not do it). Construct it before any other thread starts, so that every
// thread inherits the blocked signals and only the watcher receives them.
class ShutdownSignals
{
public:
    ShutdownSignals();
    ~ShutdownSignals();

    ShutdownSignals(const ShutdownSignals &) = delete;
    ShutdownSignals &operator=(const ShutdownSignals &) = delete;

    // onSignal runs once, on the watcher thread, with the signal's number.
    void watch(std::function<void(int)> onSignal);

    // The signal received, or 0.
    int received() const { return m_received; }

private:
    std::thread m_watcher;
    std::atomic<bool> m_closing{false};
    std::atomic<int> m_received{0};
};
