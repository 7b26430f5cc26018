#pragma once

#include "Reply.h"
#include "Request.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Which handler answers a request, by method and path. The first route whose path and method
// both match answers; a path that routes know under other methods only is answered 405 with
// the methods they accept in Allow; a path no route knows, 404.
class Routes
{
public:
    using PathMatch = std::function<bool(std::string_view path)>;
    using Handler = std::function<Reply(const Request &request)>;
    // The answer of a request refused before it reached its route (malformed, ambiguous, too
    // large), given its status and what was wrong.
    using Refusal = std::function<Reply(int status, const std::string &reason)>;

    static bool anyPath(std::string_view) { return true; }

    // A route that takes a body receives the whole request body (bounded by the server's
    // limit) in Request::body; other routes are answered as soon as the header fields are in.
    void add(std::vector<std::string> methods, PathMatch path, Handler handler, bool takesBody = false);

    bool takesBody(std::string_view method, std::string_view path) const;

    // Refusals of the paths matched take the form given (the first that matches); the others
    // are the plain-text Reply::error.
    void addRefusal(PathMatch path, Refusal refusal);
    Reply refuse(std::string_view path, int status, const std::string &reason) const;

    Reply answer(const Request &request) const;

private:
    struct Route
    {
        std::vector<std::string> methods;
        PathMatch path;
        Handler handler;
        bool takesBody = false;
    };
    std::vector<Route> m_routes;
    std::vector<std::pair<PathMatch, Refusal>> m_refusals;
};
