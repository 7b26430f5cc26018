/*
 * Resolves the request path in the content directory, opens the file, then settles the conditional
 * fields before the range. Size, type and validators all come from fstat() on the open descriptor,
 * which moves into the reply when there are bytes to send. GET and HEAD are not told apart here.
 */
#include "StaticFiles.h"

#include "ByteRange.h"
#include "ContentTypes.h"
#include "Validators.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <utility>

StaticFiles::StaticFiles(ContentDirectory content)
    : m_content(std::move(content))
{}

Reply StaticFiles::answer(const Request &request) const
{
    const ContentDirectory::Resolution found = m_content.resolve(request.path);
    switch (found.outcome) {
    case ContentDirectory::Outcome::Found:
        break;
    case ContentDirectory::Outcome::Malformed:
        return Reply::error(400);
    case ContentDirectory::Outcome::Outside:
        return Reply::error(403);
    case ContentDirectory::Outcome::Missing:
        return Reply::error(404);
    }

    // Size and validators come from the open file, so that they describe the bytes sent even
    // if the file is replaced meanwhile.
    UniqueFd fd(::open(found.file.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status
    {};
    if (!fd.valid() || ::fstat(fd.get(), &status) != 0)
        return Reply::error(403);
    // A directory can be opened read-only without an error, so the kind of file has to be checked
    // on the descriptor.
    if (!S_ISREG(status.st_mode))
        return Reply::error(404);
    const auto size = static_cast<std::uint64_t>(status.st_size);
    const Validators validators = Validators::of(status);

    Reply reply;
    reply.addHeader("ETag", validators.etag);
    reply.addHeader("Last-Modified", Validators::httpDate(validators.lastModified));
    // Decided before Range is read, so a current copy gets 304 even when a range was asked for.
    // The validators are already in the reply; the content type is not.
    if (validators.notModified(request.header("If-None-Match"), request.header("If-Modified-Since"))) {
        reply.status = 304;
        reply.withoutBody = true;
        return reply;
    }

    reply.addHeader("Accept-Ranges", "bytes");
    ByteRange range;
    if (validators.rangeAllowed(request.header("If-Range")))
        range = ByteRange::select(request.header("Range"), size);
    switch (range.kind) {
    case ByteRange::Kind::Unsatisfiable: {
        Reply refused = Reply::error(416);
        refused.addHeader("Content-Range", "bytes */" + std::to_string(size));
        return refused;
    }
    case ByteRange::Kind::Part:
        reply.status = 206;
        // Both ends are included: the first 500 bytes of 1000 are "bytes 0-499/1000".
        reply.addHeader("Content-Range",
                        "bytes " + std::to_string(range.first) + '-' + std::to_string(range.last) + '/' +
                            std::to_string(size));
        reply.file = Reply::FileSlice{std::move(fd), range.first, range.length()};
        break;
    case ByteRange::Kind::Whole:
        reply.file = Reply::FileSlice{std::move(fd), 0, size};
        break;
    }
    reply.addHeader("Content-Type", ContentTypes::forFile(found.file));
    return reply;
}
