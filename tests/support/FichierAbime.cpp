/*
 * Damages a file by overwriting, cutting or replacing it, or writes a fixture Bible under a
 * different key.
 */
#include "FichierAbime.h"

#include "FixtureBible.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace FichierAbime {
bool abimer(const QString &chemin, Abimage abimage)
{
    QFile fichier(chemin);
    switch (abimage) {
    case Abimage::Dechets: {
        if (!fichier.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        QByteArray dechets;
        // The formula gives the same bytes on each run: 7, 138, then 269 % 251 = 18.
        for (int i = 0; i < 4096; ++i)
            dechets.append(char((i * 131 + 7) % 251));
        return fichier.write(dechets) == dechets.size();
    }
    case Abimage::Vide:
        return fichier.open(QIODevice::WriteOnly | QIODevice::Truncate);
    case Abimage::CoupeEnDeux:
        // The division rounds down: 4097 bytes become 2048. A missing file gives false, as there
        // is nothing to cut.
        return fichier.exists() && fichier.resize(fichier.size() / 2);
    case Abimage::DossierVide:
        // mkdir fails on a name already in use, so an existing file goes first.
        return (!fichier.exists() || fichier.remove()) && QDir().mkdir(chemin);
    case Abimage::Fifo:
        return (!fichier.exists() || fichier.remove()) && ::mkfifo(QFile::encodeName(chemin).constData(), 0600) == 0;
    }
    return false;
}

void ecrireAvecUneAutreCle(const QString &chemin)
{
    FixtureBible::ecrire(chemin, QByteArrayLiteral("another-key-another-key-another-key-another-key!"));
}
} // namespace FichierAbime
