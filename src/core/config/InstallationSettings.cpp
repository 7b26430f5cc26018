/*
 * Finds the installation's INI file or files, reads them into one flat map of keys and builds
 * checked settings from it. loadFor() either reads a single named file or lays the user's file
 * over the first system file found. Both ways pass through readFile(), which reports missing and
 * unreadable files, then fromFileValues(), which checks the merged result. Failures are thrown as
 * InstallationSettingsError with a kind and the paths concerned. fromValues() bypasses files and
 * checks alike.
 */
#include "InstallationSettings.h"

#include "core/utils/Logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QVariantMap>

namespace {
const QString kRelativePath = QStringLiteral("sefalu/installation.ini");

using Kind = InstallationSettingsError::Kind;

// Every key of one file. `ownFile`: the user's own (or a named) file, which is expected to be
// private; the system file is meant to be read by every reader of the machine.
QVariantMap readFile(const QString &path, bool ownFile)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw InstallationSettingsError(QStringLiteral("Installation settings not found: %1 (run the set-up, "
                                                       "or give --config FILE / SEFALU_CONFIG)")
                                            .arg(path),
                                        Kind::Missing, {path});
    // Opened only to find out whether it can be read, then closed: QSettings reads the file by
    // itself below. The isFile() test turns away a directory of that name.
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        throw InstallationSettingsError(QStringLiteral("Installation settings unreadable: %1").arg(path),
                                        Kind::Unreadable, {path});
    file.close();
    // This only warns, and loading goes on. Mode 640 triggers it through the group bit, while 600
    // does not.
    if (ownFile && (QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther)))
        qCWarning(lcInstallation) << "Installation settings" << path << "are readable by other users; chmod 600 them";

    QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        throw InstallationSettingsError(QStringLiteral("Installation settings unreadable: %1").arg(path),
                                        Kind::Unreadable, {path});
    QVariantMap values;
    // Keys come back with their section in front, so `key` under [bible] is "bible/key", the form
    // fromFileValues() looks up.
    const QStringList keys = settings.allKeys();
    for (const QString &key : keys)
        values.insert(key, settings.value(key));
    return values;
}

QString joined(const QStringList &paths)
{
    return paths.join(QStringLiteral(" + "));
}
} // namespace

QString InstallationSettings::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') + kRelativePath;
}

QStringList InstallationSettings::systemPaths()
{
    QStringList paths;
    // An unset variable gives an empty list, which leads to the /etc/xdg fallback below. With
    // "/a/:b:/c", the result is the files under /a and /c, in that order.
    const QStringList directories = qEnvironmentVariable("XDG_CONFIG_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString &directory : directories) {
        // Relative entries are to be ignored: they would depend on where the program was started.
        if (QDir::isAbsolutePath(directory))
            paths << QDir::cleanPath(directory) + QLatin1Char('/') + kRelativePath;
    }
    // Also reached when every entry was relative, so the list returned holds at least one path.
    if (paths.isEmpty())
        paths << QStringLiteral("/etc/xdg/") + kRelativePath;
    return paths;
}

QString InstallationSettings::pathFromEnvironmentOr(const QString &commandLinePath)
{
    if (!commandLinePath.isEmpty())
        return commandLinePath;
    const QString fromEnvironment = qEnvironmentVariable("SEFALU_CONFIG");
    return fromEnvironment.isEmpty() ? defaultPath() : fromEnvironment;
}

