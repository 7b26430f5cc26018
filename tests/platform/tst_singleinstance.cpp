/*
 * Checks that one launch per name becomes the running instance and that later launches hand their
 * link to it. The program plays several parts: main either runs the tests or, on a special first
 * argument, acts as a launch, and two tests start it again as a child process that way. Other
 * tests stay in one process, with several SingleInstance objects or with a bare QLocalSocket that
 * writes its messages by hand. Such a message is a length and a payload, and it is answered by one
 * byte. Tests that take the primary role use a fresh name, so they do not meet at one address.
 */
#include "platform/IncomingLinks.h"
#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <cstdio>
#include <memory>
#include <vector>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

// Run as "--second-launch <name> [link]", this program does what a second launch of
// Sefalu does: finds the running instance, hands its link over, and exits.
static int secondLaunch(const QString &name, const QString &link)
{
    SingleInstance instance(name);
    if (instance.tryBecomePrimary())
        return 3; // nobody was running
    // Exit code 0 means the hand-over succeeded, not that the link was accepted: the "refused
    // link" row expects 0 too.
    return instance.sendToPrimary(link) ? 0 : 1;
}

// Run as "--launch <name>", a launch among others at the same moment: prints "primary" and
// serves the others for two seconds, or prints "second" once the primary has answered.
static int concurrentLaunch(const QString &name)
{
    SingleInstance instance(name);
    if (!instance.tryBecomePrimary()) {
        // "unanswered" is a word the test never expects, so a launch that found a primary but got
        // no reply makes the comparison fail. The exit code stays 0 either way.
        std::puts(instance.sendToPrimary(QString()) ? "second" : "unanswered");
        return 0;
    }
    std::puts("primary");
    // Output to a pipe is buffered, so without the flush the word would stay in this process while
    // the event loop runs.
    std::fflush(stdout);
    // The two seconds must outlast the start of the slowest launch. One that came after this
    // instance had quit would become primary itself, and the test would count two.
    QTimer::singleShot(2000, qApp, &QCoreApplication::quit);
    return QCoreApplication::exec();
}

class TestSingleInstance : public QObject
{
    Q_OBJECT

    int m_count = 0;

    // A name of our own, so that a Sefalu running on this machine is left alone.
    QString uniqueName()
    {
        // The process id keeps parallel runs apart and the counter keeps tests and rows apart:
        // process 4242 gets sefalu-test-4242-1, then sefalu-test-4242-2.
        return QStringLiteral("sefalu-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(++m_count);
    }

    // Builds a message as it travels: the payload size in four big-endian bytes, then the payload.
    // The 21 bytes of "sefalu:/challenge/abc" get the header 00 00 00 15, and an empty payload is
    // four zero bytes. The header's length is passed explicitly because it contains zero bytes, at
    // which a C string would end.
    static QByteArray frame(const QByteArray &payload)
    {
        char header[4];
        qToBigEndian(static_cast<quint32>(payload.size()), header);
        return QByteArray(header, 4) + payload;
    }

private Q_SLOTS:
    void secondLaunchHandsOverItsLink_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QStringList>("segments"); // empty: no link arrives

        QTest::newRow("share link") << QStringLiteral(
                                           "https://contenu.example.org/challenge/0f8c2a1e-7d3b-4c55-9a61-2b7e4f0d9c13")
                                    << QStringList{QStringLiteral("challenge"),
                                                   QStringLiteral("0f8c2a1e-7d3b-4c55-9a61-2b7e4f0d9c13")};
        QTest::newRow("our scheme") << QStringLiteral("sefalu:/challenge/abc")
                                    << QStringList{QStringLiteral("challenge"), QStringLiteral("abc")};
        QTest::newRow("plain launch") << QString() << QStringList();
        QTest::newRow("refused link") << QStringLiteral("javascript:alert(1)") << QStringList();
    }

