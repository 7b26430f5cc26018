#pragma once

#include "Reply.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <unordered_set>

// What the library's own time-out cannot see, looked at a few times a second on every open
// connection; a connection found at fault has its socket shut down, which wakes the library and
// makes it close the connection.
// - The time a connection may take to send a request's line and header fields: from its
//   accept, or from the end of its previous response, to the end of the header fields. The
//   library's time-out starts again with every byte, so a client sending one byte a second
//   would hold its connection for ever. The time a body or a response takes is not counted.
// - A file being sent that has shrunk below the part announced: the library would wait, with
//   the connection open, for bytes that never come.
class ConnectionWatch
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
        friend class ConnectionWatch;
        int m_fd;
        std::atomic<std::int64_t> m_deadline{kNone}; // steady-clock ticks; kNone while not reading a head
        std::mutex m_fileMutex;
        UniqueFd m_file; // guarded by m_fileMutex: the file being sent, if any
        std::uint64_t m_fileEnd = 0; // guarded by m_fileMutex: the offset its part ends at
    };

    explicit ConnectionWatch(std::chrono::seconds limit);
    ~ConnectionWatch();
    ConnectionWatch(const ConnectionWatch &) = delete;
    ConnectionWatch &operator=(const ConnectionWatch &) = delete;

    // The connection's fd stays open until remove(entry) is called.
    void add(Entry &entry);
    void remove(Entry &entry);
    // A request head may begin from now on.
    void awaitHead(Entry &entry) { expectWithin(entry, m_limit); }
    // What the connection is sending (a head, or the rest of a refused body) must be in within
    // time from now.
    static void expectWithin(Entry &entry, std::chrono::steady_clock::duration time);
    // It is in (the head has arrived whole).
    static void received(Entry &entry) { entry.m_deadline.store(kNone, std::memory_order_relaxed); }
    // The connection sends the bytes of file up to the offset end (file: a descriptor of our
    // own), until the next call; an invalid file ends the watch.
    static void sending(Entry &entry, UniqueFd file, std::uint64_t end);

private:
    using Clock = std::chrono::steady_clock;
    static constexpr std::int64_t kNone = INT64_MAX;

    void run();
    static bool fileFallenShort(Entry &entry);

    const Clock::duration m_limit;
    // Connections are looked at this often: a deadline is kept to within this much.
    const Clock::duration m_tick;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_stopping = false;
    std::unordered_set<Entry *> m_entries; // guarded by m_mutex
    std::thread m_thread;
};
