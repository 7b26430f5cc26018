#pragma once

#include <filesystem>
#include <string>

// The Content-Type of a published file, from its extension (case-insensitive).
// Files of unknown kinds go out as "application/octet-stream".
namespace ContentTypes {
std::string forFile(const std::filesystem::path &file);
}
