/*
 * Reads a single tag from the text between its angle brackets without copying it: the name and the
 * attribute values are views into the caller's text, which has to outlive them. lire settles the
 * name and the kind of tag, and keeps the whole inner text. attribut scans that text again on each
 * call, so a malformed attribute list does not make lire fail.
 */
#include "MarkupTag.h"

namespace {
bool estCaractereDeNom(QChar c)
{
    return c.isLetterOrNumber() || c == u':' || c == u'_' || c == u'-' || c == u'.';
}

qsizetype sauterEspaces(QStringView texte, qsizetype i)
{
    while (i < texte.size() && texte.at(i).isSpace())
        ++i;
    return i;
}
} // namespace

std::optional<MarkupTag> MarkupTag::lire(QStringView interieur)
{
    MarkupTag balise;
    balise.interieur = interieur;
    qsizetype i = 0;
    if (i < interieur.size() && interieur.at(i) == u'/') {
        balise.fermante = true;
        ++i;
    }
    // A name has to start with a letter or '_', so "!DOCTYPE", "?xml" and the " 3" of "< 3" all
    // give nothing.
    if (i >= interieur.size() || !(interieur.at(i).isLetter() || interieur.at(i) == u'_'))
        return std::nullopt;
    const qsizetype debutNom = i;
    while (i < interieur.size() && estCaractereDeNom(interieur.at(i)))
        ++i;
    if (i < interieur.size() && !interieur.at(i).isSpace() && interieur.at(i) != u'/')
        return std::nullopt;
    QStringView nom = interieur.sliced(debutNom, i - debutNom);
    // "osis:title" becomes "title", so callers compare local names only.
    if (const qsizetype deuxPoints = nom.lastIndexOf(u':'); deuxPoints >= 0)
        nom = nom.sliced(deuxPoints + 1);
    balise.nom = nom;
    balise.autoFermante = !balise.fermante && interieur.trimmed().endsWith(u'/');
    return balise;
}

std::optional<QStringView> MarkupTag::attribut(QStringView nomAttribut) const
{
    qsizetype i = 0;
    // Steps over the tag name, and a leading '/', to reach the attributes.
    while (i < interieur.size() && (interieur.at(i) == u'/' || estCaractereDeNom(interieur.at(i))))
        ++i;
    while (true) {
        i = sauterEspaces(interieur, i);
        const qsizetype debutNom = i;
        while (i < interieur.size() && estCaractereDeNom(interieur.at(i)))
            ++i;
        // No progress means the end of the text or a character that cannot be in a name, such as
        // the final '/'. It is also what ends the loop.
        if (i == debutNom)
            return std::nullopt;
        const QStringView nomLu = interieur.sliced(debutNom, i - debutNom);
        i = sauterEspaces(interieur, i);
        if (i >= interieur.size() || interieur.at(i) != u'=')
            continue; // an attribute without value
        i = sauterEspaces(interieur, i + 1);
        if (i >= interieur.size())
            return std::nullopt;
        const QChar guillemet = interieur.at(i);
        if (guillemet != u'"' && guillemet != u'\'')
            return std::nullopt;
        const qsizetype fin = interieur.indexOf(guillemet, i + 1);
        if (fin < 0)
            return std::nullopt;
        if (nomLu == nomAttribut)
            return interieur.sliced(i + 1, fin - i - 1);
        // Resumes after the closing quote, so that a "name=" inside a value is not taken for an
        // attribute.
        i = fin + 1;
    }
}

bool MarkupTag::attributVaut(QStringView nomAttribut, QStringView valeur) const
{
    const auto trouve = attribut(nomAttribut);
    return trouve && *trouve == valeur;
}
