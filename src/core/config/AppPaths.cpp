/*
 * Resolves the data and assets directories once, then builds file paths from them by plain
 * joining. resolve() consults the argument, the environment and the platform defaults, while
 * custom() takes both directories as given. Nothing here creates a directory.
 */
#include "AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString locateAssetsRoot()
{
    const QString fromEnvironment = qEnvironmentVariable("SEFALU_ASSETS_ROOT");
    // Taken as given, without checking that it holds any assets.
    if (!fromEnvironment.isEmpty())
        return QDir::cleanPath(fromEnvironment);
    const QString binDir = QCoreApplication::applicationDirPath();
    for (const QString &candidate :
         QStringList{binDir, binDir + QStringLiteral("/.."), binDir + QStringLiteral("/../share/sefalu")}) {
        // The first candidate containing assets/data wins, so assets beside the binary come before
        // the parent directory and the installed share directory.
        if (QFileInfo::exists(candidate + QStringLiteral("/assets/data")))
            return QDir::cleanPath(candidate);
    }
    // Returned even though the search failed there, so callers get a path that may not exist
    // rather than an empty one.
    return QDir::cleanPath(binDir + QStringLiteral("/../share/sefalu"));
}
} // namespace

AppPaths AppPaths::resolve(const QString &dataDirOverride)
{
    AppPaths paths;
    QString dataDir = dataDirOverride.isEmpty() ? qEnvironmentVariable("SEFALU_DATA_DIR") : dataDirOverride;
    // Must be recorded before the default is filled in; afterwards the directory would no longer
    // be empty and preferencesFile() would take every run for an overridden one.
    paths.m_dataDirOverridden = !dataDir.isEmpty();
    if (dataDir.isEmpty())
        dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    paths.m_dataDir = QDir::cleanPath(QDir(dataDir).absolutePath());
    paths.m_assetsRoot = locateAssetsRoot();
    return paths;
}

AppPaths AppPaths::custom(QString dataDir, QString assetsRoot)
{
    AppPaths paths;
    paths.m_dataDir = QDir::cleanPath(std::move(dataDir));
    paths.m_assetsRoot = QDir::cleanPath(std::move(assetsRoot));
    paths.m_dataDirOverridden = true;
    return paths;
}

QString AppPaths::dataFile(const QString &name) const
{
    return m_dataDir + QLatin1Char('/') + name;
}

QString AppPaths::asset(const QString &relativePath) const
{
    return m_assetsRoot + QLatin1Char('/') + relativePath;
}

QString AppPaths::preferencesFile() const
{
    if (m_dataDirOverridden)
        return dataFile(QStringLiteral("preferences.ini"));
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/preferences.ini");
}
