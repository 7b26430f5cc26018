/*
 * Writes requests as raw bytes and cuts what comes back into responses. send() collects bytes from
 * one connection and runs parseResponses() over all of them after each read, to see whether the
 * answer is whole; the same parser produces the result. A failed connection or an incomplete head
 * yields a default Response, with status 0.
 */
#include "RawHttp.h"

#include <QDeadlineTimer>
#include <QTcpSocket>

namespace RawHttp {

QByteArray Response::header(const QByteArray &name) const
{
    for (const QByteArray &line : head.split('\n')) {
        const int colon = line.indexOf(':');
        // The status line is skipped unless the text before its first colon equals the name; field
        // names compare without case, and the first match wins.
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

bool Response::hasHeader(const QByteArray &name) const
{
    for (const QByteArray &line : head.split('\n')) {
        const int colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QList<Response> parseResponses(const QByteArray &received, const QList<bool> &bodiless)
{
    QList<Response> responses;
    qsizetype start = 0;
    while (start < received.size()) {
        const qsizetype end = received.indexOf("\r\n\r\n", start);
        if (end < 0)
            break;
        Response response;
        response.head = received.mid(start, end - start);
        const QList<QByteArray> statusLine = response.head.left(response.head.indexOf("\r\n")).split(' ');
        response.status = statusLine.size() > 1 ? statusLine.at(1).toInt() : 0;
        // A missing Content-Length reads as 0, so such a body comes out empty.
        const bool noBody = bodiless.value(responses.size(), false) || response.status == 304;
        const qsizetype length = noBody ? 0 : response.header("Content-Length").toLongLong();
        response.body = received.mid(end + 4, length);
        responses.append(response);
        // A body cut short is still returned, with the bytes that came; nothing after it can be
        // located.
        if (response.body.size() < length)
            break;
        start = end + 4 + length;
    }
    return responses;
}

Response send(quint16 port, const QByteArray &request, bool head)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(5000))
        return {};
    socket.write(request);
    QByteArray received;
    const QDeadlineTimer deadline(10000);
    while (socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
        socket.waitForReadyRead(int(deadline.remainingTime()));
        received += socket.readAll();
        // A server that announces "Connection: close" is read until it closes, whatever the length
        // says; otherwise the announced length ends the loop.
        const QList<Response> sofar = parseResponses(received, {head});
        if (!sofar.isEmpty() && sofar.first().header("Connection") != "close" &&
            (head || sofar.first().body.size() >= sofar.first().header("Content-Length").toLongLong()))
            break;
    }
    received += socket.readAll();
    return parseResponses(received, {head}).value(0);
}

QByteArray request(const QByteArray &method, const QByteArray &target, const QByteArray &extraHeaders)
{
    return method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extraHeaders + "Connection: close\r\n\r\n";
}

} // namespace RawHttp
