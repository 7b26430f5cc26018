#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// How a passage is named and shared: "Jean 3:16", "Jean 3:3-5,8", and the verses with
// their reference under them.
namespace ReferenceBiblique {

// The book name, a space, chapter:verse.
QString verset(const QString &livreNom, int chapitre, int verset);

// Runs of consecutive numbers, ascending: {8, 3, 4, 5} gives "3-5,8".
QString plages(QList<int> versets);

// The book name, a space, chapter: and the runs of `versets`.
QString passage(const QString &livreNom, int chapitre, const QList<int> &versets);

// The texts joined by a space, an empty line, then "— " and the reference.
QString texteAvecReference(const QStringList &textes, const QString &reference);

} // namespace ReferenceBiblique
