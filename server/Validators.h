#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include <sys/stat.h>

// What tells a client whether its copy of a file is still current: an entity tag and the
// modification time, and the decisions taken on the conditional header fields that carry them.
struct Validators
{
    std::string etag; // strong, quoted: changes with the file's inode, size or modification time
    std::time_t lastModified = 0;

    static Validators of(const struct stat &file);

    // An HTTP date (IMF-fixdate), e.g. "Sun, 06 Nov 1994 08:49:37 GMT".
    static std::string httpDate(std::time_t time);
    // Reads the three date forms HTTP accepts; nothing when the text is none of them.
    static std::optional<std::time_t> parseHttpDate(std::string_view text);

    // Whether a GET or HEAD with these fields (empty when absent) is answered 304. If-None-Match,
    // when present, decides alone.
    bool notModified(std::string_view ifNoneMatch, std::string_view ifModifiedSince) const;
    // Whether a Range may be served under this If-Range (empty when absent): only for the very
    // representation the client holds part of.
    bool rangeAllowed(std::string_view ifRange) const;
};
