#pragma once

#include <QByteArray>
#include <QString>

// The ways a database file is found damaged on a reader's machine, made on purpose.
namespace FichierAbime {
enum class Abimage {
    Dechets, // bytes that are no database at all
    Vide, // zero bytes
    CoupeEnDeux, // the second half of the file lost
    DossierVide, // an empty directory under the file's name
    Fifo, // a named pipe under the file's name: reading it waits for a writer for ever
};

// Damages the file at `chemin` (which need not exist for Dechets, DossierVide and Fifo).
// Returns false with nothing done when the damage cannot be made.
bool abimer(const QString &chemin, Abimage abimage);

// Writes a fixture Bible encrypted with another key than the test installation's.
void ecrireAvecUneAutreCle(const QString &chemin);
} // namespace FichierAbime
