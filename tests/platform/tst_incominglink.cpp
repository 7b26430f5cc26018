/*
 * Turns text received from outside into links and checks which texts are accepted. The table of
 * parse_data feeds parse() one text at a time, with the verdict and the decoded path segments
 * expected; web addresses and the sefalu scheme pass, other schemes and malformed texts do not.
 * The last test follows a link further: it is picked out of command-line arguments, kept as the
 * launch link, then passed to receive(), which announces it through a signal.
 */
#include "platform/IncomingLink.h"
#include "platform/IncomingLinks.h"

#include <QSignalSpy>
#include <QTest>

class TestIncomingLink : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("segments");

        const QStringList challenge{QStringLiteral("challenge"),
                                    QStringLiteral("0f8c2a1e-7d3b-4c55-9a61-2b7e4f0d9c13")};
        QTest::newRow("share link") << QStringLiteral(
                                           "https://contenu.example.org/challenge/0f8c2a1e-7d3b-4c55-9a61-2b7e4f0d9c13")
                                    << true << challenge;
        QTest::newRow("our scheme, path form")
            << QStringLiteral("sefalu:/challenge/0f8c2a1e-7d3b-4c55-9a61-2b7e4f0d9c13") << true << challenge;
        // With two slashes, URL syntax makes "challenge" the host and not part of the path. It has
        // to become the first segment again for both forms to give the same result.
        QTest::newRow("our scheme, host form")
            << QStringLiteral("sefalu://challenge/0f8c2a1e-7d3b-4c55-9a61-2b7e4f0d9c13") << true << challenge;
        QTest::newRow("query and fragment are not segments")
            << QStringLiteral("http://example.org/challenge/abc?ref=wa#top") << true
            << QStringList{QStringLiteral("challenge"), QStringLiteral("abc")};
        QTest::newRow("surrounding blanks") << QStringLiteral("  sefalu:/challenge/abc\n") << true
                                            << QStringList{QStringLiteral("challenge"), QStringLiteral("abc")};
        QTest::newRow("trailing slash gives no empty id")
            << QStringLiteral("https://example.org/challenge/") << true << QStringList{QStringLiteral("challenge")};
        QTest::newRow("no path") << QStringLiteral("https://example.org") << true << QStringList();
        // The path must be split before it is decoded. In the other order, a%2Fb would turn into
        // two segments.
        QTest::newRow("segments are decoded, an escaped slash stays inside")
            << QStringLiteral("https://example.org/challenge/a%2Fb%20c/%C3%A9t%C3%A9") << true
            << QStringList{QStringLiteral("challenge"), QStringLiteral("a/b c"), QStringLiteral("été")};

        QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false << QStringList();
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false << QStringList();
        QTest::newRow("other scheme") << QStringLiteral("ftp://example.org/challenge/abc") << false << QStringList();
        QTest::newRow("web address without host") << QStringLiteral("https:/challenge/abc") << false << QStringList();
        QTest::newRow("relative path") << QStringLiteral("/challenge/abc") << false << QStringList();
        QTest::newRow("a command-line option") << QStringLiteral("--data-dir=/tmp/x") << false << QStringList();
        QTest::newRow("empty") << QString() << false << QStringList();
        // Blanks around the text are trimmed, as in the row above with a final newline, but one in
        // the middle makes the whole text invalid.
        QTest::newRow("control character inside") << QStringLiteral("sefalu:/challenge/a\nb") << false << QStringList();
        QTest::newRow("space inside") << QStringLiteral("https://example.org/challenge/a b") << false << QStringList();
        // The letters alone reach maxLength, so the address in front of them takes the text over
        // the limit.
        QTest::newRow("too long") << QStringLiteral("https://example.org/challenge/") +
                QString(IncomingLink::maxLength, QLatin1Char('a'))
                                  << false << QStringList();
    }

    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(QStringList, segments);

        const std::optional<IncomingLink> link = IncomingLink::parse(text);
        QCOMPARE(link.has_value(), accepted);
        // For a refused text there is no link to inspect, so the segments column is not read.
        if (link) {
            QCOMPARE(link->segments, segments);
            QVERIFY(link->url.isValid());
        }
    }

    void launchLinkFromArguments()
    {
        // Two arguments are acceptable; the first one wins, after an option and a refused scheme
        // have been passed over.
        const QStringList arguments{QStringLiteral("--verbose"), QStringLiteral("javascript:alert(1)"),
                                    QStringLiteral("sefalu:/challenge/abc"), QStringLiteral("https://example.org/x")};
        const std::optional<IncomingLink> link = IncomingLinks::findLink(arguments);
        QVERIFY(link);
        QCOMPARE(link->url, QUrl(QStringLiteral("sefalu:/challenge/abc")));
        QVERIFY(!IncomingLinks::findLink({}));
        QVERIFY(!IncomingLinks::findLink({QStringLiteral("ftp://x/y")}));

        IncomingLinks links;
        QVERIFY(!links.launchLink());
        links.setLaunchLink(link);
        QCOMPARE(links.launchLink(), link);

        QSignalSpy received(&links, &IncomingLinks::linkReceived);
        // The count is read straight after the call, without an event loop, so the signal must be
        // emitted before receive() returns.
        links.receive(*link);
        QCOMPARE(received.size(), 1);
        QCOMPARE(received.at(0).at(0).value<IncomingLink>(), *link);
    }
};

QTEST_GUILESS_MAIN(TestIncomingLink)
#include "tst_incominglink.moc"
