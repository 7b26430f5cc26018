#pragma once

#include "core/errors/SefaluError.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

// Why the installation settings could not be had; the paths are those that were looked at.
class InstallationSettingsError : public InvalidInputError
{
public:
    enum class Kind { Missing, Unreadable, Invalid };

    InstallationSettingsError(QString message, Kind kind, QStringList paths)
        : InvalidInputError(std::move(message)),
          m_kind(kind),
          m_paths(std::move(paths))
    {}

    Kind kind() const noexcept { return m_kind; }
    const QStringList &paths() const noexcept { return m_paths; }
    void raise() const override { throw *this; }
    InstallationSettingsError *clone() const override { return new InstallationSettingsError(*this); }

private:
    Kind m_kind = Kind::Missing;
    QStringList m_paths;
};

// Settings of the installation, not of the reader: the publisher's, shared by every reader of
// the machine. A package ships them in $XDG_CONFIG_DIRS (/etc/xdg/sefalu/installation.ini);
// set-up writes a developer's own into $XDG_CONFIG_HOME, readable by its owner only. The Bible
// key is kept private: AppConstants is its one reader.
class InstallationSettings
{
public:
    // The user's own file: $XDG_CONFIG_HOME/sefalu/installation.ini.
    static QString defaultPath();
    // sefalu/installation.ini in each of $XDG_CONFIG_DIRS (default /etc/xdg), in order.
    static QStringList systemPaths();
    // The file named by the command line, else by SEFALU_CONFIG, else the user's own.
    static QString pathFromEnvironmentOr(const QString &commandLinePath);

    // The settings a program starts with: the file named on the command line or by
    // SEFALU_CONFIG, read alone; else the first file of systemPaths() with the user's own file
    // over it, key by key. Throws InstallationSettingsError.
    static InstallationSettings loadFor(const QString &commandLinePath);
    // One file read alone. Throws InstallationSettingsError, whose message never holds the key.
    static InstallationSettings load(const QString &path);

    // For tests and tools that build packs with a key of their own.
    static InstallationSettings fromValues(QUrl serverBaseUrl, QByteArray bibleKey, QString whatsappNumber = {},
                                           QString notificationAppId = {}, QString notificationActivator = {});

    const QUrl &serverBaseUrl() const { return m_serverBaseUrl; }
    const QString &whatsappNumber() const { return m_whatsappNumber; }
    const QString &notificationAppId() const { return m_notificationAppId; }
    const QString &notificationActivator() const { return m_notificationActivator; }
    // The file named alone (--config, SEFALU_CONFIG); empty when found in the usual places.
    const QString &sourcePath() const { return m_sourcePath; }
    // Where the Bible keys derived from the pass phrase are kept, beside the file that holds
    // it (the user's own place when the settings come from the system's): empty for settings
    // built in the program, which then derive them at every open.
    const QString &fichierClesDerivees() const { return m_fichierClesDerivees; }

    static constexpr int bibleKeyLength = 48;

private:
    friend class AppConstants;
    InstallationSettings() = default;
    static InstallationSettings fromFileValues(const QVariantMap &values, const QStringList &paths);

    QString m_sourcePath;
    QString m_fichierClesDerivees;
    QUrl m_serverBaseUrl;
    QByteArray m_bibleKey;
    QString m_whatsappNumber;
    QString m_notificationAppId;
    QString m_notificationActivator;
};
