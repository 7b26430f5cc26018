/*
 * Gives each QML engine its own application on a separate temporary installation. attacher
 * prepares the installation, creates the app on it and keeps both, because the engine goes on
 * using them after the call returns. preparerApplication sets up what the whole process shares.
 */
#include "AppsQuickTest.h"
#include "OuvreurFactice.h"

#include "app/SefaluApp.h"
#include "core/config/InstallationSettings.h"
#include "core/theme/PoliceIcones.h"

#include <QQuickStyle>
#include <QSettings>

AppsQuickTest::AppsQuickTest(QUrl serveur)
    : m_serveur(std::move(serveur))
{}

// Apps go before the installations they use.
AppsQuickTest::~AppsQuickTest()
{
    m_apps.clear();
}

void AppsQuickTest::attacher(QQmlEngine &engine, const std::function<void(TestEnvironment &)> &preparer)
{
    auto environnement = std::make_unique<TestEnvironment>();
    if (preparer)
        preparer(*environnement);
    // Must come before the app is created: the temporary QSettings writes the file as it is
    // destroyed here, so the app starts in French whatever the machine's language.
    QSettings(environnement->paths().preferencesFile(), QSettings::IniFormat)
        .setValue(QStringLiteral("langue_defaut"), QStringLiteral("fr"));
    auto app = std::make_unique<SefaluApp>(
        AppPaths::custom(environnement->paths().dataDir(), environnement->paths().assetsRoot()),
        InstallationSettings::fromValues(m_serveur, TestEnvironment::cle), m_horloge);
    app->attacher(engine);
    m_environnements.push_back(std::move(environnement));
    m_apps.push_back(std::move(app));
}

void AppsQuickTest::preparerApplication()
{
    QQuickStyle::setStyle(QStringLiteral("Material"));
    // Whatever a test clicks, no application of the machine is started.
    OuvreurFactice::commun();
    if (!PoliceIcones::disponible())
        qFatal("The icon font is missing from the resources");
}
