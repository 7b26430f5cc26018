#pragma once

#include <QStringView>

// The one test that a code or identifier coming from outside (a catalogue, a link, a file
// name) is plain: ASCII letters and digits, "-" and "_", 1 to `longueurMaximale` characters.
// Nothing that could mean a path, a query or a second argument wherever it goes.
bool estCodeSimple(QStringView texte, qsizetype longueurMaximale);
