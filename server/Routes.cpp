/*
 * Registration only appends, and the lookups scan from the front, so the order of the add and
 * addRefusal calls decides which entry wins when several match. takesBody picks a route by the
 * same test as answer, so the two agree as long as they are given the same method and decoded
 * path. The lookups take no lock, so nothing may be added while another thread is answering.
 */
#include "Routes.h"

#include <algorithm>

void Routes::add(std::vector<std::string> methods, PathMatch path, Handler handler, bool takesBody)
{
    m_routes.push_back({std::move(methods), std::move(path), std::move(handler), takesBody});
}

bool Routes::takesBody(std::string_view method, std::string_view path) const
{
    for (const Route &route : m_routes) {
        if (route.path(path) && std::find(route.methods.begin(), route.methods.end(), method) != route.methods.end())
            return route.takesBody;
    }
    return false;
}

void Routes::addRefusal(PathMatch path, Refusal refusal)
{
    m_refusals.emplace_back(std::move(path), std::move(refusal));
}

Reply Routes::refuse(std::string_view path, int status, const std::string &reason) const
{
    for (const auto &[matches, refusal] : m_refusals) {
        if (matches(path))
            return refusal(status, reason);
    }
    return Reply::error(status);
}

Reply Routes::answer(const Request &request) const
{
    std::vector<std::string_view> allowed;
    for (const Route &route : m_routes) {
        if (!route.path(request.path))
            continue;
        if (std::find(route.methods.begin(), route.methods.end(), request.method) != route.methods.end())
            return route.handler(request);
        // Collects methods across matching routes without repeats: routes for "GET, HEAD" and
        // "GET, POST" give "GET, HEAD, POST". The views point into m_routes, which stays unchanged
        // during the call.
        for (const std::string &method : route.methods) {
            if (std::find(allowed.begin(), allowed.end(), method) == allowed.end())
                allowed.push_back(method);
        }
    }
    if (allowed.empty())
        return Reply::error(404);
    Reply reply = Reply::error(405);
    std::string allow;
    for (const std::string_view method : allowed)
        allow += (allow.empty() ? "" : ", ") + std::string(method);
    reply.addHeader("Allow", allow);
    return reply;
}
