#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <unistd.h>

// An open file descriptor, closed when its owner goes.
class UniqueFd
{
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd)
        : m_fd(fd)
    {}
    UniqueFd(UniqueFd &&other) noexcept
        : m_fd(other.release())
    {}
    UniqueFd &operator=(UniqueFd &&other) noexcept
    {
        if (this != &other) {
            reset();
            m_fd = other.release();
        }
        return *this;
    }
    ~UniqueFd() { reset(); }

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    int release() { return std::exchange(m_fd, -1); }
    void reset()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
};

// An HTTP answer, independent of the library that sends it: status, header fields, and a body
// that is either a short text or a slice of an open file (sent by the kernel, never copied
// through memory). For HEAD the sender keeps the header fields, Content-Length included, and
// drops the body.
struct Reply
{
    struct FileSlice
    {
        UniqueFd fd;
        std::uint64_t offset = 0;
        std::uint64_t length = 0;
    };

    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string text;
    std::optional<FileSlice> file; // when set, the body (text is then empty)
    bool withoutBody = false; // 304: no body (the library still announces a length of 0)

    void addHeader(std::string name, std::string value) { headers.emplace_back(std::move(name), std::move(value)); }
    std::uint64_t bodyLength() const { return file ? file->length : text.size(); }

    // A plain-text answer naming the status, e.g. "404 Not Found".
    static Reply error(int status);
    static std::string_view reasonPhrase(int status);
};
