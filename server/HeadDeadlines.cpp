/*
 * Shuts down connections whose request head is late, with one thread that scans the registered
 * entries at every tick. add() and awaitHead() set an entry's deadline, and run() compares it with
 * the steady clock. The mutex guards the set of entries; the deadlines are atomics, so moving one
 * takes no lock.
 */
#include "HeadDeadlines.h"

#include <sys/socket.h>

#include <algorithm>

// A tenth of the limit, kept within 50 to 500 ms: 2 s gives 200 ms, 30 s gives 500 ms.
HeadDeadlines::HeadDeadlines(std::chrono::seconds limit)
    : m_limit(limit),
      m_tick(std::clamp<Clock::duration>(limit / 10, std::chrono::milliseconds(50), std::chrono::milliseconds(500))),
      m_thread([this] { run(); })
{}

HeadDeadlines::~HeadDeadlines()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void HeadDeadlines::add(Entry &entry)
{
    awaitHead(entry);
    bool first = false;
    {
        const std::lock_guard lock(m_mutex);
        first = m_entries.empty();
        m_entries.insert(&entry);
    }
    // Only an empty set leaves run() waiting without a time-out; otherwise its next tick finds the
    // entry.
    if (first)
        m_changed.notify_all();
}

void HeadDeadlines::remove(Entry &entry)
{
    const std::lock_guard lock(m_mutex);
    m_entries.erase(&entry);
}

void HeadDeadlines::awaitHead(Entry &entry)
{
    entry.m_deadline.store((Clock::now() + m_limit).time_since_epoch().count(), std::memory_order_relaxed);
}

void HeadDeadlines::run()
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
            if (entry->m_deadline.load(std::memory_order_relaxed) <= now) {
                // Cleared so that later ticks do not shut the same socket down again.
                entry->m_deadline.store(kNone, std::memory_order_relaxed);
                ::shutdown(entry->m_fd, SHUT_RDWR);
            }
        }
    }
}
