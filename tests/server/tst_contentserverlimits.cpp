// The content server under clients that take more than their share: slow or idle connections,
// oversized requests, too many connections, and a stop while some are still connected.

#include "ContentServerProcess.h"
#include "RawHttp.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <memory>
#include <vector>

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Resident memory of a process, in KiB, or -1.
qint64 residentKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Asks for the list of Bibles until one answer comes, within `timeoutMs`. One request per try,
// and none once answered: QTRY_* evaluates its condition again after it holds, and that extra
// connection would itself count against a per-address limit.
bool answersWithin(quint16 port, int timeoutMs)
{
    bool answered = false;
    QDeadlineTimer deadline(timeoutMs);
    while (!answered && !deadline.hasExpired()) {
        answered = RawHttp::send(port, RawHttp::request("GET", "/bibles.json")).status == 200;
        if (!answered)
            QTest::qWait(50);
    }
    return answered;
}

std::unique_ptr<QTcpSocket> connectTo(quint16 port)
{
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket->waitForConnected(5000))
        return nullptr;
    return socket;
}

// Reads until the server closes the connection or the deadline passes; writes still pending go
// out meanwhile.
QByteArray readUntilClosed(QTcpSocket &socket, int timeoutMs)
{
    QByteArray received;
    const QDeadlineTimer deadline(timeoutMs);
    while (socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
        socket.waitForReadyRead(int(deadline.remainingTime()));
        received += socket.readAll();
    }
    return received + socket.readAll();
}

// Sends next() every intervalMs (nothing when it gives nothing) and reads what comes back, until
// the server closes the connection or the deadline passes.
QByteArray trickleUntilClosed(QTcpSocket &socket, const std::function<QByteArray()> &next, int intervalMs,
                              int timeoutMs)
{
    QByteArray received;
    const QDeadlineTimer deadline(timeoutMs);
    while (socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
        const QByteArray piece = next();
        if (!piece.isEmpty()) {
            socket.write(piece);
            socket.flush();
        }
        socket.waitForReadyRead(int(std::min<qint64>(intervalMs, deadline.remainingTime())));
        received += socket.readAll();
    }
    return received + socket.readAll();
}

