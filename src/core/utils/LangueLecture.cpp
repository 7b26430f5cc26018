/*
 * Maps language codes to short labels and cycles through the installed languages. Codes are
 * compared case-sensitively.
 */
#include "LangueLecture.h"

QString LangueLecture::labelCourtLangue(const QString &code)
{
    if (code == QLatin1String("bas"))
        return QStringLiteral("Bassa");
    if (code == QLatin1String("fub"))
        return QStringLiteral("Fulfulde");
    if (code == QLatin1String("bbj"))
        return QStringLiteral("Ghomala'");
    // "fr" and "en" are their own codes in capitals.
    return code.toUpper();
}

QString LangueLecture::langueSuivante(const QStringList &installees, const QString &courante)
{
    if (installees.isEmpty())
        return {};
    const qsizetype position = installees.indexOf(courante);
    if (position < 0)
        return installees.first();
    // The modulo wraps: with three languages, position 2 gives (2 + 1) % 3 = 0. A single language
    // returns itself.
    return installees.at((position + 1) % installees.size());
}
