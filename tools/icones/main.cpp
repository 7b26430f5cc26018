// Draws the program's icon at the sizes of the desktop's icon theme, from its SVG:
//
//   sefalu-icones SVG OUTDIR SIZE...
//
//   OUTDIR/SIZExSIZE/apps/NAME.png, NAME being the SVG's file name without ".svg"
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cstdio>

// Loads the SVG once, then renders, converts and saves one square PNG for each size argument, in
// the order given. The first bad size or failed write ends the run, and icons already saved for
// earlier sizes stay on disk. Exit code 2 means bad arguments, 1 an unreadable SVG or a failed
// write.
int main(int argc, char *argv[])
{
    // Painting needs a GUI application, never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 4) {
        std::fputs("Usage: sefalu-icones SVG OUTDIR SIZE...\n", stderr);
        return 2;
    }
    QSvgRenderer dessin(arguments.at(1));
    if (!dessin.isValid()) {
        std::fprintf(stderr, "error: %s is not a readable SVG\n", qPrintable(arguments.at(1)));
        return 1;
    }
    // Drops only the last suffix, so "a.b.svg" gives "a.b"; baseName() would stop at "a".
    const QString nom = QFileInfo(arguments.at(1)).completeBaseName();
    const QDir sortie(arguments.at(2));
    for (const QString &texte : arguments.mid(3)) {
        bool ok = false;
        const int taille = texte.toInt(&ok);
        if (!ok || taille < 1 || taille > 1024) {
            std::fprintf(stderr, "error: %s is not an icon size\n", qPrintable(texte));
            return 2;
        }
        QImage image(taille, taille, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised pixels, which would show wherever the drawing paints
        // nothing.
        image.fill(Qt::transparent);
        {
            // The block ends the painter before the image is read for saving.
            QPainter peintre(&image);
            peintre.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            dessin.render(&peintre, QRectF(0, 0, taille, taille));
        }
        // One arg() fills both markers: 48 gives "48x48/apps".
        const QString dossier = QStringLiteral("%1x%1/apps").arg(taille);
        const QString chemin = sortie.filePath(dossier + QLatin1Char('/') + nom + QStringLiteral(".png"));
        QSaveFile fichier(chemin);
        // The folder must exist before open(), and the target is replaced only by commit().
        if (!sortie.mkpath(dossier) || !fichier.open(QIODevice::WriteOnly) ||
            !image.convertToFormat(QImage::Format_ARGB32).save(&fichier, "PNG") || !fichier.commit()) {
            std::fprintf(stderr, "error: cannot write %s\n", qPrintable(chemin));
            return 1;
        }
    }
    return 0;
}
