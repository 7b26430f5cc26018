/*
 * Runs one background thread that shuts down sockets whose grace time has passed. The thread
 * sleeps until the earliest deadline, or until watch() or the destructor wakes it. forget() wakes
 * nobody: at worst the thread wakes for a removed entry and finds nothing due.
 */
#include "AbandonedRequests.h"

#include <sys/socket.h>

#include <algorithm>

// m_thread is the last member, so the mutex, the map and the flag exist before run() uses them.
AbandonedRequests::AbandonedRequests()
    : m_thread([this] { run(); })
{}

AbandonedRequests::~AbandonedRequests()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

bool AbandonedRequests::clientFinished(int fd)
{
    // Peeking leaves the byte for the library to read. 0 means end of stream, while waiting data
    // gives 1 and an open but idle connection gives -1.
    char byte = 0;
    return fd >= 0 && ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

void AbandonedRequests::watch(const void *key, int fd)
{
    {
        const std::lock_guard lock(m_mutex);
        m_watched[key] = {fd, Clock::now() + kGrace};
    }
    m_changed.notify_all();
}

void AbandonedRequests::forget(const void *key)
{
    const std::lock_guard lock(m_mutex);
    m_watched.erase(key);
}

void AbandonedRequests::run()
{
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (m_watched.empty()) {
            m_changed.wait(lock);
            continue;
        }
        auto next = Clock::time_point::max();
        for (const auto &[key, watched] : m_watched)
            next = std::min(next, watched.second);
        if (m_changed.wait_until(lock, next) == std::cv_status::no_timeout)
            continue;
        const Clock::time_point now = Clock::now();
        // Under the lock: forget() runs before the library closes the socket, so fd is still
        // this request's.
        std::erase_if(m_watched, [now](const auto &entry) {
            if (entry.second.second > now)
                return false;
            ::shutdown(entry.second.first, SHUT_RDWR);
            return true;
        });
    }
}
