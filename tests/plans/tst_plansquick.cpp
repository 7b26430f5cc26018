// Runs the Qt Quick tests of the plan screens. Each QML file gets its own SefaluApp and data
// directory (no plan yet), with canonical French and English Bibles, in French, on
// 15 January 2025 at 10:00.
#include "AppsQuickTest.h"
#include "BibleCanonique.h"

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
        });
    }

private:
    AppsQuickTest m_apps;
};

QUICK_TEST_MAIN_WITH_SETUP(plans, Preparation)

#include "tst_plansquick.moc"
