/*
 * Derives the list of built-in Bible codes from the shipped-language table and turns a listed code
 * into its asset path.
 */
#include "AppConstants.h"

#include "core/constants/LanguesEmbarquees.h"
#include "core/utils/CodeSimple.h"

const QStringList AppConstants::languesEmbarquees = [] {
    QStringList codes;
    // The leading :: is needed: inside this initializer the bare name means the member being
    // built.
    for (const LangueEmbarquee &langue : ::languesEmbarquees())
        codes.append(langue.code);
    return codes;
}();

AppConstants::AppConstants(InstallationSettings settings)
    : m_settings(std::move(settings))
{}

std::optional<QString> cheminAssetBibleEmbarquee(const QString &code)
{
    if (!AppConstants::languesEmbarquees.contains(code))
        return std::nullopt;
    return QStringLiteral("assets/data/bible_%1.db").arg(code);
}

bool estCodeLangueValide(const QString &code)
{
    return estCodeSimple(code, longueurMaximaleCode);
}
