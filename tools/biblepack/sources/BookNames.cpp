/*
 * Fills a table of 66 book names, from built-in constants or from a locale file, and answers
 * lookups by canonical id. The name of book id sits at index id - 1 in every path. The locale
 * reader starts from the French table and overwrites the entries it finds.
 */
#include "BookNames.h"

#include "core/constants/LivresCanoniques.h"
#include "core/errors/SefaluError.h"

#include <QFile>
#include <QStringDecoder>

BookNames BookNames::anglais()
{
    BookNames noms;
    for (const LivreCanonique &livre : LivresCanoniques::tous())
        noms.m_noms[std::size_t(livre.id - 1)] = QString::fromUtf8(livre.nomAnglais);
    return noms;
}

BookNames BookNames::francais()
{
    BookNames noms;
    for (const LivreCanonique &livre : LivresCanoniques::tous())
        noms.m_noms[std::size_t(livre.id - 1)] = QString::fromUtf8(livre.nomFrancais);
    return noms;
}

BookNames BookNames::depuisLocaleSword(const QString &path)
{
    QFile fichier(path);
    if (!fichier.open(QIODevice::ReadOnly))
        throw InvalidInputError(QStringLiteral("Cannot read the locale file %1: %2").arg(path, fichier.errorString()));
    // With Stateless, a multi-byte sequence cut off at the end of the file counts as an error
    // instead of being held for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString contenu = utf8.decode(fichier.readAll());
    if (utf8.hasError())
        throw InvalidInputError(
            QStringLiteral("The locale file %1 is not UTF-8 (use its -utf8.conf variant)").arg(path));

    BookNames noms = francais();
    QString section;
    int trouves = 0;
    const QStringList lignes = contenu.split(u'\n');
    for (QString ligne : lignes) {
        // Trimming also drops the carriage return of files with Windows line ends.
        ligne = ligne.trimmed();
        if (ligne.isEmpty() || ligne.startsWith(u'#') || ligne.startsWith(u';'))
            continue;
        if (ligne.startsWith(u'[') && ligne.endsWith(u']')) {
            section = ligne.mid(1, ligne.size() - 2).trimmed();
            continue;
        }
        // Only [Text] translates full names; the other sections map abbreviations.
        if (section.compare(QLatin1String("Text"), Qt::CaseInsensitive) != 0)
            continue;
        const qsizetype egal = ligne.indexOf(u'=');
        // This skips lines without '=' (index -1) and lines with nothing before it (index 0).
        if (egal <= 0)
            continue;
        const LivreCanonique *livre = LivresCanoniques::parNomSword(QStringView(ligne).left(egal).trimmed());
        const QString nom = ligne.mid(egal + 1).trimmed();
        // "I Kings=1 Rois" has its '=' at index 7, so the key is "I Kings" and the name "1 Rois".
        // Unknown keys and empty names leave the table as it was.
        if (livre && !nom.isEmpty()) {
            noms.m_noms[std::size_t(livre->id - 1)] = nom;
            ++trouves;
        }
    }
    // Without this check, a file of the wrong kind would pass as a plain French table.
    if (trouves == 0)
        throw InvalidInputError(
            QStringLiteral("The locale file %1 names no Bible book in its [Text] section").arg(path));
    return noms;
}

// The comparison is exact: "FR" is taken as a file path, not as the French option.
BookNames BookNames::depuisOption(const QString &option)
{
    if (option == QLatin1String("en"))
        return anglais();
    if (option == QLatin1String("fr"))
        return francais();
    return depuisLocaleSword(option);
}

// An id outside 1..66 gives a null string rather than an out-of-range access.
QString BookNames::nom(int livreId) const
{
    if (livreId < 1 || livreId > int(m_noms.size()))
        return {};
    return m_noms[std::size_t(livreId - 1)];
}
