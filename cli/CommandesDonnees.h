/*
 * Lets the tool's main take in the data commands: usage and ajouterOptions serve before the
 * command line is parsed, then connait tells which commands executer may be given.
 */
#pragma once

#include <QCommandLineParser>
#include <QCoroTask>
#include <QString>

#include <nlohmann/json.hpp>

class CliContext;

// The reader's personal data from the command line: export-data, import-data, restore-backup.
namespace CommandesDonnees {

inline constexpr const char *usage =
    R"(  export-data FILE [--format json|html]
                                     writes the reader's data (highlights, favorites, plans,
                                     profile, challenges) as JSON, or as a printable page
  import-data FILE                   merges an export into the data (a backup is taken first)
  restore-backup FILE                replaces the data by a backup (the current data is backed up first))";

void ajouterOptions(QCommandLineParser &parser);
bool connait(const QString &commande);
// The task keeps references to contexte and parser, so both must outlive it.
QCoro::Task<nlohmann::ordered_json> executer(CliContext &contexte, const QCommandLineParser &parser);

} // namespace CommandesDonnees
