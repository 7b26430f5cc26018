#pragma once

#include "Reply.h"
#include "Validators.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>

// The files of the content directory already looked up, so that a request for one of them
// costs no path walk, no open and no stat. Only files reached without any symbolic link are
// kept (the kernel refuses links and every way out of the directory while opening them); small
// ones are kept in memory, larger ones as an open descriptor.
//
// Every directory on a kept file's path, and the file itself, is watched (inotify): any change
// there (a name created, removed, renamed or replaced by a link, a write, a change of mode)
// empties the whole cache. The queue of changes is looked at before each look-up, and the
// kernel queues them before the call that made them returns, so a request that follows a change
// never sees the file as it was. Where watching or opening this way is not possible, nothing is kept and every
// look-up misses.
class FileCache
{
public:
    struct File
    {
        std::uint64_t size = 0;
        Validators validators;
        std::string lastModified; // as sent
        std::string contentType;
        bool inMemory = false;
        std::string bytes; // the whole file, when inMemory
        UniqueFd fd; // otherwise: the open file
        // The whole file's 200 answer, for a file in memory, made when it is kept.
        std::shared_ptr<const PreparedReply> wholeAnswer;
    };
    // Makes a kept file's whole answer once its other fields are set.
    using AnswerMaker = std::function<std::shared_ptr<const PreparedReply>(const File &)>;

    static constexpr std::uint64_t kMaxFileInMemory = 64 * 1024;
    static constexpr std::size_t kMaxFiles = 1024;
    static constexpr std::uint64_t kMaxBytesInMemory = 16 * 1024 * 1024;
    static constexpr std::size_t kMaxOpenFiles = 128;

    // root: canonical path of the content directory.
    explicit FileCache(std::filesystem::path root, AnswerMaker makeAnswer = {});
    ~FileCache();

    FileCache(const FileCache &) = delete;
    FileCache &operator=(const FileCache &) = delete;

    // relative: the path below the root, its segments already checked and joined by "/".
    // Nothing when the file is not kept and cannot be: the caller takes the usual road.
    std::shared_ptr<const File> find(const std::string &relative);

private:
    // Whether changes are queued, leaving them there.
    bool changesPending() const;
    // Takes the changes queued off the queue; true when there was any.
    bool changesQueued();
    void reset();
    bool watchDirectories(std::string_view relative);
    std::shared_ptr<const File> load(const std::string &relative);

    const std::filesystem::path m_root;
    const AnswerMaker m_makeAnswer;
    std::shared_mutex m_mutex;
    UniqueFd m_rootFd; // guarded by m_mutex, like everything below
    UniqueFd m_notify;
    std::unordered_map<std::string, std::shared_ptr<const File>> m_files;
    std::unordered_map<std::string, int> m_watchedDirectories; // relative path ("" for the root) to watch
    std::uint64_t m_bytesInMemory = 0;
    std::size_t m_openFiles = 0;
    bool m_usable = true; // false once the system has refused what the cache needs
};
