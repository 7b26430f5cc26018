#include "ServerOptions.h"

#include <charconv>

namespace {

std::optional<int> parsePort(const std::string &text)
{
    int port = -1;
    const char *end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, port);
    if (error != std::errc{} || stop != end || port < 0 || port > 65535)
        return std::nullopt;
    return port;
}

} // namespace

std::optional<ServerOptions> ServerOptions::parse(const std::vector<std::string> &arguments, std::string &error)
{
    ServerOptions options;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        if (argument == "-h" || argument == "--help") {
            options.helpRequested = true;
            return options;
        }
        if (argument == "--host" || argument == "--port") {
            if (i + 1 >= arguments.size()) {
                error = argument + " needs a value";
                return std::nullopt;
            }
            const std::string &value = arguments[++i];
            if (argument == "--host") {
                if (value.empty()) {
                    error = "--host needs a value";
                    return std::nullopt;
                }
                options.host = value;
            } else {
                const std::optional<int> port = parsePort(value);
                if (!port) {
                    error = "--port takes a number from 0 to 65535, not \"" + value + "\"";
                    return std::nullopt;
                }
                options.port = *port;
            }
        } else if (argument.size() > 1 && argument.front() == '-') {
            error = "unknown option " + argument;
            return std::nullopt;
        } else {
            positional.push_back(argument);
        }
    }
    if (positional.size() != 1) {
        error = positional.empty() ? "no content directory given" : "only one content directory can be given";
        return std::nullopt;
    }
    options.contentDirectory = positional.front();
    return options;
}

std::string ServerOptions::usage()
{
    return "Usage: sefalu-content-server [--host ADDRESS] [--port PORT] CONTENT_DIR\n"
           "Serves the files of CONTENT_DIR (bibles.json, bibles/, audio/, traites/, plaquettes/,\n"
           "version.json) over HTTP/1.1, one access-log line per request on standard output.\n"
           "\n"
           "  --host ADDRESS  address to listen on (default 127.0.0.1, this machine only)\n"
           "  --port PORT     port to listen on (default 8765; 0 picks a free port)\n"
           "\n"
           "The first line printed gives the address served, e.g.\n"
           "  Listening on http://127.0.0.1:8765\n"
           "SIGINT or SIGTERM stops the server cleanly.\n";
}
