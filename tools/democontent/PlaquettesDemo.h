#pragma once

#include <QImage>
#include <QString>

// The demo cycle of daily pictures: soft landscapes, a different one each day.
namespace PlaquettesDemo {
constexpr int nombre = 121;

// The picture of day `numero` (1 to 121). Always the same for one number.
QImage dessiner(int numero);

// Writes plaquette_001.jpg … plaquette_121.jpg into `dossier`. False on the first failure.
bool ecrire(const QString &dossier);
} // namespace PlaquettesDemo
