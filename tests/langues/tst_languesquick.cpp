// Runs the Qt Quick tests of the Bible-language screens. One reference content server for
// the whole run offers two languages: "xyz" (a real pack) and "err" (whose file is missing).
// Each QML file gets its own SefaluApp, data directory and fixture Bibles, in French.
#include "ContentServerProcess.h"
#include "FixtureBible.h"
#include "TestEnvironment.h"

#include "app/SefaluApp.h"
#include "core/theme/PoliceIcones.h"

#include <QDir>
#include <QFile>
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
        PoliceIcones::charger();

        QDir(m_contenu.path()).mkpath(QStringLiteral("bibles"));
        FixtureBible::ecrire(m_contenu.filePath(QStringLiteral("bibles/bible_xyz.db")), TestEnvironment::cle);
        if (!m_serveur.start(m_contenu.path()))
            qFatal("The content server did not start: %s", qPrintable(m_serveur.errors()));
        const QString base = m_serveur.baseUrl().toString();
        QFile catalogue(m_contenu.filePath(QStringLiteral("bibles.json")));
        if (!catalogue.open(QIODevice::WriteOnly))
            qFatal("Cannot write the catalogue");
        catalogue.write(QStringLiteral(R"([{"code": "xyz", "label": "XYZ", "nom": "Xyzien", "seulement_nt": true, )"
                                       R"("db_url": "%1/bibles/bible_xyz.db", "taille_mb": 12.6}, )"
                                       R"({"code": "err", "nom": "Errien", "db_url": "%1/bibles/absente.db", "taille_mb": 3}])")
                            .arg(base)
                            .toUtf8());
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        auto environnement = std::make_unique<TestEnvironment>();
        QSettings(environnement->paths().preferencesFile(), QSettings::IniFormat)
            .setValue(QStringLiteral("langue_defaut"), QStringLiteral("fr"));
        auto app = std::make_unique<SefaluApp>(
            AppPaths::custom(environnement->paths().dataDir(), environnement->paths().assetsRoot()),
            InstallationSettings::fromValues(m_serveur.baseUrl(), TestEnvironment::cle));
        app->attacher(*engine);
        m_environnements.push_back(std::move(environnement));
        m_apps.push_back(std::move(app));
    }

private:
    QTemporaryDir m_contenu;
    ContentServerProcess m_serveur;
    std::vector<std::unique_ptr<TestEnvironment>> m_environnements;
    std::vector<std::unique_ptr<SefaluApp>> m_apps;
};

QUICK_TEST_MAIN_WITH_SETUP(langues, Preparation)

#include "tst_languesquick.moc"
