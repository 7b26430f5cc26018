/*
 * Paints each picture from its number alone, with no random source, then saves it as a JPEG.
 * dessiner() works from back to front, sky, sun and hills, each layer covering part of the one
 * before. crete() supplies the outline of a hill range, and ecrire() runs through the cycle and
 * encodes in memory so that the bytes can be compared with the file on disk.
 */
#include "PlaquettesDemo.h"

#include "FichierAtomique.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace {
constexpr int largeur = 960;
constexpr int hauteur = 600;

// A smooth ridge across the picture: a few sines whose phases depend on the day and the layer.
QPainterPath crete(int numero, int couche, double niveau, double amplitude)
{
    QPainterPath chemin;
    // The path starts and ends at the bottom corners, so filling it covers everything below the
    // ridge.
    chemin.moveTo(0, hauteur);
    const double phase1 = numero * 0.73 + couche * 1.9;
    const double phase2 = numero * 1.31 + couche * 0.7;
    const double frequence = 1.5 + ((numero + couche) % 5) * 0.35;
    // 960 is a multiple of 8, so the last point falls exactly on the right edge.
    for (int x = 0; x <= largeur; x += 8) {
        const double t = double(x) / largeur * 2 * std::numbers::pi;
        // The weights 0.6 and 0.4 add up to 1, which keeps the ridge within amplitude of niveau. y
        // grows downwards, hence the minus sign for a peak.
        const double y =
            niveau - amplitude * (0.6 * std::sin(frequence * t + phase1) + 0.4 * std::sin(2.7 * t + phase2));
        chemin.lineTo(x, y);
    }
    chemin.lineTo(largeur, hauteur);
    chemin.closeSubpath();
    return chemin;
}
} // namespace

QImage PlaquettesDemo::dessiner(int numero)
{
    QImage image(largeur, hauteur, QImage::Format_RGB32);
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setPen(Qt::NoPen);

    // The hue walks around the colour wheel by a golden step, so that neighbouring days differ.
    const int teinte = int(std::fmod(numero * 137.508, 360.0));
    const bool crepuscule = numero % 3 == 0;

    QLinearGradient ciel(0, 0, 0, hauteur * 0.75);
    ciel.setColorAt(0, QColor::fromHsv(teinte, 110, crepuscule ? 120 : 200));
    ciel.setColorAt(1, QColor::fromHsv((teinte + 35) % 360, 60, 245));
    peintre.fillRect(image.rect(), ciel);

    // The sun (or the moon at dusk) crosses the sky over the cycle.
    const double soleilX =
        largeur * (0.15 + 0.7 * ((numero * 37) % PlaquettesDemo::nombre) / double(PlaquettesDemo::nombre));
    // The remainder runs from 0 to 6, giving heights from 108 to 180. Day 1: 11 % 7 is 4, so 600 *
    // 0.26 = 156.
    const double soleilY = hauteur * (0.18 + 0.12 * ((numero * 11) % 7) / 6.0);
    QRadialGradient halo(soleilX, soleilY, 140);
    halo.setColorAt(0, QColor(255, 250, 225, 230));
    halo.setColorAt(0.25, QColor(255, 240, 200, 150));
    halo.setColorAt(1, QColor(255, 240, 200, 0));
    peintre.setBrush(halo);
    peintre.drawEllipse(QPointF(soleilX, soleilY), 140, 140);

    // Three ranges of hills, darker towards the front.
    const int couches = 3;
    for (int couche = 0; couche < couches; ++couche) {
        // The ranges sit at 330, 408 and 486, and each is painted over the one behind it.
        const double niveau = hauteur * (0.55 + 0.13 * couche);
        const double amplitude = 55 - couche * 12 + (numero % 4) * 6;
        // The hue is wrapped because fromHsv() accepts nothing above 359.
        QColor couleur = QColor::fromHsv((teinte + 150 + couche * 12) % 360, 70 + couche * 25, 170 - couche * 45);
        QLinearGradient degrade(0, niveau - amplitude, 0, hauteur);
        degrade.setColorAt(0, couleur.lighter(115));
        degrade.setColorAt(1, couleur.darker(140));
        peintre.setBrush(degrade);
        peintre.drawPath(crete(numero, couche, niveau, amplitude));
    }
    // The painter must let go of the image before it is returned.
    peintre.end();
    return image;
}

bool PlaquettesDemo::ecrire(const QString &dossier)
{
    if (!QDir().mkpath(dossier))
        return false;
    for (int numero = 1; numero <= nombre; ++numero) {
        QByteArray octets;
        QBuffer tampon(&octets);
        tampon.open(QIODevice::WriteOnly);
        if (!dessiner(numero).save(&tampon, "JPEG", 80))
            return false;
        // Padded with zeros to three digits: 7 gives plaquette_007.jpg.
        const QString nom = QStringLiteral("plaquette_%1.jpg").arg(numero, 3, 10, QLatin1Char('0'));
        if (!ecrireSiChange(QDir(dossier).filePath(nom), octets))
            return false;
    }
    return true;
}
