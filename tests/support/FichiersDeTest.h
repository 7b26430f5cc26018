#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Files as the tests write them and read them back.
namespace FichiersDeTest {
// The whole file; empty when it cannot be read.
QByteArray lire(const QString &chemin);
// Writes the whole file, making its folders; false when any of it could not be written.
bool ecrire(const QString &chemin, const QByteArray &contenu);
// `longueur` bytes that repeat only every 251 (byte i is i × graine mod 251), so that a
// piece copied to the wrong place shows.
QByteArray octets(qint64 longueur, int graine = 7);
// Every file below `dossier` (hidden ones too), relative to it, sorted.
QStringList fichiers(const QString &dossier);
} // namespace FichiersDeTest
