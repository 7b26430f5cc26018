#pragma once

#include "CliContext.h"

#include <QCommandLineParser>
#include <QCoroTask>
#include <QString>

#include <nlohmann/json.hpp>

// Carried copies from the command line:
//   export-content DIR [--languages es,en] [--audio en:jo,en:ru]
//   import-content DIR [--languages es] [--audio en:jo]   (everything the copy holds by default)
namespace CommandesContenu {
inline constexpr const char *usage =
    "  export-content DIR [--languages L,...] [--audio L:BOOK,...]\n"
    "                                     writes installed Bibles and downloaded audio to a\n"
    "                                     folder or drive, in the content server's layout\n"
    "  import-content DIR [--languages L,...] [--audio L:BOOK,...]\n"
    "                                     installs from such a copy (all it holds by default)";

void ajouterOptions(QCommandLineParser &parser);
bool traite(const QString &commande);
QCoro::Task<nlohmann::ordered_json> executer(CliContext &contexte, const QCommandLineParser &parser);
} // namespace CommandesContenu
