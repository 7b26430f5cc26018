#pragma once

#include <optional>
#include <string>
#include <vector>

// The command line: sefalu-content-server [--host ADDRESS] [--port PORT] CONTENT_DIR
struct ServerOptions
{
    static constexpr int kDefaultPort = 8765;

    std::string host = "127.0.0.1";
    int port = kDefaultPort; // 0: any free port
    std::string contentDirectory;
    bool helpRequested = false;

    // Parses the arguments after the program name; on failure gives nothing and sets error.
    static std::optional<ServerOptions> parse(const std::vector<std::string> &arguments, std::string &error);
    static std::string usage();
};
