#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <unordered_set>

// The time a connection may take to send a request's line and header fields: from its accept,
// or from the end of its previous response, to the end of the header fields. The library's
// own time-out starts again with every byte, so a client sending one byte a second would hold
// its connection for ever; past this deadline its socket is shut down, which wakes the library
// and makes it close the connection. The time a body or a response takes is not counted.
class HeadDeadlines
{
public:
    // One connection's deadline.
    class Entry
    {
    public:
        explicit Entry(int fd)
            : m_fd(fd)
        {}

    private:
        friend class HeadDeadlines;
        int m_fd;
        std::atomic<std::int64_t> m_deadline{kNone}; // steady-clock ticks; kNone while not reading a head
    };

    explicit HeadDeadlines(std::chrono::seconds limit);
    ~HeadDeadlines();
    HeadDeadlines(const HeadDeadlines &) = delete;
    HeadDeadlines &operator=(const HeadDeadlines &) = delete;

    // The connection's fd stays open until remove(entry) is called.
    void add(Entry &entry);
    void remove(Entry &entry);
    // A request head may begin from now on.
    void awaitHead(Entry &entry);
    // The head has arrived whole.
    static void headReceived(Entry &entry) { entry.m_deadline.store(kNone, std::memory_order_relaxed); }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr std::int64_t kNone = INT64_MAX;

    void run();

    const Clock::duration m_limit;
    // Late heads are looked for this often: a deadline is kept to within this much.
    const Clock::duration m_tick;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_stopping = false;
    std::unordered_set<Entry *> m_entries; // guarded by m_mutex
    std::thread m_thread;
};
