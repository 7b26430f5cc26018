#pragma once

#include "BibleText.h"

#include <QByteArray>
#include <QString>

// A small Bible with known counts, for tests:
// - four books whose `ordre` differs from their id, so only ORDER BY ordre gives canonical order
//   (Genèse, Psaumes, Jean, Apocalypse);
// - "lumière" in exactly 41 verses: 21 in the Old Testament (Genèse 10, Psaumes 11),
//   20 in the New (Jean 15, Apocalypse 5); one more verse has "LUMIÈRE" in capitals;
// - "100%" appears literally in one verse.
namespace FixtureBible {
inline constexpr int idJean = 1;
inline constexpr int idGenese = 2;
inline constexpr int idPsaumes = 3;
inline constexpr int idApocalypse = 4;

BibleText texte();
void ecrire(const QString &chemin, const QByteArray &cle);
} // namespace FixtureBible
