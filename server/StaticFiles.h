#pragma once

#include "ContentDirectory.h"
#include "FileCache.h"
#include "Reply.h"
#include "Request.h"

#include <memory>

// Answers GET and HEAD from the content directory: the file with its type, length and
// validators; 304 when the client's copy is current; one byte range as 206, a range that
// starts past the end as 416; 400, 403 or 404 when the path names nothing that may be served.
// Files already looked up are answered from a cache that follows every change to them.
class StaticFiles
{
public:
    explicit StaticFiles(ContentDirectory content);

    const ContentDirectory &content() const { return m_content; }

    Reply answer(const Request &request) const;

private:
    // Answers from a file looked up afresh, through any symbolic links inside the directory.
    Reply answerLookedUp(const Request &request) const;

    ContentDirectory m_content;
    std::unique_ptr<FileCache> m_cache; // thread-safe
};
