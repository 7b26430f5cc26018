#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// Typed reads of a JSON object from the server: a field of another type, or a required
// one missing, is an InvalidInputError naming the document and the field, so that a
// malformed entry fails instead of turning into empty texts. Absent and null mean the same.
namespace ChampsJson {
// Throws unless `objet` is a JSON object.
void exigerObjet(const nlohmann::json &objet, const char *document);
QString texteRequis(const nlohmann::json &objet, const char *cle, const char *document);
std::optional<QString> texteOptionnel(const nlohmann::json &objet, const char *cle, const char *document);
std::optional<double> nombreOptionnel(const nlohmann::json &objet, const char *cle, const char *document);
} // namespace ChampsJson
