/*
 * Checks which addresses an opener passes to the system and which it turns down. Most tests use a
 * recording opener, whose list of launches shows what would have left the program; the last one
 * sends real calls through QDesktopServices to handlers kept inside the process. A refusal must
 * show twice, as a false result and as a launch list that did not grow.
 */
#include "RecordingUrlOpener.h"
#include "platform/DesktopUrlOpener.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

// Takes the addresses that QDesktopServices would give to the desktop.
class SystemHandler : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public Q_SLOTS:
    // QDesktopServices calls this slot by its name, given as a string at registration, so a rename
    // or another parameter type would still compile but stop the delivery.
    void open(const QUrl &url) { opened.append(url); }
};

class TestUrlOpener : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void screening_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("handedOver");

        QTest::newRow("https document") << QStringLiteral("https://contenu.example.org/traites/espoir.pdf") << true;
        QTest::newRow("http") << QStringLiteral("http://example.org/") << true;
        // QUrl lower-cases the scheme while parsing, so this address is screened as https.
        QTest::newRow("scheme in capitals") << QStringLiteral("HTTPS://example.org/") << true;
        QTest::newRow("WhatsApp click-to-chat") << QStringLiteral("https://wa.me/237600000000") << true;
        QTest::newRow("mailto") << QStringLiteral("mailto:?subject=Hello&body=World") << true;
        // The third slash starts the path, which leaves the host empty: a permitted scheme alone
        // is not enough.
        QTest::newRow("https without host") << QStringLiteral("https:///traites.pdf") << false;
        QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false;
        QTest::newRow("our own scheme") << QStringLiteral("sefalu:/challenge/abc") << false;
        QTest::newRow("ftp") << QStringLiteral("ftp://example.org/file.pdf") << false;
        QTest::newRow("whatsapp app scheme") << QStringLiteral("whatsapp://send?phone=237600000000") << false;
        QTest::newRow("smb share") << QStringLiteral("smb://server/share/file.pdf") << false;
        QTest::newRow("relative") << QStringLiteral("traites/espoir.pdf") << false;
        QTest::newRow("empty") << QString() << false;
    }

    void screening()
    {
        QFETCH(QString, address);
        QFETCH(bool, handedOver);

        RecordingUrlOpener opener;
        const QUrl url(address);
        QCOMPARE(opener.canOpen(url), handedOver);
        QCOMPARE(opener.open(url), handedOver);
        // One launch after both calls also proves that canOpen starts nothing itself.
        QCOMPARE(opener.launched.size(), handedOver ? 1 : 0);
    }

    void systemFailureIsReported()
    {
        RecordingUrlOpener opener;
        opener.systemAccepts = false;
        QVERIFY(!opener.open(QUrl(QStringLiteral("https://wa.me/237600000000"))));
        // The launch is recorded although open returned false, which tells a failure of the system
        // from a refusal by the screening, where the list stays empty.
        QCOMPARE(opener.launched.size(), 1);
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
        QVERIFY(opener.openFile(pdf));
        QCOMPARE(opener.launched, QList<QUrl>{QUrl::fromLocalFile(pdf)});

        // Missing files and directories never reach the system.
        QVERIFY(!opener.openFile(dir.filePath(QStringLiteral("absent.pdf"))));
        QVERIFY(!opener.openFile(dir.path()));
        QVERIFY(!opener.openFile(QString()));
        // Still the single launch of the existing PDF: the three refusals added none.
        QCOMPARE(opener.launched.size(), 1);
    }

    void desktopOpenerGoesThroughTheDesktopServices()
    {
        // Handlers stand in for the browser and the mail client, so nothing is started.
        SystemHandler system;
        // javascript gets a handler too, so that an address wrongly let through would land in
        // system.opened and fail the final comparison.
        for (const char *scheme : {"https", "mailto", "javascript"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &system, "open");

        DesktopUrlOpener opener;
        const QUrl page(QStringLiteral("https://example.org/traites/espoir.pdf"));
        const QUrl mail(QStringLiteral("mailto:?body=Jean%203%3A16"));
        QVERIFY(opener.open(page));
        QVERIFY(opener.open(mail));
        QVERIFY(!opener.open(QUrl(QStringLiteral("javascript:alert(1)"))));

        // Handlers are registered for the whole process, whereas system ends with this function.
        for (const char *scheme : {"https", "mailto", "javascript"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        QCOMPARE(system.opened, (QList<QUrl>{page, mail}));
    }
};

QTEST_MAIN(TestUrlOpener)
#include "tst_urlopener.moc"
