// Runs the Qt Quick tests of the search screen on a real SefaluApp per engine, whose French
// Bible is the fixture Bible ("lumière" in 41 verses over four books).
#include "FixtureBible.h"
#include "app/SefaluApp.h"
#include "core/config/AppPaths.h"
#include "core/config/InstallationSettings.h"

#include <QDir>
#include <QQmlEngine>
#include <QSettings>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(SefaluPlugin)

namespace {
const QByteArray kCle = QByteArrayLiteral("QmlTestKeyQmlTestKeyQmlTestKeyQmlTestKey12345678");
} // namespace

class Preparation : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        auto dossier = std::make_unique<QTemporaryDir>();
        const QString donnees = dossier->filePath(QStringLiteral("data"));
        const QString assets = dossier->filePath(QStringLiteral("root"));
        QDir().mkpath(assets + QStringLiteral("/assets/data"));
        FixtureBible::ecrire(assets + QStringLiteral("/assets/data/bible_fr.db"), kCle);
        QDir().mkpath(donnees);
        QSettings(donnees + QStringLiteral("/preferences.ini"), QSettings::IniFormat)
            .setValue(QStringLiteral("langue_defaut"), QStringLiteral("fr"));
        auto app = std::make_unique<SefaluApp>(AppPaths::custom(donnees, assets),
                                               InstallationSettings::fromValues(QUrl(QStringLiteral("http://127.0.0.1:9")), kCle));
        app->attacher(*engine);
        m_dossiers.push_back(std::move(dossier));
        m_apps.push_back(std::move(app));
    }

private:
    std::vector<std::unique_ptr<QTemporaryDir>> m_dossiers;
    std::vector<std::unique_ptr<SefaluApp>> m_apps;
};

QUICK_TEST_MAIN_WITH_SETUP(recherche, Preparation)

#include "tst_recherchequick.moc"