int getStatus(QNetworkAccessManager &network, const QUrl &url, int timeoutMs)
{
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(url)));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    if (!finished.wait(timeoutMs))
        return 0;
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// A client socket on loopback from the source address 127.0.0.`host`, connected to port;
// -1 on failure.
int connectFrom(int host, quint16 port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in source{};
    source.sin_family = AF_INET;
    source.sin_addr.s_addr = htonl(INADDR_LOOPBACK - 1 + std::uint32_t(host));
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(port);
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr *>(&source), sizeof source) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr *>(&server), sizeof server) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Sockets closed when the holder goes.
struct Sockets
{
    std::vector<int> fds;
    ~Sockets()
    {
        for (const int fd : fds)
            ::close(fd);
    }
    // Sends bytes on each; a socket the server has closed is left alone.
    void sendAll(const QByteArray &bytes) const
    {
        for (const int fd : fds)
            ::send(fd, bytes.constData(), std::size_t(bytes.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
    }
};

} // namespace

class TestContentServerLimits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_content = m_dir.path();
        QVERIFY(writeFile(m_content + QStringLiteral("/bibles.json"), "[]"));
        // Far more than the socket buffers of both ends hold, so that a client that stops
        // reading keeps its response under way.
        QVERIFY(writeFile(m_content + QStringLiteral("/bibles/grande.db"), QByteArray(48 * 1024 * 1024, 'b')));
    }

    // Connections that send their request slowly, or nothing at all, take no thread from the
    // others: a normal client is answered within a second.
    void slowClientsDoNotHoldOthers_data()
    {
        QTest::addColumn<int>("clients");
        QTest::addColumn<QByteArray>("opening");
        QTest::addColumn<bool>("dribble");
        const QByteArray line = "GET /bibles.json HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        QTest::newRow("request line, then a byte at a time") << 12 << line + "X-Slow: " << true;
        QTest::newRow("half a request line, then a byte at a time") << 12 << QByteArray("GET /bibles") << true;
        QTest::newRow("connected, silent") << 40 << QByteArray() << false;
        QTest::newRow("request line, then silent") << 40 << line << false;
    }

    void slowClientsDoNotHoldOthers()
    {
        QFETCH(int, clients);
        QFETCH(QByteArray, opening);
        QFETCH(bool, dribble);
        ContentServerProcess server;
        QVERIFY2(server.start(m_content), qPrintable(server.errors()));

        std::vector<std::unique_ptr<QTcpSocket>> slow;
        for (int i = 0; i < clients; ++i) {
            slow.push_back(connectTo(server.port()));
            QVERIFY(slow.back());
            slow.back()->write(opening);
            QVERIFY(slow.back()->waitForBytesWritten(5000) || opening.isEmpty());
        }
        QTimer dribbler;
        QObject::connect(&dribbler, &QTimer::timeout, [&slow] {
            for (const auto &socket : slow)
                socket->write("x");
        });
        if (dribble)
            dribbler.start(100);

        QNetworkAccessManager network;
        QCOMPARE(getStatus(network, server.url(QStringLiteral("/bibles.json")), 1000), 200);
        // The slow ones are still there: they were not dropped to make room.
        for (const auto &socket : slow)
            QCOMPARE(socket->state(), QAbstractSocket::ConnectedState);
    }

    // Many addresses each holding its own limit of connections that send their header fields a
    // byte at a time: together they would take every place, but the last quarter is kept for
    // addresses with few connections, and a normal client is answered at once.
    void floodFromManyAddressesLeavesRoom()
    {
        ContentServerProcess server;
        // A long header time-out: the room kept is what lets the client in, not the deadline.
        QVERIFY2(server.start(m_content, 10000, {QStringLiteral("--header-timeout"), QStringLiteral("60")}),
                 qPrintable(server.errors()));
        Sockets flood;
        for (int host = 2; host <= 18; ++host) {
            for (int i = 0; i < 64; ++i) {
                const int fd = connectFrom(host, server.port());
                QVERIFY(fd >= 0);
                flood.fds.push_back(fd);
            }
        }
        flood.sendAll("GET /bibles.json HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ");
        QTimer dribbler;
        QObject::connect(&dribbler, &QTimer::timeout, [&flood] { flood.sendAll("x"); });
        dribbler.start(200);
        // The flood goes on for a while before the client comes.
        QTest::qWait(1000);

        QElapsedTimer answered;
        answered.start();
        QVERIFY(answersWithin(server.port(), 5000));
        qInfo("answered %lld ms into a flood of %zu slow connections", answered.elapsed(), flood.fds.size());
    }

    // The line and header fields of a request must be in within the header time-out, however
    // steadily they trickle in; the time of a body or of a response is not counted.
    void slowHeadsClosedAtTheDeadline_data()
    {
        QTest::addColumn<QByteArray>("opening");
        QTest::addColumn<int>("answers");
        const QByteArray line = "GET /bibles.json HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        QTest::newRow("connected, silent") << QByteArray() << 0;
        QTest::newRow("half a request line, then a byte at a time") << QByteArray("GET /bibles") << 0;
        QTest::newRow("header fields a byte at a time") << line + "X-Slow: " << 0;
        QTest::newRow("second request a byte at a time, after an answer") << line + "\r\n" + line + "X-Slow: " << 1;
    }

    void slowHeadsClosedAtTheDeadline()
    {
        QFETCH(QByteArray, opening);
        QFETCH(int, answers);
        ContentServerProcess server;
        QVERIFY2(server.start(m_content, 10000, {QStringLiteral("--header-timeout"), QStringLiteral("2")}),
                 qPrintable(server.errors()));
        const std::unique_ptr<QTcpSocket> slow = connectTo(server.port());
        QVERIFY(slow);
        slow->write(opening);
        // Well under the 15-second time-out, which each byte restarts anyway.
        const QByteArray received = trickleUntilClosed(
            *slow, [&opening] { return opening.isEmpty() ? QByteArray() : QByteArray("x"); }, 100, 8000);
        QCOMPARE(slow->state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(RawHttp::parseResponses(received).size(), answers);
    }

    // A request body and a response that take longer than the header time-out are not cut.
    void deadlineCountsOnlyTheHead()
    {
        ContentServerProcess server;
        QVERIFY2(server.start(m_content, 10000, {QStringLiteral("--header-timeout"), QStringLiteral("1")}),
                 qPrintable(server.errors()));
        // A body sent over three seconds.
        const QByteArray body = "{\"profil\":{\"id\":\"00000000-0000-4000-8000-0000000a11ce\",\"pseudo\":\"Lent\","
                                "\"photo_path\":null,\"role\":\"user\",\"date_creation\":\"2025-03-01T10:00:00.000Z\"},"
                                "\"challenges\":[],\"participations\":[],\"progressions\":[]}";
        const std::unique_ptr<QTcpSocket> uploader = connectTo(server.port());
        QVERIFY(uploader);
        uploader->write("POST /api/sync/push HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                        "Connection: close\r\nContent-Length: " +
                        QByteArray::number(body.size()) + "\r\n\r\n");
        qsizetype sent = 0;
        const QByteArray answer = trickleUntilClosed(
            *uploader,
            [&] {
                sent += 4;
                return body.mid(sent - 4, 4);
            },
            3000 / int(body.size() / 4), 10000);
        QCOMPARE(RawHttp::parseResponses(answer).value(0).status, 200);

        // A download read over more than a second, a piece at a time.
        const std::unique_ptr<QTcpSocket> reader = connectTo(server.port());
        QVERIFY(reader);
        reader->setReadBufferSize(64 * 1024);
        reader->write("GET /bibles/grande.db HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        QByteArray download;
        QElapsedTimer reading;
        reading.start();
        const QDeadlineTimer deadline(20000);
        while (reader->state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
            if (reader->bytesAvailable() == 0)
                reader->waitForReadyRead(1000);
            download += reader->read(256 * 1024);
            // About 2.5 s for the 48 MiB: 20 MiB a second.
            if (download.size() > reading.elapsed() * 20 * 1024)
                QTest::qWait(10);
        }
        download += reader->readAll();
        QVERIFY2(reading.elapsed() > 1500, qPrintable(QString::number(reading.elapsed())));
        const QList<RawHttp::Response> responses = RawHttp::parseResponses(download);
        QCOMPARE(responses.value(0).status, 200);
        QCOMPARE(responses.value(0).body.size(), 48 * 1024 * 1024);
    }

    // A file that shrinks while it is being sent cannot give the length announced: its
    // connection is closed soon after, not held until the client gives up.
    void fileTruncatedWhileSentClosesTheConnection()
    {
        const QString path = m_content + QStringLiteral("/bibles/tronque.db");
        QVERIFY(writeFile(path, QByteArray(48 * 1024 * 1024, 't')));
        ContentServerProcess server;
        QVERIFY2(server.start(m_content), qPrintable(server.errors()));
        const std::unique_ptr<QTcpSocket> socket = connectTo(server.port());
        QVERIFY(socket);
        socket->write("GET /bibles/tronque.db HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        QVERIFY(socket->waitForReadyRead(5000));
        QVERIFY(QFile::resize(path, 1024 * 1024));
        // Well within the 15-second time-out.
        const QByteArray received = socket->readAll() + readUntilClosed(*socket, 5000);
        QCOMPARE(socket->state(), QAbstractSocket::UnconnectedState);
        QVERIFY(received.startsWith("HTTP/1.1 200"));
        QVERIFY(received.size() < 48 * 1024 * 1024);
    }

    // A connection that makes no progress is closed once the time-out passes, unanswered.
    void stalledConnectionsTimeOut_data()
    {
        QTest::addColumn<QByteArray>("opening");
        QTest::newRow("nothing sent") << QByteArray();
        QTest::newRow("half a request line") << QByteArray("GET /bib");
        QTest::newRow("request line only") << QByteArray("GET /bibles.json HTTP/1.1\r\n");
        QTest::newRow("idle after an answer") << QByteArray("GET /bibles.json HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    }

    void stalledConnectionsTimeOut()
    {
        QFETCH(QByteArray, opening);
        ContentServerProcess server;
        QVERIFY(server.start(m_content, 10000, {QStringLiteral("--timeout"), QStringLiteral("1")}));
        const std::unique_ptr<QTcpSocket> socket = connectTo(server.port());
        QVERIFY(socket);
        socket->write(opening);
        const QByteArray received = readUntilClosed(*socket, 5000);
        QCOMPARE(socket->state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(RawHttp::parseResponses(received).size(), opening.endsWith("\r\n\r\n") ? 1 : 0);
    }

    // Connections beyond a limit are closed at once; room made by a client leaving is given to
    // the next one.
    void connectionLimits_data()
    {
        QTest::addColumn<QStringList>("options");
        // A connection closed by its client is counted out when the library next sweeps its
        // connections, which may wait for the next time-out: a short one here.
        QTest::newRow("per address") << QStringList{QStringLiteral("--max-per-address"), QStringLiteral("2"),
                                                    QStringLiteral("--timeout"), QStringLiteral("2")};
        // One thread, so that the whole limit is in one place.
        QTest::newRow("in all") << QStringList{QStringLiteral("--max-connections"), QStringLiteral("2"),
                                               QStringLiteral("--threads"), QStringLiteral("1")};
    }

    void connectionLimits()
    {
        QFETCH(QStringList, options);
        ContentServerProcess server;
        QVERIFY2(server.start(m_content, 10000, options), qPrintable(server.errors()));
        std::vector<std::unique_ptr<QTcpSocket>> holders;
        for (int i = 0; i < 2; ++i) {
            holders.push_back(connectTo(server.port()));
            QVERIFY(holders.back());
            holders.back()->write("GET /bibles.json HTTP/1.1\r\n");
            QVERIFY(holders.back()->waitForBytesWritten(5000));
        }
        const RawHttp::Response refused = RawHttp::send(server.port(), RawHttp::request("GET", "/bibles.json"));
        QCOMPARE(refused.status, 0);

        holders.front()->abort();
        QVERIFY(answersWithin(server.port(), 40000));
    }

    // A client that sends part of a request and closes at once (its last bytes and the end of
    // its stream arrive together): its connection is closed and its room under the
    // per-address limit given back at once, not at the time-out.
    void halfSentRequestFreesItsRoom_data()
    {
        QTest::addColumn<QByteArray>("partial");
        QTest::newRow("request line") << QByteArray("GET /bibles.json HTTP/1.1\r\n");
        QTest::newRow("header fields") << QByteArray("GET /bibles.json HTTP/1.1\r\nHost: 127.0.0.1\r\n");
        QTest::newRow("part of a body") << QByteArray("POST /api/sync/push HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                                      "Content-Type: application/json\r\nContent-Length: 100\r\n\r\n"
                                                      "{\"profil\":");
    }

    void halfSentRequestFreesItsRoom()
    {
        QFETCH(QByteArray, partial);
        ContentServerProcess server;
        QVERIFY2(server.start(m_content, 10000,
                              {QStringLiteral("--max-per-address"), QStringLiteral("2"), QStringLiteral("--timeout"),
                               QStringLiteral("60")}),
                 qPrintable(server.errors()));
        // More abandoned requests than the limit: each must have left before the next request.
        for (int i = 0; i < 4; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            QVERIFY(fd >= 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(server.port());
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            QCOMPARE(::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
            QCOMPARE(::send(fd, partial.constData(), std::size_t(partial.size()), 0), ssize_t(partial.size()));
            ::close(fd);
            // Well under the 60 s time-out, with room for a loaded machine.
            QVERIFY(answersWithin(server.port(), 20000));
        }
    }

    // Requests larger than a connection's memory are refused without the process growing.
    void oversizedRequestsKeepMemoryFlat_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");
        QByteArray manyFields = "GET /bibles.json HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        manyFields.reserve(manyFields.size() + 8 * 1000 * 1000 + 2);
        for (int i = 0; i < 1000 * 1000; ++i)
            manyFields += "X-a: b\r\n";
        QTest::newRow("a million header fields") << manyFields + "\r\n" << 431;
        QTest::newRow("one field of 8 MB")
            << "GET /bibles.json HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Big: " + QByteArray(8 * 1000 * 1000, 'b') + "\r\n\r\n"
            << 431;
        QTest::newRow("target of 8 MB") << "GET /" + QByteArray(8 * 1000 * 1000, 'a') + " HTTP/1.1\r\n\r\n" << 414;
    }

    void oversizedRequestsKeepMemoryFlat()
    {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        ContentServerProcess server;
        QVERIFY(server.start(m_content));
        const qint64 pid = server.process().processId();
        QCOMPARE(RawHttp::send(server.port(), RawHttp::request("GET", "/bibles.json")).status, 200);
        const qint64 before = residentKiB(pid);
        QVERIFY(before > 0);

        for (int round = 0; round < 3; ++round) {
            const std::unique_ptr<QTcpSocket> socket = connectTo(server.port());
            QVERIFY(socket);
            socket->write(request);
            const QByteArray received = readUntilClosed(*socket, 10000);
            QCOMPARE(socket->state(), QAbstractSocket::UnconnectedState);
            // The refusal may be lost when the server resets the connection before the client
            // reads it; a request is never served.
            const int answered = RawHttp::parseResponses(received).value(0).status;
            QVERIFY2(answered == status || answered == 0, qPrintable(QString::number(answered)));
        }
        QCOMPARE(RawHttp::send(server.port(), RawHttp::request("GET", "/bibles.json")).status, 200);
        const qint64 after = residentKiB(pid);
        QVERIFY2(after - before < 4 * 1024, qPrintable(QStringLiteral("%1 KiB -> %2 KiB").arg(before).arg(after)));
    }

    // A stop does not wait for slow clients: refusal of new connections at once, at most two
    // seconds for responses under way, then exit 0.
    void stopsWithSlowClientsConnected_data()
    {
        QTest::addColumn<QByteArray>("opening");
        QTest::addColumn<bool>("stalledDownload");
        QTest::newRow("client dribbling a request") << QByteArray("GET /bibles.json HTTP/1.1\r\nX-Slow: ") << false;
        QTest::newRow("idle after an answer")
            << QByteArray("GET /bibles.json HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n") << false;
        QTest::newRow("download not read")
            << QByteArray("GET /bibles/grande.db HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n") << true;
    }

    void stopsWithSlowClientsConnected()
    {
        QFETCH(QByteArray, opening);
        QFETCH(bool, stalledDownload);
        ContentServerProcess server;
        QVERIFY(server.start(m_content));
        const std::unique_ptr<QTcpSocket> slow = connectTo(server.port());
        QVERIFY(slow);
        slow->setReadBufferSize(4096);
        slow->write(opening);
        QVERIFY(slow->waitForBytesWritten(5000));
        QTimer dribbler;
        int dribbled = 0;
        QObject::connect(&dribbler, &QTimer::timeout, [&slow, &dribbled] {
            slow->write("x");
            slow->flush();
            ++dribbled;
        });
        if (stalledDownload || opening.endsWith("\r\n\r\n")) {
            QVERIFY(slow->waitForReadyRead(5000)); // the answer has begun
        } else {
            // The server is reading the request by then.
            dribbler.start(100);
            QTRY_VERIFY_WITH_TIMEOUT(dribbled >= 5, 5000);
        }

        // A reader kept alive after a first answer (of a file kept in memory, whose answer is
        // made once and shared by every connection).
        const std::unique_ptr<QTcpSocket> kept = connectTo(server.port());
        QVERIFY(kept);
        const QByteArray again = "GET /bibles.json HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        kept->write(again);
        QByteArray first;
        while (RawHttp::parseResponses(first).isEmpty() && kept->waitForReadyRead(5000))
            first += kept->readAll();
        QCOMPARE(RawHttp::parseResponses(first).value(0).status, 200);
        QVERIFY(!RawHttp::parseResponses(first).value(0).hasHeader("Connection"));

        QSignalSpy finished(&server.process(), &QProcess::finished);
        QElapsedTimer sinceSignal;
        sinceSignal.start();
        QCOMPARE(::kill(pid_t(server.process().processId()), SIGTERM), 0);
        if (stalledDownload) {
            // The response under way keeps the process for two seconds; new connections are
            // refused well before that.
            bool refused = false;
            while (!refused && sinceSignal.elapsed() < 1500) {
                QTcpSocket probe;
                probe.connectToHost(QStringLiteral("127.0.0.1"), server.port());
                refused = !probe.waitForConnected(1000) && probe.error() == QAbstractSocket::ConnectionRefusedError;
            }
            QVERIFY(refused);
            // Stopping: the kept reader's next request is answered in full, and its connection
            // closed after it.
            kept->write(again);
            QByteArray last;
            while (kept->state() == QAbstractSocket::ConnectedState && kept->waitForReadyRead(3000))
                last += kept->readAll();
            last += kept->readAll();
            const RawHttp::Response answer = RawHttp::parseResponses(last).value(0);
            QCOMPARE(answer.status, 200);
            QCOMPARE(answer.header("Connection").toLower(), QByteArray("close"));
            QCOMPARE(answer.body, RawHttp::parseResponses(first).value(0).body);
            QVERIFY(kept->state() != QAbstractSocket::ConnectedState || kept->waitForDisconnected(3000));
        }
        QVERIFY(finished.wait(3000 - int(sinceSignal.elapsed())));
        QCOMPARE(server.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(server.process().exitCode(), 0);
        QCOMPARE(server.outputLines().constLast(), QStringLiteral("Stopped"));
    }

private:
    QTemporaryDir m_dir;
    QString m_content;
};

QTEST_GUILESS_MAIN(TestContentServerLimits)
#include "tst_contentserverlimits.moc"
