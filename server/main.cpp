// sefalu-content-server: the reference content server for tests, demos and self-hosting.

#include "AccessLog.h"
#include "ContentDirectory.h"
#include "ContentServer.h"
#include "Routes.h"
#include "ServerOptions.h"
#include "ShutdownSignals.h"
#include "StaticFiles.h"
#include "challenges/ChallengeApi.h"
#include "challenges/ChallengeStore.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <exception>
#include <filesystem>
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

// Whether path (existing or not) lies inside directory, both taken with their links followed.
bool inside(const std::filesystem::path &path, const std::filesystem::path &directory)
{
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(path);
    const std::filesystem::path root = std::filesystem::weakly_canonical(directory);
    const auto [stop, unused] = std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
    return stop == root.end();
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

    // The challenges live in a state of the server's own: the content directory is published
    // as it stands, and a database inside it would be served to anyone.
    const std::string location = options->databaseLocation();
    if (location.empty()) {
        std::cerr << "sefalu-content-server: no state directory: give --state-dir DIR\n";
        return BadUsage;
    }
    // A connection URI may carry a password: it is never printed.
    const std::string shown = emplacementAffichable(location);
    std::unique_ptr<ChallengeStore> store;
    try {
        if (!estEmplacementPostgres(location)) {
            const std::filesystem::path file = location.substr(location.find(':') + 1);
            if (inside(file, content->root())) {
                std::cerr << "sefalu-content-server: the challenge database " << file.string()
                          << " must not lie inside the content directory\n";
                return BadUsage;
            }
        }
        store = ouvrirChallengeStore(location, options->store);
    } catch (const std::exception &e) {
        std::cerr << "sefalu-content-server: cannot open the challenge database " << shown << ": " << e.what() << '\n';
        return Failure;
    }

    // Before the server starts its threads, so that the signals reach only the main thread.
    ShutdownSignals signals;
    // A client that goes away mid-response must not end the process.
    std::signal(SIGPIPE, SIG_IGN);

    AccessLog log(std::cout);
    const auto files = std::make_shared<const StaticFiles>(std::move(*content));
    Routes routes;
    ChallengeApi::ajouterRoutes(routes, std::make_shared<ChallengeSync>(*store, options->pullLimit),
                                std::make_shared<RateLimiter>(options->apiRequestsPerSecond, options->apiBurst));
    routes.add({"GET", "HEAD"}, &Routes::anyPath, [files](const Request &request) { return files->answer(request); });
    ContentServer server(std::move(routes), log, options->limits);
    const int port = server.start(options->host, options->port);
    if (port < 0) {
        std::cerr << "sefalu-content-server: cannot listen on " << urlHost(options->host) << ':' << options->port
                  << " (address in use or not available)\n";
        return Failure;
    }
    std::cout << "Listening on http://" << urlHost(options->host) << ':' << port << '\n'
              << "Serving " << files->content().root().string() << '\n'
              << "Challenges in " << shown << std::endl;

    signals.wait();
    server.stop(kStopGrace);
    log.stop(); // every request answered is in the log before the process says it stopped
    std::cout << "Stopped" << std::endl;
    return Success;
}
