// sefalu-content-server: the reference content server for tests, demos and self-hosting.

#include "AccessLog.h"
#include "ContentDirectory.h"
#include "ContentServer.h"
#include "Routes.h"
#include "ServerOptions.h"
#include "ShutdownSignals.h"
#include "StaticFiles.h"

#include <chrono>
#include <csignal>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

enum ExitCode { Success = 0, Failure = 1, BadUsage = 2 };

// How long the responses under way may take to finish once a stop is asked for.
constexpr std::chrono::seconds kStopGrace{2};

std::string urlHost(const std::string &host)
{
    return host.find(':') != std::string::npos ? '[' + host + ']' : host;
}

} // namespace

int main(int argc, char *argv[])
{
    std::string error;
    const std::optional<ServerOptions> options =
        ServerOptions::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "sefalu-content-server: " << error << "\n\n" << ServerOptions::usage();
        return BadUsage;
    }
    if (options->helpRequested) {
        std::cout << ServerOptions::usage();
        return Success;
    }

    std::optional<ContentDirectory> content;
    try {
        content.emplace(options->contentDirectory);
    } catch (const std::exception &e) {
        std::cerr << "sefalu-content-server: cannot serve " << options->contentDirectory << ": " << e.what() << '\n';
        return Failure;
    }

    // Before the server starts its threads, so that the signals reach only the main thread.
    ShutdownSignals signals;
    // A client that goes away mid-response must not end the process.
    std::signal(SIGPIPE, SIG_IGN);

    AccessLog log(std::cout);
    const auto files = std::make_shared<const StaticFiles>(std::move(*content));
    Routes routes;
    routes.add({"GET", "HEAD"}, &Routes::anyPath, [files](const Request &request) { return files->answer(request); });
    ContentServer server(std::move(routes), log, options->limits);
    const int port = server.start(options->host, options->port);
    if (port < 0) {
        std::cerr << "sefalu-content-server: cannot listen on " << urlHost(options->host) << ':' << options->port
                  << " (address in use or not available)\n";
        return Failure;
    }
    std::cout << "Listening on http://" << urlHost(options->host) << ':' << port << '\n'
              << "Serving " << files->content().root().string() << std::endl;

    signals.wait();
    server.stop(kStopGrace);
    std::cout << "Stopped" << std::endl;
    return Success;
}
