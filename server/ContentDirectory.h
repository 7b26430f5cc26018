#pragma once

#include <cstdint>
#include <filesystem>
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

private:
    bool contains(const std::filesystem::path &canonical) const;

    std::filesystem::path m_root; // canonical
};
