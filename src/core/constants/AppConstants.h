#pragma once

#include "core/config/InstallationSettings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// Application constants, and the one reader of the Bible key.
class AppConstants
{
public:
    explicit AppConstants(InstallationSettings settings);

    // SQLCipher pass phrase of every Bible database. Never log, show or store it.
    QByteArray cleChiffrementBible() const { return m_settings.m_bibleKey; }

    // The private file of keys derived from it, per Bible file (InstallationSettings).
    const QString &fichierClesDerivees() const { return m_settings.fichierClesDerivees(); }

    const InstallationSettings &installation() const { return m_settings; }

    static inline const QString nomApplication = QStringLiteral("Sefalu");
    static constexpr int versionSchemaAppDb = 8;
    static constexpr int versionFormatBible = 2;
    // Built-in Bible languages, in the order of the seed of installed languages.
    static const QStringList languesEmbarquees;

private:
    InstallationSettings m_settings;
};

// Asset path of a shipped Bible ("assets/data/bible_fr.db"), or nothing for other codes.
std::optional<QString> cheminAssetBibleEmbarquee(const QString &code);

// Longest language code or book abbreviation accepted from outside.
constexpr qsizetype longueurMaximaleCode = 16;

// True for a plain language code that may name a file (CodeSimple.h, at most 16 characters).
bool estCodeLangueValide(const QString &code);
