#pragma once

#include "CliContext.h"

#include <QCommandLineParser>
#include <QCoroTask>
#include <QString>

#include <nlohmann/json.hpp>

// Carried copies from the command line:
//   export-content DIR [--languages es,en] [--audio en:jo,en:ru]
//   import-content DIR|http://HOST:PORT [--languages es] [--audio en:jo]   (all it holds by default)
//   share [--port P] [--host ADDRESS]
namespace CommandesContenu {
inline constexpr const char *usage =
    "  export-content DIR [--languages L,...] [--audio L:BOOK,...]\n"
    "                                     writes installed Bibles and downloaded audio to a\n"
    "                                     folder or drive, in the content server's layout\n"
    "  import-content DIR [--languages L,...] [--audio L:BOOK,...]\n"
    "                                     installs from such a copy (all it holds by default)\n"
    "  import-content http://HOST:PORT [--languages L,...] [--audio L:BOOK,...]\n"
    "                                     the same from a Sefalu sharing on the local network\n"
    "  share [--port P] [--host ADDRESS]  shares the installed Bibles and audio on the local\n"
    "                                     network, read-only, until interrupted";

void ajouterOptions(QCommandLineParser &parser);
bool traite(const QString &commande);
QCoro::Task<nlohmann::ordered_json> executer(CliContext &contexte, const QCommandLineParser &parser);
} // namespace CommandesContenu
