#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// Settings of the installation, not of the reader: written by set-up into an INI file
// readable by its owner only. The Bible key is kept private: AppConstants is its one reader.
class InstallationSettings
{
public:
    // Default location: $XDG_CONFIG_HOME/sefalu/installation.ini, unless SEFALU_CONFIG names a file.
    static QString defaultPath();
    static QString pathFromEnvironmentOr(const QString &commandLinePath);

    // Reads and checks the file; throws InvalidInputError with a message that never contains the key.
    static InstallationSettings load(const QString &path);

    // For tests and tools that build packs with a key of their own.
    static InstallationSettings fromValues(QUrl serverBaseUrl, QByteArray bibleKey, QString whatsappNumber = {},
                                           QString notificationAppId = {}, QString notificationActivator = {});

    const QUrl &serverBaseUrl() const { return m_serverBaseUrl; }
    const QString &whatsappNumber() const { return m_whatsappNumber; }
    const QString &notificationAppId() const { return m_notificationAppId; }
    const QString &notificationActivator() const { return m_notificationActivator; }
    const QString &sourcePath() const { return m_sourcePath; }

    static constexpr int bibleKeyLength = 48;

private:
    friend class AppConstants;
    InstallationSettings() = default;

    QString m_sourcePath;
    QUrl m_serverBaseUrl;
    QByteArray m_bibleKey;
    QString m_whatsappNumber;
    QString m_notificationAppId;
    QString m_notificationActivator;
};
