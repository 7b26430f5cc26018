#include "platform/UrlOpener.h"

#include "core/utils/Logging.h"

#include <QCoro/QCoroFuture>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

UrlOpener::UrlOpener(QObject *parent)
    : QObject(parent)
{}

bool UrlOpener::isWebAddress(const QUrl &url)
{
    if (!url.isValid() || url.isRelative())
        return false;
    const QString scheme = url.scheme(); // QUrl keeps schemes in lower case
    return (scheme == QLatin1String("https") || scheme == QLatin1String("http")) && !url.host().isEmpty();
}

bool UrlOpener::isAccepted(const QUrl &url)
{
    return isWebAddress(url) || (url.isValid() && url.scheme() == QLatin1String("mailto"));
}

int UrlOpener::open(const QUrl &url)
{
    const bool accepted = isAccepted(url);
    if (!accepted)
        qCWarning(lcUrlOpener) << "refused to open" << url.scheme() << "address";
    return start(url, accepted);
}

int UrlOpener::openWeb(const QUrl &url)
{
    const bool web = isWebAddress(url);
    if (!web)
        qCWarning(lcUrlOpener) << "refused to open" << url.scheme() << "address from the server";
    return start(url, web);
}

int UrlOpener::openFile(const QString &path)
{
    const QFileInfo file(path);
    const bool exists = !path.isEmpty() && file.isFile();
    if (!exists)
        qCWarning(lcUrlOpener) << "no such file" << path;
    return start(exists ? QUrl::fromLocalFile(file.absoluteFilePath()) : QUrl(), exists);
}

int UrlOpener::start(const QUrl &url, bool screened)
{
    const int request = ++m_lastRequest;
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    m_answers.insert(request, std::move(promise));
    if (!screened) {
        // Announced once the caller holds the number.
        QTimer::singleShot(0, this, [this, request] { answer(request, false); });
        return request;
    }
    // The coroutine takes its own copies: the caller's arguments are gone once it suspends.
    [](QPointer<UrlOpener> self, int numero, QUrl adresse) -> QCoro::Task<> {
        auto launched = self->launch(adresse);
        const bool ok = co_await launched;
        if (!self)
            co_return;
        if (!ok)
            qCWarning(lcUrlOpener) << "the system could not open" << adresse.toDisplayString(QUrl::RemoveQuery);
        // Queued as well, for a system that answers at once.
        QTimer::singleShot(0, self, [self, numero, ok] { self->answer(numero, ok); });
    }(this, request, url);
    return request;
}

void UrlOpener::answer(int request, bool opened)
{
    if (const auto promise = m_answers.take(request)) {
        promise->addResult(opened);
        promise->finish();
    }
    Q_EMIT finished(request, opened);
}

QCoro::Task<bool> UrlOpener::await(int request)
{
    QFuture<bool> future;
    if (const auto promise = m_answers.value(request))
        future = promise->future();
    else
        co_return false;
    // Only the future is kept while waiting: an opener destroyed meanwhile drops the promise,
    // which ends the future without a result, read as not opened.
    co_await future;
    co_return future.resultCount() > 0 && future.result();
}

QCoro::Task<bool> UrlOpener::ouvrir(QUrl url)
{
    return await(open(url));
}

QCoro::Task<bool> UrlOpener::ouvrirFichier(QString path)
{
    return await(openFile(path));
}
