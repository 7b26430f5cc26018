/*
 * Runs a content server as a separate process over a temporary directory and checks what it
 * answers over real connections, what it logs, and how it starts and stops. initTestCase builds
 * the file tree and starts the shared server, so it must succeed before the other tests mean
 * anything. Each test function takes its rows from the function of the same name ending in _data,
 * sends requests to that server and compares the answers with the bytes on disk. Tests that change
 * files work on names of their own, which keeps the shared fixtures intact. Tests about stopping,
 * processors or refused starts launch their own process, because they end it or need different
 * settings.
 */
#include "ContentServerProcess.h"
#include "RawHttp.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <sched.h>
#include <unistd.h>

namespace {

// Content of the files placed outside the content directory. Tests that try to reach those files
// search the answer for this text, so it must appear in no served fixture.
const QByteArray kSecret = QByteArrayLiteral("outside-secret-3f9a");

using RawHttp::Response;

Response sendRaw(quint16 port, const QByteArray &request, bool head = false)
{
    return RawHttp::send(port, request, head);
}

// extraHeaders holds complete header lines, each with its own CRLF, as in "Range: bytes=0-9\r\n".
// A caller that forgets the final CRLF would run its header into whatever follows.
QByteArray requestFor(const QByteArray &method, const QByteArray &target, const QByteArray &extraHeaders = {})
{
    return RawHttp::request(method, target, extraHeaders);
}

// An HTTP date as servers write them, for If-Modified-Since and If-Range.
QByteArray httpDate(const QDateTime &time)
{
    // The C locale keeps day and month names in English whatever the machine's language, and the
    // time is converted to UTC before the literal GMT is added. Fractions of a second are dropped:
    // midnight UTC on 1 March 2025 gives "Sat, 01 Mar 2025 00:00:00 GMT".
    return QLocale::c().toString(time.toUTC(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'")).toLatin1();
}

// The generator is seeded anew with the same number at each call, so a given size yields the same
// bytes on each run, and a short result is the beginning of a longer one. Two fixtures of
// different sizes therefore differ in length but not in their first bytes.
QByteArray randomBytes(int size)
{
    // Left uninitialized because the loop below sets each byte.
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(20250301);
    for (char &byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

// Creates missing parent folders, then truncates or creates the file. An existing file keeps its
// inode, unlike one replaced by a rename. The file is closed on return, so the bytes are there for
// the next request. False means that it could not be opened or that fewer bytes were accepted than
// given.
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

    enum class Change {
        // The kinds of change are stored in the test table as int and cast back to Change in the
        // test, which spares registering the enumeration as a metatype.
        LinkOutside,
        FolderLinkOutside,
        Removed,
        FolderRemoved,
        MadeHidden,
        // The link points to a file in the same folder, so unlike the links to the outside it must
        // still be followed.
        LinkInside,
        // Another file is renamed over the path: same name, new inode.
        Replaced,
        // The inode and the length both stay the same; only the bytes and the file's times change.
        RewrittenInPlace,
        // The write goes through a second name of the same inode, outside the content directory,
        // so the served path itself is not touched.
        WrittenThroughHardLink,
    };

private Q_SLOTS:
    // Qt Test calls this once before the test functions, and runs none of them if it fails. The
    // tree is complete before the server starts, so no test depends on the server noticing these
    // files late.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // A subfolder rather than the temporary directory itself, which leaves room beside it for
        // files that must stay out of reach yet are removed with the rest.
        m_content = m_dir.filePath(QStringLiteral("content"));
        // Beside the content directory, where a naive join of "/../secret.txt" would land.
        QVERIFY(writeFile(m_dir.filePath(QStringLiteral("secret.txt")), kSecret));
        // Target of the folder link made below: the name outside/secret.txt then exists under the
        // content directory too, but only by way of that link.
        QVERIFY(writeFile(m_dir.filePath(QStringLiteral("outside/secret.txt")), kSecret));

        const QByteArray catalogue = QByteArrayLiteral("[{\"code\":\"es\",\"nom\":\"Español\",\"taille_mb\":0.3}]");
        // Other tests rely on these sizes and contents. small.bin has 311 bytes, so its last
        // offset is 310; vide.bin has none, so no range of it can be satisfied; the text of
        // version.json is compared literally. The folder named %2e%2e is there to catch a path
        // decoded twice, which would turn it into a parent reference.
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
            {QStringLiteral("small.bin"), randomBytes(311)},
            {QStringLiteral(".stamp"), QByteArrayLiteral("hidden")},
            {QStringLiteral("%2e%2e/secret.txt"), QByteArrayLiteral("a literal name, not a parent")},
        };
        for (const auto &[name, bytes] : files)
            QVERIFY(writeFile(m_content + QLatin1Char('/') + name, bytes));
        // The first argument is the target, the second the link. A relative target is resolved
        // from the folder of the link, so this one leads to content/../secret.txt. The next link
        // is absolute, so both ways of leaving the directory are covered, and alias.json is the
        // counterpart that stays inside.
        QVERIFY(QFile::link(QStringLiteral("../secret.txt"), m_content + QStringLiteral("/escape.json")));
        QVERIFY(QFile::link(m_dir.filePath(QStringLiteral("outside")), m_content + QStringLiteral("/outside")));
        QVERIFY(QFile::link(QStringLiteral("bibles.json"), m_content + QStringLiteral("/alias.json")));

        // This process serves the remaining tests, and its output keeps growing from one to the
        // next, so a test that reads the log has to pick out its own lines.
        QVERIFY2(m_server.start(m_content), qPrintable(m_server.errors()));
    }

    void servesFilesWithTypeAndLength_data()
    {
        // path is what the request asks for and file is where the expected bytes lie. They differ
        // for an encoded name, a query and a link. Plain string literals go into the table as
        // QString, which is why the QByteArray column needs an explicit constructor.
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
        // The é is the two UTF-8 bytes C3 A9 and the space is 20, so the path must be
        // percent-decoded and then read as UTF-8 to match the name on disk.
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

    // Uses Qt's own HTTP client rather than raw bytes, so the answers are also shown to be
    // acceptable to an ordinary client.
    void servesFilesWithTypeAndLength()
    {
        QFETCH(QString, path);
        QFETCH(QString, file);
        QFETCH(QByteArray, contentType);
        QFile expected(m_content + QLatin1Char('/') + file);
        QVERIFY(expected.open(QIODevice::ReadOnly));
        const QByteArray bytes = expected.readAll();

        QNetworkAccessManager network;
        // The caller owns the reply. It is declared after the manager, so it is destroyed first;
        // in the other order the manager would delete its child reply and the pointer would delete
        // it again.
        std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(m_server.url(path))));
        // The spy may be attached after get() because the reply finishes from the event loop,
        // which runs only inside wait().
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        QVERIFY(finished.wait(10000));
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QCOMPARE(reply->rawHeader("Content-Type"), contentType);
        QCOMPARE(reply->rawHeader("Content-Length"), QByteArray::number(bytes.size()));
        QVERIFY(reply->readAll() == bytes);
    }

    // HEAD is answered exactly as GET, without the body, whatever the request asks for.
    void headSendsHeadersOnly_data()
    {
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QByteArray>("headers");
        QTest::addColumn<int>("status");
        QTest::newRow("catalogue") << QByteArray("/bibles.json") << QByteArray() << 200;
        QTest::newRow("bible pack") << QByteArray("/bibles/bible_es.db") << QByteArray() << 200;
        QTest::newRow("missing") << QByteArray("/bibles/bible_xx.db") << QByteArray() << 404;
        // Both ends are included, so 100-199 is 100 bytes, and HEAD must announce 100 rather than
        // the size of the pack.
        QTest::newRow("range") << QByteArray("/bibles/bible_es.db") << QByteArray("Range: bytes=100-199\r\n") << 206;
        // With 311 bytes the last offset is 310, so a range starting at 311 holds nothing.
        QTest::newRow("range past the end") << QByteArray("/small.bin") << QByteArray("Range: bytes=311-\r\n") << 416;
        // The star matches whatever tag the existing file has, so the row needs no tag fetched
        // beforehand.
        QTest::newRow("not modified") << QByteArray("/bibles.json") << QByteArray("If-None-Match: *\r\n") << 304;
        QTest::newRow("malformed path") << QByteArray("/../secret.txt") << QByteArray() << 400;
    }

    // Sends the same target with HEAD and then with GET, and takes the GET answer as the reference
    // for the headers. For the whole pack, HEAD must announce 1048699 bytes (1024 * 1024 + 123)
    // and send none.
    void headSendsHeadersOnly()
    {
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, headers);
        QFETCH(int, status);
        const Response head = sendRaw(m_server.port(), requestFor("HEAD", target, headers));
        QCOMPARE(head.status, status);
        QVERIFY2(head.body.isEmpty(), head.body.left(80).constData());

        const Response get = sendRaw(m_server.port(), requestFor("GET", target, headers));
        QCOMPARE(get.status, status);
        for (const char *name :
             {"Content-Type", "Content-Length", "Content-Range", "ETag", "Last-Modified", "Accept-Ranges"}) {
            // Presence is compared as well as value, so that a field missing from one answer is
            // told apart from one that is there but empty.
            QCOMPARE(head.hasHeader(name), get.hasHeader(name));
            QCOMPARE(head.header(name), get.header(name));
        }
        // A 304 has no body, and HTTP lets it carry the length that a 200 would have had, so the
        // two need not agree.
        if (status != 304)
            QCOMPARE(head.header("Content-Length"), QByteArray::number(get.body.size()));
    }

