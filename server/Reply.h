#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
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

class PreparedReply;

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
    // When set, the answer is this prepared one, and the fields above are unused.
    std::shared_ptr<const PreparedReply> prepared;

    void addHeader(std::string name, std::string value) { headers.emplace_back(std::move(name), std::move(value)); }
    std::uint64_t bodyLength() const { return file ? file->length : text.size(); }

    // A plain-text answer naming the status, e.g. "404 Not Found".
    static Reply error(int status);
    static std::string_view reasonPhrase(int status);
};

// An answer that stays the same for as long as what it answers from is kept (a kept file's
// whole 200 answer): built once, and what the sender makes of it (the library's response, its
// header fields already laid out) is kept beside it and sent again for each request.
class PreparedReply
{
public:
    explicit PreparedReply(Reply reply)
        : m_reply(std::move(reply))
    {}

    const Reply &reply() const { return m_reply; }

    // What make(reply()) gave on the first call, on every call; make is called once.
    std::shared_ptr<void> made(const std::function<std::shared_ptr<void>(const Reply &)> &make) const
    {
        std::call_once(m_once, [&] { m_made = make(m_reply); });
        return m_made;
    }

private:
    const Reply m_reply;
    mutable std::once_flag m_once;
    mutable std::shared_ptr<void> m_made;
};
