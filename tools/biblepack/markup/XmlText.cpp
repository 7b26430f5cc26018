/*
 * Converts character data in both directions. decoder copies the runs between ampersands and
 * replaces the references it recognises, in a single pass: "&amp;lt;" gives "&lt;", not "<".
 * echapper works character by character, so the ampersands it writes are not escaped again.
 */
#include "XmlText.h"

#include <optional>

namespace {
std::optional<char32_t> decoderReference(QStringView nom)
{
    if (nom == u"amp")
        return U'&';
    if (nom == u"lt")
        return U'<';
    if (nom == u"gt")
        return U'>';
    if (nom == u"quot")
        return U'"';
    if (nom == u"apos")
        return U'\'';
    if (nom.size() < 2 || nom.front() != u'#')
        return std::nullopt;
    bool ok = false;
    const uint code =
        (nom.at(1) == u'x' || nom.at(1) == u'X') ? nom.sliced(2).toUInt(&ok, 16) : nom.sliced(1).toUInt(&ok, 10);
    // Zero, surrogates and values above 0x10FFFF parse as numbers but are refused, so such a
    // reference stays in the text as written.
    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    return char32_t(code);
}
} // namespace

QString XmlText::decoder(QStringView texte)
{
    if (!texte.contains(u'&'))
        return texte.toString();
    QString resultat;
    resultat.reserve(texte.size());
    qsizetype i = 0;
    while (i < texte.size()) {
        const qsizetype esperluette = texte.indexOf(u'&', i);
        if (esperluette < 0) {
            resultat += texte.sliced(i);
            break;
        }
        resultat += texte.sliced(i, esperluette - i);
        const qsizetype pointVirgule = texte.indexOf(u';', esperluette + 1);
        // The limit leaves at most nine characters between '&' and ';', enough for "#x10FFFF", and
        // keeps a distant semicolon from being taken as the end. A missing semicolon (-1) fails
        // the first test.
        const std::optional<char32_t> caractere = (pointVirgule > esperluette && pointVirgule - esperluette <= 10)
            ? decoderReference(texte.sliced(esperluette + 1, pointVirgule - esperluette - 1))
            : std::nullopt;
        if (caractere) {
            const char32_t point = *caractere;
            // A code point above U+FFFF becomes two QChars here.
            resultat += QString::fromUcs4(&point, 1);
            i = pointVirgule + 1;
        } else {
            // Moves past the '&' only, so a reference right behind it is still decoded: "&&amp;"
            // gives "&&".
            resultat += u'&';
            i = esperluette + 1;
        }
    }
    return resultat;
}

QString XmlText::echapper(QStringView texte, bool pourAttribut)
{
    QString resultat;
    resultat.reserve(texte.size());
    for (QChar c : texte) {
        if (c == u'&')
            resultat += QLatin1String("&amp;");
        else if (c == u'<')
            resultat += QLatin1String("&lt;");
        else if (c == u'>')
            resultat += QLatin1String("&gt;");
        else if (pourAttribut && c == u'"')
            resultat += QLatin1String("&quot;");
        else
            resultat += c;
    }
    return resultat;
}
