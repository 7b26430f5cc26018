/*
 * Decides which books belong to an import's scope and rejects an imported Bible that looks
 * incomplete or badly converted. The check gathers its findings in one list and throws once at the
 * end, so a single run reports every kind of problem.
 */
#include "ImportChecks.h"

#include "core/constants/LivresCanoniques.h"
#include "core/errors/SefaluError.h"

#include <QStringList>

#include <algorithm>

namespace {
constexpr int kJean = 43;
constexpr int kProblemesMontres = 5;
} // namespace

// For a whole Bible every id passes, without a range check; otherwise the id must be at or above
// the first New Testament book.
bool ImportChecks::garde(int livreId, PorteeImport portee)
{
    return portee == PorteeImport::BibleEntiere || livreId >= LivresCanoniques::premierLivreNouveauTestament;
}

// The ids run up to and including 66, hence 67 in the subtraction: a first id of 40 gives 67 - 40
// = 27 books.
int ImportChecks::livresAttendus(PorteeImport portee)
{
    return portee == PorteeImport::BibleEntiere ? 66 : 67 - LivresCanoniques::premierLivreNouveauTestament;
}

void ImportChecks::verifier(const BibleText &bible, PorteeImport portee, const QString &source)
{
    QStringList problemes;
    const int attendus = livresAttendus(portee);
    // Only the count triggers this problem; the ids then serve to name the missing books. With too
    // many books and none absent, the message says "none".
    if (bible.livres.size() != attendus) {
        QStringList manquants;
        for (const LivreCanonique &livre : LivresCanoniques::tous()) {
            const bool present = std::any_of(bible.livres.cbegin(), bible.livres.cend(),
                                             [&](const LivrePack &l) { return l.id == livre.id; });
            if (!present && garde(livre.id, portee))
                manquants << QString::fromUtf8(livre.osis);
        }
        problemes << QStringLiteral("%1 books instead of %2 (missing: %3)")
                         .arg(bible.livres.size())
                         .arg(attendus)
                         .arg(manquants.isEmpty() ? QStringLiteral("none") : manquants.join(u' '));
    }

    int balisage = 0;
    bool jean316 = false;
    for (const VersetPack &verset : bible.versets) {
        if (verset.livreId == kJean && verset.chapitre == 3 && verset.verset == 16 && !verset.texte.isEmpty())
            jean316 = true;
        if (verset.texte.contains(u'<') || verset.texte.contains(u'>') || verset.texte.contains(u'\\')) {
            // Counting goes on after the display limit so that the total stays right: 8 faulty
            // verses give 5 detailed messages, then "3 more verses".
            if (++balisage <= kProblemesMontres) {
                // An id outside the canon yields no book, and the message then shows the bare
                // number.
                const LivreCanonique *livre = LivresCanoniques::parId(verset.livreId);
                problemes << QStringLiteral("markup left in %1 %2:%3: %4")
                                 .arg(livre ? QString::fromUtf8(livre->osis) : QString::number(verset.livreId))
                                 .arg(verset.chapitre)
                                 .arg(verset.verset)
                                 .arg(verset.texte.left(120));
            }
        }
    }
    if (balisage > kProblemesMontres)
        problemes << QStringLiteral("markup left in %1 more verses").arg(balisage - kProblemesMontres);
    // A John 3:16 that exists with empty text also counts as missing.
    if (!jean316)
        problemes << QStringLiteral("John 3:16 is missing");

    if (!problemes.isEmpty())
        throw InvalidInputError(
            QStringLiteral("%1 failed the checks:\n  %2").arg(source, problemes.join(QStringLiteral("\n  "))));
}
