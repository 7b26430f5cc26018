#pragma once

#include <QCommandLineParser>
#include <QCoroTask>
#include <QString>

#include <nlohmann/json.hpp>

class CliContext;

// goto LANG REFERENCE: a typed reference read as the app reads it, with its verses.
namespace CommandeAller {

inline constexpr const char *usage =
    R"(  goto LANG REFERENCE                the verses of a typed reference ("John 3:16-18",
                                     "1Co13", "Mt 5, 7"), or what did not parse)";

bool traite(const QString &commande);
QCoro::Task<nlohmann::ordered_json> executer(CliContext &contexte, const QCommandLineParser &parser);

} // namespace CommandeAller