    void secondLaunchHandsOverItsLink()
    {
        QFETCH(QString, link);
        QFETCH(QStringList, segments);

        const QString name = uniqueName();
        SingleInstance primary(name);
        QVERIFY(primary.tryBecomePrimary());
        IncomingLinks links;
        links.listenTo(primary);
        // This spy sits behind IncomingLinks and sees parsed links, while untrustedMessages
        // watches the signal of SingleInstance itself. Both spies must exist before the child
        // starts.
        QSignalSpy received(&links, &IncomingLinks::linkReceived);
        QSignalSpy activated(&primary, &SingleInstance::activationRequested);

        QProcess second;
        second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QSignalSpy finished(&second, &QProcess::finished);
        QStringList arguments{QStringLiteral("--second-launch"), name};
        if (!link.isEmpty())
            arguments.append(link);
        second.start(QCoreApplication::applicationFilePath(), arguments);
        // The primary lives in this process and needs the event loop to answer the child. Waiting
        // on the signal keeps the loop running, where QProcess::waitForFinished would block it.
        QVERIFY(finished.wait(30000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);

        // Every row activates the running instance once, even when no link came or the link was
        // refused.
        QCOMPARE(activated.size(), 1);
        if (segments.isEmpty()) {
            QCOMPARE(received.size(), 0);
        } else {
            QCOMPARE(received.size(), 1);
            const auto arrived = received.at(0).at(0).value<IncomingLink>();
            QCOMPARE(arrived.segments, segments);
            QCOMPARE(arrived.url, QUrl(link));
        }
    }

    void onlyOneInstancePerUser()
    {
        const QString name = uniqueName();
        {
            SingleInstance first(name);
            QVERIFY(first.tryBecomePrimary());
            QVERIFY(first.tryBecomePrimary()); // asking again changes nothing
            SingleInstance second(name);
            // The refusal also holds between two objects of the same process.
            QVERIFY(!second.tryBecomePrimary());
            QVERIFY(!second.isPrimary());

            // Another name is another program.
            SingleInstance other(uniqueName());
            QVERIFY(other.tryBecomePrimary());
        }
        // Once the running instance has quit, the next launch takes its place.
        SingleInstance next(name);
        QVERIFY(next.tryBecomePrimary());
    }

    void addressIsPerUser()
    {
        // Only the address is read and nothing listens on it, so using the real name does not
        // disturb a running Sefalu.
        const QString address = SingleInstance(QStringLiteral("sefalu")).serverName();
#ifndef Q_OS_WIN
        QVERIFY2(address.contains(QString::number(::getuid())), qPrintable(address));
        // QLocalServer uses an absolute path as it stands, and the tests below rely on that when
        // they create a file at this address.
        QVERIFY(QFileInfo(address).isAbsolute());
#endif
        QVERIFY(address != SingleInstance(QStringLiteral("sefalu-autre")).serverName());
    }

    void leftoverFromACrashedRunIsReplaced()
    {
        const QString name = uniqueName();
        SingleInstance instance(name);
#ifndef Q_OS_WIN
        // What a killed instance leaves behind: something at the address that nobody answers.
        QFile leftover(instance.serverName());
        // An empty regular file is enough: like the socket file of a dead process, it occupies the
        // path and refuses connections. Windows uses named pipes, which vanish with their process,
        // so there is nothing to imitate there.
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.close();
#endif
        QVERIFY(instance.tryBecomePrimary());

        QLocalSocket client;
        client.connectToServer(instance.serverName());
        // Connecting shows that a listening socket has taken the file's place, beyond what
        // tryBecomePrimary claims.
        QVERIFY(client.waitForConnected(5000));
    }

    // Launches at the same moment, over what a crashed run left at the address: one of
    // them becomes the instance, the others hand over to it.
    void simultaneousLaunchesElectOne()
    {
        const QString name = uniqueName();
#ifndef Q_OS_WIN
        // The temporary object only supplies the address and is gone after this statement, before
        // the launches start.
        QFile leftover(SingleInstance(name).serverName());
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.close();
#endif
        std::vector<std::unique_ptr<QProcess>> launches;
        for (int i = 0; i < 6; ++i) {
            launches.push_back(std::make_unique<QProcess>());
            // start does not wait for the child, so the six launches overlap and compete for the
            // address.
            launches.back()->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--launch"), name});
        }
        QStringList outcomes;
        for (const auto &launch : launches) {
            // Blocking is fine here, as the primary is one of the children and this process has
            // nothing to answer.
            QVERIFY(launch->waitForFinished(20000));
            outcomes << QString::fromUtf8(launch->readAllStandardOutput()).trimmed();
        }
        // Which launch wins is open, so the order is removed: "primary" sorts before "second",
        // giving one followed by five.
        outcomes.sort();
        QCOMPARE(outcomes, QStringList({QStringLiteral("primary")}) + QStringList(5, QStringLiteral("second")));
    }

    void untrustedMessages_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<bool>("split"); // header and payload come in separate writes
        QTest::addColumn<char>("answer");
        QTest::addColumn<int>("links");
        QTest::addColumn<int>("activations");

        const QByteArray link = "sefalu:/challenge/abc";
        QTest::newRow("link") << frame(link) << false << '1' << 1 << 1;
        QTest::newRow("link in two writes") << frame(link) << true << '1' << 1 << 1;
        QTest::newRow("plain launch") << frame({}) << false << '1' << 0 << 1;
        // Well-formed but refused: the answer is '0' and no link comes out, yet the instance is
        // still activated. The malformed rows below must not even do that.
        QTest::newRow("refused scheme") << frame("file:///etc/passwd") << false << '0' << 0 << 1;
        QTest::newRow("not UTF-8") << frame("sefalu:/challenge/\xff\xfe") << false << '0' << 0 << 0;
        // Announces 2147483647 bytes but sends 21. The refusal has to come from the header alone,
        // since the rest never arrives.
        QTest::newRow("announced length beyond the limit")
            << QByteArray("\x7f\xff\xff\xff", 4) + link << false << '0' << 0 << 0;
        QTest::newRow("length just beyond the limit")
            << frame(QByteArray(SingleInstance::maxMessageBytes + 1, 'a')) << false << '0' << 0 << 0;
    }

