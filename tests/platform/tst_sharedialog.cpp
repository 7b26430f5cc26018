// Runs the Qt Quick tests of the share dialog, with the app's theme and services. The mail
// client is the tests' stand-in opener, so nothing outside the test is started.
#include "AppsQuickTest.h"
#include "OuvreurFactice.h"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(SefaluPlugin)

// Seen from QML as MailClient: the addresses the test's stand-in opener was given, which
// opens them all (exit status 0) as a mail client would.
class MailClient : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE QStringList opened() const { return OuvreurFactice::commun().adresses(); }
    Q_INVOKABLE void clear() { OuvreurFactice::commun().effacer(); }
};

class Preparation : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable()
    {
        AppsQuickTest::preparerApplication();
        OuvreurFactice::commun().setStatut(0);
        qmlRegisterSingletonInstance("Sefalu.Test", 1, 0, "MailClient", &m_mail);
    }

    // The module's QML files are found through its qmldir among the resources.
    // The dialog's theme and services are the app's, as in the window.
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_apps.attacher(*engine);
    }

private:
    MailClient m_mail;
    AppsQuickTest m_apps;
};

QUICK_TEST_MAIN_WITH_SETUP(sharedialog, Preparation)

#include "tst_sharedialog.moc"
