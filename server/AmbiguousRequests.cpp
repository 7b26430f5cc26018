/*
 * Looks for what makes a request's head readable in two ways, from field values the caller has
 * gathered. The checks go from the request line to the framing of the body, and the first that
 * fails gives the reason. List fields are split by elements(), whose views point into the caller's
 * text.
 */
#include "AmbiguousRequests.h"

#include <algorithm>
#include <cctype>

namespace AmbiguousRequests {

namespace {

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    // With both ends given, std::equal also compares the lengths.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// The values of list fields, one per element: "a, b" and two fields "a" and "b" alike.
std::vector<std::string_view> elements(const std::vector<std::string_view> &fields)
{
    std::vector<std::string_view> all;
    for (std::string_view field : fields) {
        for (;;) {
            const std::size_t comma = field.find(',');
            // Without a comma the rest of the field is taken, so an empty field still gives one
            // empty element.
            all.push_back(trimmed(field.substr(0, comma)));
            if (comma == std::string_view::npos)
                break;
            field.remove_prefix(comma + 1);
        }
    }
    return all;
}

} // namespace

std::optional<std::string> reason(const Head &head)
{
    if (head.nulInRequestLine)
        return "a NUL byte in the request line";
    if (head.hosts.size() > 1)
        return "more than one Host field";
    if (head.hosts.empty() && head.version == "HTTP/1.1")
        return "an HTTP/1.1 request without Host";
    if (!head.transferEncodings.empty()) {
        if (!head.contentLengths.empty())
            return "both Content-Length and Transfer-Encoding";
        // Only chunked is read; with another coding the end of the body cannot be told.
        const std::vector<std::string_view> codings = elements(head.transferEncodings);
        // "Chunked" passes; "gzip, chunked" makes two codings and is refused, as is an empty
        // field.
        if (codings.size() != 1 || !equalsIgnoringCase(codings.front(), "chunked"))
            return "a Transfer-Encoding other than chunked";
    }
    const std::vector<std::string_view> lengths = elements(head.contentLengths);
    // If no two neighbours differ, all are equal. The comparison is on text: "5, 5" passes, "5,
    // 05" does not.
    if (std::adjacent_find(lengths.begin(), lengths.end(), std::not_equal_to<>()) != lengths.end())
        return "Content-Length fields that differ";
    return std::nullopt;
}

} // namespace AmbiguousRequests
