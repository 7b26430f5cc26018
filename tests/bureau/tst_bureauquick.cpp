// Runs the Qt Quick tests of the desktop layout and the theme's contrast against a real SefaluApp per engine,
// with its own throw-away data directory, in French and the light theme to begin with.
#include "app/SefaluApp.h"
#include "core/config/AppPaths.h"
#include "core/config/InstallationSettings.h"
#include "core/theme/PoliceIcones.h"

#include <QQmlEngine>
#include <QQuickStyle>
#include <QSettings>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(SefaluPlugin)

class Preparation : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        if (!PoliceIcones::disponible())
            qFatal("The icon font is missing from the resources");
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        auto dossier = std::make_unique<QTemporaryDir>();
        QSettings(dossier->filePath(QStringLiteral("preferences.ini")), QSettings::IniFormat)
            .setValue(QStringLiteral("langue_defaut"), QStringLiteral("fr"));
        auto app = std::make_unique<SefaluApp>(
            AppPaths::custom(dossier->path(), dossier->path()),
            InstallationSettings::fromValues(QUrl(QStringLiteral("http://127.0.0.1:9")), QByteArray(48, 'k')));
        app->attacher(*engine);
        m_dossiers.push_back(std::move(dossier));
        m_apps.push_back(std::move(app));
    }

private:
    std::vector<std::unique_ptr<QTemporaryDir>> m_dossiers;
    std::vector<std::unique_ptr<SefaluApp>> m_apps;
};

QUICK_TEST_MAIN_WITH_SETUP(bureau, Preparation)

#include "tst_bureauquick.moc"
