/*
 * Reads, writes, generates and lists files through functions that share no state and report
 * failure by their result, without failing the test themselves.
 */
#include "FichiersDeTest.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace FichiersDeTest {
QByteArray lire(const QString &chemin)
{
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

bool ecrire(const QString &chemin, const QByteArray &contenu)
{
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QFile fichier(chemin);
    return fichier.open(QIODevice::WriteOnly | QIODevice::Truncate) && fichier.write(contenu) == contenu.size();
}

QByteArray octets(qint64 longueur, int graine)
{
    QByteArray resultat(longueur, Qt::Uninitialized);
    // With the default 7, byte 35 is 245 and byte 36 is 252 mod 251 = 1, so the sequence wraps
    // without lining up with powers of two.
    for (qint64 i = 0; i < longueur; ++i)
        resultat[i] = char(i * graine % 251);
    return resultat;
}

QStringList fichiers(const QString &dossier)
{
    QStringList liste;
    QDirIterator parcours(dossier, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (parcours.hasNext())
        liste.append(QDir(dossier).relativeFilePath(parcours.next()));
    // QDirIterator promises no order, so the sort makes two listings comparable.
    liste.sort();
    return liste;
}
} // namespace FichiersDeTest
