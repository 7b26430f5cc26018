#pragma once

#include <QString>

#include <exception>

// Tells the tool's user why `commande` failed, on stderr, and gives the exit status: 2 for
// arguments the tool refuses, 1 for anything else. Its own complaints about the arguments
// are printed as they stand; any other failure gets the reader's message of its kind, in
// the app's English wording, with the detail on the log (category sefalu.cli).
int signalerEchec(const std::exception_ptr &erreur, const QString &commande);
