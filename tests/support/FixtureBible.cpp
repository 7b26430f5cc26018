/*
 * Builds a small Bible in memory from generated chapters and two hand-written verses, and passes
 * it to BiblePackWriter to be written under a key. The numbers given to ajouterChapitre() add up
 * to the totals stated in the header, so the two have to change together.
 */
#include "FixtureBible.h"

#include "BiblePackWriter.h"

namespace FixtureBible {
namespace {
// Adds `nombre` verses to a chapter; the first `avecTerme` of them mention "lumière".
void ajouterChapitre(BibleText &bible, int livreId, int chapitre, int nombre, int avecTerme)
{
    for (int v = 1; v <= nombre; ++v) {
        // Each text carries its own reference: verse 3 of chapter 2 ends with (2:3).
        const QString texte = v <= avecTerme
            ? QStringLiteral("Verset %1 : que la lumière soit (%2:%1).").arg(v).arg(chapitre)
            : QStringLiteral("Verset %1 : paroles ordinaires (%2:%1).").arg(v).arg(chapitre);
        bible.versets.append({livreId, chapitre, v, texte});
    }
}
} // namespace

BibleText texte()
{
    BibleText bible;
    // Rows deliberately out of canonical order.
    bible.livres = {
        {idApocalypse, QStringLiteral("Apocalypse"), QStringLiteral("ap"), QStringLiteral("NT"), 4, 1},
        {idJean, QStringLiteral("Jean"), QStringLiteral("jo"), QStringLiteral("NT"), 3, 2},
        {idPsaumes, QStringLiteral("Psaumes"), QStringLiteral("ps"), QStringLiteral("AT"), 2, 2},
        {idGenese, QStringLiteral("Genèse"), QStringLiteral("gn"), QStringLiteral("AT"), 1, 1},
    };
    ajouterChapitre(bible, idApocalypse, 1, 8, 5);
    // Chapter 2 goes in before chapter 1, so insertion order does not give chapter order either.
    ajouterChapitre(bible, idJean, 2, 4, 0);
    ajouterChapitre(bible, idJean, 1, 20, 15);
    // 5 matches here and 6 in the next call make the 11 of Psaumes.
    ajouterChapitre(bible, idPsaumes, 2, 6, 5);
    ajouterChapitre(bible, idPsaumes, 1, 6, 6);
    ajouterChapitre(bible, idGenese, 1, 12, 10);
    // Numbered 13 and 14 to follow the 12 generated verses of this chapter.
    bible.versets.append({idGenese, 1, 13, QStringLiteral("Et Dieu vit que la LUMIÈRE était bonne.")});
    bible.versets.append({idGenese, 1, 14, QStringLiteral("Une foi 100% sincère.")});
    return bible;
}

void ecrire(const QString &chemin, const QByteArray &cle)
{
    BiblePackWriter::ecrire(texte(), chemin, cle);
}
} // namespace FixtureBible
