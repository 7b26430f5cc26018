/*
 * Passes the arguments that follow the program name to the command line and returns its result as
 * the exit code.
 */
#include "cli/BiblePackCli.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTextStream sortie(stdout);
    QTextStream erreurs(stderr);
    return BiblePackCli::executer(application.arguments().mid(1), sortie, erreurs);
}
