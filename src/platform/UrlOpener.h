#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// Hands an address or a local document to an external application (the browser, the
// mail client, the reader registered for a file type); nothing opens inside Sefalu.
// Only the schemes we mean to hand over leave the program: https, http, mailto and
// local files. Anything else is refused and reported as a failure.
class UrlOpener : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit UrlOpener(QObject *parent = nullptr);

    // Whether `url` is well-formed and of a scheme that is handed over.
    static bool isAccepted(const QUrl &url);
    Q_INVOKABLE bool canOpen(const QUrl &url) const { return isAccepted(url); }

    // True when the system took the address; false when it was refused or failed.
    Q_INVOKABLE bool open(const QUrl &url);
    // Opens an existing local file with the application registered for its type.
    Q_INVOKABLE bool openFile(const QString &path);

protected:
    // Gives an address already screened by isAccepted() to the system.
    virtual bool launch(const QUrl &url) = 0;
};
