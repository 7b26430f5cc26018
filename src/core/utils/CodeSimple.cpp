/*
 * Checks the length first, then each UTF-16 unit against ASCII ranges, so accented letters and
 * surrogate halves are refused.
 */
#include "CodeSimple.h"

#include <algorithm>

bool estCodeSimple(QStringView texte, qsizetype longueurMaximale)
{
    if (texte.isEmpty() || texte.size() > longueurMaximale)
        return false;
    return std::all_of(texte.cbegin(), texte.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'-' ||
            u == u'_';
    });
}
