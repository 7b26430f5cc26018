// Runs the Qt Quick tests of the application shell against a real SefaluApp per engine,
// with its own throw-away installation (fixture Bibles), in French and the light theme to begin with.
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

QUICK_TEST_MAIN_WITH_SETUP(shell, Preparation)

#include "tst_shellquick.moc"
