/*
 * Sets up an installation in two temporary directories. The fixture Bible is written once as the
 * French asset and copied for the other built-in languages, then redemarrer() opens the
 * preferences and databases on it, as it does for later restarts.
 */
#include "TestEnvironment.h"

#include "FixtureBible.h"

#include <QDir>
#include <QFile>
#include <QUrl>

const QByteArray TestEnvironment::cle = QByteArrayLiteral("TestKeyTestKeyTestKeyTestKeyTestKeyTestKey123456");

// m_paths is built from both temporary directories, so they have to stay declared before it.
TestEnvironment::TestEnvironment()
    : m_paths(AppPaths::custom(m_dataDir.path(), m_assetsRoot.path()))
{
    // Stops the build if the key's length differs from the required one; the subtraction leaves
    // out the terminating zero.
    static_assert(sizeof("TestKeyTestKeyTestKeyTestKeyTestKeyTestKey123456") - 1 ==
                  InstallationSettings::bibleKeyLength);
    m_constants = std::make_unique<AppConstants>(
        InstallationSettings::fromValues(QUrl(QStringLiteral("http://127.0.0.1:1")), cle));
    // Comes first because QFile::copy() does not create missing folders.
    QDir().mkpath(m_assetsRoot.path() + QStringLiteral("/assets/data"));
    const QString premier = assetFile(QStringLiteral("fr"));
    FixtureBible::ecrire(premier, cle);
    for (const QString &code : AppConstants::languesEmbarquees) {
        if (code != QLatin1String("fr"))
            QFile::copy(premier, assetFile(code));
    }
    redemarrer();
}

QString TestEnvironment::assetFile(const QString &code) const
{
    // `code` has to be a language with a built-in Bible, since the result is dereferenced
    // directly.
    return m_paths.asset(*cheminAssetBibleEmbarquee(code));
}

QString TestEnvironment::ecrireInstallation() const
{
    const QString chemin = m_assetsRoot.filePath(QStringLiteral("installation.ini"));
    QFile fichier(chemin);
    if (fichier.open(QIODevice::WriteOnly)) {
        fichier.write("[server]\nbase_url=http://127.0.0.1:9\n[bible]\nkey=" + cle + "\n");
        fichier.close();
        fichier.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    return chemin;
}

void TestEnvironment::redemarrer()
{
    // The databases were given the current preferences object, which the next line destroys, so
    // they have to go first.
    m_databases.reset();
    m_preferences = std::make_unique<PreferencesService>(m_paths.preferencesFile(), QLocale(QLocale::French));
    m_databases = std::make_unique<DatabaseHelper>(m_paths, *m_constants, *m_preferences);
}
