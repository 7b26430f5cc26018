#pragma once

#include <mutex>
#include <ostream>
#include <string>
#include <string_view>

// One line per request, in the common log format, written whole and flushed at once:
//   127.0.0.1 - - [15/Dec/2025:05:23:01 +0000] "GET /bibles.json HTTP/1.1" 200 1234
// The server answers on several threads; lines never interleave.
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

    explicit AccessLog(std::ostream &out);

    void write(const Entry &entry);

    // The line for entry at the current time, without its newline.
    static std::string format(const Entry &entry);

private:
    std::mutex m_mutex;
    std::ostream &m_out;
};
