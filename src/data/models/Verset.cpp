/*
 * Turns one SQL row into a verse.
 */
#include "Verset.h"

#include "RowFields.h"

Verset Verset::fromMap(const SqlRow &row)
{
    // Called only so that a bad column throws; the value is dropped.
    RowFields::entier(row, QStringLiteral("livre_id"));
    RowFields::entier(row, QStringLiteral("chapitre"));
    Verset verset;
    verset.verset = int(RowFields::entier(row, QStringLiteral("verset")));
    verset.texte = RowFields::texte(row, QStringLiteral("texte"));
    return verset;
}
