#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// The directory whose files the server publishes. It maps a decoded request path to a regular
// file inside it and refuses everything else: "." and ".." segments, backslashes, NUL bytes,
// absolute or drive-qualified segments, hidden names, and any path that leaves the directory
// once symbolic links are followed.
class ContentDirectory
{
public:
    enum class Outcome {
        Found,
        Malformed, // the path itself is not acceptable, whatever the directory holds
        Outside, // the path is well formed but resolves outside the directory (symbolic link)
        Missing, // nothing to serve: no such file, a directory, a hidden name, a special file
    };

    struct Resolution
    {
        Outcome outcome = Outcome::Missing;
        std::filesystem::path file; // canonical path of the file when found
        std::uintmax_t size = 0;
    };

    // Throws std::filesystem::filesystem_error or std::invalid_argument when root is not an
    // existing directory.
    explicit ContentDirectory(const std::filesystem::path &root);

    const std::filesystem::path &root() const { return m_root; }

    // decodedPath is the request's path after percent-decoding, starting with "/".
    Resolution resolve(std::string_view decodedPath) const;

    struct Relative
    {
        Outcome outcome = Outcome::Missing; // Found when the path may name a file
        std::string path; // its segments joined by "/", without a leading one
    };

    // What resolve checks on the path alone, without looking at the directory: the checked
    // path below the root, or Malformed, or Missing for a hidden name or the root itself.
    static Relative relative(std::string_view decodedPath);

private:
    bool contains(const std::filesystem::path &canonical) const;

    std::filesystem::path m_root; // canonical
};
