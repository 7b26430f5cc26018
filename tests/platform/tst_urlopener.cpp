/*
 * Checks how URL openers screen addresses and report results: each request gets a number at once,
 * and its answer comes later through `finished` under that number. All tests but the last drive a
 * recording opener, whose `launched` list shows what was handed to the system. The last runs a
 * real shell script, which leaves its arguments in a file and sets the exit status. A test must
 * create its signal spy before its first request, because `answer` searches what the spy has
 * collected.
 */
#include "RecordingUrlOpener.h"
#include "platform/DesktopUrlOpener.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <memory>

namespace {
// What `finished` said for `request`, waited for (within 5 s); nullopt when it never came.
std::optional<bool> answer(QSignalSpy &spy, int request)
{
    // The list is searched before each wait, so an answer already recorded returns without
    // waiting. A wait also ends early on another request's signal, hence the fresh search each
    // round.
    for (int waits = 0; waits < 50; ++waits) {
        // `std::as_const` keeps the range loop from detaching the spy's list.
        for (const QList<QVariant> &emitted : std::as_const(spy)) {
            if (emitted.at(0).toInt() == request)
                return emitted.at(1).toBool();
        }
        spy.wait(100);
    }
    return std::nullopt;
}

// A stand-in for xdg-open: records its arguments, one a line, then exits with `status`.
QString standIn(const QTemporaryDir &dir, int status)
{
    const QString path = dir.filePath(QStringLiteral("opener-%1").arg(status));
    QFile script(path);
    // An empty path tells the caller that the script could not be written.
    if (!script.open(QIODevice::WriteOnly))
        return {};
    // For status 3 this writes `opener-3`, ending in `exit 3`. Arguments are appended, so a second
    // launch or an extra argument shows up as another line in `args`.
    script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"" +
                 dir.filePath(QStringLiteral("args")).toUtf8() + "\"; done\nexit " + QByteArray::number(status) + "\n");
    // Closed before use: this flushes the text, and Linux refuses to execute a file still open for
    // writing.
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}
} // namespace

