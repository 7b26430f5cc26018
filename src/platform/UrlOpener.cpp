/*
 * Screens an address by its scheme, makes sure a local file exists, and then passes it to the
 * launch() of a subclass. openFile() turns a path into a file URL and goes through the same
 * checks.
 */
#include "platform/UrlOpener.h"

#include "core/utils/Logging.h"

#include <QFileInfo>

UrlOpener::UrlOpener(QObject *parent)
    : QObject(parent)
{}

bool UrlOpener::isAccepted(const QUrl &url)
{
    if (!url.isValid() || url.isRelative())
        return false;
    const QString scheme = url.scheme(); // QUrl keeps schemes in lower case
    if (scheme == QLatin1String("https") || scheme == QLatin1String("http"))
        return !url.host().isEmpty();
    if (scheme == QLatin1String("mailto"))
        return true;
    if (scheme == QLatin1String("file"))
        return url.isLocalFile() && !url.toLocalFile().isEmpty();
    return false;
}

bool UrlOpener::open(const QUrl &url)
{
    if (!isAccepted(url)) {
        qCWarning(lcUrlOpener) << "refused to open" << url.scheme() << "address";
        return false;
    }
    // isFile() is false for a directory as well as for a missing path, so folders are not handed
    // over.
    if (url.isLocalFile() && !QFileInfo(url.toLocalFile()).isFile()) {
        qCWarning(lcUrlOpener) << "no such file" << url.toLocalFile();
        return false;
    }
    const bool ok = launch(url);
    if (!ok)
        qCWarning(lcUrlOpener) << "the system could not open" << url.toDisplayString(QUrl::RemoveQuery);
    return ok;
}

bool UrlOpener::openFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    // A relative path is resolved against the current directory first.
    return open(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}
