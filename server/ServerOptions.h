#pragma once

#include "challenges/ChallengeStore.h"

#include <optional>
#include <string>
#include <vector>

// What one client, or all of them together, may take from the server. The defaults suit a
// public server on a small machine; each is a command-line option.
struct ServerLimits
{
    // A connection that makes no progress (no byte received or sent) for this long is closed.
    unsigned connectionTimeoutSeconds = 15;
    // A request's line and header fields must arrive whole within this long of the accept, or
    // of the end of the previous response on the connection; else the connection is closed.
    unsigned headerTimeoutSeconds = 10;
    // Beyond three quarters of it, only addresses holding a few connections may open more.
    unsigned maxConnections = 1000;
    unsigned maxConnectionsPerAddress = 64;
    // Memory of one connection: its request line and header fields must fit in about half of
    // it; a longer request line is answered 414, larger header fields 431. The library clears
    // all of it between two requests of a connection: the smaller, the cheaper each request.
    std::size_t memoryPerConnection = 16 * 1024;
    // Threads of the event loop; 0: one per processor the process may run on.
    unsigned threads = 0;
    // The largest request body a route that takes one accepts; larger is answered 413.
    std::size_t maxBodyBytes = 1024 * 1024;
};

// The command line: sefalu-content-server [options] CONTENT_DIR
struct ServerOptions
{
    static constexpr int kDefaultPort = 8765;

    std::string host = "127.0.0.1";
    int port = kDefaultPort; // 0: any free port
    std::string contentDirectory;
    // Where the challenges are kept: a directory of the server's own (never inside the content
    // directory), or a database location ("sqlite:PATH", "postgresql://..."); at most one of the
    // two is given.
    std::string stateDirectory;
    std::string database;
    // The connections to a database server and their statement time limit.
    ReglagesStore store;
    ServerLimits limits;
    // Requests to the challenge API and pages, per client address: a burst, then a rate per
    // second; a rate of 0 turns the limit off.
    double apiRequestsPerSecond = 10;
    double apiBurst = 60;
    // Rows of one pull at most; the client asks again from where the answer stopped.
    std::size_t pullLimit = 10000;
    bool helpRequested = false;

    // Parses the arguments after the program name; on failure gives nothing and sets error.
    static std::optional<ServerOptions> parse(const std::vector<std::string> &arguments, std::string &error);
    static std::string usage();

    // The database location to open: database when given, else a SQLite file in the state
    // directory when given, else $SEFALU_DATABASE_URL when set, else a SQLite file in the
    // default state directory ($XDG_STATE_HOME or ~/.local/state, then sefalu-content-server).
    // Empty when no location can be made up.
    std::string databaseLocation() const;
    static std::string defaultStateDirectory();
};
