#pragma once

#include <QFuture>
#include <QHash>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include <QCoro/QCoroTask>

// Hands an address or a local document to an external application (the browser, the
// mail client, the reader registered for a file type); nothing opens inside Sefalu.
// Only what we mean to hand over leaves the program: web addresses (http and https with a
// host), the mail messages we compose (mailto), and files that the app itself wrote
// (openFile). A file address coming from outside is refused like any other scheme.
//
// The system answers later: the desktop's opener is a program of its own that may find
// nothing to open the address with. Every request gets a number at once and ends with
// `finished(request, opened)`, also when it was refused before reaching the system (then
// on the next turn of the event loop, so that the caller knows its number first).
class UrlOpener : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit UrlOpener(QObject *parent = nullptr);

    // http or https with a host: the only addresses from the content server we open.
    static bool isWebAddress(const QUrl &url);
    // Whether `url` is well-formed and of a scheme that is handed over.
    static bool isAccepted(const QUrl &url);
    Q_INVOKABLE bool canOpen(const QUrl &url) const { return isAccepted(url); }

    // Starts opening `url` and gives the request's number (above 0).
    Q_INVOKABLE int open(const QUrl &url);
    // The same for an address from the content server: a web address or nothing.
    Q_INVOKABLE int openWeb(const QUrl &url);
    // Opens an existing local file, one the app wrote, with the application registered
    // for its type.
    int openFile(const QString &path);

    // The same, awaited until the system answered: true when it opened the address.
    QCoro::Task<bool> ouvrir(QUrl url);
    QCoro::Task<bool> ouvrirFichier(QString path);

Q_SIGNALS:
    void finished(int request, bool opened);

protected:
    // Gives an address already screened to the system; true once the system reports that
    // it opened it.
    virtual QCoro::Task<bool> launch(QUrl url) = 0;

private:
    int start(const QUrl &url, bool screened);
    // Announces the answer to `finished` and to the one awaiting it.
    void answer(int request, bool opened);
    QCoro::Task<bool> await(int request);

    int m_lastRequest = 0;
    // One promise per request still unanswered: awaiting a request waits on its own answer,
    // not on a signal shared by every request in flight.
    QHash<int, std::shared_ptr<QPromise<bool>>> m_answers;
};
