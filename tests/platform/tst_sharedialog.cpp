// Runs the Qt Quick tests of the share dialog. The mail client is stood in for by a
// handler of "mailto" addresses, so nothing outside the test is started.
#include "AppsQuickTest.h"

#include <QDesktopServices>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(SefaluPlugin)

// Seen from QML as MailClient: the mailto addresses that were opened.
class MailClient : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList opened READ opened NOTIFY openedChanged)

public:
    const QStringList &opened() const { return m_opened; }

public Q_SLOTS:
    void open(const QUrl &url)
    {
        m_opened.append(url.toString(QUrl::FullyEncoded));
        Q_EMIT openedChanged();
    }
    void clear()
    {
        m_opened.clear();
        Q_EMIT openedChanged();
    }

Q_SIGNALS:
    void openedChanged();

private:
    QStringList m_opened;
};

class Preparation : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable()
    {
        AppsQuickTest::preparerApplication();
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &m_mail, "open");
        qmlRegisterSingletonInstance("Sefalu.Test", 1, 0, "MailClient", &m_mail);
    }

    // The module's QML files are found through its qmldir among the resources.
    // The dialog's theme and services are the app's, as in the window.
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_apps.attacher(*engine);
    }

    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("mailto")); }

private:
    MailClient m_mail;
    AppsQuickTest m_apps;
};

QUICK_TEST_MAIN_WITH_SETUP(sharedialog, Preparation)

#include "tst_sharedialog.moc"
