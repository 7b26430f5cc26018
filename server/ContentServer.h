#pragma once

#include "AbandonedRequests.h"
#include "AccessLog.h"
#include "ConnectionBudget.h"
#include "ConnectionWatch.h"
#include "LingeringClose.h"
#include "Routes.h"
#include "ServerOptions.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

struct MHD_Daemon;
struct MHD_Connection;

// The HTTP core: an event loop on a pool of threads (libmicrohttpd) that reads requests within
// the limits given, keeps connections alive and answers pipelined requests in order, hands
// each request to the routes and sends their reply, file bodies straight from the file. Each
// request is written to the access log once answered. Requests that are ambiguous or too large
// are refused before they reach the routes.
class ContentServer
{
public:
    ContentServer(Routes routes, AccessLog &log, ServerLimits limits);
    ~ContentServer();

    ContentServer(const ContentServer &) = delete;
    ContentServer &operator=(const ContentServer &) = delete;

    // Listens on host:port (port 0: any free port) and serves from then on, on threads of its
    // own. Gives the port bound, or -1 when the address cannot be listened on.
    int start(const std::string &host, int port);

    // Stops accepting connections at once, lets the responses under way finish for at most
    // grace, then closes every connection. Requests that arrive meanwhile on open connections
    // are answered and their connection closed.
    void stop(std::chrono::milliseconds grace);

private:
    struct Connection;
    struct Exchange;
    friend struct LibraryCallbacks;

    // Answers the request of exchange; false when no response could be queued.
    bool respond(MHD_Connection *connection, Exchange &exchange);
    bool respondWith(MHD_Connection *connection, Exchange &exchange, Reply reply);
    // Answers status before the routes, in the form of the path's routes, and closes the
    // connection after the answer.
    bool refuse(MHD_Connection *connection, Exchange &exchange, int status, const std::string &reason);
    void finish(Exchange &exchange);
    // Accepts connections on the listening socket until it is shut down, and hands each one
    // admitted to the pool.
    void acceptConnections();
    void stopAccepting();

    Routes m_routes;
    AccessLog &m_log;
    ServerLimits m_limits;
    MHD_Daemon *m_daemon = nullptr;
    // Connections are accepted here rather than by the pool's threads, which would race for
    // them: a burst of connections could all land on one thread and leave the others idle. The
    // library spreads connections handed to it evenly over its threads.
    UniqueFd m_listening;
    std::thread m_acceptor;

    std::atomic<bool> m_stopping{false};
    std::mutex m_mutex;
    std::condition_variable m_idle;
    int m_responding = 0; // responses queued and not yet sent; guarded by m_mutex
    // Declared after the daemon's users and destroyed after it is stopped (in ~ContentServer).
    AbandonedRequests m_abandoned;
    ConnectionBudget m_budget;
    ConnectionWatch m_watch;
    LingeringClose m_lingering;
};
