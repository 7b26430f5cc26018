/*
 * Declares the options that locate data and settings, then builds the storage objects from their
 * values.
 */
#include "CliContext.h"

namespace {
// Shared by addOptions and the constructor, so the declared and the read names cannot drift apart.
const QString kDataDir = QStringLiteral("data-dir");
const QString kConfig = QStringLiteral("config");
} // namespace

void CliContext::addOptions(QCommandLineParser &parser)
{
    parser.addOption({kDataDir, QStringLiteral("Data directory (default: per-user data, or SEFALU_DATA_DIR)."),
                      QStringLiteral("DIR")});
    parser.addOption({kConfig,
                      QStringLiteral("Installation settings file, read alone (default: SEFALU_CONFIG, else "
                                     "~/.config/sefalu/installation.ini over /etc/xdg/sefalu/installation.ini)."),
                      QStringLiteral("FILE")});
}

// Needs a parser that went through addOptions and has parsed its arguments. The helper is built
// last because it takes the other three objects.
CliContext::CliContext(const QCommandLineParser &parser)
    : m_paths(AppPaths::resolve(parser.value(kDataDir)))
{
    m_constants = std::make_unique<AppConstants>(InstallationSettings::loadFor(parser.value(kConfig)));
    m_preferences = std::make_unique<PreferencesService>(m_paths.preferencesFile());
    m_databases = std::make_unique<DatabaseHelper>(m_paths, *m_constants, *m_preferences);
}