InstallationSettings InstallationSettings::loadFor(const QString &commandLinePath)
{
    // A named file stands alone: if it is missing, readFile() throws and the usual places are not
    // tried. A SEFALU_CONFIG that is set but empty counts as unset, as it does in
    // pathFromEnvironmentOr().
    if (!commandLinePath.isEmpty() || !qEnvironmentVariableIsEmpty("SEFALU_CONFIG"))
        return load(pathFromEnvironmentOr(commandLinePath));

    const QString userPath = defaultPath();
    QStringList read;
    QVariantMap values;
    const QStringList systems = systemPaths();
    for (const QString &path : systems) {
        // Tested first because readFile() throws for a missing file, and a missing system file is
        // normal here. One that exists but cannot be read still throws; the search does not move
        // on to the next directory.
        if (QFileInfo::exists(path)) {
            values = readFile(path, false);
            read << path;
            // System files are not merged with each other: the first one found hides those in
            // later directories.
            break;
        }
    }
    if (QFileInfo::exists(userPath)) {
        const QVariantMap own = readFile(userPath, true);
        // insert() replaces a value already there. If the system file gives server/base_url and
        // bible/key and the user's file only bible/key, the result has the system's URL and the
        // user's key. A key present with an empty value also replaces the system's.
        for (auto it = own.cbegin(); it != own.cend(); ++it)
            values.insert(it.key(), it.value());
        read << userPath;
    }
    if (read.isEmpty())
        throw InstallationSettingsError(
            QStringLiteral("Installation settings not found in %1 nor %2 (install the sefalu package, run the "
                           "set-up, or give --config FILE / SEFALU_CONFIG)")
                .arg(userPath, systems.join(QStringLiteral(", "))),
            Kind::Missing, QStringList{userPath} + systems);
    // The checks run on the merged values, so the user's file may hold just the keys it changes.
    return fromFileValues(values, read);
}

InstallationSettings InstallationSettings::load(const QString &path)
{
    // Read as an own file, so the warning about other readers applies to whichever path is named.
    return fromFileValues(readFile(path, true), {path});
}

InstallationSettings InstallationSettings::fromFileValues(const QVariantMap &values, const QStringList &paths)
{
    InstallationSettings settings;
    // A file named alone is handed on to what this program starts (the reminder's timer);
    // layered files are found again by their own search.
    if (paths.size() == 1 && !systemPaths().contains(paths.constFirst()) && paths.constFirst() != defaultPath())
        settings.m_sourcePath = paths.constFirst();
    // m_sourcePath is still empty for layered files and for a single file in a usual place; the
    // derived keys then go beside the user's own path, even if only the system file was read. For
    // a file named /opt/x/a.ini they go in /opt/x.
    const QString proprietaire = settings.m_sourcePath.isEmpty() ? defaultPath() : settings.m_sourcePath;
    settings.m_fichierClesDerivees =
        QFileInfo(proprietaire).absoluteDir().filePath(QStringLiteral("cles-bibles-derivees.json"));
    const QString description = joined(paths);
    // A key absent from the map gives an empty string. The checks below refuse that for the URL
    // and the Bible key; the other three values may stay empty.
    settings.m_serverBaseUrl = QUrl(values.value(QStringLiteral("server/base_url")).toString());
    settings.m_bibleKey = values.value(QStringLiteral("bible/key")).toString().toUtf8();
    settings.m_whatsappNumber = values.value(QStringLiteral("support/whatsapp")).toString();
    settings.m_notificationAppId = values.value(QStringLiteral("notifications/app_id")).toString();
    settings.m_notificationActivator = values.value(QStringLiteral("notifications/activator")).toString();

    // The length is counted in UTF-8 bytes, so an accented letter such as é counts as two. The
    // message gives the files and the expected length, not the value.
    if (settings.m_bibleKey.size() != bibleKeyLength) {
        throw InstallationSettingsError(QStringLiteral("The Bible key in %1 ([bible] key) must be %2 characters long")
                                            .arg(description)
                                            .arg(bibleKeyLength),
                                        Kind::Invalid, paths);
    }
    // The scheme is tested separately because QUrl accepts "example.org" as a valid relative URL.
    if (!settings.m_serverBaseUrl.isValid() || settings.m_serverBaseUrl.scheme().isEmpty())
        throw InstallationSettingsError(
            QStringLiteral("The content server URL in %1 ([server] base_url) is not a URL").arg(description),
            Kind::Invalid, paths);
    return settings;
}

InstallationSettings InstallationSettings::fromValues(QUrl serverBaseUrl, QByteArray bibleKey, QString whatsappNumber,
                                                      QString notificationAppId, QString notificationActivator)
{
    // m_sourcePath and m_fichierClesDerivees stay empty here, and neither the key's length nor the
    // URL is checked: the caller answers for both.
    InstallationSettings settings;
    settings.m_serverBaseUrl = std::move(serverBaseUrl);
    settings.m_bibleKey = std::move(bibleKey);
    settings.m_whatsappNumber = std::move(whatsappNumber);
    settings.m_notificationAppId = std::move(notificationAppId);
    settings.m_notificationActivator = std::move(notificationActivator);
    return settings;
}
