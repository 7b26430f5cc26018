#include "ContentServer.h"

#include "AmbiguousRequests.h"

#include <microhttpd.h>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

// One TCP connection, from its accept to its close.
struct ContentServer::Connection
{
    explicit Connection(int socket)
        : fd(socket),
          watch(socket)
    {}

    int fd;
    std::string address; // its key in the budget
    ConnectionWatch::Entry watch;
    // Answered while a request body was still unread: the rest is read before the close.
    std::atomic<bool> lingerOnClose{false};
};

// One request, from its request line to the end of its response.
struct ContentServer::Exchange
{
    Connection *connection = nullptr;
    // Where the library's read buffer holds the raw target, and where it ends (see
    // hiddenNul).
    const char *rawTarget = nullptr;
    const char *rawTargetEnd = nullptr;
    std::string remoteAddress;
    std::string target; // as received
    std::string method;
    std::string version;
    int status = 0; // 0 until a response is queued
    std::string contentLength; // logged; empty when the response has none
    bool receivingBody = false; // a route takes this request's body: it is read before answering
    bool bodyAnnounced = false; // with Content-Length or Transfer-Encoding
    bool bodyRead = false; // the whole body has been read (kept or dropped)
    // A chunked body that outgrew the limit: the rest is read and dropped, then answered 413
    // (the library cannot answer in mid-body).
    bool droppingBody = false;
    std::string body;
    int fd = -1; // the connection's socket
};

