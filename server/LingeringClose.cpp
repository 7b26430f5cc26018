/*
 * Lets a client read the last answer before its connection is closed: hand() ends the sending side
 * and queues the socket, then one thread reads and drops what still arrives until the client
 * closes, the socket fails or its time is up. The queue and the stop flag are shared under the
 * mutex, and an eventfd wakes the thread out of poll() when either changes.
 */
#include "LingeringClose.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <iterator>

LingeringClose::LingeringClose()
    : m_wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      m_thread([this] { run(); })
{}

LingeringClose::~LingeringClose()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    // The count stays readable until run() reads it, so a stop set just before poll() still wakes
    // the thread.
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_wake.get(), &one, sizeof one);
    m_thread.join();
}

void LingeringClose::hand(UniqueFd fd)
{
    if (!fd.valid())
        return;
    // Our answer is complete: the client sees its end while we go on reading.
    ::shutdown(fd.get(), SHUT_WR);
    {
        const std::lock_guard lock(m_mutex);
        if (m_stopping || m_handed.size() >= kMaxSockets)
            return; // closed at once
        m_handed.push_back({std::move(fd), Clock::now() + kTimeAllowed});
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_wake.get(), &one, sizeof one);
}

void LingeringClose::run()
{
    std::vector<Lingering> sockets;
    std::vector<pollfd> watched;
    std::array<char, 16 * 1024> dropped{};
    for (;;) {
        {
            const std::lock_guard lock(m_mutex);
            if (m_stopping)
                return; // the sockets left are closed with their owner
            std::move(m_handed.begin(), m_handed.end(), std::back_inserter(sockets));
            m_handed.clear();
        }
        const Clock::time_point now = Clock::now();
        std::erase_if(sockets, [now](const Lingering &socket) { return socket.until <= now; });

        // The wake descriptor takes slot 0, so sockets[i] is polled at watched[i + 1].
        watched.assign(1, pollfd{m_wake.get(), POLLIN, 0});
        auto next = now + std::chrono::hours(1);
        for (const Lingering &socket : sockets) {
            watched.push_back({socket.fd.get(), POLLIN, 0});
            next = std::min(next, socket.until);
        }
        // Rounded up: 0.4 ms left waits 1 ms, where 0 would make poll() return at once, over and
        // over, until the deadline.
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - now);
        if (::poll(watched.data(), watched.size(), static_cast<int>(wait.count())) < 0)
            continue;
        if (watched.front().revents != 0) {
            // Reading sets the count back to 0; otherwise every later poll() would return at once.
            std::uint64_t count = 0;
            [[maybe_unused]] const ssize_t read = ::read(m_wake.get(), &count, sizeof count);
        }
        // Drop what arrived; a socket whose client has closed, or failed, is done.
        std::vector<bool> done(sockets.size(), false);
        for (std::size_t i = 0; i < sockets.size(); ++i) {
            if (watched[i + 1].revents == 0)
                continue;
            const ssize_t got = ::recv(sockets[i].fd.get(), dropped.data(), dropped.size(), MSG_DONTWAIT);
            done[i] = got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
        }
        std::size_t index = 0;
        // Positions in done are those before any removal, so index advances for kept and erased
        // sockets alike.
        std::erase_if(sockets, [&done, &index](const Lingering &) { return done[index++]; });
    }
}
