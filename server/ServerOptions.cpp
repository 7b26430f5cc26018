/*
 * Turns the command line into a ServerOptions, writes the help text and works out which database
 * to open. parse looks arguments up in one table, whose entries store their value straight into
 * the options being built or refuse it; a new option with a value needs an entry there and its
 * lines in usage. Each value is checked as it is met, and the rules that span several arguments
 * after the loop. The environment is read only when a database location or the default state
 * directory is asked for, not during parsing.
 */
#include "ServerOptions.h"

#include "ConnectionBudget.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>

namespace {

// Accepts text only when all of it is one decimal number from min to max, both included.
// from_chars skips no blanks and takes no "+", so " 80" and "+80" fail; "80x" fails because stop
// falls short of end, and a number too large for the type comes back as an error instead of
// wrapping. "-1" is refused by min for a signed type and does not parse at all for an unsigned
// one.
template<typename Number>
std::optional<Number> parseNumber(const std::string &text, Number min, Number max)
{
    Number value{};
    const char *end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end || value < min || value > max)
        return std::nullopt;
    return value;
}

// An option that takes a value: it stores the value, or says what it expects.
using Setter = std::function<bool(ServerOptions &, const std::string &)>;

// One entry of the option table. When set returns false, parse builds its message from expected,
// so that text must state the same bounds as the check in set.
struct ValueOption
{
    Setter set;
    std::string expected; // completes "--name takes ..."
};

// Builds the entry for a numeric field of ServerLimits, with the check and the message made from
// the same bounds. Number is deduced from the field and both bounds together, so their types must
// match exactly: 1u for an unsigned field, std::size_t{4096} for a std::size_t one.
template<typename Number>
ValueOption numberOption(Number ServerLimits::*field, Number min, Number max)
{
    // Captures by value, since the setter is kept in the table long after field, min and max have
    // gone out of scope.
    return {[=](ServerOptions &options, const std::string &value) {
                const std::optional<Number> number = parseNumber<Number>(value, min, max);
                if (number)
                    options.limits.*field = *number;
                return number.has_value();
            },
            "a number from " + std::to_string(min) + " to " + std::to_string(max)};
}

// The table is built on the first call and the same object is returned from then on, which is why
// parse may compare an iterator from one call with the end() of another. Names are matched whole:
// neither abbreviations nor "--port=80" are found.
const std::map<std::string, ValueOption> &valueOptions()
{
    static const std::map<std::string, ValueOption> options{
        {"--host",
         {[](ServerOptions &o, const std::string &value) {
              o.host = value;
              return !value.empty();
          },
          "an address"}},
        {"--port",
         {[](ServerOptions &o, const std::string &value) {
              const std::optional<int> port = parseNumber(value, 0, 65535);
              // A refused value leaves the port as it was.
              o.port = port.value_or(o.port);
              return port.has_value();
          },
          "a number from 0 to 65535"}},
        {"--timeout", numberOption(&ServerLimits::connectionTimeoutSeconds, 1u, 3600u)},
        {"--header-timeout", numberOption(&ServerLimits::headerTimeoutSeconds, 1u, 3600u)},
        {"--max-connections", numberOption(&ServerLimits::maxConnections, 1u, 100000u)},
        {"--max-per-address", numberOption(&ServerLimits::maxConnectionsPerAddress, 1u, 100000u)},
        {"--memory-per-connection",
         numberOption(&ServerLimits::memoryPerConnection, std::size_t{4096}, std::size_t{1024 * 1024})},
        {"--threads", numberOption(&ServerLimits::threads, 0u, 256u)},
        {"--state-dir",
         {[](ServerOptions &o, const std::string &value) {
              o.stateDirectory = value;
              return !value.empty();
          },
          "a directory"}},
        {"--database",
         {[](ServerOptions &o, const std::string &value) {
              o.database = value;
              // The prefix "sqlite:" is 7 characters long, so the size test asks for at least one
              // character of path: "sqlite:" alone is refused, "sqlite:a" is accepted.
              return (value.starts_with("sqlite:") && value.size() > 7) || estEmplacementPostgres(value);
          },
          "sqlite:PATH or postgresql://..."}},
        {"--database-connections",
         {[](ServerOptions &o, const std::string &value) {
              const std::optional<unsigned> connexions = parseNumber(value, 1u, 100u);
              // The fallback only gives the field some value when parsing failed; it is never
              // used, because parse then drops the whole options object. The same holds for the
              // fallbacks in the entries below.
              o.store.connexions = connexions.value_or(1);
              return connexions.has_value();
          },
          "a number from 1 to 100"}},
        {"--statement-timeout",
         {[](ServerOptions &o, const std::string &value) {
              const std::optional<unsigned> delai = parseNumber(value, 100u, 600000u);
              o.store.delaiRequeteMs = delai.value_or(100);
              return delai.has_value();
          },
          "a number of milliseconds from 100 to 600000"}},
        {"--api-rate",
         {[](ServerOptions &o, const std::string &value) {
              // Read as a whole number although the field is a double, so "0.5" is refused:
              // parsing stops at the point, before the end of the text.
              const std::optional<unsigned> rate = parseNumber(value, 0u, 100000u);
              o.apiRequestsPerSecond = rate.value_or(0);
              return rate.has_value();
          },
          "a number from 0 to 100000"}},
        {"--api-burst",
         {[](ServerOptions &o, const std::string &value) {
              const std::optional<unsigned> burst = parseNumber(value, 1u, 100000u);
              o.apiBurst = burst.value_or(1);
              return burst.has_value();
          },
          "a number from 1 to 100000"}},
        {"--pull-limit",
         {[](ServerOptions &o, const std::string &value) {
              const std::optional<std::size_t> limit = parseNumber(value, std::size_t{1}, std::size_t{1000000});
              o.pullLimit = limit.value_or(1);
              return limit.has_value();
          },
          "a number from 1 to 1000000"}},
    };
    return options;
}

} // namespace