    void untrustedMessages()
    {
        QFETCH(QByteArray, message);
        QFETCH(bool, split);
        QFETCH(char, answer);
        QFETCH(int, links);
        QFETCH(int, activations);

        SingleInstance primary(uniqueName());
        QVERIFY(primary.tryBecomePrimary());
        QSignalSpy received(&primary, &SingleInstance::linkReceived);
        QSignalSpy activated(&primary, &SingleInstance::activationRequested);

        QLocalSocket client;
        QSignalSpy readable(&client, &QLocalSocket::readyRead);
        client.connectToServer(primary.serverName());
        QVERIFY(client.waitForConnected(5000));
        if (split) {
            client.write(message.left(4));
            client.flush();
            // Makes sure the header has left the client before the payload is written; otherwise
            // both could arrive together and the split would go untested.
            QCOMPARE(client.bytesToWrite(), 0);
            QCoreApplication::processEvents(); // the running instance sees the header alone
            // A header without its payload must not be answered yet.
            QVERIFY(readable.isEmpty());
            client.write(message.mid(4));
        } else {
            client.write(message);
        }
        // Client and primary share this thread, so the wait has to run the event loop for the
        // primary to read and reply.
        QVERIFY(readable.wait(5000));
        QCOMPARE(client.read(1), QByteArray(1, answer));
        // The client never disconnects by itself, so this state shows that the primary closes the
        // connection after its answer.
        QTRY_COMPARE(client.state(), QLocalSocket::UnconnectedState);
        QCOMPARE(received.size(), links);
        QCOMPARE(activated.size(), activations);
    }
};

int main(int argc, char *argv[])
{
    // The launch modes are picked out before QTest sees the arguments, as it would reject these
    // options. Each branch creates its own application object, because only one may exist at a
    // time.
    if (argc >= 3 && qstrcmp(argv[1], "--second-launch") == 0) {
        QCoreApplication app(argc, argv);
        return secondLaunch(QString::fromLocal8Bit(argv[2]), argc >= 4 ? QString::fromLocal8Bit(argv[3]) : QString());
    }
    if (argc >= 3 && qstrcmp(argv[1], "--launch") == 0) {
        QCoreApplication app(argc, argv);
        return concurrentLaunch(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    TestSingleInstance test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"
