// Runs the Qt Quick tests of the reading screen's chapter audio: the top bar button and the
// mini player on a real SefaluApp (the French fixture Bible: Genèse 1 chapter, Psaumes 2,
// Jean 2, Apocalypse 1), in French. No server: the chapters' files are already in the app's
// audio folder, real Opus files for Jean 1 and 2 (a minute each) and Genèse 1 (1.5 s), and bytes that are no audio
// for Psaumes 1. libmpv plays to its null output.
#include "AppsQuickTest.h"
#include "FichiersOpus.h"

#include "app/SefaluApp.h"
#include "services/audio/TelechargementAudioService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include <chrono>
#include <tuple>

Q_IMPORT_QML_PLUGIN(SefaluPlugin)

using namespace std::chrono_literals;

class Preparation : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable()
    {
        // Read by the app when it makes its player: silent tests.
        qputenv("SEFALU_AUDIO_OUTPUT", "null");
        AppsQuickTest::preparerApplication();
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        m_apps.attacher(*engine);
        TelechargementAudioService &audio = SefaluApp::depuis(engine)->telechargementAudioService();
        // Jean's chapters last long enough to be still playing when a case ends its checks;
        // Genèse 1 plays to its end within a case.
        for (const auto &[livre, chapitre, duree] :
             {std::tuple{"jo", 1, 60000ms}, {"jo", 2, 60000ms}, {"gn", 1, 1500ms}}) {
            if (!FichiersOpus::creer(audio.fichierLocal(QStringLiteral("fr"), QLatin1String(livre), chapitre), duree))
                qFatal("Cannot write the Opus file of %s %d", livre, chapitre);
        }
        const QString abime = audio.fichierLocal(QStringLiteral("fr"), QStringLiteral("ps"), 1);
        QDir().mkpath(QFileInfo(abime).absolutePath());
        QFile fichier(abime);
        if (!fichier.open(QIODevice::WriteOnly) || fichier.write(QByteArray(4096, 'x')) != 4096)
            qFatal("Cannot write %s", qPrintable(abime));
    }

private:
    AppsQuickTest m_apps;
};

QUICK_TEST_MAIN_WITH_SETUP(audio, Preparation)

#include "tst_audioquick.moc"
