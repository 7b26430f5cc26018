// Runs the Qt Quick tests of the share dialog. The mail client is stood in for by an
// "xdg-open" of the test's own, first in PATH, which writes down the addresses it is given,
// so nothing outside the test is started.
#include <QDir>
#include <QFile>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(SefaluPlugin)

// Seen from QML as MailClient: the mailto addresses that were opened.
class MailClient : public QObject
{
    Q_OBJECT

public:
    bool install()
    {
        if (!m_dir.isValid())
            return false;
        QFile script(m_dir.filePath(QStringLiteral("xdg-open")));
        if (!script.open(QIODevice::WriteOnly))
            return false;
        script.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" + log().toUtf8() + "\"\n");
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("PATH", QFile::encodeName(m_dir.path()) + ':' + qgetenv("PATH"));
        return true;
    }

    Q_INVOKABLE QStringList opened() const
    {
        QFile file(log());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    Q_INVOKABLE void clear() { QFile::remove(log()); }

private:
    QString log() const { return m_dir.filePath(QStringLiteral("opened")); }

    QTemporaryDir m_dir;
};

class Preparation : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        if (!m_mail.install())
            qFatal("No stand-in for the mail client");
        qmlRegisterSingletonInstance("Sefalu.Test", 1, 0, "MailClient", &m_mail);
    }

    // The module's QML files are found through its qmldir among the resources.
    void qmlEngineAvailable(QQmlEngine *engine) { engine->addImportPath(QStringLiteral("qrc:/qt/qml")); }

private:
    MailClient m_mail;
};

QUICK_TEST_MAIN_WITH_SETUP(sharedialog, Preparation)

#include "tst_sharedialog.moc"
