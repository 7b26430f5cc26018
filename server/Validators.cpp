/*
 * Derives an entity tag and a modification time from a stat result and judges the conditional
 * fields against them. If-None-Match is compared weakly, If-Range strongly, because a wrong match
 * there would let a client join pieces of two versions. HTTP dates count whole seconds, while the
 * tag also reflects the nanoseconds.
 */
#include "Validators.h"

#include <array>
#include <cinttypes>
#include <cstdio>

namespace {

std::string_view trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

std::string_view withoutWeakness(std::string_view tag)
{
    if (tag.substr(0, 2) == "W/")
        tag.remove_prefix(2);
    return tag;
}

// Whether an If-None-Match list names this tag, by weak comparison. Entity tags cannot
// contain commas, so the list splits on them.
bool listNames(std::string_view list, std::string_view etag)
{
    if (trim(list) == "*")
        return true;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        // For the last entry comma is npos, and substr() takes all that is left. The tags made by
        // of() are strong, so only the client's side needs its prefix removed.
        if (withoutWeakness(trim(list.substr(0, comma))) == etag)
            return true;
        if (comma == std::string_view::npos)
            break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

} // namespace

Validators Validators::of(const struct stat &file)
{
    const auto nanoseconds = static_cast<std::uint64_t>(file.st_mtim.tv_sec) * 1000000000u +
        static_cast<std::uint64_t>(file.st_mtim.tv_nsec);
    // Three 64-bit numbers take at most 48 hexadecimal digits; with two dashes, two quotes and the
    // terminator that is 53 characters, so nothing is cut off. Inode 16, size 255 and time 1 give
    // "10-ff-1", quotes included.
    std::array<char, 64> tag{};
    std::snprintf(tag.data(), tag.size(), "\"%" PRIx64 "-%" PRIx64 "-%" PRIx64 "\"",
                  static_cast<std::uint64_t>(file.st_ino), static_cast<std::uint64_t>(file.st_size), nanoseconds);
    return {tag.data(), file.st_mtim.tv_sec};
}

std::string Validators::httpDate(std::time_t time)
{
    std::tm utc{};
    gmtime_r(&time, &utc);
    std::array<char, 40> text{};
    std::strftime(text.data(), text.size(), "%a, %d %b %Y %H:%M:%S GMT", &utc);
    return text.data();
}

std::optional<std::time_t> Validators::parseHttpDate(std::string_view text)
{
    // strptime() needs a terminated string, which a string_view does not promise.
    const std::string copy(trim(text));
    // IMF-fixdate, then the obsolete RFC 850 and asctime forms. The process keeps the "C"
    // locale, so day and month names are the English ones.
    for (const char *format : {"%a, %d %b %Y %H:%M:%S GMT", "%A, %d-%b-%y %H:%M:%S GMT", "%a %b %e %H:%M:%S %Y"}) {
        std::tm utc{};
        const char *end = strptime(copy.c_str(), format, &utc);
        // The whole text must be used up: a date followed by anything else does not count as that
        // form.
        if (end != nullptr && *end == '\0')
            return timegm(&utc);
    }
    return std::nullopt;
}

bool Validators::notModified(std::string_view ifNoneMatch, std::string_view ifModifiedSince) const
{
    if (!ifNoneMatch.empty())
        return listNames(ifNoneMatch, etag);
    if (ifModifiedSince.empty())
        return false;
    const std::optional<std::time_t> since = parseHttpDate(ifModifiedSince);
    // A date later than the file's still means a current copy. An unreadable date gives false, and
    // the file is sent in full.
    return since && lastModified <= *since;
}

bool Validators::rangeAllowed(std::string_view ifRange) const
{
    ifRange = trim(ifRange);
    if (ifRange.empty())
        return true;
    // A strong comparison: a weak tag never matches.
    if (ifRange.front() == '"' || ifRange.substr(0, 2) == "W/")
        return ifRange == etag;
    // Equality, not "at least": a part of any other version cannot be completed from this one.
    const std::optional<std::time_t> date = parseHttpDate(ifRange);
    return date && *date == lastModified;
}
