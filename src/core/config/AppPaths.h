#pragma once

#include <QString>

// Where the program keeps its files. Both directories can be overridden so that tests
// and portable installs point elsewhere.
class AppPaths
{
public:
    // dataDir: the per-user data directory unless `dataDirOverride` or SEFALU_DATA_DIR is set.
    // assetsRoot: the directory that holds "assets/" (SEFALU_ASSETS_ROOT, the build tree
    // beside the binary, or the installed share directory).
    static AppPaths resolve(const QString &dataDirOverride = {});
    static AppPaths custom(QString dataDir, QString assetsRoot);

    const QString &dataDir() const { return m_dataDir; }
    const QString &assetsRoot() const { return m_assetsRoot; }

    QString dataFile(const QString &name) const;
    QString asset(const QString &relativePath) const;
    // Preferences of the reader: kept inside an overridden data directory, else in the user's config.
    QString preferencesFile() const;

private:
    QString m_dataDir;
    QString m_assetsRoot;
    bool m_dataDirOverridden = false;
};
