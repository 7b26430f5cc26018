#pragma once

#include <QByteArray>
#include <QList>

// HTTP spoken byte for byte over a plain socket, for the cases no client library would send
// or would normalise (raw targets, pipelining, slow or oversized requests).
namespace RawHttp {

// A response read off a raw connection, as the bytes arrived. status is 0 when no complete
// response head arrived.
struct Response
{
    int status = 0;
    QByteArray head;
    QByteArray body;

    // The value of a header field, or empty; hasHeader tells an empty value from an absent one.
    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
};

// The responses in received, in order; bodiless[i] says that the i-th has no body whatever
// its Content-Length (the answer to HEAD, a 304). Stops at the first incomplete response.
QList<Response> parseResponses(const QByteArray &received, const QList<bool> &bodiless = {});

// Sends request exactly as given and reads until the server closes the connection, or, when
// it keeps the connection open, until the whole body announced has arrived (none for HEAD).
Response send(quint16 port, const QByteArray &request, bool head = false);

// method target HTTP/1.1, Host, the extra header lines given (each ending in \r\n), and
// Connection: close.
QByteArray request(const QByteArray &method, const QByteArray &target, const QByteArray &extraHeaders = {});

} // namespace RawHttp
