// Writes the demo content that the reference server publishes beside the Bible catalogue:
//
//   sefalu-demo-content OUTDIR BASE_URL
//
//   OUTDIR/traites/traites.json        the list of tracts and books, URLs below BASE_URL
//   OUTDIR/traites/*.pdf               the documents, texts of our own
//   OUTDIR/plaquettes/plaquette_NNN.jpg the 121 daily pictures
#include "DocumentsDemo.h"
#include "PlaquettesDemo.h"

#include <QDir>
#include <QGuiApplication>
#include <QUrl>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Fonts and painting need a GUI application, never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3) {
        std::fputs("Usage: sefalu-demo-content OUTDIR BASE_URL\n", stderr);
        return 2;
    }
    const QString dossier = arguments.at(1);
    QString baseUrl = arguments.at(2);
    while (baseUrl.endsWith(QLatin1Char('/')))
        baseUrl.chop(1);
    const QUrl base(baseUrl, QUrl::StrictMode);
    if (!base.isValid() || (base.scheme() != QLatin1String("http") && base.scheme() != QLatin1String("https")) ||
        base.host().isEmpty()) {
        std::fputs("error: BASE_URL must be an http(s) URL\n", stderr);
        return 2;
    }

    const QDir racine(dossier);
    if (!DocumentsDemo::ecrire(racine.filePath(QStringLiteral("traites")), baseUrl)) {
        std::fputs("error: the demo tracts and books could not be written\n", stderr);
        return 1;
    }
    if (!PlaquettesDemo::ecrire(racine.filePath(QStringLiteral("plaquettes")))) {
        std::fputs("error: the demo daily pictures could not be written\n", stderr);
        return 1;
    }
    return 0;
}
