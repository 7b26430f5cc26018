/*
 * Finds, reads and checks the installation's INI file. The path is chosen first by
 * pathFromEnvironmentOr, then load() either returns a complete object or throws InvalidInputError,
 * so no half-checked settings leave it. Only the key and the server URL are required; the other
 * values may be empty.
 */
#include "InstallationSettings.h"

#include "core/utils/Logging.h"

#include "core/errors/SefaluError.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

QString InstallationSettings::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
        QStringLiteral("/sefalu/installation.ini");
}

QString InstallationSettings::pathFromEnvironmentOr(const QString &commandLinePath)
{
    // The command line wins over SEFALU_CONFIG, which wins over the default location.
    if (!commandLinePath.isEmpty())
        return commandLinePath;
    const QString fromEnvironment = qEnvironmentVariable("SEFALU_CONFIG");
    return fromEnvironment.isEmpty() ? defaultPath() : fromEnvironment;
}

InstallationSettings InstallationSettings::load(const QString &path)
{
    // Tested explicitly because QSettings treats a missing file as an empty one and reports no
    // error; the user would then be told about a bad key instead of a missing file.
    if (!QFileInfo::exists(path)) {
        throw InvalidInputError(QStringLiteral("Installation settings not found: %1 (run the set-up, "
                                               "or give --config FILE / SEFALU_CONFIG)")
                                    .arg(path));
    }
    const auto permissions = QFile::permissions(path);
    // Only a warning: loading goes on with the file as it is.
    if (permissions & (QFile::ReadGroup | QFile::ReadOther))
        qCWarning(lcInstallation) << "Installation settings" << path << "are readable by other users; chmod 600 them";

    QSettings file(path, QSettings::IniFormat);
    if (file.status() != QSettings::NoError)
        throw InvalidInputError(QStringLiteral("Installation settings unreadable: %1").arg(path));

    InstallationSettings settings;
    settings.m_sourcePath = path;
    settings.m_serverBaseUrl = QUrl(file.value(QStringLiteral("server/base_url")).toString());
    settings.m_bibleKey = file.value(QStringLiteral("bible/key")).toString().toUtf8();
    settings.m_whatsappNumber = file.value(QStringLiteral("support/whatsapp")).toString();
    settings.m_notificationAppId = file.value(QStringLiteral("notifications/app_id")).toString();
    settings.m_notificationActivator = file.value(QStringLiteral("notifications/activator")).toString();

    // The size is counted in UTF-8 bytes, so a non-ASCII character counts for more than one. An
    // absent key has size 0 and fails here too. The message gives the path and the expected
    // length, and must not quote the value.
    if (settings.m_bibleKey.size() != bibleKeyLength) {
        throw InvalidInputError(QStringLiteral("The Bible key in %1 ([bible] key) must be %2 characters long")
                                    .arg(path)
                                    .arg(bibleKeyLength));
    }
    // The scheme is tested separately because QUrl accepts relative text: "example/content" is
    // valid but has no scheme.
    if (!settings.m_serverBaseUrl.isValid() || settings.m_serverBaseUrl.scheme().isEmpty())
        throw InvalidInputError(
            QStringLiteral("The content server URL in %1 ([server] base_url) is not a URL").arg(path));
    return settings;
}

InstallationSettings InstallationSettings::fromValues(QUrl serverBaseUrl, QByteArray bibleKey, QString whatsappNumber,
                                                      QString notificationAppId, QString notificationActivator)
{
    // None of the checks of load() apply here, and the source path stays empty.
    InstallationSettings settings;
    settings.m_serverBaseUrl = std::move(serverBaseUrl);
    settings.m_bibleKey = std::move(bibleKey);
    settings.m_whatsappNumber = std::move(whatsappNumber);
    settings.m_notificationAppId = std::move(notificationAppId);
    settings.m_notificationActivator = std::move(notificationActivator);
    return settings;
}
