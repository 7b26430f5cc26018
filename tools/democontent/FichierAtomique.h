#pragma once

#include <QByteArray>
#include <QString>

// Writes `octets` to `chemin` through a file beside it, renamed when complete, and only
// when the content differs: an unchanged file keeps its date. False on failure.
bool ecrireSiChange(const QString &chemin, const QByteArray &octets);
