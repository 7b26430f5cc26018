/*
 * Turns requests into log lines and writes them to the stream in batches. write() formats on the
 * caller's thread and adds to m_lines; run(), on the log's own thread, flushes them after the
 * interval, and a writer flushes by itself once the buffer is full or the log stopped. flush()
 * takes m_outMutex and then m_mutex, so it must not be called with m_mutex held.
 */
#include "AccessLog.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <utility>

namespace {

// Request fields come from the network: control characters, quotes and bytes outside ASCII are
// written as \xHH so that no request can forge or break a log line.
void appendEscaped(std::string &line, std::string_view text, std::string_view fallback = "-")
{
    if (text.empty()) {
        line += fallback;
        return;
    }
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped as well, so a "\x0A" typed in a request cannot pass for an
        // escaped newline.
        if (byte < 0x20 || byte >= 0x7f || c == '"' || c == '\\') {
            std::array<char, 5> escaped{};
            std::snprintf(escaped.data(), escaped.size(), "\\x%02X", byte);
            line += escaped.data();
        } else {
            line += c;
        }
    }
}

std::string timestamp()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::array<char, 40> text{};
    std::strftime(text.data(), text.size(), "[%d/%b/%Y:%H:%M:%S +0000]", &utc);
    return text.data();
}

} // namespace

// m_thread is the last member declared, so everything run() uses exists before the thread starts.
AccessLog::AccessLog(std::ostream &out)
    : m_out(out),
      m_thread([this] { run(); })
{}

AccessLog::~AccessLog()
{
    stop();
}

std::string AccessLog::format(const Entry &entry)
{
    std::string line;
    appendEscaped(line, entry.remoteAddress);
    line += " - - ";
    line += timestamp();
    line += " \"";
    appendEscaped(line, entry.method);
    line += ' ';
    appendEscaped(line, entry.target);
    line += ' ';
    appendEscaped(line, entry.version);
    line += "\" ";
    line += entry.status != 0 ? std::to_string(entry.status) : "-";
    line += ' ';
    appendEscaped(line, entry.contentLength);
    return line;
}

void AccessLog::write(const Entry &entry)
{
    std::string line = format(entry);
    line += '\n';
    bool full = false;
    {
        const std::lock_guard lock(m_mutex);
        // Only the first line of a batch sets the time and wakes the thread; later ones go out
        // with it.
        if (m_lines.empty() && !m_stopped) {
            m_firstWaiting = std::chrono::steady_clock::now();
            m_waiting.notify_one();
        }
        m_lines += line;
        full = m_stopped || m_lines.size() >= kBufferBytes;
    }
    if (full)
        flush();
}

void AccessLog::stop()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopped = true;
    }
    m_waiting.notify_one();
    if (m_thread.joinable())
        m_thread.join();
    flush();
}

void AccessLog::flush()
{
    const std::lock_guard out(m_outMutex);
    std::string lines;
    {
        const std::lock_guard lock(m_mutex);
        lines.swap(m_lines);
    }
    if (!lines.empty())
        m_out << lines << std::flush;
}

void AccessLog::run()
{
    std::unique_lock lock(m_mutex);
    while (!m_stopped) {
        m_waiting.wait(lock, [this] { return m_stopped || !m_lines.empty(); });
        if (m_stopped)
            break;
        // The deadline is fixed on entry. If a full buffer is flushed by a writer meanwhile, newer
        // lines simply go out earlier than their own 500 ms.
        m_waiting.wait_until(lock, m_firstWaiting + kFlushInterval, [this] { return m_stopped; });
        lock.unlock();
        flush();
        lock.lock();
    }
}
