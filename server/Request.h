#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// A request as the routes see it, independent of the library that received it.
struct Request
{
    std::string_view method;
    std::string_view target; // as received: path and query, still percent-encoded
    std::string path; // the target's path, percent-decoded
    // The value of a header field (several fields of that name joined by ", "), or empty.
    std::function<std::string(std::string_view name)> header;
    std::string_view remoteAddress; // numeric, as logged
    std::string_view body; // empty unless the route takes a body

    // The value of a query parameter, percent-decoded ("+" stays "+"); nothing when the target
    // has no such parameter or its value holds a malformed escape.
    std::optional<std::string> query(std::string_view name) const;

    // The path of a request target: what comes before any query, percent-decoded. Nothing when
    // the target is not a path starting with "/" or holds an escape that is not "%" followed by
    // two hexadecimal digits.
    static std::optional<std::string> decodePath(std::string_view target);
    static std::optional<std::string> percentDecode(std::string_view text);
};
