// Runs the Qt Quick tests of the offline audio screen. One reference content server for the
// whole run serves the audio of the French fixture Bible's books (Genèse 1 chapter, Psaumes
// 2, Jean 2, Apocalypse 1), a few bytes per chapter. Each QML file gets its own SefaluApp and
// data directory, in French.
#include "AppsQuickTest.h"
#include "ContenuServi.h"

#include <QDir>
#include <QFile>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(SefaluPlugin)

class Preparation : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable()
    {
        AppsQuickTest::preparerApplication();
        if (!m_contenu.demarrer())
            qFatal("The content server did not start: %s", qPrintable(m_contenu.erreurs()));
        for (const auto &[livre, chapitres] : {std::pair{"gn", 1}, {"ps", 2}, {"jo", 2}, {"ap", 1}}) {
            for (int chapitre = 1; chapitre <= chapitres; ++chapitre) {
                const QString chemin =
                    m_contenu.chemin(QStringLiteral("audio/fr/%1/%2.opus").arg(QLatin1String(livre)).arg(chapitre));
                QDir().mkpath(QFileInfo(chemin).absolutePath());
                QFile fichier(chemin);
                if (!fichier.open(QIODevice::WriteOnly) || fichier.write(QByteArray(4096, 'o')) != 4096)
                    qFatal("Cannot write %s", qPrintable(chemin));
            }
        }
        m_apps.setServeur(m_contenu.baseUrl());
    }

    void qmlEngineAvailable(QQmlEngine *engine) { m_apps.attacher(*engine); }

private:
    ContenuServi m_contenu;
    AppsQuickTest m_apps;
};

QUICK_TEST_MAIN_WITH_SETUP(telechargements, Preparation)

#include "tst_telechargementsquick.moc"
