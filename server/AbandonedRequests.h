#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>

// Requests whose client closed its side before they were whole. The library reads its sockets
// edge-triggered: when the end of a client's stream arrives with its last bytes, it may not
// notice that end before the connection's time-out, and the connection keeps its room in the
// per-address and overall limits meanwhile. Each such request is looked at again a moment
// later (its remaining bytes may still complete it); still incomplete, its socket is shut
// down, which wakes the library at once and makes it close the connection.
class AbandonedRequests
{
public:
    AbandonedRequests();
    ~AbandonedRequests();
    AbandonedRequests(const AbandonedRequests &) = delete;
    AbandonedRequests &operator=(const AbandonedRequests &) = delete;

    // Whether the client of fd has closed its side and every byte it sent has been read.
    static bool clientFinished(int fd);

    // key: the request; fd stays open until forget(key) is called.
    void watch(const void *key, int fd);
    void forget(const void *key);

private:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kGrace{100};

    void run();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_stopping = false;
    std::unordered_map<const void *, std::pair<int, Clock::time_point>> m_watched; // guarded by m_mutex
    std::thread m_thread;
};
