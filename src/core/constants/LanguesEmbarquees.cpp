/*
 * Holds the table of shipped Bible languages and finds a language in it by its code.
 */
#include "LanguesEmbarquees.h"

#include <algorithm>

const QList<LangueEmbarquee> &languesEmbarquees()
{
    // Built on the first call, so a static initializer in another file
    // (AppConstants::languesEmbarquees) can already read it.
    static const QList<LangueEmbarquee> langues = {
        {QStringLiteral("fr"), QStringLiteral("Français"), QStringLiteral("FR"), QStringLiteral("Français"), false},
        {QStringLiteral("en"), QStringLiteral("English"), QStringLiteral("EN"), QStringLiteral("English"), false},
        {QStringLiteral("bas"), QStringLiteral("Bassa"), QStringLiteral("Bassa"), QStringLiteral("Bassa"), false},
        {QStringLiteral("fub"), QStringLiteral("Fulfulde"), QStringLiteral("Fulfulde"), QStringLiteral("Fulfulde"),
         false},
        {QStringLiteral("bbj"), QStringLiteral("Ghomala'"), QStringLiteral("Ghomala'"), QStringLiteral("Ghomala"),
         true},
    };
    return langues;
}

const LangueEmbarquee *langueEmbarquee(QStringView code)
{
    const QList<LangueEmbarquee> &langues = languesEmbarquees();
    // Exact, case-sensitive match: "fr" is found, "FR" gives null. The pointer leads into the
    // static table, so callers must not delete it.
    const auto langue =
        std::find_if(langues.cbegin(), langues.cend(), [code](const LangueEmbarquee &l) { return l.code == code; });
    return langue == langues.cend() ? nullptr : &*langue;
}
