#pragma once

#include "Reply.h"

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

// Connections answered before their request body was read (a body too large, or sent to an
// address that takes none). Closing such a socket while the client is still sending makes the
// kernel reset the connection, and a client that writes its whole body before reading (most
// scripts: no "Expect: 100-continue") gets a broken pipe instead of the answer. So the answer
// is followed by the end of our stream, and the rest of the body is read and dropped until the
// client closes its side or the time allowed runs out.
class LingeringClose
{
public:
    static constexpr std::chrono::seconds kTimeAllowed{5};
    // Sockets lingering at once at most; beyond, a socket is closed at once.
    static constexpr std::size_t kMaxSockets = 256;

    LingeringClose();
    ~LingeringClose();
    LingeringClose(const LingeringClose &) = delete;
    LingeringClose &operator=(const LingeringClose &) = delete;

    // Takes fd (a duplicate of the connection's socket, whose answer is all sent) and closes it
    // later.
    void hand(UniqueFd fd);

private:
    using Clock = std::chrono::steady_clock;
    struct Lingering
    {
        UniqueFd fd;
        Clock::time_point until;
    };

    void run();

    UniqueFd m_wake; // an eventfd: a socket was handed, or the owner is going
    std::mutex m_mutex;
    bool m_stopping = false; // guarded by m_mutex
    std::vector<Lingering> m_handed; // guarded by m_mutex
    std::thread m_thread;
};
