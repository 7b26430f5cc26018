/*
 * Keeps one share request at a time and ends it in close(), whether the dialog was dismissed, the
 * mail went out or a newer request came. The text and subject stay stored for copying or mailing
 * while the request is active. Both coroutines remember the value of m_request, because another
 * request may have replaced theirs by the time they resume.
 */
#include "platform/ShareService.h"

#include "core/utils/Logging.h"
#include "core/utils/OperationQml.h"

#include "platform/Clipboard.h"
#include "platform/DesktopUrlOpener.h"

#include <QCoro/QCoroSignal>
#include <QPointer>
#include <QRegularExpression>

#include <utility>

ShareService::ShareService(QObject *parent)
    : QObject(parent),
      m_opener(new DesktopUrlOpener(this)),
      m_clipboard(new Clipboard(this))
{}

ShareService::ShareService(UrlOpener &opener, Clipboard &clipboard, QObject *parent)
    : QObject(parent),
      m_opener(&opener),
      m_clipboard(&clipboard)
{}

void ShareService::ouvrir(const QString &text, const QString &subject)
{
    close();
    ++m_request;
    m_text = text;
    m_subject = subject;
    m_active = true;
    Q_EMIT requestChanged();
    Q_EMIT activeChanged();
}

QCoro::QmlTask ShareService::share(const QString &text, const QString &subject)
{
    return operationQml(this, shareAndWait(text, subject), QString(), lcShare);
}

QCoro::Task<> ShareService::shareAndWait(QString text, QString subject)
{
    ouvrir(text, subject);
    const quint64 request = m_request;
    // Activity alone is not enough: if request 1 gives way to request 2 before this resumes,
    // m_active is true again, and only the number ends the wait.
    while (m_active && m_request == request)
        co_await qCoro(this, &ShareService::closed);
}

void ShareService::copyText()
{
    if (m_active)
        m_clipboard->setText(m_text);
}

bool ShareService::sendByMail()
{
    if (!m_active)
        return false;
    // Parameters live in the coroutine frame, whereas captures would die with this temporary
    // lambda at the first suspension.
    [](QPointer<ShareService> self, quint64 request, QUrl mail) -> QCoro::Task<> {
        const bool sent = co_await self->m_opener->ouvrir(mail);
        // Only for the request still shown: a newer one is not closed by an older answer.
        if (!self || !self->m_active || self->m_request != request)
            co_return;
        if (sent)
            self->close();
        else
            Q_EMIT self->mailFailed();
    }(this, m_request, mailtoUrl(m_subject, m_text));
    return true;
}

void ShareService::close()
{
    if (!m_active)
        return;
    // Cleared before the signals, so a slot that calls close() again returns at once.
    m_active = false;
    Q_EMIT activeChanged();
    Q_EMIT closed();
}

QUrl ShareService::mailtoUrl(const QString &subject, const QString &body)
{
    // CRLF comes first, so that it counts as one break, not two.
    static const QRegularExpression lineBreaks(QStringLiteral("\\r\\n|\\r|\\n"));
    QString oneLineSubject = subject;
    oneLineSubject.replace(lineBreaks, QStringLiteral(" "));
    QString crlfBody = body;
    crlfBody.replace(lineBreaks, QStringLiteral("\r\n"));

    // Everything but the unreserved characters is escaped, so '&', '=', '+', '#' and '%'
    // of the text stay text, and spaces are %20 rather than '+'.
    QByteArray encoded = "mailto:?";
    if (!oneLineSubject.isEmpty())
        encoded += "subject=" + QUrl::toPercentEncoding(oneLineSubject) + '&';
    // Subject "A&B" and body "x\ny" give "mailto:?subject=A%26B&body=x%0D%0Ay".
    encoded += "body=" + QUrl::toPercentEncoding(crlfBody);
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}
