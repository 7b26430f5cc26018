#pragma once

#include "core/config/AppPaths.h"
#include "core/constants/AppConstants.h"
#include "data/database/DatabaseHelper.h"
#include "data/preferences/PreferencesService.h"

#include <QTemporaryDir>

#include <memory>

// A throw-away installation: data directory, assets root with the fixture Bible shipped
// as every built-in language, installation settings with a test key, preferences and databases.
class TestEnvironment
{
public:
    static const QByteArray cle;

    TestEnvironment();

    QString dataFile(const QString &name) const { return m_paths.dataFile(name); }
    QString assetFile(const QString &code) const;
    // The root that holds "assets/data/…" (SEFALU_ASSETS_ROOT of the programs).
    QString assetsRoot() const { return m_assetsRoot.path(); }
    // Writes installation settings with the test key, readable by the owner only, for the
    // command-line programs (--config); returns the file's path.
    QString ecrireInstallation() const;
    const AppPaths &paths() const { return m_paths; }
    PreferencesService &preferences() { return *m_preferences; }
    DatabaseHelper &databases() { return *m_databases; }
    const AppConstants &constants() const { return *m_constants; }

    // A new DatabaseHelper on the same files, as after a restart.
    void redemarrer();

private:
    QTemporaryDir m_dataDir;
    QTemporaryDir m_assetsRoot;
    AppPaths m_paths;
    std::unique_ptr<AppConstants> m_constants;
    std::unique_ptr<PreferencesService> m_preferences;
    std::unique_ptr<DatabaseHelper> m_databases;
};
