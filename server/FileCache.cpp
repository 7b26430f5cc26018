#include "FileCache.h"

#include "ContentTypes.h"

#include <cerrno>
#include <utility>

#ifdef __linux__
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#ifdef __linux__

namespace {

// Not IN_ACCESS, IN_OPEN or IN_CLOSE_NOWRITE: the server's own reads must not empty the cache.
constexpr std::uint32_t kDirectoryEvents = IN_ATTRIB | IN_CREATE | IN_DELETE | IN_DELETE_SELF | IN_MODIFY |
    IN_MOVE_SELF | IN_MOVED_FROM | IN_MOVED_TO | IN_CLOSE_WRITE | IN_ONLYDIR;
// Writes through another hard link reach no watched directory.
constexpr std::uint32_t kFileEvents = IN_ATTRIB | IN_MODIFY | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;

// Opens relative below root, refusing any symbolic link and any step outside root, in the
// kernel, so that no change between a check and the open can lead elsewhere.
int openBeneath(int root, const std::string &relative, std::uint64_t flags)
{
    open_how how{};
    how.flags = flags | O_CLOEXEC | O_NOFOLLOW; // openat2 refuses flags O_PATH ignores, O_NOCTTY among them
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    return static_cast<int>(::syscall(SYS_openat2, root, relative.c_str(), &how, sizeof how));
}

// Watches the very file or directory open as fd, not whatever its name leads to by now.
int watchOpen(int notify, int fd, std::uint32_t events)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::inotify_add_watch(notify, self.c_str(), events);
}

bool systemRefuses(int error)
{
    // No openat2 (an older kernel) or a sandbox that forbids it.
    return error == ENOSYS || error == EPERM;
}

} // namespace

FileCache::FileCache(std::filesystem::path root, AnswerMaker makeAnswer)
    : m_root(std::move(root)),
      m_makeAnswer(std::move(makeAnswer))
{
    const std::lock_guard lock(m_mutex);
    reset();
}

FileCache::~FileCache() = default;

std::shared_ptr<const FileCache::File> FileCache::find(const std::string &relative)
{
    {
        // The answering threads look up side by side. Events are only taken off the queue by
        // reset(), which empties the cache under the exclusive lock: while the queue is empty,
        // nothing kept has changed.
        const std::shared_lock lock(m_mutex);
        if (!m_usable)
            return nullptr;
        if (m_rootFd.valid() && !changesPending()) {
            if (const auto kept = m_files.find(relative); kept != m_files.end())
                return kept->second;
        }
    }
    const std::lock_guard lock(m_mutex);
    if (!m_usable)
        return nullptr;
    if (changesQueued() || !m_rootFd.valid())
        reset();
    if (!m_usable)
        return nullptr;
    if (const auto kept = m_files.find(relative); kept != m_files.end())
        return kept->second;
    return load(relative);
}

bool FileCache::changesPending() const
{
    int waiting = 0;
    return ::ioctl(m_notify.get(), FIONREAD, &waiting) != 0 || waiting > 0;
}

bool FileCache::changesQueued()
{
    // One read is enough: any event empties the cache, and with it this queue.
    alignas(inotify_event) char events[4096];
    ssize_t read = 0;
    do {
        read = ::read(m_notify.get(), events, sizeof events);
    } while (read < 0 && errno == EINTR);
    return read != 0 && !(read < 0 && errno == EAGAIN);
}

