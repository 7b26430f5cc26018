/*
 * Supplies the version from the SEFALU_VERSION macro, which must expand to a string literal, and a
 * locale's language code.
 */
#include "platform/PlatformInfo.h"

PlatformInfo::PlatformInfo(QObject *parent)
    : QObject(parent)
{}

QString PlatformInfo::versionName()
{
    return QStringLiteral(SEFALU_VERSION);
}

QString PlatformInfo::systemLanguage(const QLocale &locale)
{
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
        return {};
    return QLocale::languageToCode(locale.language());
}
