#include "ContentServer.h"

#include "FileResponse.h"

#include <chrono>
#include <thread>
#include <utility>

namespace {

const char *reasonPhrase(int status)
{
    switch (status) {
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 413:
        return "Payload Too Large";
    case 414:
        return "URI Too Long";
    case 416:
        return "Range Not Satisfiable";
    case 500:
        return "Internal Server Error";
    default:
        return "Error";
    }
}

// Plain-text bodies for every failure, ours and the library's (malformed request, unknown method).
httplib::Server::HandlerResponse describeError(const httplib::Request &, httplib::Response &response)
{
    if (response.body.empty()) {
        response.set_content(std::to_string(response.status) + ' ' + reasonPhrase(response.status) + '\n',
                             "text/plain; charset=utf-8");
    }
    return httplib::Server::HandlerResponse::Handled;
}

} // namespace

ContentServer::ContentServer(ContentDirectory content, AccessLog &log)
    : m_content(std::move(content)),
      m_log(log)
{
    // HEAD is routed to the GET handler; the library then sends the headers without the body.
    m_server.Get(".*", [this](const httplib::Request &request, httplib::Response &response) {
        answerFromContent(request, response);
    });
    m_server.set_error_handler(httplib::Server::HandlerWithResponse(describeError));
    m_server.set_logger([this](const httplib::Request &request, const httplib::Response &response) {
        const std::string length = response.get_header_value("Content-Length");
        m_log.write({request.remote_addr, request.method, request.target, request.version, response.status, length});
    });
    m_server.set_default_headers({{"X-Content-Type-Options", "nosniff"}});
}

int ContentServer::bind(const std::string &host, int port)
{
    if (port == 0)
        return m_server.bind_to_any_port(host);
    return m_server.bind_to_port(host, port) ? port : -1;
}

bool ContentServer::serve()
{
    const bool served = m_server.listen_after_bind();
    m_finished = true;
    return served;
}

void ContentServer::stop()
{
    // The library ignores a stop that comes before its accept loop runs: wait for the loop, so
    // that a signal received just after start-up is not lost.
    while (!m_server.is_running() && !m_finished)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    m_server.stop();
}

void ContentServer::answerFromContent(const httplib::Request &request, httplib::Response &response) const
{
    // request.path is already percent-decoded ("%2e%2e" arrives as ".."), which is what the
    // content directory checks.
    const ContentDirectory::Resolution found = m_content.resolve(request.path);
    switch (found.outcome) {
    case ContentDirectory::Outcome::Found:
        if (!FileResponse::rangesSatisfiable(request.ranges, found.size))
            response.status = 416;
        else if (!FileResponse::stream(found.file, found.size, response))
            response.status = 403;
        return;
    case ContentDirectory::Outcome::Malformed:
        response.status = 400;
        return;
    case ContentDirectory::Outcome::Outside:
        response.status = 403;
        return;
    case ContentDirectory::Outcome::Missing:
        response.status = 404;
        return;
    }
}
