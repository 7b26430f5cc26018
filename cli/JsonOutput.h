#pragma once

#include "data/models/Livre.h"
#include "data/models/ResultatRecherche.h"
#include "data/models/Verset.h"
#include "data/models/VersetDuJour.h"

#include <nlohmann/json.hpp>

// JSON forms printed by the command-line tools; records keep their field names.
namespace JsonOutput {
nlohmann::ordered_json depuis(const QVariant &valeur);
nlohmann::ordered_json depuis(const Livre &livre);
nlohmann::ordered_json depuis(const Verset &verset);
nlohmann::ordered_json depuis(const ResultatRecherche &resultat);
nlohmann::ordered_json depuis(const VersetDuJour &verset);
} // namespace JsonOutput
