/*
 * Looks up a file's extension in a fixed table, ignoring case, and falls back to a generic binary
 * type. Only the name is used; the file is never opened.
 */
#include "ContentTypes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <utility>

namespace {

// JSON goes out as plain "application/json": the app reads such bodies as UTF-8.
constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kTypes{{
    {".json", "application/json"},
    {".db", "application/octet-stream"}, // encrypted Bible packs: not readable as plain SQLite
    {".opus", "audio/ogg"},
    {".ogg", "audio/ogg"},
    {".jpg", "image/jpeg"},
    {".jpeg", "image/jpeg"},
    {".png", "image/png"},
    {".webp", "image/webp"},
    {".pdf", "application/pdf"},
    {".apk", "application/vnd.android.package-archive"},
    {".zip", "application/zip"},
    {".txt", "text/plain; charset=utf-8"},
    {".html", "text/html; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
}};

} // namespace

std::string ContentTypes::forFile(const std::filesystem::path &file)
{
    // The extension keeps its dot and is the last one only: "a.tar.GZ" gives ".GZ", then ".gz",
    // which is not in the table. A name without an extension gives an empty string, which matches
    // no entry.
    std::string extension = file.extension().string();
    // The lambda takes unsigned char because std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto &[known, type] : kTypes) {
        if (extension == known)
            return std::string(type);
    }
    return "application/octet-stream";
}
