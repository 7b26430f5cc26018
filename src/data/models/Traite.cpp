#include "Traite.h"

#include "core/errors/SefaluError.h"

#include <nlohmann/json.hpp>

namespace {
QString texte(const nlohmann::json &valeur)
{
    return QString::fromStdString(valeur.get<std::string>());
}

QString texteRequis(const nlohmann::json &element, const char *cle)
{
    const auto it = element.find(cle);
    if (it == element.end() || !it->is_string()) {
        throw InvalidInputError(
            QStringLiteral("Liste des traités : \"%1\" doit être un texte").arg(QLatin1StringView(cle)));
    }
    return texte(*it);
}
} // namespace

Traite Traite::fromJson(const nlohmann::json &element)
{
    if (!element.is_object())
        throw InvalidInputError(QStringLiteral("Liste des traités : un élément n'est pas un objet"));
    Traite traite;
    traite.id = texteRequis(element, "id");
    traite.titre = texteRequis(element, "titre");
    traite.langue = texteRequis(element, "langue");
    traite.url = texteRequis(element, "url");
    const auto type = element.find("type");
    if (type != element.end() && !type->is_null()) {
        if (!type->is_string())
            throw InvalidInputError(QStringLiteral("Liste des traités : \"type\" doit être un texte"));
        traite.type = texte(*type);
    }
    return traite;
}

QVariantMap Traite::toQml() const
{
    return {
        {QStringLiteral("id"), id},   {QStringLiteral("titre"), titre}, {QStringLiteral("langue"), langue},
        {QStringLiteral("url"), url}, {QStringLiteral("type"), type},
    };
}
