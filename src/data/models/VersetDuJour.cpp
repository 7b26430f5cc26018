#include "VersetDuJour.h"

QString VersetDuJour::reference() const
{
    return QStringLiteral("%1 %2:%3").arg(livreNom, QString::number(chapitre), QString::number(verset));
}

QVariantMap VersetDuJour::toMap() const
{
    return {
        {QStringLiteral("reference"), reference()}, {QStringLiteral("texte"), texte},
        {QStringLiteral("livreNom"), livreNom},     {QStringLiteral("livreAbreviation"), livreAbreviation},
        {QStringLiteral("chapitre"), chapitre},     {QStringLiteral("verset"), verset},
    };
}
