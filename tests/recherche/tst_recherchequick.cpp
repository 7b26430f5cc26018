// Runs the Qt Quick tests of the search screen on a real SefaluApp per engine, whose French
// Bible is the fixture Bible ("lumière" in 41 verses over four books).
#include "AppsQuickTest.h"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(SefaluPlugin)

class Preparation : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine *engine) { m_apps.attacher(*engine); }

private:
    AppsQuickTest m_apps;
};

QUICK_TEST_MAIN_WITH_SETUP(recherche, Preparation)

#include "tst_recherchequick.moc"
