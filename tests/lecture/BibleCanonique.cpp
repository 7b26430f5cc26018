/*
 * Builds a whole Bible in memory from the canon table and writes it out as a pack in a test
 * environment. The text is generated in two passes, first verses 1 to 3 of each chapter, then the
 * rotation verses those lack, and the finished list goes to the pack writer in one call. Verse
 * texts come from one formatting function, so a test can work out the expected text from the code,
 * book name, chapter and number.
 */
#include "BibleCanonique.h"

#include "BiblePackWriter.h"
#include "TestEnvironment.h"
#include "core/constants/LivresCanoniques.h"
#include "data/database/SeedVersetsRotation.h"

#include <algorithm>
#include <set>

#include <tuple>

namespace BibleCanonique {
QString texteVerset(const QString &code, const QString &nomLivre, int chapitre, int verset)
{
    // The four-string form of arg() substitutes in one pass, so a percent sign inside a name is
    // not taken for a placeholder.
    return QStringLiteral("[%1] %2 %3:%4").arg(code, nomLivre, QString::number(chapitre), QString::number(verset));
}

BibleText texte(const QString &code, bool nouveauTestamentSeul)
{
    // Every code but "en" takes the French book names: "bbj" gives "[bbj] Jean 3:16".
    const bool francais = code != QLatin1String("en");
    BibleText bible;
    QHash<int, QString> noms;
    for (const LivreCanonique &livre : LivresCanoniques::tous()) {
        if (nouveauTestamentSeul && livre.id < LivresCanoniques::premierLivreNouveauTestament)
            continue;
        const QString nom = QString::fromUtf8(francais ? livre.nomFrancais : livre.nomAnglais);
        noms.insert(livre.id, nom);
        bible.livres.append({livre.id, nom, QString::fromLatin1(livre.abreviation),
                             QString::fromLatin1(livre.testament), livre.id, livre.nbChapitres});
        for (int chapitre = 1; chapitre <= livre.nbChapitres; ++chapitre) {
            for (int verset = 1; verset <= 3; ++verset)
                bible.versets.append({livre.id, chapitre, verset, texteVerset(code, nom, chapitre, verset)});
        }
    }
    // Guards against a verse listed twice in the rotation. Verses 1 to 3 need no entry here, since
    // the loop above wrote them already.
    std::set<std::tuple<int, int, int>> ajoutes;
    for (const VersetRotationSeed &seed : SeedVersetsRotation::versets()) {
        if (seed.verset <= 3 || !noms.contains(seed.livreId) ||
            ajoutes.count({seed.livreId, seed.chapitre, seed.verset}) > 0)
            continue;
        ajoutes.insert({seed.livreId, seed.chapitre, seed.verset});
        // These land after the last book, so the list as a whole is not in canonical order.
        bible.versets.append({seed.livreId, seed.chapitre, seed.verset,
                              texteVerset(code, noms.value(seed.livreId), seed.chapitre, seed.verset)});
    }
    return bible;
}

void remplacerChapitre(BibleText &texte, const QString &code, int livreId, int chapitre, const QList<int> &versets)
{
    const auto livre = std::find_if(texte.livres.cbegin(), texte.livres.cend(),
                                    [livreId](const LivrePack &l) { return l.id == livreId; });
    // An unknown book gives an empty name rather than a failure.
    const QString nom = livre == texte.livres.cend() ? QString() : livre->nom;
    texte.versets.removeIf([&](const VersetPack &v) { return v.livreId == livreId && v.chapitre == chapitre; });
    for (int verset : versets)
        texte.versets.append({livreId, chapitre, verset, texteVerset(code, nom, chapitre, verset)});
    // The new verses were appended at the end, so they must be sorted back into their place.
    std::sort(texte.versets.begin(), texte.versets.end(), [](const VersetPack &a, const VersetPack &b) {
        return std::tie(a.livreId, a.chapitre, a.verset) < std::tie(b.livreId, b.chapitre, b.verset);
    });
}

void installer(TestEnvironment &env, const QString &code, bool nouveauTestamentSeul)
{
    BiblePackWriter::ecrire(texte(code, nouveauTestamentSeul), env.assetFile(code), TestEnvironment::cle);
}
} // namespace BibleCanonique
