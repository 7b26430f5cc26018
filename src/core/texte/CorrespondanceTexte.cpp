#include "CorrespondanceTexte.h"

#include <QHash>

QString CorrespondanceTexte::apostrophesUnifiees(QString texte)
{
    for (const char32_t apostrophe : autresApostrophes)
        texte.replace(QChar(char16_t(apostrophe)), QLatin1Char('\''));
    return texte;
}

QByteArray CorrespondanceTexte::apostrophesUnifiees(QByteArray utf8)
{
    // UTF-8 never holds the bytes of one character inside another: replacing bytes is safe.
    for (const char32_t apostrophe : autresApostrophes)
        utf8.replace(QString::fromUcs4(&apostrophe, 1).toUtf8(), QByteArrayLiteral("'"));
    return utf8;
}

QString CorrespondanceTexte::sansAccents(const QString &texte, QList<qsizetype> &positions)
{
    // One character at a time, so that each piece of the result knows where it came from;
    // the decompositions of the few distinct characters of a Bible are kept.
    static thread_local QHash<char32_t, QString> decompositions;
    QString resultat;
    resultat.reserve(texte.size());
    positions.clear();
    positions.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size();) {
        const qsizetype debut = i;
        char32_t point = texte.at(i++).unicode();
        if (QChar::isHighSurrogate(point) && i < texte.size() && texte.at(i).isLowSurrogate())
            point = QChar::surrogateToUcs4(char16_t(point), texte.at(i++).unicode());
        if (point < 0x80) {
            resultat += QChar(char16_t(point));
            positions.append(debut);
            continue;
        }
        auto trouve = decompositions.constFind(point);
        if (trouve == decompositions.cend()) {
            QString garde;
            for (const char32_t partie :
                 QString::fromUcs4(&point, 1).normalized(QString::NormalizationForm_D).toUcs4()) {
                if (QChar::category(partie) != QChar::Mark_NonSpacing)
                    garde += QString::fromUcs4(&partie, 1);
            }
            trouve = decompositions.insert(point, garde);
        }
        resultat += *trouve;
        for (qsizetype n = 0; n < trouve->size(); ++n)
            positions.append(debut);
    }
    return resultat;
}

QString CorrespondanceTexte::sansAccents(const QString &texte)
{
    QList<qsizetype> positions;
    return sansAccents(texte, positions);
}

bool CorrespondanceTexte::demandeSql(const QString &texte)
{
    return texte.contains(QLatin1Char('%')) || texte.contains(QLatin1Char('_')) || texte.contains(QChar(0));
}

QByteArray CorrespondanceTexte::forme(const QString &texte) const
{
    // QByteArray::toLower folds ASCII letters only, as LIKE does.
    return apostrophesUnifiees((m_ignorerAccents ? sansAccents(texte) : texte).toUtf8().toLower());
}

bool CorrespondanceTexte::correspond(const QString &texte, const QString &terme) const
{
    return forme(texte).contains(forme(terme));
}

bool CorrespondanceTexte::separeMots(char octet)
{
    const auto c = static_cast<unsigned char>(octet);
    if (c >= 0x80 || c == '\'')
        return false;
    return c <= ' ' || c == 0x7F || (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') ||
        (c >= '{' && c <= '~');
}

QList<CorrespondanceTexte::Occurrence> CorrespondanceTexte::occurrences(const QString &texte,
                                                                        const QString &terme) const
{
    QString cherche = apostrophesUnifiees(terme.trimmed());
    // Matching case-insensitively, not on a lower-cased copy: lower-casing may change the
    // length of a text ("İ" becomes two code units), and the occurrences must be positions in
    // the text. Unifying apostrophes keeps every position; dropping accents does not, so each
    // compared character knows where it came from.
    QString compare = apostrophesUnifiees(texte);
    QList<qsizetype> positions;
    if (m_ignorerAccents) {
        cherche = sansAccents(cherche);
        compare = sansAccents(compare, positions);
    }
    const auto dansTexte = [&](qsizetype position) {
        if (!m_ignorerAccents)
            return position;
        return position < positions.size() ? positions.at(position) : texte.size();
    };
    QList<Occurrence> trouvees;
    if (cherche.isEmpty())
        return trouvees;
    for (qsizetype trouve = compare.indexOf(cherche, 0, Qt::CaseInsensitive); trouve >= 0;
         trouve = compare.indexOf(cherche, trouve + cherche.size(), Qt::CaseInsensitive)) {
        const qsizetype premier = dansTexte(trouve);
        const qsizetype fin = dansTexte(trouve + cherche.size());
        if (fin <= premier)
            continue; // inside one printed character (a Hangul syllable and its jamo)
        if (!trouvees.isEmpty() && premier < trouvees.last().fin)
            continue;
        trouvees.append({premier, fin});
    }
    return trouvees;
}
