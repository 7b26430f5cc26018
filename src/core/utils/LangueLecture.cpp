/*
 * Names come from the embedded-language table when it has the code, otherwise from the fallback of
 * each method; stepping uses only the list of installed codes.
 */
#include "LangueLecture.h"

#include "core/constants/LanguesEmbarquees.h"

QString LangueLecture::labelCourtLangue(const QString &code)
{
    if (const LangueEmbarquee *langue = langueEmbarquee(code))
        return langue->label;
    return code.toUpper();
}

QString LangueLecture::nomTiroir(const QString &code, const QString &nomCatalogue)
{
    if (const LangueEmbarquee *langue = langueEmbarquee(code))
        return langue->nomTiroir;
    return nomCatalogue;
}

QString LangueLecture::langueSuivante(const QStringList &installees, const QString &courante)
{
    if (installees.isEmpty())
        return {};
    const qsizetype position = installees.indexOf(courante);
    if (position < 0)
        return installees.first();
    // With three codes, position 2 gives (2 + 1) % 3 = 0, the first again; a single code gives
    // itself.
    return installees.at((position + 1) % installees.size());
}