void FileCache::reset()
{
    m_files.clear();
    m_watchedDirectories.clear();
    m_bytesInMemory = 0;
    m_openFiles = 0;
    // A new queue drops every watch, and every event about them, at once.
    m_notify = UniqueFd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    if (!m_notify.valid()) {
        m_usable = false;
        return;
    }
    m_rootFd = UniqueFd(::open(m_root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (m_rootFd.valid() && watchOpen(m_notify.get(), m_rootFd.get(), kDirectoryEvents) >= 0)
        m_watchedDirectories.emplace(std::string(), 0);
    else
        m_rootFd.reset();
}

bool FileCache::watchDirectories(std::string_view relative)
{
    // From the root down: a directory replaced after its parent is watched shows in the parent.
    for (std::size_t slash = relative.find('/'); slash != std::string_view::npos;
         slash = relative.find('/', slash + 1)) {
        const std::string directory(relative.substr(0, slash));
        if (m_watchedDirectories.count(directory) != 0)
            continue;
        const UniqueFd fd(openBeneath(m_rootFd.get(), directory, O_PATH | O_DIRECTORY));
        if (!fd.valid()) {
            if (systemRefuses(errno))
                m_usable = false;
            return false;
        }
        const int watch = watchOpen(m_notify.get(), fd.get(), kDirectoryEvents);
        if (watch < 0)
            return false;
        m_watchedDirectories.emplace(directory, watch);
    }
    return true;
}

std::shared_ptr<const FileCache::File> FileCache::load(const std::string &relative)
{
    if (m_files.size() >= kMaxFiles)
        reset();
    if (!m_rootFd.valid() || !watchDirectories(relative))
        return nullptr;
    // Non-blocking, so that a FIFO put in the directory cannot hold the thread.
    UniqueFd fd(openBeneath(m_rootFd.get(), relative, O_RDONLY | O_NOCTTY | O_NONBLOCK));
    if (!fd.valid()) {
        if (systemRefuses(errno))
            m_usable = false;
        return nullptr; // missing, a link, or unreadable: the usual road answers
    }
    // Watched before it is looked at: a change from here on empties the cache, and one made
    // before shows in what is read.
    if (watchOpen(m_notify.get(), fd.get(), kFileEvents) < 0)
        return nullptr;
    struct stat status
    {};
    if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return nullptr;

    auto file = std::make_shared<File>();
    file->size = static_cast<std::uint64_t>(status.st_size);
    file->validators = Validators::of(status);
    file->lastModified = Validators::httpDate(file->validators.lastModified);
    file->contentType = ContentTypes::forFile(relative);
    if (file->size <= kMaxFileInMemory) {
        // Its bytes, and twice more in its prepared answer (the reply's and the library's).
        const std::uint64_t held = m_makeAnswer ? 3 * file->size : file->size;
        if (m_bytesInMemory + held > kMaxBytesInMemory) {
            reset(); // kept again from the next request on
            return nullptr;
        }
        file->inMemory = true;
        file->bytes.resize(file->size);
        std::uint64_t done = 0;
        while (done < file->size) {
            const ssize_t read =
                ::pread(fd.get(), file->bytes.data() + done, file->size - done, static_cast<off_t>(done));
            if (read < 0 && errno == EINTR)
                continue;
            if (read <= 0)
                return nullptr; // shrunk meanwhile: the change is queued already
            done += static_cast<std::uint64_t>(read);
        }
        m_bytesInMemory += held;
        if (m_makeAnswer)
            file->wholeAnswer = m_makeAnswer(*file);
    } else {
        if (m_openFiles >= kMaxOpenFiles) {
            reset();
            return nullptr;
        }
        file->fd = std::move(fd);
        ++m_openFiles;
    }
    m_files.emplace(relative, file);
    return file;
}

#else // no inotify nor openat2: nothing is kept

FileCache::FileCache(std::filesystem::path root, AnswerMaker makeAnswer)
    : m_root(std::move(root)),
      m_makeAnswer(std::move(makeAnswer)),
      m_usable(false)
{}

FileCache::~FileCache() = default;

std::shared_ptr<const FileCache::File> FileCache::find(const std::string &)
{
    return nullptr;
}

bool FileCache::changesPending() const
{
    int waiting = 0;
    return ::ioctl(m_notify.get(), FIONREAD, &waiting) != 0 || waiting > 0;
}

bool FileCache::changesPending() const
{
    return false;
}

bool FileCache::changesQueued()
{
    return false;
}

void FileCache::reset() {}

bool FileCache::watchDirectories(std::string_view)
{
    return false;
}

std::shared_ptr<const FileCache::File> FileCache::load(const std::string &)
{
    return nullptr;
}

#endif
