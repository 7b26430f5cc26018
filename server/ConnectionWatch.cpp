/*
 * While connections are registered, one thread wakes at least every m_tick and shuts down those
 * whose deadline has passed or whose file has shrunk. Deadlines are atomics, set without the
 * watch's lock; each file has its entry's own mutex, taken after m_mutex when both are held. The
 * set holds bare pointers, so an entry must be removed before it is destroyed.
 */
#include "ConnectionWatch.h"

#include <sys/socket.h>
#include <sys/stat.h>

#include <algorithm>

// The division is in whole seconds: 9 s gives 0, raised to 50 ms; 10 s gives 1 s, cut to 500 ms.
// m_thread is declared last, so run() finds the other members built.
ConnectionWatch::ConnectionWatch(std::chrono::seconds limit)
    : m_limit(limit),
      m_tick(std::clamp<Clock::duration>(limit / 10, std::chrono::milliseconds(50), std::chrono::milliseconds(500))),
      m_thread([this] { run(); })
{}

ConnectionWatch::~ConnectionWatch()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void ConnectionWatch::add(Entry &entry)
{
    awaitHead(entry);
    bool first = false;
    {
        const std::lock_guard lock(m_mutex);
        // With no entries the thread waits without a time limit, so only the first one has to wake
        // it.
        first = m_entries.empty();
        m_entries.insert(&entry);
    }
    if (first)
        m_changed.notify_all();
}

void ConnectionWatch::remove(Entry &entry)
{
    const std::lock_guard lock(m_mutex);
    m_entries.erase(&entry);
}

void ConnectionWatch::expectWithin(Entry &entry, Clock::duration time)
{
    entry.m_deadline.store((Clock::now() + time).time_since_epoch().count(), std::memory_order_relaxed);
}

void ConnectionWatch::sending(Entry &entry, UniqueFd file, std::uint64_t end)
{
    const std::lock_guard lock(entry.m_fileMutex);
    entry.m_file = std::move(file);
    entry.m_fileEnd = end;
}

bool ConnectionWatch::fileFallenShort(Entry &entry)
{
    const std::lock_guard lock(entry.m_fileMutex);
    struct stat status
    {};
    return entry.m_file.valid() && ::fstat(entry.m_file.get(), &status) == 0 &&
        static_cast<std::uint64_t>(status.st_size) < entry.m_fileEnd;
}

void ConnectionWatch::run()
{
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (m_entries.empty()) {
            m_changed.wait(lock);
            continue;
        }
        m_changed.wait_for(lock, m_tick);
        const std::int64_t now = Clock::now().time_since_epoch().count();
        // Under the lock: remove() runs before the library closes the socket, so the fd is
        // still this connection's.
        for (Entry *entry : m_entries) {
            const bool lateHead = entry->m_deadline.load(std::memory_order_relaxed) <= now;
            if (lateHead || fileFallenShort(*entry)) {
                // The entry stays in the set until remove(), so both causes are cleared to avoid
                // another shutdown at the next tick.
                entry->m_deadline.store(kNone, std::memory_order_relaxed);
                sending(*entry, UniqueFd(), 0);
                ::shutdown(entry->m_fd, SHUT_RDWR);
            }
        }
    }
}
