/*
 * Reads one entry of the server's document list and gives it back as a map for display. Field
 * errors come from the shared JSON reads, labelled with this list's name.
 */
#include "Traite.h"

#include "ChampsJson.h"

#include <nlohmann/json.hpp>

namespace {
constexpr char document[] = "Liste des traités";
} // namespace

Traite Traite::fromJson(const nlohmann::json &element)
{
    ChampsJson::exigerObjet(element, document);
    Traite traite;
    traite.id = ChampsJson::texteRequis(element, "id", document);
    traite.titre = ChampsJson::texteRequis(element, "titre", document);
    traite.langue = ChampsJson::texteRequis(element, "langue", document);
    traite.url = ChampsJson::texteRequis(element, "url", document);
    // Absent or null leaves the default "traite"; a text that is present replaces it unchecked,
    // even when unknown or empty.
    if (auto type = ChampsJson::texteOptionnel(element, "type", document))
        traite.type = std::move(*type);
    return traite;
}

QVariantMap Traite::toQml() const
{
    return {
        {QStringLiteral("id"), id},   {QStringLiteral("titre"), titre}, {QStringLiteral("langue"), langue},
        {QStringLiteral("url"), url}, {QStringLiteral("type"), type},
    };
}
