/*
 * Imports the static SefaluPlugin and returns the result of Demarrage::executer as the exit code.
 */
#include "app/Demarrage.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(SefaluPlugin)

int main(int argc, char *argv[])
{
    return Demarrage::executer(argc, argv);
}