    // from and length describe the expected slice and are read only for 206. The rows for 416 fill
    // them with zeros, and those for 200 put the marker whole in length.
    void rangeRequests_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("range");
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("from");
        QTest::addColumn<qint64>("length");
        const QString pack = QStringLiteral("bibles/bible_es.db");
        const QString small = QStringLiteral("small.bin");
        // Read from disk when the table is built, after initTestCase has written the pack. With
        // 1048699 bytes, the suffix row expects to start at 1048694.
        const qint64 size = QFileInfo(m_content + QLatin1Char('/') + pack).size();
        const qint64 whole = -1; // 200 with the whole file
        QTest::newRow("first bytes") << pack << QByteArray("bytes=0-9") << 206 << qint64(0) << qint64(10);
        QTest::newRow("one byte") << pack << QByteArray("bytes=5-5") << 206 << qint64(5) << qint64(1);
        QTest::newRow("suffix") << pack << QByteArray("bytes=-5") << 206 << size - 5 << qint64(5);
        QTest::newRow("open end, across chunks")
            << pack << QByteArray("bytes=60000-") << 206 << qint64(60000) << size - 60000;
        // Both ends count: 200000 - 60000 + 1 = 140001 bytes.
        QTest::newRow("middle, across chunks")
            << pack << QByteArray("bytes=60000-200000") << 206 << qint64(60000) << qint64(140001);
        QTest::newRow("end clamped to the last byte")
            << small << QByteArray("bytes=0-99999") << 206 << qint64(0) << qint64(311);
        // The end does not fit in a 64-bit integer, yet it is still a valid number and must be
        // clamped like other large ends. Offsets 300 to 310 give 11 bytes. Treating the overflow
        // as a syntax error would give 200 instead.
        QTest::newRow("end beyond 64 bits")
            << small << QByteArray("bytes=300-99999999999999999999999") << 206 << qint64(300) << qint64(11);
        // A suffix longer than the file means the whole file, but as the answer to a valid range:
        // 206, with a Content-Range.
        QTest::newRow("suffix longer than the file")
            << small << QByteArray("bytes=-99999") << 206 << qint64(0) << qint64(311);
        QTest::newRow("unit in capitals, spaces")
            << small << QByteArray("Bytes= 2-4 ") << 206 << qint64(2) << qint64(3);
        // The size is itself the first offset past the end, which makes this the nearest start
        // that must fail.
        QTest::newRow("starts at the end")
            << pack << "bytes=" + QByteArray::number(size) + '-' << 416 << qint64(0) << qint64(0);
        QTest::newRow("starts far past the end")
            << pack << QByteArray("bytes=99999999-") << 416 << qint64(0) << qint64(0);
        QTest::newRow("past the end of a small file")
            << small << QByteArray("bytes=311-400") << 416 << qint64(0) << qint64(0);
        // A suffix of zero bytes is well formed but selects nothing, so it is 416 and not ignored
        // like a malformed range.
        QTest::newRow("empty suffix") << small << QByteArray("bytes=-0") << 416 << qint64(0) << qint64(0);
        QTest::newRow("empty file") << QStringLiteral("vide.bin") << QByteArray("bytes=0-") << 416 << qint64(0)
                                    << qint64(0);
        // Several ranges are answered with the whole file as long as at least one can be
        // satisfied. Only when none can, as in the 400-,500-600 row for 311 bytes, is the answer
        // 416.
        QTest::newRow("several ranges") << small << QByteArray("bytes=0-1,5-6") << 200 << qint64(0) << whole;
        QTest::newRow("several, one satisfiable") << small << QByteArray("bytes=500-,0-1") << 200 << qint64(0) << whole;
        QTest::newRow("several, none satisfiable")
            << small << QByteArray("bytes=400-,500-600") << 416 << qint64(0) << qint64(0);
        // From here on the header is malformed or in an unknown unit. HTTP has such a Range
        // ignored, so the answer is the plain 200 and not an error.
        QTest::newRow("last before first") << small << QByteArray("bytes=5-2") << 200 << qint64(0) << whole;
        QTest::newRow("not a number") << small << QByteArray("bytes=abc") << 200 << qint64(0) << whole;
        QTest::newRow("no range at all") << small << QByteArray("bytes=") << 200 << qint64(0) << whole;
        QTest::newRow("other unit") << small << QByteArray("items=0-1") << 200 << qint64(0) << whole;
        QTest::newRow("negative start") << small << QByteArray("bytes=-5-9") << 200 << qint64(0) << whole;
    }

    void rangeRequests()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, range);
        QFETCH(int, status);
        QFETCH(qint64, from);
        QFETCH(qint64, length);
        QFile expected(m_content + QLatin1Char('/') + file);
        QVERIFY(expected.open(QIODevice::ReadOnly));
        const QByteArray bytes = expected.readAll();

        const Response response =
            sendRaw(m_server.port(), requestFor("GET", "/" + file.toUtf8(), "Range: " + range + "\r\n"));
        QCOMPARE(response.status, status);
        // Whatever the answer, its length must be the length of what it sends.
        QCOMPARE(response.header("Content-Length"), QByteArray::number(response.body.size()));
        const QByteArray size = QByteArray::number(bytes.size());
        switch (status) {
        case 206:
            // The last offset is included, hence the minus one: from 60000 and length 140001 give
            // "bytes 60000-200000/1048699".
            QCOMPARE(response.header("Content-Range"),
                     "bytes " + QByteArray::number(from) + '-' + QByteArray::number(from + length - 1) + '/' + size);
            QVERIFY(response.body == bytes.mid(from, length));
            break;
        case 416:
            QCOMPARE(response.header("Content-Range"), "bytes */" + size);
            break;
        default:
            // A Content-Range here would make a client take the whole file for a fragment.
            QVERIFY(!response.hasHeader("Content-Range"));
            QVERIFY(response.body == bytes);
        }
    }

    // The client's copy is current: 304 without a body. {etag}, {date}, {earlier} and {later}
    // stand for the catalogue's entity tag, its modification date, and dates a day around it.
    void conditionalRequests_data()
    {
        // The rows leave out the final CRLF, which the test adds; a row with two headers has a
        // CRLF only between them.
        QTest::addColumn<QByteArray>("headers");
        QTest::addColumn<int>("status");
        QTest::newRow("same tag") << QByteArray("If-None-Match: {etag}") << 304;
        // If-None-Match compares tags weakly, so the W/ prefix makes no difference here. If-Range
        // needs a strong match, which is why the weak tag in the last row loses its range and gets
        // the whole file.
        QTest::newRow("weak form of the tag") << QByteArray("If-None-Match: W/{etag}") << 304;
        QTest::newRow("tag in a list") << QByteArray("If-None-Match: \"old\", {etag}") << 304;
        QTest::newRow("any tag") << QByteArray("If-None-Match: *") << 304;
        QTest::newRow("other tag") << QByteArray("If-None-Match: \"old\"") << 200;
        // A header date has whole seconds, while the file's own time may have a fraction. The two
        // must still count as equal, or a client sending back the date it was given would be sent
        // the file again.
        QTest::newRow("same date") << QByteArray("If-Modified-Since: {date}") << 304;
        QTest::newRow("later date") << QByteArray("If-Modified-Since: {later}") << 304;
        QTest::newRow("earlier date") << QByteArray("If-Modified-Since: {earlier}") << 200;
        // A date that cannot be read is ignored, as if the header were absent.
        QTest::newRow("unreadable date") << QByteArray("If-Modified-Since: yesterday") << 200;
        // When both headers are present only the tag counts. The later date alone would give 304,
        // as the row above it shows.
        QTest::newRow("tag decides over date")
            << QByteArray("If-None-Match: \"old\"\r\nIf-Modified-Since: {later}") << 200;
        QTest::newRow("range of the same tag") << QByteArray("Range: bytes=0-3\r\nIf-Range: {etag}") << 206;
        QTest::newRow("range of the same date") << QByteArray("Range: bytes=0-3\r\nIf-Range: {date}") << 206;
        QTest::newRow("range of another tag") << QByteArray("Range: bytes=0-3\r\nIf-Range: \"old\"") << 200;
        QTest::newRow("range of a weak tag") << QByteArray("Range: bytes=0-3\r\nIf-Range: W/{etag}") << 200;
    }

    void conditionalRequests()
    {
        QFETCH(QByteArray, headers);
        QFETCH(int, status);
        // An unconditional request comes first, to learn the tag and to have a full body to
        // compare with.
        const Response plain = sendRaw(m_server.port(), requestFor("GET", "/bibles.json"));
        QCOMPARE(plain.status, 200);
        const QByteArray etag = plain.header("ETag");
        // The tag must be strong, so it begins with a quote and not with W/, and must have
        // something between its quotes. The If-Range rows depend on this.
        QVERIFY2(etag.startsWith('"') && etag.endsWith('"') && etag.size() > 2, etag.constData());
        const QDateTime modified = QFileInfo(m_content + QStringLiteral("/bibles.json")).lastModified();
        QCOMPARE(plain.header("Last-Modified"), httpDate(modified));

        // QFETCH made a local copy, so the placeholders can be replaced in it without altering the
        // table.
        headers.replace("{etag}", etag)
            .replace("{date}", httpDate(modified))
            .replace("{earlier}", httpDate(modified.addDays(-1)))
            .replace("{later}", httpDate(modified.addDays(1)));
        const Response response = sendRaw(m_server.port(), requestFor("GET", "/bibles.json", headers + "\r\n"));
        QCOMPARE(response.status, status);
        // The tag is expected with 304 and 206 too, so that the client can go on using it for the
        // copy it holds.
        QCOMPARE(response.header("ETag"), etag);
        if (status == 304)
            QVERIFY(response.body.isEmpty());
        else if (status == 200)
            QCOMPARE(response.body, plain.body);
        else
            QCOMPARE(response.body, plain.body.left(4));
    }

    // A changed file gets a new tag, so that a copy held under the old one is sent again.
    void changedFileGetsNewTag()
    {
        // A file of its own, because rewriting a shared fixture would upset the other tests.
        const QString path = m_content + QStringLiteral("/change.json");
        QVERIFY(writeFile(path, "[1]"));
        const QByteArray before = sendRaw(m_server.port(), requestFor("GET", "/change.json")).header("ETag");
        // Both writes may fall within the same second, when the modification date as sent in
        // headers cannot tell them apart. The tag must change all the same.
        QVERIFY(writeFile(path, "[22]"));
        const Response after =
            sendRaw(m_server.port(), requestFor("GET", "/change.json", "If-None-Match: " + before + "\r\n"));
        QCOMPARE(after.status, 200);
        QCOMPARE(after.body, QByteArray("[22]"));
        QVERIFY(after.header("ETag") != before);
    }

    // Files already served once, and so kept by the server, changed under it: the next
    // request sees the change, whatever it was.
    void changesToServedFilesAreSeen_data()
    {
        // Each row has its own file, and the two rows that move or delete a whole folder have
        // their own folder, so no row finds what another left behind. A link leading outside is
        // answered 403, a name that is gone 404.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("change");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        const QByteArray changed = "[\"changed\"]";
        QTest::newRow("replaced by a link outside")
            << "vu/lien.json" << int(Change::LinkOutside) << 403 << QByteArray();
        QTest::newRow("folder replaced by a link outside")
            << "vu/dossier/a.json" << int(Change::FolderLinkOutside) << 403 << QByteArray();
        QTest::newRow("removed") << "vu/supprime.json" << int(Change::Removed) << 404 << QByteArray();
        QTest::newRow("folder removed") << "vu/parti/a.json" << int(Change::FolderRemoved) << 404 << QByteArray();
        QTest::newRow("renamed to a hidden name") << "vu/cache.json" << int(Change::MadeHidden) << 404 << QByteArray();
        QTest::newRow("replaced by a link inside") << "vu/alias.json" << int(Change::LinkInside) << 200 << changed;
        QTest::newRow("replaced by another file") << "vu/remplace.json" << int(Change::Replaced) << 200 << changed;
        // Both texts are 12 bytes long, so a check of the size alone would miss the change and
        // serve the old bytes.
        QTest::newRow("rewritten in place, same length")
            << "vu/reecrit.json" << int(Change::RewrittenInPlace) << 200 << QByteArray("[\"ORIGINAL\"]");
        QTest::newRow("written through a link from outside")
            << "vu/lie.json" << int(Change::WrittenThroughHardLink) << 200 << QByteArray("[\"ORIGINAL\"]");
        QTest::newRow("large file replaced") << "vu/grand.db" << int(Change::Replaced) << 200 << changed;
    }

    // Writes a file, has the server serve it twice, changes it in the way the row asks, then
    // requests it again with GET and HEAD. The change must show at the very next request, with no
    // waiting or retrying.
    void changesToServedFilesAreSeen()
    {
        QFETCH(QString, name);
        QFETCH(int, change);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        const QString path = m_content + QLatin1Char('/') + name;
        // Larger files are kept open rather than in memory.
        const QByteArray original =
            name.endsWith(QLatin1String(".db")) ? randomBytes(300 * 1024) : QByteArray("[\"original\"]");
        QVERIFY(writeFile(path, original));
        // The second name lies beside the content directory, within the same temporary directory,
        // since a hard link cannot cross file systems. It is made before the first request, so the
        // later write is the only thing that changes after the server has seen the file.
        const QString hardLink = m_dir.filePath(QStringLiteral("lien-dur-") + QFileInfo(name).fileName());
        if (Change(change) == Change::WrittenThroughHardLink)
            QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(hardLink).constData()) == 0);
        const QByteArray target = QByteArray("/") + name.toUtf8();
        // The second request can be answered from what the server kept after the first, so this
        // also checks that the kept copy is right before anything changes.
        for (int time = 0; time < 2; ++time) {
            const Response warm = sendRaw(m_server.port(), requestFor("GET", target));
            QCOMPARE(warm.status, 200);
            QCOMPARE(warm.body, original);
        }

        const QString folder = QFileInfo(path).absolutePath();
        switch (Change(change)) {
        case Change::LinkOutside:
            QVERIFY(QFile::remove(path));
            QVERIFY(QFile::link(m_dir.filePath(QStringLiteral("secret.txt")), path));
            break;
        case Change::FolderLinkOutside:
            // The old folder is moved aside and a link takes its name. The last component, a.json,
            // is then still an ordinary file; only a folder on the way to it leads outside, so
            // checking the file alone would not be enough.
            QVERIFY(QDir().rename(folder, folder + QStringLiteral("-avant")));
            QVERIFY(writeFile(m_dir.filePath(QStringLiteral("dehors/a.json")), kSecret));
            QVERIFY(QFile::link(m_dir.filePath(QStringLiteral("dehors")), folder));
            break;
        case Change::Removed:
            QVERIFY(QFile::remove(path));
            break;
        case Change::FolderRemoved:
            QVERIFY(QDir(folder).removeRecursively());
            break;
        case Change::MadeHidden:
            QVERIFY(QFile::rename(path, folder + QStringLiteral("/.cache.json")));
            break;
        case Change::LinkInside:
            // The target is in place before the link that names it. The link is relative, so it
            // resolves within the folder of the served file.
            QVERIFY(writeFile(folder + QStringLiteral("/cible.json"), body));
            QVERIFY(QFile::remove(path));
            QVERIFY(QFile::link(QStringLiteral("cible.json"), path));
            break;
        case Change::Replaced:
            // The new content is written under a temporary name and moved over the path in one
            // step. This uses the system's rename because QFile::rename does not overwrite an
            // existing file.
            QVERIFY(writeFile(path + QStringLiteral(".tmp"), body));
            QVERIFY(::rename(QFile::encodeName(path + QStringLiteral(".tmp")).constData(),
                             QFile::encodeName(path).constData()) == 0);
            break;
        case Change::RewrittenInPlace:
        case Change::WrittenThroughHardLink: {
            QFile file(Change(change) == Change::RewrittenInPlace ? path : hardLink);
            QVERIFY(file.open(QIODevice::ReadWrite)); // not truncated: the same inode throughout
            // The new text has the length of the old one, so nothing of it remains after the
            // write. The file is flushed and closed when this block ends, before the requests
            // below.
            QCOMPARE(file.write(body), body.size());
            break;
        }
        }

        for (const QByteArray &method : {QByteArray("GET"), QByteArray("HEAD")}) {
            const bool head = method == "HEAD";
            // The reader is told which answers belong to HEAD. Their Content-Length must still
            // follow the new content, even though no body comes with it.
            const Response response = sendRaw(m_server.port(), requestFor(method, target), head);
            QCOMPARE(response.status, status);
            QVERIFY(!response.body.contains(kSecret));
            if (status == 200 && !head)
                QCOMPARE(response.body, body);
            if (status == 200)
                QCOMPARE(response.header("Content-Length"), QByteArray::number(body.size()));
        }
    }

    void otherMethodsAre405_data()
    {
        QTest::addColumn<QByteArray>("request");
        // These requests are written by hand, with the method in place of a normal GET, and ask
        // for the connection to be closed after the answer.
        const QByteArray end = "Host: 127.0.0.1\r\nConnection: close\r\n\r\n";
        for (const char *method : {"POST", "PUT", "DELETE", "OPTIONS", "PATCH", "TRACE", "BREW"})
            QTest::newRow(method) << QByteArray(method) + " /bibles.json HTTP/1.1\r\n" + end;
        QTest::newRow("POST with a body") << "POST /bibles.json HTTP/1.1\r\nContent-Length: 5\r\n" + end + "hello";
        // The method is judged before the path: a missing file or a folder gives 405 here, where
        // GET would give 404.
        QTest::newRow("POST of a missing file") << "POST /nope.json HTTP/1.1\r\n" + end;
        QTest::newRow("DELETE of a folder") << "DELETE /bibles HTTP/1.1\r\n" + end;
    }

    void otherMethodsAre405()
    {
        QFETCH(QByteArray, request);
        const Response response = sendRaw(m_server.port(), request);
        QCOMPARE(response.status, 405);
        QCOMPARE(response.header("Allow"), QByteArray("GET, HEAD"));
        QCOMPARE(response.header("Content-Length"), QByteArray::number(response.body.size()));
        // The DELETE and PUT rows name this file, so it must still be there afterwards.
        QVERIFY(QFile::exists(m_content + QStringLiteral("/bibles.json")));
    }

    // Several requests written at once on one connection are all answered, in their order.
    void pipelinedRequestsAnsweredInOrder()
    {
        QFile pack(m_content + QStringLiteral("/bibles/bible_es.db"));
        QVERIFY(pack.open(QIODevice::ReadOnly));
        const QByteArray packBytes = pack.readAll();
        QFile catalogue(m_content + QStringLiteral("/bibles.json"));
        QVERIFY(catalogue.open(QIODevice::ReadOnly));
        const QByteArray catalogueBytes = catalogue.readAll();

        const QByteArray host = " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        // Seven requests in one write, mixing short answers, a HEAD, a range, two errors and the
        // full pack. Only the last asks for the connection to be closed, so an error in the middle
        // must leave it open for the ones behind it.
        const QByteArray requests = "GET /bibles.json" + host + "\r\n" + //
            "HEAD /bibles/bible_es.db" + host + "\r\n" + //
            "GET /bibles/bible_es.db" + host + "Range: bytes=1000-1999\r\n\r\n" + //
            "GET /nope.json" + host + "\r\n" + //
            "DELETE /bibles.json" + host + "\r\n" + //
            "GET /bibles/bible_es.db" + host + "\r\n" + //
            "GET /version.json" + host + "Connection: close\r\n\r\n";
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), m_server.port());
        QVERIFY(socket.waitForConnected(5000));
        socket.write(requests);
        QByteArray received;
        const QDeadlineTimer deadline(10000);
        // The loop ends when the server closes the connection or the time is up. The state check
        // after it tells the two apart.
        while (socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
            socket.waitForReadyRead(int(deadline.remainingTime()));
            received += socket.readAll();
        }
        received += socket.readAll();
        QCOMPARE(socket.state(), QAbstractSocket::UnconnectedState); // closed after the last one

        // The flags go by position and mark the second answer as one to HEAD. It announces 1048699
        // bytes without sending them, so a reader not told this would swallow the answers that
        // follow as its body.
        const QList<Response> responses = RawHttp::parseResponses(received, {false, true});
        QCOMPARE(responses.size(), 7);
        QCOMPARE(responses.at(0).status, 200);
        QCOMPARE(responses.at(0).body, catalogueBytes);
        QCOMPARE(responses.at(1).status, 200);
        QCOMPARE(responses.at(1).header("Content-Length"), QByteArray::number(packBytes.size()));
        QCOMPARE(responses.at(2).status, 206);
        // Offsets 1000 to 1999, both included, are 1000 bytes.
        QVERIFY(responses.at(2).body == packBytes.mid(1000, 1000));
        QCOMPARE(responses.at(3).status, 404);
        QCOMPARE(responses.at(4).status, 405);
        QCOMPARE(responses.at(5).status, 200);
        QVERIFY(responses.at(5).body == packBytes);
        QCOMPARE(responses.at(6).status, 200);
        QCOMPARE(responses.at(6).body, QByteArray("{\"version_app\":\"1.0.0\"}"));
    }

    // Requests refused as malformed or too large are answered (when there is something to
    // answer) and their connection closed at once, not held until a time-out.
    void refusedRequestsDoNotHoldTheConnection_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status"); // 0: closed without an answer
        QTest::newRow("not a request line") << QByteArray("NONSENSE\r\n\r\n") << 0;
        QTest::newRow("unsafe path, Connection: close") << requestFor("GET", "/../secret.txt") << 400;
        QTest::newRow("target not a path") << requestFor("GET", "secret.txt") << 400;
        // This request does not ask for the connection to be closed, so the server has to close it
        // on its own.
        QTest::newRow("malformed header line")
            << QByteArray("GET /bibles.json HTTP/1.1\r\nHost: 127.0.0.1\r\nno colon here\r\n\r\n") << 400;
        // The two size rows differ in what is too large: an overlong target is 414, overlong
        // header fields are 431.
        QTest::newRow("target too long") << "GET /" + QByteArray(64 * 1024, 'a') + " HTTP/1.1\r\n\r\n" << 414;
        QTest::newRow("header fields too large")
            << "GET /bibles.json HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Big: " + QByteArray(64 * 1024, 'b') + "\r\n\r\n"
            << 431;
    }

    void refusedRequestsDoNotHoldTheConnection()
    {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), m_server.port());
        QVERIFY(socket.waitForConnected(5000));
        socket.write(request);
        QByteArray received;
        // Well within the server's 15-second time-out.
        const QDeadlineTimer deadline(3000);
        // Reads until the server closes. Nothing more is sent, so a server waiting for further
        // input would let the deadline pass and fail the state check below.
        while (socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
            socket.waitForReadyRead(int(deadline.remainingTime()));
            received += socket.readAll();
        }
        received += socket.readAll();
        QCOMPARE(socket.state(), QAbstractSocket::UnconnectedState);
        // value(0) gives a default Response when nothing was received, which the row expecting 0
        // relies on; at(0) would not allow an empty list.
        QCOMPARE(RawHttp::parseResponses(received).value(0).status, status);
    }

    // Requests that a proxy and the server could frame or route differently are refused with
    // 400 and their connection closed: what follows them on the connection (here a second
    // request, the smuggling attempt) is never answered. Refusals under /api/ are JSON.
    void ambiguousRequestsAre400AndClosed_data()
    {
        // json is true for the targets under /api/ and selects the extra checks on the form of the
        // error.
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<bool>("json");
        const QByteArray host = "Host: 127.0.0.1\r\n";
        const QByteArray push = "POST /api/sync/push HTTP/1.1\r\n" + host + "Content-Type: application/json\r\n";
        // The body "0\r\n\r\n" is exactly 5 bytes, so both headers describe the same end here. The
        // request is refused for carrying both, not because they disagree.
        QTest::newRow("Content-Length and Transfer-Encoding")
            << push + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n"
            << true;
        QTest::newRow("Transfer-Encoding and Content-Length, on a file") << "GET /bibles.json HTTP/1.1\r\n" + host +
                "Transfer-Encoding: chunked\r\nContent-Length: 5\r\n\r\n0\r\n\r\n"
                                                                         << false;
        QTest::newRow("chunked not last") << push + "Transfer-Encoding: chunked, gzip\r\n\r\n0\r\n\r\n" << true;
        QTest::newRow("other coding") << push + "Transfer-Encoding: gzip\r\n\r\n" << true;
        // Only lengths that differ are refused. The same length given twice is accepted, as
        // unambiguousNeighboursServed checks.
        QTest::newRow("Content-Length fields that differ")
            << push + "Content-Length: 2\r\nContent-Length: 40\r\n\r\n{}" << true;
        QTest::newRow("HTTP/1.1 without Host") << QByteArray("GET /bibles.json HTTP/1.1\r\n\r\n") << false;
        QTest::newRow("two Host fields") << "GET /bibles.json HTTP/1.1\r\n" + host + "Host: other.example\r\n\r\n"
                                         << false;
        // The NUL is added as a QByteArray of one byte, because a string literal would end at it
        // when converted.
        QTest::newRow("NUL in the target") << "GET /bibles.json" + QByteArray(1, '\0') + ".jpg HTTP/1.1\r\n" + host +
                "\r\n" << false;
        QTest::newRow("NUL in the query") << "GET /api/challenges?a=" + QByteArray(1, '\0') + "b HTTP/1.1\r\n" + host +
                "\r\n" << true;
        QTest::newRow("NUL in the method") << "GE" + QByteArray(1, '\0') + "T /bibles.json HTTP/1.1\r\n" + host + "\r\n"
                                           << false;
    }

    void ambiguousRequestsAre400AndClosed()
    {
        QFETCH(QByteArray, request);
        QFETCH(bool, json);
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), m_server.port());
        QVERIFY(socket.waitForConnected(5000));
        // The request behind the refused one is valid and would get a 200 on its own, so any
        // answer to it shows up as a second response.
        socket.write(request + "GET /version.json HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        QByteArray received;
        const QDeadlineTimer deadline(5000); // well within the 10-second header time-out
        while (socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
            socket.waitForReadyRead(int(deadline.remainingTime()));
            received += socket.readAll();
        }
        received += socket.readAll();
        QCOMPARE(socket.state(), QAbstractSocket::UnconnectedState);
        const QList<Response> responses = RawHttp::parseResponses(received);
        // Exactly one: none would mean the connection was dropped silently, two that the second
        // request was read.
        QCOMPARE(responses.size(), 1);
        QCOMPARE(responses.first().status, 400);
        QCOMPARE(responses.first().header("Connection"), QByteArray("close"));
        if (json) {
            QCOMPARE(responses.first().header("Content-Type"), QByteArray("application/json; charset=utf-8"));
            QVERIFY2(responses.first().body.startsWith("{\"erreur\":\""), responses.first().body.constData());
        }
    }

    // What HTTP allows in the same places is still served.
    void unambiguousNeighboursServed_data()
    {
        // Each row is close to a refused case above, so that tightening the refusals too far is
        // noticed: Host is required only from HTTP/1.1 on, equal lengths are not in conflict, and
        // the name of a coding ignores case.
        QTest::addColumn<QByteArray>("request");
        QTest::newRow("HTTP/1.0 without Host") << QByteArray("GET /bibles.json HTTP/1.0\r\n\r\n");
        QTest::newRow("spaces before the target")
            << QByteArray("GET   /bibles.json HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        QTest::newRow("the same length twice")
            << QByteArray("GET /bibles.json HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\nContent-Length: 0\r\n"
                          "Connection: close\r\n\r\n");
        QTest::newRow("chunked in capitals, empty body")
            << QByteArray("GET /bibles.json HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: Chunked\r\n"
                          "Connection: close\r\n\r\n0\r\n\r\n");
    }

    void unambiguousNeighboursServed()
    {
        QFETCH(QByteArray, request);
        const Response response = sendRaw(m_server.port(), request);
        QCOMPARE(response.status, 200);
        QCOMPARE(response.body.size(), QFile(m_content + QStringLiteral("/bibles.json")).size());
    }

    void missingFilesAre404_data()
    {
        // A folder gives 404 with or without the slash, and so does the root: there is neither a
        // listing nor an index page. The hidden file does exist on disk, but its answer is the
        // same as for a missing one.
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
        const Response response = sendRaw(m_server.port(), requestFor("GET", target));
        QCOMPARE(response.status, 404);
        QCOMPARE(response.header("Content-Length"), QByteArray::number(response.body.size()));
    }

    // Targets sent byte for byte: none may reach a file outside the content directory.
    void refusesPathsOutside_data()
    {
        // The three statuses tell the cases apart: 400 when the target itself is refused, 404 when
        // it is acceptable but names nothing, and 403 when a link inside the content directory
        // leads out of it.
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<int>("status");
        const QByteArray absoluteSecret = QFile::encodeName(m_dir.filePath(QStringLiteral("secret.txt")));
        QTest::newRow("parent") << QByteArray("/../secret.txt") << 400;
        QTest::newRow("parent after a folder") << QByteArray("/bibles/../../secret.txt") << 400;
        QTest::newRow("encoded parent") << QByteArray("/%2e%2e/secret.txt") << 400;
        QTest::newRow("encoded parent, capitals") << QByteArray("/%2E%2E/secret.txt") << 400;
        // Here the slash is encoded too, so the parent reference appears only after decoding.
        // Splitting the path first and checking its segments undecoded would miss it.
        QTest::newRow("encoded slash") << QByteArray("/..%2fsecret.txt") << 400;
        QTest::newRow("encoded parent and slash") << QByteArray("/bibles%2f%2e%2e%2f%2e%2e%2fsecret.txt") << 400;
        QTest::newRow("%u escapes") << QByteArray("/%u002e%u002e/secret.txt") << 400;
        QTest::newRow("backslashes") << QByteArray("/..\\secret.txt") << 400;
        QTest::newRow("encoded backslashes") << QByteArray("/%5c..%5csecret.txt") << 400;
        // This path would stay inside the directory, but dot segments are refused as such rather
        // than resolved.
        QTest::newRow("current directory") << QByteArray("/./bibles.json") << 400;
        QTest::newRow("NUL byte") << QByteArray("/bibles.json%00.jpg") << 400;
        QTest::newRow("absolute form") << QByteArray("http://127.0.0.1/../secret.txt") << 400;
        QTest::newRow("asterisk") << QByteArray("*") << 400;
        // Kept relative to the content directory, so they name files that do not exist there.
        QTest::newRow("absolute path") << QByteArray("/" + absoluteSecret) << 404;
        QTest::newRow("encoded absolute path")
            << QByteArray("/" + QUrl::toPercentEncoding(QString::fromLocal8Bit(absoluteSecret))) << 404;
        // Decoding once turns %25 into a percent sign and gives the folder name %2e%2e, which
        // initTestCase created. Decoding a second time would give the parent directory.
        QTest::newRow("double encoding is a name")
            << QByteArray("/%252e%252e/secret.txt") << 200; // the literal file "%2e%2e/secret.txt"
        // C0 AE is an invalid, overlong way to write a dot. A lenient decoder would read it as
        // "..", so it has to stay an unknown name.
        QTest::newRow("overlong UTF-8 dots") << QByteArray("/%c0%ae%c0%ae/secret.txt") << 404;
        QTest::newRow("link to a file outside") << QByteArray("/escape.json") << 403;
        QTest::newRow("link to a folder outside") << QByteArray("/outside/secret.txt") << 403;
    }

    void refusesPathsOutside()
    {
        QFETCH(QByteArray, target);
        QFETCH(int, status);
        for (const QByteArray &method : {QByteArray("GET"), QByteArray("HEAD")}) {
            const Response response = sendRaw(m_server.port(), requestFor(method, target));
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
        // This target has no leading slash and is refused with 400, yet it must be logged like the
        // others.
        QCOMPARE(sendRaw(m_server.port(), requestFor("GET", "NONSENSE?logged")).status, 400);

        // Reads the server's whole output again at each call, because the wait below calls it
        // repeatedly until the lines have arrived.
        const auto linesMarked = [this] {
            QStringList marked;
            for (const QString &line : m_server.outputLines()) {
                if (line.contains(QLatin1String("?logged")))
                    marked.append(line);
            }
            return marked;
        };
        // An answer can reach the client before its line reaches this process, so the test waits
        // up to 10 seconds for four lines. The requests were sent one after another, which lets
        // the checks below go by index.
        QTRY_COMPARE_WITH_TIMEOUT(linesMarked().size(), 4, 10000);
        const QStringList lines = linesMarked();
        const QString catalogueSize = QString::number(QFileInfo(m_content + QStringLiteral("/bibles.json")).size());
        const QString packSize = QString::number(QFileInfo(m_content + QStringLiteral("/bibles/bible_es.db")).size());
        // Client address, two unused fields, then the time in UTC, up to the quote that opens the
        // request line.
        static const QRegularExpression prefix(
            QStringLiteral("^127\\.0\\.0\\.1 - - \\[\\d\\d/\\w{3}/\\d{4}:\\d\\d:\\d\\d:\\d\\d \\+0000\\] \""));
        QVERIFY2(prefix.match(lines.at(0)).hasMatch(), qPrintable(lines.at(0)));
        QVERIFY2(lines.at(0).endsWith(QStringLiteral("\"GET /bibles.json?logged HTTP/1.1\" 200 ") + catalogueSize),
                 qPrintable(lines.at(0)));
        // For HEAD the logged size is that of the file, although no body was sent.
        QVERIFY2(lines.at(1).endsWith(QStringLiteral("\"HEAD /bibles/bible_es.db?logged HTTP/1.1\" 200 ") + packSize),
                 qPrintable(lines.at(1)));
        // A quote from the request cannot end the quoted field early.
        QVERIFY2(lines.at(2).contains(QLatin1String("\"GET /nope\\x22x?logged HTTP/1.1\" 404 ")),
                 qPrintable(lines.at(2)));
        QVERIFY2(lines.at(3).contains(QLatin1String("\"GET NONSENSE?logged HTTP/1.1\" 400 ")), qPrintable(lines.at(3)));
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
        // A process of its own, since the test ends it while the shared server must go on for the
        // tests that follow.
        ContentServerProcess server;
        QVERIFY(server.start(m_content));
        // An idle connection does not hold the stop up.
        QTcpSocket idle;
        idle.connectToHost(QStringLiteral("127.0.0.1"), server.port());
        QVERIFY(idle.waitForConnected(5000));

        // Requests answered just before the signal are all in the log, before the last line.
        for (const char *target : {"/bibles.json?avant-arret", "/version.json?avant-arret", "/nope?avant-arret"})
            QVERIFY(sendRaw(server.port(), requestFor("GET", target)).status != 0);

        // Attached before the signal is sent, so that a quick exit is not missed.
        QSignalSpy finished(&server.process(), &QProcess::finished);
        QCOMPARE(::kill(pid_t(server.process().processId()), signal), 0);
        QVERIFY(finished.wait(15000));
        // A process killed by the signal's default action would be reported as a crash. A normal
        // exit with code 0 shows that the server handled the signal.
        QCOMPARE(server.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(server.process().exitCode(), 0);
        const QStringList lines = server.outputLines();
        QCOMPARE(lines.constLast(), QStringLiteral("Stopped"));
        QCOMPARE(lines.filter(QStringLiteral("?avant-arret")).size(), 3);
    }

    // With no --threads, one thread answers per processor the server may run on, not per
    // processor of the machine.
    void threadsFollowTheProcessorsAllowed()
    {
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        // Asks which processors this test may use, since the child can only be given some of
        // those.
        QCOMPARE(sched_getaffinity(0, sizeof allowed, &allowed), 0);
        QList<int> processors;
        // Takes the first two allowed processors rather than 0 and 1, which may be closed to this
        // process, for example in a container.
        for (int cpu = 0; cpu < CPU_SETSIZE && processors.size() < 2; ++cpu) {
            if (CPU_ISSET(cpu, &allowed))
                processors.append(cpu);
        }
        if (processors.size() < 2)
            QSKIP("needs two processors");
        // Starts a server restricted to the given processors and returns its number of threads, or
        // -1 if it did not start. The server is local to the lambda, so the two measurements do
        // not overlap.
        const auto threadsOn = [this](const QList<int> &cpus) {
            ContentServerProcess server;
            // The modifier runs in the child after the fork and before the program is loaded. The
            // affinity survives the loading, so it is in force when the server counts its
            // processors. The list is captured by value for use in that child.
            server.process().setChildProcessModifier([cpus] {
                cpu_set_t set;
                CPU_ZERO(&set);
                for (const int cpu : cpus)
                    CPU_SET(cpu, &set);
                sched_setaffinity(0, sizeof set, &set);
            });
            if (!server.start(m_content))
                return -1;
            // Linux keeps one directory per thread under /proc/PID/task, so counting the entries
            // counts the threads.
            return int(QDir(QStringLiteral("/proc/%1/task").arg(server.process().processId()))
                           .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                           .size());
        };
        const int onOne = threadsOn({processors.at(0)});
        const int onTwo = threadsOn(processors);
        QVERIFY(onOne > 0);
        // Only the difference is checked, because the process may have threads besides those that
        // answer requests. One more processor must mean exactly one more thread. A failed second
        // start would give -1 and a negative difference.
        QCOMPARE(onTwo - onOne, 1);
    }

    void refusesToStart_data()
    {
        // In these rows the exit code is 2 when the options themselves are wrong and 1 when they
        // are well formed but the directory cannot be served.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        const QString content = m_dir.filePath(QStringLiteral("content"));
        QTest::newRow("no content directory") << QStringList{} << 2 << "no content directory given";
        QTest::newRow("missing directory")
            << QStringList{m_dir.filePath(QStringLiteral("nowhere"))} << 1 << "cannot serve";
        QTest::newRow("a file, not a directory")
            << QStringList{m_dir.filePath(QStringLiteral("secret.txt"))} << 1 << "is not a directory";
        // Ports end at 65535, so 70000 is a number but not a port.
        QTest::newRow("port out of range")
            << QStringList{QStringLiteral("--port"), QStringLiteral("70000"), content} << 2 << "--port takes a number";
        QTest::newRow("header time-out of zero")
            << QStringList{QStringLiteral("--header-timeout"), QStringLiteral("0"), content} << 2
            << "--header-timeout takes a number from 1 to 3600";
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--root"), content} << 2 << "unknown option";
        QTest::newRow("unknown database")
            << QStringList{QStringLiteral("--database"), QStringLiteral("mysql://x"), content} << 2 << "sqlite:PATH";
        QTest::newRow("state directory and database")
            << QStringList{QStringLiteral("--state-dir"), m_dir.filePath(QStringLiteral("s")),
                           QStringLiteral("--database"),
                           QStringLiteral("sqlite:") + m_dir.filePath(QStringLiteral("d.sqlite3")), content}
            << 2 << "cannot both be given";
        // A database stored there would lie among the files offered for download, so the start is
        // refused on the path alone.
        QTest::newRow("database file inside the content")
            << QStringList{QStringLiteral("--database"),
                           QStringLiteral("sqlite:") + content + QStringLiteral("/defis.db"), content}
            << 2 << "must not lie inside the content directory";
    }

    void refusesToStart()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QProcess process;
        process.start(QStringLiteral(SEFALU_CONTENT_SERVER), arguments);
        // The program has to end by itself. If it accepted the arguments and began to serve, this
        // wait would run out after 10 seconds and fail.
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitCode(), exitCode);
        const QString errors = QString::fromUtf8(process.readAllStandardError());
        QVERIFY2(errors.contains(message), qPrintable(errors));
    }

    void refusesBusyPort()
    {
        QTcpServer occupant;
        // The system picks a free port, and the socket keeps it until the end of the test, so the
        // server started below is sure to find it taken.
        QVERIFY(occupant.listen(QHostAddress::LocalHost));
        QProcess process;
        process.start(QStringLiteral(SEFALU_CONTENT_SERVER),
                      {QStringLiteral("--port"), QString::number(occupant.serverPort()), QStringLiteral("--state-dir"),
                       m_dir.filePath(QStringLiteral("state")), m_content});
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitCode(), 1);
        QVERIFY(QString::fromUtf8(process.readAllStandardError()).contains(QLatin1String("cannot listen")));
    }

private:
    // Declared before m_server, so it is destroyed after it: the directory is removed only once
    // the object that runs the server is gone.
    QTemporaryDir m_dir;
    QString m_content;
    // Shared by the tests that do not start their own process. It keeps what it has served between
    // them, so a test that changes files should use names that no other test requests.
    ContentServerProcess m_server;
};

// Provides a main function with a core application only: the event loop that the network classes
// need, without a display. The moc output is included below because a class with Q_OBJECT is
// defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestContentServer)
#include "tst_contentserver.moc"
