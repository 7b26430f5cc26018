#include "StaticFiles.h"

#include "ByteRange.h"
#include "ContentTypes.h"
#include "Validators.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <utility>

namespace {

// What is sent of one file: its length, validators and type, and a body for the bytes chosen.
struct Representation
{
    std::uint64_t size = 0;
    const Validators &validators;
    std::string lastModified;
    std::string contentType;
};

// The reply for representation, its body set by body(reply, offset, length) unless the answer
// has none.
template<typename Body>
Reply replyFor(const Request &request, const Representation &file, Body body)
{
    Reply reply;
    reply.addHeader("ETag", file.validators.etag);
    reply.addHeader("Last-Modified", file.lastModified);
    if (file.validators.notModified(request.header("If-None-Match"), request.header("If-Modified-Since"))) {
        reply.status = 304;
        reply.withoutBody = true;
        return reply;
    }

    reply.addHeader("Accept-Ranges", "bytes");
    ByteRange range;
    if (file.validators.rangeAllowed(request.header("If-Range")))
        range = ByteRange::select(request.header("Range"), file.size);
    switch (range.kind) {
    case ByteRange::Kind::Unsatisfiable: {
        Reply refused = Reply::error(416);
        refused.addHeader("Content-Range", "bytes */" + std::to_string(file.size));
        return refused;
    }
    case ByteRange::Kind::Part:
        reply.status = 206;
        reply.addHeader("Content-Range",
                        "bytes " + std::to_string(range.first) + '-' + std::to_string(range.last) + '/' +
                            std::to_string(file.size));
        body(reply, range.first, range.length());
        break;
    case ByteRange::Kind::Whole:
        body(reply, 0, file.size);
        break;
    }
    reply.addHeader("Content-Type", file.contentType);
    return reply;
}

} // namespace

StaticFiles::StaticFiles(ContentDirectory content)
    : m_content(std::move(content)),
      m_cache(std::make_unique<FileCache>(m_content.root(), [](const FileCache::File &kept) {
          // The answer to a request with no condition and no range.
          const Request plain{"GET", "", "", [](std::string_view) { return std::string(); }, "", ""};
          const Representation file{kept.size, kept.validators, kept.lastModified, kept.contentType};
          return std::make_shared<const PreparedReply>(
              replyFor(plain, file, [&kept](Reply &reply, std::uint64_t offset, std::uint64_t length) {
                  reply.text.assign(kept.bytes, offset, length);
              }));
      }))
{}

Reply StaticFiles::answer(const Request &request) const
{
    const ContentDirectory::Relative path = ContentDirectory::relative(request.path);
    if (path.outcome == ContentDirectory::Outcome::Malformed)
        return Reply::error(400);
    if (path.outcome != ContentDirectory::Outcome::Found)
        return Reply::error(404);
    const std::shared_ptr<const FileCache::File> kept = m_cache->find(path.path);
    if (!kept)
        return answerLookedUp(request);

    // Most requests ask for the whole file, unconditionally: its answer is ready.
    if (kept->wholeAnswer && request.header("Range").empty() && request.header("If-None-Match").empty() &&
        request.header("If-Modified-Since").empty()) {
        Reply reply;
        reply.prepared = kept->wholeAnswer;
        return reply;
    }

    const Representation file{kept->size, kept->validators, kept->lastModified, kept->contentType};
    // A small file goes out with its header fields in one write; a large one from its file.
    return replyFor(request, file, [&kept](Reply &reply, std::uint64_t offset, std::uint64_t length) {
        if (kept->inMemory)
            reply.text.assign(kept->bytes, offset, length);
        else
            reply.file = Reply::FileSlice{UniqueFd(::fcntl(kept->fd.get(), F_DUPFD_CLOEXEC, 0)), offset, length};
    });
}

Reply StaticFiles::answerLookedUp(const Request &request) const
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
    if (!S_ISREG(status.st_mode))
        return Reply::error(404);
    const auto size = static_cast<std::uint64_t>(status.st_size);
    const Validators validators = Validators::of(status);

    const Representation file{size, validators, Validators::httpDate(validators.lastModified),
                              ContentTypes::forFile(found.file)};
    return replyFor(request, file, [&fd](Reply &reply, std::uint64_t offset, std::uint64_t length) {
        reply.file = Reply::FileSlice{std::move(fd), offset, length};
    });
}
