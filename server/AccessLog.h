#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>

// One line per request, in the common log format:
//   127.0.0.1 - - [15/Dec/2025:05:23:01 +0000] "GET /bibles.json HTTP/1.1" 200 1234
// The server answers on several threads; lines never interleave. Lines are gathered and
// written together, within kFlushInterval of the first one waiting, at once when kBufferBytes
// are waiting, and on stop(), so that a request costs no write of its own.
class AccessLog
{
public:
    struct Entry
    {
        std::string_view remoteAddress;
        std::string_view method;
        std::string_view target; // as received, before decoding
        std::string_view version;
        int status = 0; // 0: no status known (written "-")
        std::string_view contentLength; // empty when the response has none
    };

    static constexpr std::chrono::milliseconds kFlushInterval{500};
    static constexpr std::size_t kBufferBytes = 64 * 1024;

    explicit AccessLog(std::ostream &out);
    // Stops as stop() does.
    ~AccessLog();

    AccessLog(const AccessLog &) = delete;
    AccessLog &operator=(const AccessLog &) = delete;

    void write(const Entry &entry);

    // Writes out every line waiting; lines written later go out at once. Once the server has
    // stopped, before the process ends.
    void stop();

    // The line for entry at the current time, without its newline.
    static std::string format(const Entry &entry);

private:
    void run();
    // Writes out the lines waiting, in the order they came.
    void flush();

    std::mutex m_mutex;
    std::condition_variable m_waiting;
    std::string m_lines; // guarded by m_mutex
    std::chrono::steady_clock::time_point m_firstWaiting; // guarded by m_mutex
    bool m_stopped = false; // guarded by m_mutex
    std::mutex m_outMutex; // held while writing, so that lines gathered earlier go out first
    std::ostream &m_out;
    std::thread m_thread;
};