namespace {

std::string numericAddress(MHD_Connection *connection)
{
    const MHD_ConnectionInfo *info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    if (info == nullptr || info->client_addr == nullptr)
        return {};
    std::array<char, NI_MAXHOST> host{};
    const socklen_t length = info->client_addr->sa_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
    if (getnameinfo(info->client_addr, length, host.data(), host.size(), nullptr, 0, NI_NUMERICHOST) != 0)
        return {};
    return host.data();
}

// Every value of a header field, joined as HTTP allows for lists.
std::string headerValues(MHD_Connection *connection, std::string_view name)
{
    struct Collect
    {
        std::string_view name;
        std::string joined;
    } collect{name, {}};
    MHD_get_connection_values(
        connection, MHD_HEADER_KIND,
        [](void *cls, MHD_ValueKind, const char *key, const char *value) -> MHD_Result {
            auto *c = static_cast<Collect *>(cls);
            if (key != nullptr && value != nullptr && strncasecmp(key, c->name.data(), c->name.size()) == 0 &&
                key[c->name.size()] == '\0') {
                if (!c->joined.empty())
                    c->joined += ", ";
                c->joined += value;
            }
            return MHD_YES;
        },
        &collect);
    return collect.joined;
}

std::vector<std::string_view> headerList(MHD_Connection *connection, std::string_view name)
{
    struct Collect
    {
        std::string_view name;
        std::vector<std::string_view> values;
    } collect{name, {}};
    MHD_get_connection_values(
        connection, MHD_HEADER_KIND,
        [](void *cls, MHD_ValueKind, const char *key, const char *value) -> MHD_Result {
            auto *c = static_cast<Collect *>(cls);
            if (key != nullptr && strncasecmp(key, c->name.data(), c->name.size()) == 0 && key[c->name.size()] == '\0')
                c->values.emplace_back(value != nullptr ? value : "");
            return MHD_YES;
        },
        &collect);
    return collect.values;
}

// The library cuts the request line into C strings inside its read buffer, in order: method,
// target, version, each ended by the NUL written over the space that followed it (spaces
// between method and target are skipped). A NUL byte sent inside the method or the target cuts
// it short unseen ("/bibles.json\0.jpg" would be served as /bibles.json); it shows as a gap
// between the end of one string and the start of the next. bound: the most the request line
// can take in the buffer. A layout other than this one is left to the library's own parser.
bool hiddenNul(const char *method, const char *target, const char *targetEnd, const char *version, std::size_t bound)
{
    if (method == nullptr || target == nullptr || targetEnd == nullptr || version == nullptr || version[0] == '\0')
        return false;
    const std::less<const char *> before;
    if (!before(method, target) || before(targetEnd, target) || !before(targetEnd, version) ||
        static_cast<std::size_t>(version - method) > bound)
        return false;
    const char *methodEnd = method + std::strlen(method);
    for (const char *c = methodEnd + 1; c < target; ++c) {
        if (*c != ' ')
            return true;
    }
    return version != targetEnd + 1;
}

// The library would decode the path itself; the routes decode the raw target their own way.
std::size_t keepEscapes(void *, MHD_Connection *, char *text)
{
    return std::strlen(text);
}

// The processors this process may run on: fewer than the machine has when it is pinned to some
// (taskset, a container's CPU set), and a thread more than those only waits its turn.
unsigned processorsAvailable()
{
#ifdef __linux__
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0)
        return static_cast<unsigned>(CPU_COUNT(&allowed));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

std::string tooLarge(const ServerLimits &limits)
{
    return "the body is larger than " + std::to_string(limits.maxBodyBytes) + " bytes";
}

using OwnedResponse = std::unique_ptr<MHD_Response, void (*)(MHD_Response *)>;

// The library's response for reply, with reply's header fields and ours; null when it cannot
// be made. A file body is the library's from then on.
OwnedResponse libraryResponse(Reply &reply, bool closing)
{
    MHD_Response *response = nullptr;
    if (reply.file && reply.file->length > 0) {
        const int fd = reply.file->fd.release();
        response = MHD_create_response_from_fd_at_offset64(reply.file->length, fd, reply.file->offset);
        if (response == nullptr)
            ::close(fd);
    } else {
        response = MHD_create_response_from_buffer(reply.text.size(), reply.text.data(), MHD_RESPMEM_MUST_COPY);
    }
    OwnedResponse owned(response, &MHD_destroy_response);
    if (response == nullptr)
        return owned;
    for (const auto &[name, value] : reply.headers)
        MHD_add_response_header(response, name.c_str(), value.c_str());
    MHD_add_response_header(response, "X-Content-Type-Options", "nosniff");
    if (closing)
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
    return owned;
}

// A prepared reply (a text body) as a new Reply, to be sent once with header fields of its own.
Reply copyOf(const Reply &prepared)
{
    Reply copy;
    copy.status = prepared.status;
    copy.headers = prepared.headers;
    copy.text = prepared.text;
    copy.withoutBody = prepared.withoutBody;
    return copy;
}

} // namespace

// The library's C callbacks, each handing over to the server given as their closure.
struct LibraryCallbacks
{
    static ContentServer::Connection *connectionOf(MHD_Connection *connection)
    {
        const MHD_ConnectionInfo *info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
        return info != nullptr ? static_cast<ContentServer::Connection *>(info->socket_context) : nullptr;
    }

    static void connectionEvent(void *cls, MHD_Connection *connection, void **socketContext,
                                MHD_ConnectionNotificationCode event)
    {
        auto *server = static_cast<ContentServer *>(cls);
        if (event == MHD_CONNECTION_NOTIFY_STARTED) {
            const MHD_ConnectionInfo *fd = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
            const MHD_ConnectionInfo *address = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
            auto opened = std::make_unique<ContentServer::Connection>(fd != nullptr ? fd->connect_fd : -1);
            // Counted in the budget when it was accepted.
            opened->address = ConnectionBudget::addressKey(address != nullptr ? address->client_addr : nullptr);
            if (opened->fd >= 0)
                server->m_watch.add(opened->watch);
            *socketContext = opened.release();
            return;
        }
        std::unique_ptr<ContentServer::Connection> closed(static_cast<ContentServer::Connection *>(*socketContext));
        *socketContext = nullptr;
        if (!closed)
            return;
        // Before the library closes the socket, so that the watchdog never shuts down another
        // connection's.
        server->m_watch.remove(closed->watch);
        server->m_budget.closed(closed->address);
        if (closed->lingerOnClose && closed->fd >= 0)
            server->m_lingering.hand(UniqueFd(::fcntl(closed->fd, F_DUPFD_CLOEXEC, 0)));
    }

