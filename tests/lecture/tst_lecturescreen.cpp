// Runs the Qt Quick tests of the reading screen, on a real SefaluApp per engine with
// canonical French, English and Bassa Bibles and a New-Testament-only Ghomala' one.
#include "AppsQuickTest.h"
#include "BibleCanonique.h"

#include <QFile>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(SefaluPlugin)

class Preparation : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable() { AppsQuickTest::preparerApplication(); }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        m_apps.attacher(*engine, [](TestEnvironment &environnement) {
            BibleCanonique::installer(environnement, QStringLiteral("fr"));
            BibleCanonique::installer(environnement, QStringLiteral("en"));
            BibleCanonique::installer(environnement, QStringLiteral("bas"));
            BibleCanonique::installer(environnement, QStringLiteral("bbj"), true);
            // Fulfulde stays listed but without its Bible: the language button reports it.
            QFile::remove(environnement.assetFile(QStringLiteral("fub")));
        });
    }

private:
    AppsQuickTest m_apps;
};

QUICK_TEST_MAIN_WITH_SETUP(lecturescreen, Preparation)

#include "tst_lecturescreen.moc"
