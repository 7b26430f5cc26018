#pragma once

#include <cstdint>
#include <filesystem>

namespace httplib {
struct Response;
}

// Answers with a file's bytes, streamed in chunks as the client reads them: a large Bible pack
// or audio file is never held in memory whole. Content-Length is the file's size; a file that
// shrinks while it is sent cuts the connection rather than end the response short.
namespace FileResponse {
// Returns false, leaving response untouched, when the file cannot be opened.
bool stream(const std::filesystem::path &file, std::uintmax_t size, httplib::Response &response);
}
