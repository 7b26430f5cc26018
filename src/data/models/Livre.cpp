/*
 * Converts a Bible book between its database row and the record, and gives it a short text form.
 * `toMap` writes the same six columns that `fromMap` requires, so the two must change together.
 */
#include "Livre.h"

#include "RowFields.h"

Livre Livre::fromMap(const SqlRow &row)
{
    Livre livre;
    livre.id = int(RowFields::entier(row, QStringLiteral("id")));
    livre.nom = RowFields::texte(row, QStringLiteral("nom"));
    livre.abreviation = RowFields::texte(row, QStringLiteral("abreviation"));
    livre.testament = RowFields::texte(row, QStringLiteral("testament"));
    livre.ordre = int(RowFields::entier(row, QStringLiteral("ordre")));
    livre.nbChapitres = int(RowFields::entier(row, QStringLiteral("nb_chapitres")));
    return livre;
}

SqlRow Livre::toMap() const
{
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("nom"), nom},
        {QStringLiteral("abreviation"), abreviation},
        {QStringLiteral("testament"), testament},
        {QStringLiteral("ordre"), ordre},
        {QStringLiteral("nb_chapitres"), nbChapitres},
    };
}

QString Livre::toString() const
{
    // Both texts go into one `arg` call, so a "%2" inside the name would not be taken for the
    // second marker.
    return QStringLiteral("%1 (%2)").arg(nom, abreviation);
}