class TestUrlOpener : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void screening_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("handedOver");
        QTest::addColumn<bool>("fromServer"); // also opened by openWeb

        QTest::newRow("https document") << QStringLiteral("https://contenu.example.org/traites/espoir.pdf") << true
                                        << true;
        QTest::newRow("http") << QStringLiteral("http://example.org/") << true << true;
        // QUrl lower-cases the scheme when it parses, so this row expects the same result as
        // `https`.
        QTest::newRow("scheme in capitals") << QStringLiteral("HTTPS://example.org/") << true << true;
        QTest::newRow("WhatsApp click-to-chat") << QStringLiteral("https://wa.me/237600000000") << true << true;
        // The one row where the two differ: `open` hands it over, `openWeb` refuses it.
        QTest::newRow("mailto") << QStringLiteral("mailto:?subject=Hello&body=World") << true << false;
        QTest::newRow("local file address") << QStringLiteral("file:///etc/passwd") << false << false;
        QTest::newRow("local file in capitals") << QStringLiteral("FILE:///etc/passwd") << false << false;
        QTest::newRow("https without host") << QStringLiteral("https:///traites.pdf") << false << false;
        QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false << false;
        QTest::newRow("our own scheme") << QStringLiteral("sefalu:/challenge/abc") << false << false;
        QTest::newRow("ftp") << QStringLiteral("ftp://example.org/file.pdf") << false << false;
        QTest::newRow("whatsapp app scheme") << QStringLiteral("whatsapp://send?phone=237600000000") << false << false;
        QTest::newRow("smb share") << QStringLiteral("smb://server/share/file.pdf") << false << false;
        QTest::newRow("relative") << QStringLiteral("traites/espoir.pdf") << false << false;
        QTest::newRow("empty") << QString() << false << false;
    }

    void screening()
    {
        QFETCH(QString, address);
        QFETCH(bool, handedOver);
        QFETCH(bool, fromServer);

        RecordingUrlOpener opener;
        QSignalSpy finished(&opener, &UrlOpener::finished);
        const QUrl url(address);
        QCOMPARE(opener.canOpen(url), handedOver);
        const int first = opener.open(url);
        const int second = opener.openWeb(url);
        QVERIFY(first > 0 && second > first);
        // Answered later, also when refused, so that the caller holds its number first.
        QCOMPARE(finished.size(), 0);
        QCOMPARE(answer(finished, first), std::optional<bool>(handedOver));
        QCOMPARE(answer(finished, second), std::optional<bool>(fromServer));
        // The booleans add up to the expected launches: 2 for an https page, 1 for mailto, 0 for a
        // refused address.
        QCOMPARE(opener.launched.size(), int(handedOver) + int(fromServer));
    }

    void systemFailureIsReported()
    {
        RecordingUrlOpener opener;
        opener.systemAccepts = false;
        QSignalSpy finished(&opener, &UrlOpener::finished);
        const int request = opener.open(QUrl(QStringLiteral("https://wa.me/237600000000")));
        QCOMPARE(answer(finished, request), std::optional<bool>(false));
        // The address did reach the system, which tells this failure from a refusal by screening,
        // where nothing is launched.
        QCOMPARE(opener.launched.size(), 1);
        // The awaited form gives the same answer.
        bool ok = true;
        // The lambda captures nothing, because the closure dies at the end of this statement while
        // the coroutine may still be suspended. Parameters live in the coroutine's frame, and the
        // references point to locals of the test.
        [](UrlOpener &o, bool &out) -> QCoro::Task<> {
            out = co_await o.ouvrir(QUrl(QStringLiteral("https://a.example")));
        }(opener, ok);
        QTRY_COMPARE(opener.launched.size(), 2);
        // `ok` started as true, so only the awaited answer can have cleared it.
        QTRY_VERIFY(!ok);
    }

    // Several openings awaited at once each get their own answer (a refused one among
    // them), and an opener destroyed while one is awaited ends it as not opened.
    void openingsAwaitedTogether()
    {
        auto opener = std::make_unique<RecordingUrlOpener>();
        // Empty means not answered yet, which a plain bool could not tell from a refusal.
        std::array<std::optional<bool>, 3> answers;
        const std::array<QUrl, 3> addresses{QUrl(QStringLiteral("https://a.example")),
                                            QUrl(QStringLiteral("file:///etc/passwd")),
                                            QUrl(QStringLiteral("https://b.example"))};
        for (std::size_t i = 0; i < addresses.size(); ++i) {
            // `url` is taken by value, so the coroutine keeps its own copy while suspended.
            [](UrlOpener &o, QUrl url, std::optional<bool> &out) -> QCoro::Task<> {
                out = co_await o.ouvrir(url);
            }(*opener, addresses[i], answers[i]);
        }
        QTRY_VERIFY(answers[0] && answers[1] && answers[2]);
        QCOMPARE(answers, (std::array<std::optional<bool>, 3>{true, false, true}));

        std::optional<bool> pending;
        [](UrlOpener &o, std::optional<bool> &out) -> QCoro::Task<> {
            out = co_await o.ouvrir(QUrl(QStringLiteral("https://c.example")));
        }(*opener, pending);
        // Destroyed before control returns to the event loop, with the request still pending.
        // After this the coroutine may write `out` but must not touch `o`.
        opener.reset();
        QTRY_COMPARE(pending, std::optional<bool>(false));
    }

    void documents()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The space and the accent check that the path survives its conversion to a file URL.
        const QString pdf = dir.filePath(QStringLiteral("mise à jour.pdf"));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4\n");
        file.close();

        RecordingUrlOpener opener;
        QSignalSpy finished(&opener, &UrlOpener::finished);
        QCOMPARE(answer(finished, opener.openFile(pdf)), std::optional<bool>(true));
        QCOMPARE(opener.launched, QList<QUrl>{QUrl::fromLocalFile(pdf)});

        // Missing files and directories never reach the system.
        QCOMPARE(answer(finished, opener.openFile(dir.filePath(QStringLiteral("absent.pdf")))),
                 std::optional<bool>(false));
        QCOMPARE(answer(finished, opener.openFile(dir.path())), std::optional<bool>(false));
        QCOMPARE(answer(finished, opener.openFile(QString())), std::optional<bool>(false));
        // Still the one launch of the existing PDF: the three refusals added none.
        QCOMPARE(opener.launched.size(), 1);
    }

    void desktopOpenerReadsTheOpenersStatus_data()
    {
        QTest::addColumn<int>("status"); // -1: no such program
        QTest::addColumn<bool>("opened");
        QTest::newRow("opened") << 0 << true;
        QTest::newRow("no method available") << 3 << false;
        QTest::newRow("other failure") << 4 << false;
        QTest::newRow("no opener installed") << -1 << false;
    }

    // The address goes to the opener as its one argument; its exit status is the answer.
    void desktopOpenerReadsTheOpenersStatus()
    {
        QFETCH(int, status);
        QFETCH(bool, opened);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // For -1 the path names a file that was never created, so the program cannot start.
        const QString program = status < 0 ? dir.filePath(QStringLiteral("absent")) : standIn(dir, status);
        QVERIFY(!program.isEmpty());

        DesktopUrlOpener opener(program);
        QSignalSpy finished(&opener, &UrlOpener::finished);
        // A shell would interpret `&` and `$(id)`; they arrive unchanged only if the address is
        // passed directly as an argument.
        const QUrl page(QStringLiteral("https://example.org/traites/espoir.pdf?a=1&b=$(id)"));
        QCOMPARE(answer(finished, opener.open(page)), std::optional<bool>(opened));
        // Refused addresses never start it.
        QCOMPARE(answer(finished, opener.openWeb(QUrl(QStringLiteral("file:///etc/passwd")))),
                 std::optional<bool>(false));
        QFile args(dir.filePath(QStringLiteral("args")));
        if (status >= 0) {
            QVERIFY(args.open(QIODevice::ReadOnly));
            // Exactly one line proves one launch with one argument, and that the refused address
            // above added nothing.
            QCOMPARE(args.readAll(), page.toEncoded() + '\n');
        } else {
            QVERIFY(!args.exists());
        }
    }
};

QTEST_MAIN(TestUrlOpener)
#include "tst_urlopener.moc"