    static void *requestLine(void *cls, const char *uri, MHD_Connection *connection)
    {
        auto exchange = std::make_unique<ContentServer::Exchange>();
        exchange->connection = connectionOf(connection);
        exchange->remoteAddress = numericAddress(connection);
        exchange->target = uri != nullptr ? uri : "";
        exchange->rawTarget = uri;
        exchange->rawTargetEnd = uri != nullptr ? uri + exchange->target.size() : nullptr;
        const MHD_ConnectionInfo *info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
        exchange->fd = info != nullptr ? info->connect_fd : -1;
        // The client may already have left with its request half sent.
        if (AbandonedRequests::clientFinished(exchange->fd))
            static_cast<ContentServer *>(cls)->m_abandoned.watch(exchange.get(), exchange->fd);
        return exchange.release();
    }

    // Called once when the header fields are in, then for each piece of body, then once more
    // with no data when the request is whole.
    static MHD_Result request(void *cls, MHD_Connection *connection, const char *, const char *method,
                              const char *version, const char *uploadData, std::size_t *uploadDataSize, void **context)
    {
        auto *server = static_cast<ContentServer *>(cls);
        auto *exchange = static_cast<ContentServer::Exchange *>(*context);
        if (exchange == nullptr) // every request passes requestLine first; never answer blind
            return MHD_NO;
        if (*uploadDataSize == 0) {
            server->m_abandoned.forget(exchange); // its header fields, or its whole body, are in
            exchange->bodyRead = !exchange->method.empty();
        }
        if (exchange->status != 0) {
            *uploadDataSize = 0; // body of a request already answered: dropped
            return MHD_YES;
        }
        if (exchange->method.empty()) {
            exchange->method = method;
            exchange->version = version;
            if (exchange->connection != nullptr)
                ConnectionWatch::received(exchange->connection->watch);
            AmbiguousRequests::Head head{exchange->version,
                                         hiddenNul(method, exchange->rawTarget, exchange->rawTargetEnd, version,
                                                   server->m_limits.memoryPerConnection),
                                         headerList(connection, MHD_HTTP_HEADER_HOST),
                                         headerList(connection, MHD_HTTP_HEADER_CONTENT_LENGTH),
                                         headerList(connection, MHD_HTTP_HEADER_TRANSFER_ENCODING)};
            exchange->bodyAnnounced = !head.contentLengths.empty() || !head.transferEncodings.empty();
            if (const std::optional<std::string> ambiguous = AmbiguousRequests::reason(head))
                return server->refuse(connection, *exchange, 400, *ambiguous) ? MHD_YES : MHD_NO;
            if (!exchange->bodyAnnounced)
                return MHD_YES; // answered on the next call, which keeps the connection open
            // A route that takes no body answers at once, and the library closes the connection
            // rather than read the body. A body announced larger than the limit is refused
            // the same way, before a byte of it is read.
            const std::optional<std::string> path = Request::decodePath(exchange->target);
            if (path && server->m_routes.takesBody(exchange->method, *path)) {
                if (head.contentLengths.empty() ||
                    std::strtoull(std::string(head.contentLengths.front()).c_str(), nullptr, 10) <=
                        server->m_limits.maxBodyBytes) {
                    exchange->receivingBody = true;
                    return MHD_YES;
                }
                return server->refuse(connection, *exchange, 413, tooLarge(server->m_limits)) ? MHD_YES : MHD_NO;
            }
        } else if (exchange->droppingBody) {
            if (*uploadDataSize == 0) {
                if (exchange->connection != nullptr)
                    ConnectionWatch::received(exchange->connection->watch);
                return server->refuse(connection, *exchange, 413, tooLarge(server->m_limits)) ? MHD_YES : MHD_NO;
            }
            *uploadDataSize = 0;
            if (AbandonedRequests::clientFinished(exchange->fd))
                server->m_abandoned.watch(exchange, exchange->fd);
            return MHD_YES;
        } else if (exchange->receivingBody && *uploadDataSize != 0) {
            if (exchange->body.size() + *uploadDataSize > server->m_limits.maxBodyBytes) {
                exchange->receivingBody = false;
                exchange->body.clear();
                exchange->body.shrink_to_fit();
                // Past the time allowed, the watch closes the connection unanswered (logged
                // with status "-").
                exchange->droppingBody = true;
                if (exchange->connection != nullptr)
                    ConnectionWatch::expectWithin(exchange->connection->watch, LingeringClose::kTimeAllowed);
                *uploadDataSize = 0;
                return MHD_YES;
            }
            exchange->body.append(uploadData, *uploadDataSize);
            *uploadDataSize = 0;
            if (AbandonedRequests::clientFinished(exchange->fd))
                server->m_abandoned.watch(exchange, exchange->fd);
            return MHD_YES;
        }
        return server->respond(connection, *exchange) ? MHD_YES : MHD_NO;
    }

