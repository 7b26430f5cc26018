/*
 * Checks how a text and its subject are shared by mail or by the clipboard, and how long a share
 * request lasts. The mail address is tested first as a plain function, by decoding it again and by
 * its exact bytes. The other tests build a fresh ShareService over a recording opener and a
 * clipboard, call share() and follow the request until it is closed, sent or replaced. Results
 * that come later are awaited through the event loop, by signal or by polling.
 */
#include "RecordingUrlOpener.h"
#include "platform/Clipboard.h"
#include "platform/ShareService.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJSEngine>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <QCoro/QCoroTask>

class TestShareService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Expected texts have their own columns because the URL does not carry the input as it is:
    // line breaks in the body become CRLF, and those in the subject become a space.
    void mailtoUrl_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expectedSubject");
        QTest::addColumn<QString>("expectedBody");

        const QString invitation =
            QStringLiteral("Rejoins-moi sur le défi \"Évangiles en 30 jours\" dans Sefalu ! "
                           "https://contenu.example.org/challenge/0f8c2a1e-7d3b-4c55-9a61-2b7e4f0d9c13");
        QTest::newRow("challenge invitation") << QStringLiteral("Défi biblique — Évangiles en 30 jours") << invitation
                                              << QStringLiteral("Défi biblique — Évangiles en 30 jours") << invitation;
        QTest::newRow("verse with line breaks, no subject")
            << QString() << QStringLiteral("Car Dieu a tant aimé le monde…\n\n— Jean 3:16") << QString()
            << QStringLiteral("Car Dieu a tant aimé le monde…\r\n\r\n— Jean 3:16");
        // Left unescaped, & would start another field, # would begin the fragment, and + may be
        // read as a space by a mail client.
        QTest::newRow("query delimiters stay text")
            << QStringLiteral("a&b=c") << QStringLiteral("1 + 1 = 2 & 50% #tag ?x=y;z") << QStringLiteral("a&b=c")
            << QStringLiteral("1 + 1 = 2 & 50% #tag ?x=y;z");
        // A line break in the subject could start a new mail header. The pair \r\n becomes one
        // space, so "Bcc:" stays part of the subject; the lone \r in the body becomes \r\n.
        QTest::newRow("subject cannot add header lines")
            << QStringLiteral("Salut\r\nBcc: autre@example.org") << QStringLiteral("corps\rfin")
            << QStringLiteral("Salut Bcc: autre@example.org") << QStringLiteral("corps\r\nfin");
        // These characters take two UTF-16 units each and must be encoded together as one
        // four-byte UTF-8 sequence.
        QTest::newRow("emoji") << QStringLiteral("📖") << QStringLiteral("💪 ok") << QStringLiteral("📖")
                               << QStringLiteral("💪 ok");
    }

    void mailtoUrl()
    {
        QFETCH(QString, subject);
        QFETCH(QString, body);
        QFETCH(QString, expectedSubject);
        QFETCH(QString, expectedBody);

        const QUrl url = ShareService::mailtoUrl(subject, body);
        QVERIFY(url.isValid());
        QCOMPARE(url.scheme(), QStringLiteral("mailto"));
        // No recipient is filled in; the person chooses one in the mail client.
        QVERIFY(url.path().isEmpty());

        const QByteArray encoded = url.toEncoded();
        // QUrlQuery does not read + as a space, so the decoding below would not notice one. The
        // raw bytes are therefore checked first.
        QVERIFY2(!encoded.contains(' ') && !encoded.contains('\n') && !encoded.contains('+'), encoded.constData());
        QVERIFY(!encoded.contains('#'));

        const QUrlQuery query(url);
        // An empty subject must leave the field out altogether, not send it empty. The count
        // further down also shows that no text has opened an extra field.
        QCOMPARE(query.hasQueryItem(QStringLiteral("subject")), !expectedSubject.isEmpty());
        QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), expectedSubject);
        QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), expectedBody);
        QCOMPARE(query.queryItems().size(), expectedSubject.isEmpty() ? 1 : 2);
    }

    // Fixes the written form that decoding would hide: é as its two UTF-8 bytes C3 A9, a space as
    // %20 and the line break as %0D%0A.
    void mailtoUrlExactForm()
    {
        QCOMPARE(ShareService::mailtoUrl(QStringLiteral("Défi"), QStringLiteral("a b\nc")).toEncoded(),
                 QByteArray("mailto:?subject=D%C3%A9fi&body=a%20b%0D%0Ac"));
    }

    void mailGoesThroughTheOpener()
    {
        RecordingUrlOpener opener;
        Clipboard clipboard;
        ShareService service(opener, clipboard);

        QSignalSpy failed(&service, &ShareService::mailFailed);
        QVERIFY(!service.sendByMail()); // nothing to send
        service.share(QStringLiteral("Jean 3:16"), QStringLiteral("Verset"));
        QVERIFY(service.sendByMail());
        QCOMPARE(opener.launched,
                 QList<QUrl>{ShareService::mailtoUrl(QStringLiteral("Verset"), QStringLiteral("Jean 3:16"))});
        // The request ends once the mail client took it.
        QTRY_VERIFY(!service.isActive());
        QCOMPARE(failed.size(), 0);

        // Without a mail client the request stays open, so the text can still be copied.
        service.share(QStringLiteral("Jean 3:16"), QStringLiteral("Verset"));
        opener.systemAccepts = false;
        // The result says only that the request was handed over, so it is true even when the
        // opener then refuses. The refusal comes later through mailFailed, which is why the test
        // waits for the signal.
        QVERIFY(service.sendByMail());
        QVERIFY(failed.wait());
        QVERIFY(service.isActive());
    }

    void copyPutsTheTextOnTheClipboard()
    {
        RecordingUrlOpener opener;
        Clipboard clipboard;
        ShareService service(opener, clipboard);

        // Puts a known, different text there first, so that the comparison after copyText() cannot
        // succeed on earlier content.
        clipboard.setText(QStringLiteral("avant"));
        QCOMPARE(clipboard.text(), QStringLiteral("avant"));

        const QString verse = QStringLiteral("L'Éternel est mon berger\n\n— Psaumes 23:1");
        service.share(verse);
        service.copyText();
        QCOMPARE(clipboard.text(), verse);
        // Read through Qt as well, to show that the text reached the application's clipboard and
        // not just the wrapper.
        QCOMPARE(QGuiApplication::clipboard()->text(), verse);
    }

    void lifecycle()
    {
        RecordingUrlOpener opener;
        Clipboard clipboard;
        ShareService service(opener, clipboard);
        QSignalSpy closed(&service, &ShareService::closed);
        QSignalSpy active(&service, &ShareService::activeChanged);

        service.close(); // nothing shown: nothing happens
        QCOMPARE(closed.size(), 0);

        service.share(QStringLiteral("premier"), QStringLiteral("sujet"));
        QVERIFY(service.isActive());
        QCOMPARE(service.text(), QStringLiteral("premier"));
        QCOMPARE(service.subject(), QStringLiteral("sujet"));

        // A new request ends the one still shown, and takes its place.
        service.share(QStringLiteral("second"));
        QCOMPARE(closed.size(), 1);
        QVERIFY(service.isActive());
        QCOMPARE(service.text(), QStringLiteral("second"));
        // The subject of the replaced request must not carry over to one given without a subject.
        QCOMPARE(service.subject(), QString());

        service.close();
        service.close();
        // One for the replaced request and one for the first close(); the second close() finds
        // nothing open and adds none.
        QCOMPARE(closed.size(), 2);
        QVERIFY(!service.isActive());
        // Four changes: on with the first request, off and on again when the second replaces it,
        // off at the close.
        QCOMPARE(active.size(), 4);
    }

    void callersLearnWhenTheirRequestEnds()
    {
        RecordingUrlOpener opener;
        Clipboard clipboard;
        ShareService service(opener, clipboard);

        // From QML: the task's `then` runs once, when the request ends, with a success.
        QJSEngine engine;
        // The script defines the global counter, then evaluates to the function, which counts only
        // a result marked ok whose value is true.
        const QJSValue onClosed = engine.evaluate(
            QStringLiteral("var ends = 0; (function (r) { if (r.ok && r.valeur === true) ends += 1; })"));
        QVERIFY(onClosed.isCallable());
        service.share(QStringLiteral("verset")).then(onClosed);
        QCOMPARE(engine.globalObject().property(QStringLiteral("ends")).toInt(), 0);
        service.close();
        service.close();
        QTRY_COMPARE(engine.globalObject().property(QStringLiteral("ends")).toInt(), 1);

        // From C++: awaited until closed, or until a newer request replaces it.
        int ended = 0;
        // The coroutine uses the captures through the lambda object, so the lambda is kept in a
        // variable that outlives both calls. The text is passed by value so that the coroutine
        // holds its own copy.
        auto shareAndCount = [&](QString text) -> QCoro::Task<> {
            co_await service.shareAndWait(text);
            ++ended;
        };
        auto first = shareAndCount(QStringLiteral("un"));
        QCOMPARE(ended, 0);
        // Starting the second request ends the first, so one wait finishes here while the second
        // goes on until close().
        auto second = shareAndCount(QStringLiteral("deux"));
        QTRY_COMPARE(ended, 1);
        QCOMPARE(service.text(), QStringLiteral("deux"));
        service.close();
        QTRY_COMPARE(ended, 2);
    }
};

// The clipboard belongs to QGuiApplication, so a core application would not be enough here.
QTEST_MAIN(TestShareService)
#include "tst_shareservice.moc"
