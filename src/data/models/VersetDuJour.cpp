/*
 * Builds the reference from the stored fields at each call, so it follows them, and copies them
 * into a map.
 */
#include "VersetDuJour.h"

#include "core/utils/ReferenceBiblique.h"

QString VersetDuJour::reference() const
{
    return ReferenceBiblique::verset(livreNom, chapitre, verset);
}

QVariantMap VersetDuJour::toMap() const
{
    // Keys match the property names.
    return {
        {QStringLiteral("reference"), reference()}, {QStringLiteral("texte"), texte},
        {QStringLiteral("livreNom"), livreNom},     {QStringLiteral("livreAbreviation"), livreAbreviation},
        {QStringLiteral("chapitre"), chapitre},     {QStringLiteral("verset"), verset},
    };
}
