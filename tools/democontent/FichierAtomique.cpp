/*
 * Reads the old bytes first; QSaveFile replaces the target only at commit(), so a short write
 * leaves it intact.
 */
#include "FichierAtomique.h"

#include <QFile>
#include <QSaveFile>

bool ecrireSiChange(const QString &chemin, const QByteArray &octets)
{
    QFile existant(chemin);
    if (existant.open(QIODevice::ReadOnly) && existant.readAll() == octets)
        return true;
    QSaveFile fichier(chemin);
    return fichier.open(QIODevice::WriteOnly) && fichier.write(octets) == octets.size() && fichier.commit();
}
