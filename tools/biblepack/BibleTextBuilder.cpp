/*
 * Collects verses under a (book, chapter, verse) key in a sorted map, then walks it once to make
 * the Bible. Adding refuses impossible references and duplicates; until the build, a verse's text
 * can still be changed through the pointer texte() gives. Blank verses stay in the map, where
 * versetsVides() counts them, but are left out of the result, so a book with nothing but blank
 * verses is absent too.
 */
#include "BibleTextBuilder.h"

#include "core/constants/LivresCanoniques.h"
#include "core/errors/SefaluError.h"

BibleTextBuilder::BibleTextBuilder(BookNames noms)
    : m_noms(std::move(noms))
{}

void BibleTextBuilder::ajouter(int livreId, int chapitre, int verset, QString texte)
{
    if (!LivresCanoniques::parId(livreId) || chapitre < 1 || verset < 1)
        throw InvalidInputError(
            QStringLiteral("Invalid verse reference %1 %2:%3").arg(livreId).arg(chapitre).arg(verset));
    // try_emplace keeps the first text when the key exists, so a refused duplicate changes
    // nothing.
    if (!m_versets.try_emplace(Cle{livreId, chapitre, verset}, std::move(texte)).second) {
        throw InvalidInputError(QStringLiteral("%1 %2:%3 appears twice")
                                    .arg(QString::fromUtf8(LivresCanoniques::parId(livreId)->osis))
                                    .arg(chapitre)
                                    .arg(verset));
    }
}

QString *BibleTextBuilder::texte(int livreId, int chapitre, int verset)
{
    const auto it = m_versets.find(Cle{livreId, chapitre, verset});
    return it == m_versets.end() ? nullptr : &it->second;
}

BibleText BibleTextBuilder::construire() const
{
    BibleText bible;
    bible.versets.reserve(qsizetype(m_versets.size()));
    for (const auto &[cle, texte] : m_versets) {
        if (texte.trimmed().isEmpty())
            continue;
        const auto [livreId, chapitre, verset] = cle;
        // Sorted keys keep a book's verses together, so comparing with the last book is enough.
        if (bible.livres.isEmpty() || bible.livres.constLast().id != livreId) {
            const LivreCanonique *canon = LivresCanoniques::parId(livreId);
            LivrePack livre;
            livre.id = livreId;
            livre.nom = m_noms.nom(livreId);
            livre.abreviation = QString::fromUtf8(canon->abreviation);
            livre.testament = QString::fromUtf8(canon->testament);
            livre.ordre = livreId;
            bible.livres.append(livre);
        }
        // Verses come sorted, so the last chapter seen is the book's highest.
        bible.livres.last().nbChapitres = chapitre;
        // The text goes in untrimmed; trimming only served the blank test.
        bible.versets.append(VersetPack{livreId, chapitre, verset, texte});
    }
    return bible;
}

int BibleTextBuilder::versetsVides() const
{
    int vides = 0;
    for (const auto &entree : m_versets) {
        if (entree.second.trimmed().isEmpty())
            ++vides;
    }
    return vides;
}
