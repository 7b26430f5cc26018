#include "FileResponse.h"

#include "ContentTypes.h"

#include <httplib.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <vector>

namespace {

constexpr std::size_t kChunkSize = 64 * 1024;

struct OpenFile
{
    std::ifstream in;
    std::vector<char> buffer = std::vector<char>(kChunkSize);
};

} // namespace

bool FileResponse::rangesSatisfiable(const httplib::Ranges &ranges, std::uintmax_t size)
{
    for (const auto &[first, last] : ranges) {
        const bool satisfiable = first < 0 ? (last > 0 && size > 0)
                                           : (static_cast<std::uintmax_t>(first) < size && (last < 0 || last >= first));
        if (!satisfiable)
            return false;
    }
    return true;
}

bool FileResponse::stream(const std::filesystem::path &file, std::uintmax_t size, httplib::Response &response)
{
    auto open = std::make_shared<OpenFile>();
    open->in.open(file, std::ios::binary);
    if (!open->in)
        return false;

    // The library asks for the bytes [offset, offset + length) piece by piece (a range request
    // asks for part of the file); each call sends at most one chunk.
    auto provider = [open](std::size_t offset, std::size_t length, httplib::DataSink &sink) {
        const std::size_t wanted = std::min(length, open->buffer.size());
        open->in.clear();
        open->in.seekg(static_cast<std::streamoff>(offset));
        open->in.read(open->buffer.data(), static_cast<std::streamsize>(wanted));
        const auto got = open->in.gcount();
        if (got <= 0)
            return false;
        return sink.write(open->buffer.data(), static_cast<std::size_t>(got));
    };
    if (size == 0) {
        // The library sends no Content-Length for an empty provider; an empty body says it.
        response.set_content(std::string(), ContentTypes::forFile(file));
        return true;
    }
    response.set_content_provider(static_cast<std::size_t>(size), ContentTypes::forFile(file), std::move(provider));
    return true;
}
