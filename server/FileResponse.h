#pragma once

#include <cstdint>
#include <filesystem>

#include <httplib.h>

// Answers with a file's bytes, streamed in chunks as the client reads them: a large Bible pack
// or audio file is never held in memory whole. Content-Length is the file's size; a file that
// shrinks while it is sent cuts the connection rather than end the response short.
namespace FileResponse {
// Whether every byte range asked for (as the library parses them: first -1 for a suffix range,
// last -1 for an open end) starts inside a file of this size. The library computes a wrong
// Content-Length for a range that starts past the end, so such requests are answered 416 first.
bool rangesSatisfiable(const httplib::Ranges &ranges, std::uintmax_t size);

// Returns false, leaving response untouched, when the file cannot be opened.
bool stream(const std::filesystem::path &file, std::uintmax_t size, httplib::Response &response);
} // namespace FileResponse
