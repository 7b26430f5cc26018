#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Requests whose meaning a proxy in front of the server and the server itself could read
// differently (request smuggling), or that break HTTP/1.1's framing rules: they are refused
// with 400 and their connection closed, never answered as a best guess.
namespace AmbiguousRequests {

struct Head
{
    std::string_view version; // "HTTP/1.1", "HTTP/1.0"
    bool nulInRequestLine = false; // a NUL byte inside the method or the target
    std::vector<std::string_view> hosts; // every Host field
    std::vector<std::string_view> contentLengths; // every Content-Length field
    std::vector<std::string_view> transferEncodings; // every Transfer-Encoding field
};

// What makes head ambiguous, or nothing.
std::optional<std::string> reason(const Head &head);

} // namespace AmbiguousRequests
