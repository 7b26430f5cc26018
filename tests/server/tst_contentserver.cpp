#include "ContentServerProcess.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

const QByteArray kSecret = QByteArrayLiteral("outside-secret-3f9a");

// A response read off a raw connection, as the bytes arrived.
struct RawResponse
{
    int status = 0;
    QByteArray head;
    QByteArray body;

    QByteArray header(const QByteArray &name) const
    {
        for (const QByteArray &line : head.split('\n')) {
            const int colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
                return line.mid(colon + 1).trimmed();
        }
        return {};
    }
};

RawResponse parseResponse(const QByteArray &received)
{
    RawResponse response;
    const int end = received.indexOf("\r\n\r\n");
    if (end < 0)
        return response;
    response.head = received.left(end);
    response.body = received.mid(end + 4);
    const QList<QByteArray> statusLine = response.head.left(response.head.indexOf("\r\n")).split(' ');
    response.status = statusLine.size() > 1 ? statusLine.at(1).toInt() : 0;
    return response;
}

// Sends request bytes exactly as given (no client normalises the target) and reads until the
// server closes the connection, or, when it keeps the connection open, until the whole body
// announced has arrived.
RawResponse sendRaw(quint16 port, const QByteArray &request)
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
        const RawResponse sofar = parseResponse(received);
        if (sofar.status != 0 && sofar.header("Connection") != "close" &&
            sofar.body.size() >= sofar.header("Content-Length").toLongLong())
            break;
    }
    received += socket.readAll();
    return parseResponse(received);
}

QByteArray requestFor(const QByteArray &method, const QByteArray &target)
{
    return method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
}

QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(20250301);
    for (char &byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestContentServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_content = m_dir.filePath(QStringLiteral("content"));
        // Beside the content directory, where a naive join of "/../secret.txt" would land.
        QVERIFY(writeFile(m_dir.filePath(QStringLiteral("secret.txt")), kSecret));
        QVERIFY(writeFile(m_dir.filePath(QStringLiteral("outside/secret.txt")), kSecret));

        const QByteArray catalogue = QByteArrayLiteral("[{\"code\":\"es\",\"nom\":\"Español\",\"taille_mb\":0.3}]");
        const QList<QPair<QString, QByteArray>> files{
            {QStringLiteral("bibles.json"), catalogue},
            // Larger than one chunk and not a multiple of it.
            {QStringLiteral("bibles/bible_es.db"), randomBytes(1024 * 1024 + 123)},
            {QStringLiteral("audio/es/jn/3.opus"), randomBytes(40000)},
            {QStringLiteral("plaquettes/plaquette_001.jpg"), randomBytes(5000)},
            {QStringLiteral("plaquettes/plaquette_002.JPG"), randomBytes(100)},
            {QStringLiteral("traites/traites.json"), QByteArrayLiteral("[]")},
            {QStringLiteral("traites/évangile de Jean.pdf"), randomBytes(3000)},
            {QStringLiteral("version.json"), QByteArrayLiteral("{\"version_app\":\"1.0.0\"}")},
            {QStringLiteral("vide.bin"), QByteArray()},
            {QStringLiteral(".stamp"), QByteArrayLiteral("hidden")},
            {QStringLiteral("%2e%2e/secret.txt"), QByteArrayLiteral("a literal name, not a parent")},
        };
        for (const auto &[name, bytes] : files)
            QVERIFY(writeFile(m_content + QLatin1Char('/') + name, bytes));
        QVERIFY(QFile::link(QStringLiteral("../secret.txt"), m_content + QStringLiteral("/escape.json")));
        QVERIFY(QFile::link(m_dir.filePath(QStringLiteral("outside")), m_content + QStringLiteral("/outside")));
        QVERIFY(QFile::link(QStringLiteral("bibles.json"), m_content + QStringLiteral("/alias.json")));

        QVERIFY2(m_server.start(m_content), qPrintable(m_server.errors()));
    }

    void servesFilesWithTypeAndLength_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("contentType");
        QTest::newRow("catalogue") << "/bibles.json"
                                   << "bibles.json" << QByteArray("application/json");
        QTest::newRow("bible pack, several chunks") << "/bibles/bible_es.db"
                                                    << "bibles/bible_es.db" << QByteArray("application/octet-stream");
        QTest::newRow("chapter audio") << "/audio/es/jn/3.opus"
                                       << "audio/es/jn/3.opus" << QByteArray("audio/ogg");
        QTest::newRow("daily image") << "/plaquettes/plaquette_001.jpg"
                                     << "plaquettes/plaquette_001.jpg" << QByteArray("image/jpeg");
        QTest::newRow("extension in capitals") << "/plaquettes/plaquette_002.JPG"
                                               << "plaquettes/plaquette_002.JPG" << QByteArray("image/jpeg");
        QTest::newRow("tracts") << "/traites/traites.json"
                                << "traites/traites.json" << QByteArray("application/json");
        QTest::newRow("encoded name") << "/traites/%C3%A9vangile%20de%20Jean.pdf"
                                      << "traites/évangile de Jean.pdf" << QByteArray("application/pdf");
        QTest::newRow("version") << "/version.json"
                                 << "version.json" << QByteArray("application/json");
        QTest::newRow("query ignored") << "/bibles.json?t=1"
                                       << "bibles.json" << QByteArray("application/json");
        QTest::newRow("empty file") << "/vide.bin"
                                    << "vide.bin" << QByteArray("application/octet-stream");
        QTest::newRow("link inside the directory") << "/alias.json"
                                                   << "bibles.json" << QByteArray("application/json");
    }

    void servesFilesWithTypeAndLength()
    {
        QFETCH(QString, path);
        QFETCH(QString, file);
        QFETCH(QByteArray, contentType);
        QFile expected(m_content + QLatin1Char('/') + file);
        QVERIFY(expected.open(QIODevice::ReadOnly));
        const QByteArray bytes = expected.readAll();

        QNetworkAccessManager network;
        std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(m_server.url(path))));
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        QVERIFY(finished.wait(10000));
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QCOMPARE(reply->rawHeader("Content-Type"), contentType);
        QCOMPARE(reply->rawHeader("Content-Length"), QByteArray::number(bytes.size()));
        QVERIFY(reply->readAll() == bytes);
    }

    void headSendsHeadersOnly_data()
    {
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("file");
        QTest::newRow("catalogue") << QByteArray("/bibles.json") << 200 << "bibles.json";
        QTest::newRow("bible pack") << QByteArray("/bibles/bible_es.db") << 200 << "bibles/bible_es.db";
        QTest::newRow("missing") << QByteArray("/bibles/bible_xx.db") << 404 << QString();
    }

    void headSendsHeadersOnly()
    {
        QFETCH(QByteArray, target);
        QFETCH(int, status);
        QFETCH(QString, file);
        const RawResponse head = sendRaw(m_server.port(), requestFor("HEAD", target));
        QCOMPARE(head.status, status);
        QVERIFY2(head.body.isEmpty(), head.body.left(80).constData());
        if (!file.isEmpty())
            QCOMPARE(head.header("Content-Length"),
                     QByteArray::number(QFileInfo(m_content + QLatin1Char('/') + file).size()));

        const RawResponse get = sendRaw(m_server.port(), requestFor("GET", target));
        QCOMPARE(get.status, status);
        QCOMPARE(head.header("Content-Type"), get.header("Content-Type"));
        QCOMPARE(head.header("Content-Length"), get.header("Content-Length"));
    }

    void rangeRequests_data()
    {
        QTest::addColumn<QByteArray>("range");
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("from");
        QTest::addColumn<qint64>("length");
        const qint64 size = QFileInfo(m_content + QStringLiteral("/bibles/bible_es.db")).size();
        QTest::newRow("first bytes") << QByteArray("bytes=0-9") << 206 << qint64(0) << qint64(10);
        QTest::newRow("suffix") << QByteArray("bytes=-5") << 206 << size - 5 << qint64(5);
        QTest::newRow("open end, across chunks") << QByteArray("bytes=60000-") << 206 << qint64(60000) << size - 60000;
        QTest::newRow("starts at the end")
            << "bytes=" + QByteArray::number(size) + '-' << 416 << qint64(0) << qint64(0);
        QTest::newRow("starts far past the end") << QByteArray("bytes=99999999-") << 416 << qint64(0) << qint64(0);
    }

    void rangeRequests()
    {
        QFETCH(QByteArray, range);
        QFETCH(int, status);
        QFETCH(qint64, from);
        QFETCH(qint64, length);
        QFile file(m_content + QStringLiteral("/bibles/bible_es.db"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();

        const RawResponse response = sendRaw(m_server.port(),
                                             "GET /bibles/bible_es.db HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                             "Range: " +
                                                 range + "\r\nConnection: close\r\n\r\n");
        QCOMPARE(response.status, status);
        // Whatever the answer, its length must be the length of what it sends.
        QCOMPARE(response.header("Content-Length"), QByteArray::number(response.body.size()));
        if (status == 206)
            QVERIFY(response.body == bytes.mid(from, length));
    }

    void missingFilesAre404_data()
    {
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("no such file") << QByteArray("/nope.json");
        QTest::newRow("no such pack") << QByteArray("/bibles/bible_xx.db");
        QTest::newRow("directory") << QByteArray("/bibles");
        QTest::newRow("directory with slash") << QByteArray("/bibles/");
        QTest::newRow("root") << QByteArray("/");
        QTest::newRow("hidden file") << QByteArray("/.stamp");
        QTest::newRow("file taken for a directory") << QByteArray("/bibles.json/x");
    }

    void missingFilesAre404()
    {
        QFETCH(QByteArray, target);
        const RawResponse response = sendRaw(m_server.port(), requestFor("GET", target));
        QCOMPARE(response.status, 404);
        QCOMPARE(response.header("Content-Length"), QByteArray::number(response.body.size()));
    }

    // Targets sent byte for byte: none may reach a file outside the content directory.
    void refusesPathsOutside_data()
    {
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<int>("status");
        const QByteArray absoluteSecret = QFile::encodeName(m_dir.filePath(QStringLiteral("secret.txt")));
        QTest::newRow("parent") << QByteArray("/../secret.txt") << 400;
        QTest::newRow("parent after a folder") << QByteArray("/bibles/../../secret.txt") << 400;
        QTest::newRow("encoded parent") << QByteArray("/%2e%2e/secret.txt") << 400;
        QTest::newRow("encoded parent, capitals") << QByteArray("/%2E%2E/secret.txt") << 400;
        QTest::newRow("encoded slash") << QByteArray("/..%2fsecret.txt") << 400;
        QTest::newRow("encoded parent and slash") << QByteArray("/bibles%2f%2e%2e%2f%2e%2e%2fsecret.txt") << 400;
        QTest::newRow("%u escapes") << QByteArray("/%u002e%u002e/secret.txt") << 400;
        QTest::newRow("backslashes") << QByteArray("/..\\secret.txt") << 400;
        QTest::newRow("encoded backslashes") << QByteArray("/%5c..%5csecret.txt") << 400;
        QTest::newRow("current directory") << QByteArray("/./bibles.json") << 400;
        QTest::newRow("NUL byte") << QByteArray("/bibles.json%00.jpg") << 400;
        QTest::newRow("absolute form") << QByteArray("http://127.0.0.1/../secret.txt") << 400;
        QTest::newRow("asterisk") << QByteArray("*") << 400;
        // Kept relative to the content directory, so they name files that do not exist there.
        QTest::newRow("absolute path") << QByteArray("/" + absoluteSecret) << 404;
        QTest::newRow("encoded absolute path")
            << QByteArray("/" + QUrl::toPercentEncoding(QString::fromLocal8Bit(absoluteSecret))) << 404;
        QTest::newRow("double encoding is a name")
            << QByteArray("/%252e%252e/secret.txt") << 200; // the literal file "%2e%2e/secret.txt"
        QTest::newRow("overlong UTF-8 dots") << QByteArray("/%c0%ae%c0%ae/secret.txt") << 404;
        QTest::newRow("link to a file outside") << QByteArray("/escape.json") << 403;
        QTest::newRow("link to a folder outside") << QByteArray("/outside/secret.txt") << 403;
    }

    void refusesPathsOutside()
    {
        QFETCH(QByteArray, target);
        QFETCH(int, status);
        for (const QByteArray &method : {QByteArray("GET"), QByteArray("HEAD")}) {
            const RawResponse response = sendRaw(m_server.port(), requestFor(method, target));
            QCOMPARE(response.status, status);
            QVERIFY(!response.body.contains(kSecret));
        }
    }

    void logsOneLinePerRequest()
    {
        // Requests of this test carry a mark, as the log may still be catching up on others.
        QCOMPARE(sendRaw(m_server.port(), requestFor("GET", "/bibles.json?logged")).status, 200);
        QCOMPARE(sendRaw(m_server.port(), requestFor("HEAD", "/bibles/bible_es.db?logged")).status, 200);
        QCOMPARE(sendRaw(m_server.port(), requestFor("GET", "/nope\"x?logged")).status, 404);
        QCOMPARE(sendRaw(m_server.port(), "NONSENSE?logged\r\n\r\n").status, 400);

        const auto linesMarked = [this] {
            QStringList marked;
            for (const QString &line : m_server.outputLines()) {
                if (line.contains(QLatin1String("?logged")))
                    marked.append(line);
            }
            return marked;
        };
        QTRY_COMPARE_WITH_TIMEOUT(linesMarked().size(), 4, 10000);
        const QStringList lines = linesMarked();
        const QString catalogueSize = QString::number(QFileInfo(m_content + QStringLiteral("/bibles.json")).size());
        const QString packSize = QString::number(QFileInfo(m_content + QStringLiteral("/bibles/bible_es.db")).size());
        static const QRegularExpression prefix(
            QStringLiteral("^127\\.0\\.0\\.1 - - \\[\\d\\d/\\w{3}/\\d{4}:\\d\\d:\\d\\d:\\d\\d \\+0000\\] \""));
        QVERIFY2(prefix.match(lines.at(0)).hasMatch(), qPrintable(lines.at(0)));
        QVERIFY2(lines.at(0).endsWith(QStringLiteral("\"GET /bibles.json?logged HTTP/1.1\" 200 ") + catalogueSize),
                 qPrintable(lines.at(0)));
        QVERIFY2(lines.at(1).endsWith(QStringLiteral("\"HEAD /bibles/bible_es.db?logged HTTP/1.1\" 200 ") + packSize),
                 qPrintable(lines.at(1)));
        // A quote from the request cannot end the quoted field early.
        QVERIFY2(lines.at(2).contains(QLatin1String("\"GET /nope\\x22x?logged HTTP/1.1\" 404 ")),
                 qPrintable(lines.at(2)));
        QVERIFY2(lines.at(3).contains(QLatin1String("NONSENSE?logged")) &&
                     lines.at(3).contains(QLatin1String("\" 400 ")),
                 qPrintable(lines.at(3)));
    }

    void stopsCleanlyOnSignal_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGTERM") << int(SIGTERM);
    }

    void stopsCleanlyOnSignal()
    {
        QFETCH(int, signal);
        ContentServerProcess server;
        QVERIFY(server.start(m_content));
        // An idle connection delays the stop by the keep-alive timeout at most; it does not hold it up.
        QTcpSocket idle;
        idle.connectToHost(QStringLiteral("127.0.0.1"), server.port());
        QVERIFY(idle.waitForConnected(5000));

        QSignalSpy finished(&server.process(), &QProcess::finished);
        QCOMPARE(::kill(pid_t(server.process().processId()), signal), 0);
        QVERIFY(finished.wait(15000));
        QCOMPARE(server.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(server.process().exitCode(), 0);
        QCOMPARE(server.outputLines().constLast(), QStringLiteral("Stopped"));
    }

    void refusesToStart_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        const QString content = m_dir.filePath(QStringLiteral("content"));
        QTest::newRow("no content directory") << QStringList{} << 2 << "no content directory given";
        QTest::newRow("missing directory")
            << QStringList{m_dir.filePath(QStringLiteral("nowhere"))} << 1 << "cannot serve";
        QTest::newRow("a file, not a directory")
            << QStringList{m_dir.filePath(QStringLiteral("secret.txt"))} << 1 << "is not a directory";
        QTest::newRow("port out of range")
            << QStringList{QStringLiteral("--port"), QStringLiteral("70000"), content} << 2 << "--port takes a number";
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--root"), content} << 2 << "unknown option";
    }

    void refusesToStart()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QProcess process;
        process.start(QStringLiteral(SEFALU_CONTENT_SERVER), arguments);
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitCode(), exitCode);
        const QString errors = QString::fromUtf8(process.readAllStandardError());
        QVERIFY2(errors.contains(message), qPrintable(errors));
    }

    void refusesBusyPort()
    {
        QTcpServer occupant;
        QVERIFY(occupant.listen(QHostAddress::LocalHost));
        QProcess process;
        process.start(QStringLiteral(SEFALU_CONTENT_SERVER),
                      {QStringLiteral("--port"), QString::number(occupant.serverPort()), m_content});
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitCode(), 1);
        QVERIFY(QString::fromUtf8(process.readAllStandardError()).contains(QLatin1String("cannot listen")));
    }

private:
    QTemporaryDir m_dir;
    QString m_content;
    ContentServerProcess m_server;
};

QTEST_GUILESS_MAIN(TestContentServer)
#include "tst_contentserver.moc"
