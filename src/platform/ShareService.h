#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>

class Clipboard;
class UrlOpener;

// The share sheet of the desktop, which has none of its own: a request (a text and an
// optional subject) is shown by the in-app ShareDialog, which offers to copy the text or
// to send it by mail, and the request ends when the dialog closes.
// One request at a time: a new one ends the request still shown.
class ShareService : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool active READ isActive NOTIFY activeChanged)
    Q_PROPERTY(QString text READ text NOTIFY requestChanged)
    Q_PROPERTY(QString subject READ subject NOTIFY requestChanged)

public:
    // The system clipboard and the desktop's URL opener.
    explicit ShareService(QObject *parent = nullptr);
    // Both must outlive this object.
    ShareService(UrlOpener &opener, Clipboard &clipboard, QObject *parent = nullptr);

    bool isActive() const { return m_active; }
    const QString &text() const { return m_text; }
    const QString &subject() const { return m_subject; }

    // Shows `text` in the share dialog; the task ends with the request, as `closed` is
    // emitted (see OperationQml.h: its value is true).
    Q_INVOKABLE QCoro::QmlTask share(const QString &text, const QString &subject = {});
    // The same for C++ callers, awaited until the request ends.
    QCoro::Task<> shareAndWait(QString text, QString subject = {});

    // Puts the text of the request on the clipboard.
    Q_INVOKABLE void copyText();
    // Hands the request to the mail client; false when there is nothing to send. The
    // request ends once the mail client took it; `mailFailed` says that none could.
    Q_INVOKABLE bool sendByMail();
    // Ends the request (the dialog was closed). Nothing happens when none is shown.
    Q_INVOKABLE void close();

    // "mailto:?subject=…&body=…" with both parts percent-encoded. Line breaks of the body
    // become CRLF as mail expects; those of the subject become spaces, so that a subject
    // cannot add header lines.
    static QUrl mailtoUrl(const QString &subject, const QString &body);

Q_SIGNALS:
    void activeChanged();
    void requestChanged();
    void closed();
    void mailFailed();

private:
    // Ends the request still shown, then shows this one.
    void ouvrir(const QString &text, const QString &subject);

    UrlOpener *m_opener = nullptr;
    Clipboard *m_clipboard = nullptr;
    bool m_active = false;
    quint64 m_request = 0; // counts requests, so that an awaiting caller knows when its own ended
    QString m_text;
    QString m_subject;
};
