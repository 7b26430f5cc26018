#pragma once

#include <optional>
#include <string>
#include <vector>

// What one client, or all of them together, may take from the server. The defaults suit a
// public server on a small machine; each is a command-line option.
struct ServerLimits
{
    // A connection that makes no progress (no byte received or sent) for this long is closed.
    unsigned connectionTimeoutSeconds = 15;
    unsigned maxConnections = 1000;
    unsigned maxConnectionsPerAddress = 64;
    // Memory of one connection: its request line and header fields must fit in about half of
    // it; a longer request line is answered 414, larger header fields 431.
    std::size_t memoryPerConnection = 32 * 1024;
    // Threads of the event loop; 0: one per processor.
    unsigned threads = 0;
};

// The command line: sefalu-content-server [options] CONTENT_DIR
struct ServerOptions
{
    static constexpr int kDefaultPort = 8765;

    std::string host = "127.0.0.1";
    int port = kDefaultPort; // 0: any free port
    std::string contentDirectory;
    ServerLimits limits;
    bool helpRequested = false;

    // Parses the arguments after the program name; on failure gives nothing and sets error.
    static std::optional<ServerOptions> parse(const std::vector<std::string> &arguments, std::string &error);
    static std::string usage();
};
