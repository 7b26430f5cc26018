// Runs the Qt Quick tests of the reading state: what the screens bind to, on a real
// SefaluApp per engine with canonical French and English Bibles.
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

QUICK_TEST_MAIN_WITH_SETUP(lecture, Preparation)

#include "tst_lecturequick.moc"
