/*
 * Converts a kept verse between its database row and the record, and builds the reference shown
 * for it. Both directions use the same seven column names, so a renamed column must change in
 * both.
 */
#include "Favori.h"

#include "core/utils/ReferenceBiblique.h"

#include "RowFields.h"

Favori Favori::fromMap(const SqlRow &row)
{
    Favori favori;
    favori.id = int(RowFields::entier(row, QStringLiteral("id")));
    favori.langue = RowFields::texte(row, QStringLiteral("langue"));
    favori.livreAbreviation = RowFields::texte(row, QStringLiteral("livre_abreviation"));
    favori.livreNom = RowFields::texte(row, QStringLiteral("livre_nom"));
    favori.chapitre = int(RowFields::entier(row, QStringLiteral("chapitre")));
    favori.verset = int(RowFields::entier(row, QStringLiteral("verset")));
    favori.texte = RowFields::texte(row, QStringLiteral("texte"));
    return favori;
}

SqlRow Favori::toMap() const
{
    // The numbers go in as int variants, whereas `fromMap` accepts only 64-bit ones, so this map
    // cannot be handed straight back to it.
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("langue"), langue},
        {QStringLiteral("livre_abreviation"), livreAbreviation},
        {QStringLiteral("livre_nom"), livreNom},
        {QStringLiteral("chapitre"), chapitre},
        {QStringLiteral("verset"), verset},
        {QStringLiteral("texte"), texte},
    };
}

QString Favori::reference() const
{
    return ReferenceBiblique::verset(livreNom, chapitre, verset);
}
