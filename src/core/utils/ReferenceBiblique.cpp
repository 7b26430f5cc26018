/*
 * Builds verse references and shareable text; passage relies on plages to compress the verse list.
 */
#include "ReferenceBiblique.h"

#include <algorithm>

namespace ReferenceBiblique {

QString verset(const QString &livreNom, int chapitre, int verset)
{
    return QStringLiteral("%1 %2:%3").arg(livreNom, QString::number(chapitre), QString::number(verset));
}

// Taken by value, so sorting leaves the caller's list alone. An empty list gives an empty string.
QString plages(QList<int> versets)
{
    std::sort(versets.begin(), versets.end());
    QStringList runs;
    for (qsizetype debut = 0; debut < versets.size();) {
        qsizetype fin = debut;
        // Extends the run while the next number is exactly one more. Sorted 3, 4, 5, 8 stops at 5,
        // then 8 stands alone; a repeated number starts a new run.
        while (fin + 1 < versets.size() && versets.at(fin + 1) == versets.at(fin) + 1)
            ++fin;
        runs.append(fin == debut ? QString::number(versets.at(debut))
                                 : QStringLiteral("%1-%2").arg(versets.at(debut)).arg(versets.at(fin)));
        debut = fin + 1;
    }
    return runs.join(QLatin1Char(','));
}

QString passage(const QString &livreNom, int chapitre, const QList<int> &versets)
{
    return QStringLiteral("%1 %2:%3").arg(livreNom, QString::number(chapitre), plages(versets));
}

QString texteAvecReference(const QStringList &textes, const QString &reference)
{
    return textes.join(QLatin1Char(' ')) + QStringLiteral("\n\n— ") + reference;
}

} // namespace ReferenceBiblique
