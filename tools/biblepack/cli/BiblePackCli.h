#pragma once

#include <QStringList>
#include <QTextStream>

// The sefalu-bible-pack command line: builds, and verifies, encrypted Bible packs.
class BiblePackCli
{
public:
    enum Sortie { Succes = 0, Echec = 1, MauvaisUsage = 2 };

    // arguments: without the program name. Results go to sortie, errors and progress to erreurs.
    static int executer(const QStringList &arguments, QTextStream &sortie, QTextStream &erreurs);

    static QString usage();
};
