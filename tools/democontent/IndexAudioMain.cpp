// Writes the audio index of every Bible language of a content directory:
//
//   sefalu-audio-index CONTENTDIR
//
//   CONTENTDIR/audio/<code>/index.json   the chapters that have audio ("<livre>/<n>.opus"),
//                                        each with its size and SHA-256
//
// Run it after adding or replacing chapter files; the app reads the index to tell which
// books and chapters have audio and to check what it downloads.
#include "core/utils/CodeSimple.h"
#include "services/audio/IndexAudio.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 2) {
        std::fputs("Usage: sefalu-audio-index CONTENTDIR\n", stderr);
        return 2;
    }
    const QDir audio(QDir(arguments.at(1)).filePath(QStringLiteral("audio")));
    if (!audio.exists()) {
        std::fprintf(stderr, "error: %s has no audio folder\n", qPrintable(arguments.at(1)));
        return 1;
    }
    int echecs = 0;
    for (const QString &code : audio.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (!estCodeSimple(code, 16))
            continue;
        const QString dossier = audio.filePath(code);
        const IndexAudio index = IndexAudio::construire(dossier);
        if (const auto erreur = index.ecrireDans(dossier)) {
            std::fprintf(stderr, "error: %s/index.json: %s\n", qPrintable(dossier), qPrintable(*erreur));
            ++echecs;
            continue;
        }
        std::printf("%s: %lld chapters\n", qPrintable(code), static_cast<long long>(index.chapitres().size()));
    }
    return echecs == 0 ? 0 : 1;
}
