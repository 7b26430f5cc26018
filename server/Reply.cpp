/*
 * Builds plain-text error replies, whose body is the status and its phrase on one line: 413 gives
 * "413 Content Too Large".
 */
#include "Reply.h"

Reply Reply::error(int status)
{
    Reply reply;
    reply.status = status;
    reply.text = std::to_string(status) + ' ' + std::string(reasonPhrase(status)) + '\n';
    reply.addHeader("Content-Type", "text/plain; charset=utf-8");
    return reply;
}

// The phrases are string literals, so the returned view stays valid after the call.
std::string_view Reply::reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 206:
        return "Partial Content";
    case 304:
        return "Not Modified";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 413:
        return "Content Too Large";
    case 414:
        return "URI Too Long";
    case 415:
        return "Unsupported Media Type";
    case 416:
        return "Range Not Satisfiable";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    // A status not listed above still gets a usable body: 418 reads "418 Error".
    default:
        return "Error";
    }
}