    static void completed(void *cls, MHD_Connection *connection, void **context, MHD_RequestTerminationCode)
    {
        // The connection's next request head is awaited from now on.
        if (ContentServer::Connection *open = connectionOf(connection)) {
            ConnectionWatch::sending(open->watch, UniqueFd(), 0);
            static_cast<ContentServer *>(cls)->m_watch.awaitHead(open->watch);
        }
        std::unique_ptr<ContentServer::Exchange> exchange(static_cast<ContentServer::Exchange *>(*context));
        *context = nullptr;
        if (!exchange)
            return;
        static_cast<ContentServer *>(cls)->m_abandoned.forget(exchange.get());
        static_cast<ContentServer *>(cls)->finish(*exchange);
    }
};

ContentServer::ContentServer(Routes routes, AccessLog &log, ServerLimits limits)
    : m_routes(std::move(routes)),
      m_log(log),
      m_limits(limits),
      m_budget(limits.maxConnections, limits.maxConnectionsPerAddress),
      m_watch(std::chrono::seconds(limits.headerTimeoutSeconds))
{}

ContentServer::~ContentServer()
{
    stopAccepting();
    if (m_daemon != nullptr)
        MHD_stop_daemon(m_daemon);
}

int ContentServer::start(const std::string &host, int port)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo *found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr)
        return -1;
    sockaddr_storage address{};
    const socklen_t addressLength = std::min<socklen_t>(found->ai_addrlen, sizeof address);
    std::memcpy(&address, found->ai_addr, addressLength);
    freeaddrinfo(found);
    const bool ipv6 = address.ss_family == AF_INET6;
    if (ipv6)
        reinterpret_cast<sockaddr_in6 &>(address).sin6_port = htons(static_cast<std::uint16_t>(port));
    else
        reinterpret_cast<sockaddr_in &>(address).sin_port = htons(static_cast<std::uint16_t>(port));

    // Blocking: the accepting thread waits in accept() until a connection comes or the socket
    // is shut down.
    UniqueFd listening(::socket(address.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const int on = 1;
    if (!listening.valid() || ::setsockopt(listening.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
        (ipv6 && ::setsockopt(listening.get(), IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on) != 0) ||
        ::bind(listening.get(), reinterpret_cast<const sockaddr *>(&address), addressLength) != 0 ||
        ::listen(listening.get(), SOMAXCONN) != 0)
        return -1;
    sockaddr_storage bound{};
    socklen_t boundLength = sizeof bound;
    if (::getsockname(listening.get(), reinterpret_cast<sockaddr *>(&bound), &boundLength) != 0)
        return -1;
    const int boundPort = ntohs(ipv6 ? reinterpret_cast<const sockaddr_in6 &>(bound).sin6_port
                                     : reinterpret_cast<const sockaddr_in &>(bound).sin_port);

    const unsigned threads = m_limits.threads != 0 ? m_limits.threads : processorsAvailable();
    // The inter-thread channel carries the connections handed over to the loop's threads.
    unsigned flags = MHD_USE_EPOLL_INTERNAL_THREAD | MHD_USE_ITC | MHD_USE_NO_LISTEN_SOCKET;
    if (ipv6)
        flags |= MHD_USE_IPv6;
    // The library splits its connection limit between its threads, and would close a
    // connection handed to a thread at its share. The limit in all is kept by the budget, before
    // a connection is handed over; the library's is set above it on every thread.
    const unsigned libraryLimit = (m_limits.maxConnections + 1) * threads;
    m_daemon = MHD_start_daemon(flags, 0, nullptr, nullptr, &LibraryCallbacks::request, this, //
                                MHD_OPTION_THREAD_POOL_SIZE, threads, //
                                MHD_OPTION_CONNECTION_TIMEOUT, m_limits.connectionTimeoutSeconds, //
                                MHD_OPTION_CONNECTION_LIMIT, libraryLimit, //
                                MHD_OPTION_PER_IP_CONNECTION_LIMIT, m_limits.maxConnectionsPerAddress, //
                                MHD_OPTION_CONNECTION_MEMORY_LIMIT, m_limits.memoryPerConnection, //
                                MHD_OPTION_URI_LOG_CALLBACK, &LibraryCallbacks::requestLine, this, //
                                MHD_OPTION_NOTIFY_COMPLETED, &LibraryCallbacks::completed, this, //
                                MHD_OPTION_NOTIFY_CONNECTION, &LibraryCallbacks::connectionEvent, this, //
                                MHD_OPTION_UNESCAPE_CALLBACK, &keepEscapes, nullptr, //
                                MHD_OPTION_END);
    if (m_daemon == nullptr)
        return -1;
    m_listening = std::move(listening);
    m_acceptor = std::thread(&ContentServer::acceptConnections, this);
    return boundPort;
}

void ContentServer::acceptConnections()
{
    for (;;) {
        sockaddr_storage peer{};
        socklen_t length = sizeof peer;
        const int fd =
            ::accept4(m_listening.get(), reinterpret_cast<sockaddr *>(&peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (m_stopping)
                return;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // Out of descriptors or memory: the connection waits in the backlog until some
                // are given back, rather than the thread spin.
                ::poll(nullptr, 0, 50);
            } else if (errno != EINTR && errno != ECONNABORTED && errno != EPROTO) {
                return; // the socket is gone
            }
            continue;
        }
        const std::string key = ConnectionBudget::addressKey(reinterpret_cast<const sockaddr *>(&peer));
        // Counted here, before the pool's thread takes it up, so that a burst of connections
        // cannot all pass the budget at once; given back when the library reports it closed.
        if (m_stopping || !m_budget.open(key)) {
            ::close(fd);
            continue;
        }
        // The library closes the socket itself when it cannot take it.
        if (MHD_add_connection(m_daemon, fd, reinterpret_cast<const sockaddr *>(&peer), length) != MHD_YES)
            m_budget.closed(key);
    }
}

void ContentServer::stopAccepting()
{
    m_stopping = true;
    // Wakes the accepting thread; connection attempts are refused from now on.
    if (m_listening.valid())
        ::shutdown(m_listening.get(), SHUT_RDWR);
    if (m_acceptor.joinable())
        m_acceptor.join();
    m_listening.reset();
}

void ContentServer::stop(std::chrono::milliseconds grace)
{
    if (m_daemon == nullptr)
        return;
    stopAccepting();
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait_for(lock, grace, [this] { return m_responding == 0; });
    }
    MHD_stop_daemon(m_daemon);
    m_daemon = nullptr;
}

bool ContentServer::respond(MHD_Connection *connection, Exchange &exchange)
{
    Reply reply;
    const std::optional<std::string> path = Request::decodePath(exchange.target);
    if (!path) {
        reply = m_routes.refuse(exchange.target, 400, "the target is not a path");
    } else {
        const Request request{exchange.method,
                              exchange.target,
                              *path,
                              [connection](std::string_view name) { return headerValues(connection, name); },
                              exchange.remoteAddress,
                              exchange.body};
        reply = m_routes.answer(request);
    }
    exchange.body.clear();
    exchange.body.shrink_to_fit();
    return respondWith(connection, exchange, std::move(reply));
}

bool ContentServer::respondWith(MHD_Connection *connection, Exchange &exchange, Reply reply)
{
    // A prepared answer is sent as the library's response made for it the first time, shared
    // by every connection; but for a stop, which closes the connection after it.
    if (reply.prepared && m_stopping)
        reply = copyOf(reply.prepared->reply());
    const Reply &sent = reply.prepared ? reply.prepared->reply() : reply;

    // The library owns the file once the response is made; the watch keeps a descriptor of its own.
    UniqueFd watchedFile;
    std::uint64_t fileEnd = 0;
    if (reply.file && reply.file->length > 0 && exchange.connection != nullptr) {
        watchedFile = UniqueFd(::fcntl(reply.file->fd.get(), F_DUPFD_CLOEXEC, 0));
        fileEnd = reply.file->offset + reply.file->length;
    }
    std::shared_ptr<void> shared;
    OwnedResponse owned(nullptr, &MHD_destroy_response);
    MHD_Response *response = nullptr;
    if (reply.prepared) {
        shared = reply.prepared->made([](const Reply &whole) -> std::shared_ptr<void> {
            Reply copy = copyOf(whole);
            return std::shared_ptr<MHD_Response>(libraryResponse(copy, false).release(), [](MHD_Response *made) {
                if (made != nullptr)
                    MHD_destroy_response(made);
            });
        });
        response = static_cast<MHD_Response *>(shared.get());
    } else {
        owned = libraryResponse(reply, m_stopping);
        response = owned.get();
    }
    if (response == nullptr)
        return false;

    // The response completes on this thread, after this call: counted only once queued, so
    // that a refused one is neither waited for nor logged as sent.
    if (MHD_queue_response(connection, static_cast<unsigned>(sent.status), response) != MHD_YES)
        return false;
    {
        const std::lock_guard lock(m_mutex);
        ++m_responding;
    }
    exchange.status = sent.status;
    if (!sent.withoutBody)
        exchange.contentLength = std::to_string(sent.bodyLength());
    if (watchedFile.valid())
        ConnectionWatch::sending(exchange.connection->watch, std::move(watchedFile), fileEnd);
    // Answered before its body was read: the library closes the connection without reading it.
    if (exchange.bodyAnnounced && !exchange.bodyRead && exchange.connection != nullptr)
        exchange.connection->lingerOnClose = true;
    return true;
}

bool ContentServer::refuse(MHD_Connection *connection, Exchange &exchange, int status, const std::string &reason)
{
    Reply reply = m_routes.refuse(Request::decodePath(exchange.target).value_or(exchange.target), status, reason);
    reply.addHeader(MHD_HTTP_HEADER_CONNECTION, "close");
    exchange.body.clear();
    return respondWith(connection, exchange, std::move(reply));
}

void ContentServer::finish(Exchange &exchange)
{
    // A request never answered by us was refused by the library (malformed, too large, with
    // its own error status) or abandoned by its client before it was whole; it is logged with
    // status "-".
    m_log.write({exchange.remoteAddress, exchange.method, exchange.target, exchange.version, exchange.status,
                 exchange.contentLength});
    if (exchange.status == 0)
        return;
    const std::lock_guard lock(m_mutex);
    if (--m_responding == 0)
        m_idle.notify_all();
}
