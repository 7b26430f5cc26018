/*
 * Holds the installation settings by value and defines the rules for Bible language codes: which
 * are built in, and which may form a file name.
 */
#include "AppConstants.h"

#include <QRegularExpression>

const QStringList AppConstants::languesEmbarquees = {
    QStringLiteral("fr"), QStringLiteral("en"), QStringLiteral("bas"), QStringLiteral("fub"), QStringLiteral("bbj"),
};

AppConstants::AppConstants(InstallationSettings settings)
    : m_settings(std::move(settings))
{}

std::optional<QString> cheminAssetBibleEmbarquee(const QString &code)
{
    // Only listed codes reach the file name: "bas" gives "assets/data/bible_bas.db", "es" gives
    // nothing.
    if (!AppConstants::languesEmbarquees.contains(code))
        return std::nullopt;
    return QStringLiteral("assets/data/bible_%1.db").arg(code);
}

bool estCodeLangueValide(const QString &code)
{
    // Anchored on the whole text: "$" alone would also match before a final line break.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_-]{1,16}")));
    // "pt-BR" passes; an empty text, "a/b" or 17 letters do not.
    return pattern.match(code).hasMatch();
}
