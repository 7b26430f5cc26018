#include "ContentDirectory.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool isAcceptableSegment(std::string_view segment)
{
    if (segment == "." || segment == "..")
        return false;
    if (segment.find('\0') != std::string_view::npos || segment.find('\\') != std::string_view::npos)
        return false;
    // A segment must never be able to replace the root when joined to it ("C:" on some systems).
    const fs::path asPath{std::string(segment)};
    return !asPath.has_root_name() && !asPath.has_root_directory();
}

} // namespace

ContentDirectory::ContentDirectory(const fs::path &root)
    : m_root(fs::canonical(root))
{
    if (!fs::is_directory(m_root))
        throw std::invalid_argument(m_root.string() + " is not a directory");
}

ContentDirectory::Relative ContentDirectory::relative(std::string_view decodedPath)
{
    if (decodedPath.empty() || decodedPath.front() != '/')
        return {Outcome::Malformed, {}};

    // Empty segments ("//", a trailing "/") are skipped, so an absolute path written after the
    // first slash stays relative to the root.
    std::string joined;
    bool hidden = false;
    std::size_t start = 1;
    while (start <= decodedPath.size()) {
        const std::size_t end = std::min(decodedPath.find('/', start), decodedPath.size());
        const std::string_view segment = decodedPath.substr(start, end - start);
        if (!segment.empty()) {
            if (!isAcceptableSegment(segment))
                return {Outcome::Malformed, {}};
            // Hidden files (build stamps, partial downloads) are never published.
            hidden = hidden || segment.front() == '.';
            if (!joined.empty())
                joined += '/';
            joined += segment;
        }
        start = end + 1;
    }
    if (joined.empty() || hidden)
        return {Outcome::Missing, {}};
    return {Outcome::Found, std::move(joined)};
}

ContentDirectory::Resolution ContentDirectory::resolve(std::string_view decodedPath) const
{
    const Relative checked = relative(decodedPath);
    if (checked.outcome != Outcome::Found)
        return {checked.outcome, {}, 0};

    const fs::path candidate = m_root / fs::path{checked.path};
    std::error_code error;
    const fs::path canonical = fs::canonical(candidate, error);
    if (error)
        return {Outcome::Missing, {}, 0};
    if (!contains(canonical))
        return {Outcome::Outside, {}, 0};
    if (!fs::is_regular_file(canonical, error))
        return {Outcome::Missing, {}, 0};
    const std::uintmax_t size = fs::file_size(canonical, error);
    if (error)
        return {Outcome::Missing, {}, 0};
    return {Outcome::Found, canonical, size};
}

bool ContentDirectory::contains(const fs::path &canonical) const
{
    // Component-wise, so that /srv/content-old is not taken for a child of /srv/content.
    const auto [rootEnd, pathIt] = std::mismatch(m_root.begin(), m_root.end(), canonical.begin(), canonical.end());
    return rootEnd == m_root.end() && pathIt != canonical.end();
}
