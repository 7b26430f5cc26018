/*
 * Screens a text in steps, cheapest first, and any failed step gives nullopt; what passes is split
 * into decoded segments.
 */
#include "platform/IncomingLink.h"

namespace {

bool isAcceptedScheme(const QUrl &url)
{
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("sefalu"))
        return true;
    return (scheme == QLatin1String("https") || scheme == QLatin1String("http")) && !url.host().isEmpty();
}

} // namespace

std::optional<IncomingLink> IncomingLink::parse(const QString &text)
{
    // Measured before trimming, so surrounding spaces count towards the limit.
    if (text.size() > maxLength)
        return std::nullopt;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Checked after trimming: a trailing newline is tolerated, one inside the text is not.
    for (const QChar c : trimmed) {
        if (c.category() == QChar::Other_Control)
            return std::nullopt;
    }

    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || !isAcceptedScheme(url))
        return std::nullopt;

    IncomingLink link;
    link.url = url;
    if (url.scheme() == QLatin1String("sefalu") && !url.host().isEmpty())
        link.segments.append(url.host());
    // Split before decoding, so that an escaped "/" stays inside its segment.
    const QString path = url.path(QUrl::FullyEncoded);
    // "a%2Fb/c" gives "a/b" and "c"; decoding first would give three segments.
    for (const QString &encoded : path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        link.segments.append(QUrl::fromPercentEncoding(encoded.toUtf8()));
    return link;
}
