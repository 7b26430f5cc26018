#pragma once

#include <QString>

// Interface language of the app.
enum class Langue { fr, en };

// "fr" or "en", as stored in the preferences.
inline QString codeLangue(Langue langue)
{
    return langue == Langue::en ? QStringLiteral("en") : QStringLiteral("fr");
}

// "en" is English, anything else French.
inline Langue langueDepuisCode(const QString &code)
{
    return code == QLatin1String("en") ? Langue::en : Langue::fr;
}
