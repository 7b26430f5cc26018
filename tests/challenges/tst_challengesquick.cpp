// Runs the Qt Quick tests of the challenge screens. Each QML file gets its own SefaluApp and
// data directory (no challenge yet), in French, on 15 January 2025 at 10:00, with no content
// server: every synchronisation fails quietly and leaderboards come from the store.
#include "AppsQuickTest.h"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(SefaluPlugin)

class Preparation : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable() { AppsQuickTest::preparerApplication(); }
    void qmlEngineAvailable(QQmlEngine *engine) { m_apps.attacher(*engine); }

private:
    AppsQuickTest m_apps;
};

QUICK_TEST_MAIN_WITH_SETUP(challenges, Preparation)

#include "tst_challengesquick.moc"
