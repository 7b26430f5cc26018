#pragma once

#include "AccessLog.h"
#include "ContentDirectory.h"

#include <httplib.h>

#include <atomic>
#include <string>

// The HTTP server: every GET or HEAD is answered from the content directory; each request is
// written to the access log once answered.
class ContentServer
{
public:
    ContentServer(ContentDirectory content, AccessLog &log);

    // Binds host:port (port 0: any free port) and gives the port bound, or -1 on failure.
    int bind(const std::string &host, int port);
    // Serves until stop(); returns false when the server could not run.
    bool serve();
    // Safe to call from another thread.
    void stop();

private:
    void answerFromContent(const httplib::Request &request, httplib::Response &response) const;

    ContentDirectory m_content;
    AccessLog &m_log;
    httplib::Server m_server;
    std::atomic<bool> m_finished{false};
};
