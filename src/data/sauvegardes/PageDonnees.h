#pragma once

#include <QString>

#include <nlohmann/json.hpp>

// A printable HTML page of a data export: favorites and highlights grouped by book, plans with
// their progress. Every text of the document is escaped: it was written by readers and Bibles.
namespace PageDonnees {

QString html(const nlohmann::ordered_json &document);

} // namespace PageDonnees