// Walks the arguments once, from left to right, and stops at the first one that is wrong; error is
// written only then. An option given twice keeps its last value, since each setter overwrites the
// field.
std::optional<ServerOptions> ServerOptions::parse(const std::vector<std::string> &arguments, std::string &error)
{
    ServerOptions options;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        // Help ends the parse at once, without asking for a content directory, so the caller must
        // look at helpRequested before using the other fields. A mistake earlier on the line is
        // still reported instead, and in "--host --help" the second word is taken as the host.
        if (argument == "-h" || argument == "--help") {
            options.helpRequested = true;
            return options;
        }
        const auto option = valueOptions().find(argument);
        if (option != valueOptions().end()) {
            if (i + 1 >= arguments.size()) {
                error = argument + " needs a value";
                return std::nullopt;
            }
            // Stepping i here keeps the loop from seeing the value as an argument of its own, so a
            // value may begin with "-". argument still refers to the option's name, which the
            // message below needs.
            const std::string &value = arguments[++i];
            if (!option->second.set(options, value)) {
                error = argument + " takes " + option->second.expected + ", not \"" + value + "\"";
                return std::nullopt;
            }
        } else if (argument.size() > 1 && argument.front() == '-') {
            error = "unknown option " + argument;
            return std::nullopt;
        } else {
            // Options and the directory may come in any order. A lone "-" also lands here, as it
            // is too short to count as an option.
            positional.push_back(argument);
        }
    }
    if (positional.size() != 1) {
        error = positional.empty() ? "no content directory given" : "only one content directory can be given";
        return std::nullopt;
    }
    // Checked after the loop so that the order of the two options does not matter. Both setters
    // refuse an empty value, so a non-empty field means that the option was given.
    if (!options.stateDirectory.empty() && !options.database.empty()) {
        error = "--state-dir and --database cannot both be given";
        return std::nullopt;
    }
    options.contentDirectory = positional.front();
    return options;
}

