/*
 * Splits a raw request target at its first '?' and percent-decodes the path before it or a query
 * value after it. Splitting comes before decoding, so an escaped "%3F" or "%26" stays part of the
 * text it is in.
 */
#include "Request.h"

#include <optional>

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<std::string> Request::decodePath(std::string_view target)
{
    const std::string_view path = target.substr(0, target.find('?'));
    if (path.empty() || path.front() != '/')
        return std::nullopt;
    return percentDecode(path);
}

// The first pair with the name wins. For "/a?x=1&x=2&y", x gives "1" and y an empty string; an
// absent name gives nullopt, and so does a value with a broken escape.
std::optional<std::string> Request::query(std::string_view name) const
{
    const std::size_t mark = target.find('?');
    if (mark == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = target.substr(mark + 1);
    while (!rest.empty()) {
        const std::size_t amp = rest.find('&');
        const std::string_view pair = rest.substr(0, amp);
        const std::size_t equals = pair.find('=');
        // A name with a broken escape decodes to nullopt, which equals no string, so that pair is
        // skipped.
        if (percentDecode(pair.substr(0, equals)) == std::string(name))
            return percentDecode(equals == std::string_view::npos ? std::string_view{} : pair.substr(equals + 1));
        if (amp == std::string_view::npos)
            break;
        rest.remove_prefix(amp + 1);
    }
    return std::nullopt;
}

// A '+' is kept as it is, and "%00" yields a real NUL byte, so callers must check the decoded text
// themselves.
std::optional<std::string> Request::percentDecode(std::string_view path)
{
    std::string decoded;
    decoded.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] != '%') {
            decoded += path[i];
            continue;
        }
        // Both digits must lie inside the text: "%4" at the end fails the whole decoding, while
        // "%41" gives 4 * 16 + 1 = 65, 'A'.
        const int high = i + 2 < path.size() ? hexValue(path[i + 1]) : -1;
        const int low = i + 2 < path.size() ? hexValue(path[i + 2]) : -1;
        if (high < 0 || low < 0)
            return std::nullopt;
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return decoded;
}
