#pragma once

#include "core/config/AppPaths.h"
#include "core/constants/AppConstants.h"
#include "data/database/DatabaseHelper.h"
#include "data/preferences/PreferencesService.h"

#include <QCommandLineParser>

#include <memory>

// The storage stack of the app, set up for command-line programs from the same
// options and environment variables: --data-dir (SEFALU_DATA_DIR), --config (SEFALU_CONFIG).
class CliContext
{
public:
    static void addOptions(QCommandLineParser &parser);
    // Throws InvalidInputError when the installation settings cannot be used.
    explicit CliContext(const QCommandLineParser &parser);

    DatabaseHelper &databases() { return *m_databases; }
    PreferencesService &preferences() { return *m_preferences; }
    const AppPaths &paths() const { return m_paths; }

private:
    AppPaths m_paths;
    std::unique_ptr<AppConstants> m_constants;
    std::unique_ptr<PreferencesService> m_preferences;
    std::unique_ptr<DatabaseHelper> m_databases;
};