// Most defaults shown are read from default-constructed structs and so follow the headers, but
// those of --host, --port and --threads are written out in the text and must be changed by hand.
// The two API figures are doubles, cast to int because std::to_string would print 10 as
// "10.000000"; a fractional default would be shown cut.
std::string ServerOptions::usage()
{
    const ServerLimits defaults;
    return "Usage: sefalu-content-server [OPTIONS] CONTENT_DIR\n"
           "Serves the files of CONTENT_DIR (bibles.json, bibles/, audio/, traites/, plaquettes/,\n"
           "version.json) and the challenge API (/api/...) over HTTP/1.1, one access-log line per\n"
           "request on standard output.\n"
           "\n"
           "  --host ADDRESS         address to listen on (default 127.0.0.1, this machine only)\n"
           "  --port PORT            port to listen on (default 8765; 0 picks a free port)\n"
           "  --timeout SECONDS      close a connection idle or stalled this long (default " +
        std::to_string(defaults.connectionTimeoutSeconds) +
        ")\n"
        "  --header-timeout SECONDS\n"
        "                         close a connection whose request line and header fields are\n"
        "                         not all in this long after it opened or after its previous\n"
        "                         response (default " +
        std::to_string(defaults.headerTimeoutSeconds) +
        ")\n"
        "  --max-connections N    connections at once, all clients together; the last quarter\n"
        "                         goes only to addresses holding fewer than " +
        std::to_string(ConnectionBudget::kFewConnections) + " (default " + std::to_string(defaults.maxConnections) +
        ")\n"
        "  --max-per-address N    connections at once from one address (default " +
        std::to_string(defaults.maxConnectionsPerAddress) +
        ")\n"
        "  --memory-per-connection BYTES\n"
        "                         memory of one connection; its request line and header\n"
        "                         fields must fit in about half of it (default " +
        std::to_string(defaults.memoryPerConnection) +
        ")\n"
        "  --threads N            threads answering requests (default 0: one per processor the\n"
        "                         server may run on)\n"
        "  --state-dir DIR        where the challenges are kept (DIR/challenges.sqlite3); never\n"
        "                         inside CONTENT_DIR (default $XDG_STATE_HOME/sefalu-content-server,\n"
        "                         or ~/.local/state/sefalu-content-server)\n"
        "  --database sqlite:PATH the challenge database file itself, instead of --state-dir\n"
        "  --database postgresql://USER@HOST/DB\n"
        "                         the challenges in a PostgreSQL database, which several server\n"
        "                         processes may share (also from $SEFALU_DATABASE_URL when neither\n"
        "                         --database nor --state-dir is given)\n"
        "  --database-connections N\n"
        "                         connections of this process to PostgreSQL at most (default " +
        std::to_string(ReglagesStore{}.connexions) +
        ")\n"
        "  --statement-timeout MS a PostgreSQL statement running longer is cancelled and its\n"
        "                         request answered 503 (default " +
        std::to_string(ReglagesStore{}.delaiRequeteMs) +
        ")\n"
        "  --api-rate N           challenge requests a second per client address, counted by\n"
        "                         each server process on its own (default " +
        std::to_string(static_cast<int>(ServerOptions{}.apiRequestsPerSecond)) +
        "; 0: no limit)\n"
        "  --api-burst N          challenge requests at once per client address (default " +
        std::to_string(static_cast<int>(ServerOptions{}.apiBurst)) +
        ")\n"
        "  --pull-limit N         rows of one pull at most (default " +
        std::to_string(ServerOptions{}.pullLimit) +
        ")\n"
        "\n"
        "The first line printed gives the address served, e.g.\n"
        "  Listening on http://127.0.0.1:8765\n"
        "SIGINT or SIGTERM stops the server: it stops accepting at once, lets the responses\n"
        "under way finish for up to 2 seconds, then exits.\n";
}

std::string ServerOptions::defaultStateDirectory()
{
    const char *state = std::getenv("XDG_STATE_HOME");
    // Only an absolute path counts: a variable that is unset, empty or relative is passed over and
    // the next one tried, so the result does not depend on the working directory.
    if (state != nullptr && state[0] == '/')
        return std::string(state) + "/sefalu-content-server";
    const char *home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return std::string(home) + "/.local/state/sefalu-content-server";
    // Neither variable is usable; databaseLocation passes this empty result on instead of building
    // a path from it.
    return {};
}

std::string ServerOptions::databaseLocation() const
{
    if (!database.empty())
        return database;
    // A state directory given on the command line keeps the environment variable from being looked
    // at. A variable that is set but empty counts as unset.
    if (stateDirectory.empty()) {
        const char *url = std::getenv("SEFALU_DATABASE_URL");
        if (url != nullptr && url[0] != '\0')
            return url;
    }
    const std::string directory = stateDirectory.empty() ? defaultStateDirectory() : stateDirectory;
    // With XDG_STATE_HOME=/x and nothing else given, this yields
    // "sqlite:/x/sefalu-content-server/challenges.sqlite3". Without the test, an empty directory
    // would give "sqlite:/challenges.sqlite3", a file at the root.
    return directory.empty() ? std::string() : "sqlite:" + directory + "/challenges.sqlite3";
}
