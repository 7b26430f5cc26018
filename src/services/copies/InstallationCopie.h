#pragma once

#include "CatalogueCopie.h"
#include "CopieFichier.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>

class DatabaseHelper;

// Installs Bibles and chapter audio from a carried copy (CatalogueCopie) with the checks of a
// download: each file copied through a temporary name, its size and SHA-256 compared with the
// catalogue, a Bible opened with this installation's key, its test query and quick_check run, a
// chapter looked at to be Ogg Opus,
// before it is renamed into place and recorded as installed. A file that fails any check
// leaves nothing behind.
class InstallationCopie
{
public:
    InstallationCopie(DatabaseHelper &databases, QString dossierAudio);

    // The catalogue of `dossier` (see CatalogueCopie::lire for its failures).
    QCoro::Task<CatalogueCopie> lire(QString dossier);

    // Installs the Bible of `code` that the copy carries. False when it is installed already
    // (nothing is copied). Throws StateError: CopieEndommagee (not in the catalogue, missing,
    // cut short, digest differs), CleCopieEtrangere (encrypted with another key),
    // BibleEndommagee (pages damaged), Annulee.
    QCoro::Task<bool> installerBible(QString dossier, CatalogueCopie catalogue, QString code,
                                     std::function<void(qint64)> avance = {}, Annulation annulation = {});

    // Installs the chapter audio of language `code` that the copy carries for `livres` (every
    // book when empty); chapters already here with the same digest are kept. Returns the
    // number of chapters copied. Throws as installerBible for a damaged chapter file; the
    // chapters installed before it stay, each whole.
    QCoro::Task<int> installerAudio(QString dossier, CatalogueCopie catalogue, QString code, QStringList livres = {},
                                    std::function<void(qint64)> avance = {}, Annulation annulation = {});

    // Installs the kept documents the copy carries among this device's kept documents; those
    // here already with the same digest are kept. Returns the number copied. Throws as
    // installerBible for a damaged file; those installed before it stay, each whole and listed.
    QCoro::Task<int> installerTraites(QString dossier, CatalogueCopie catalogue,
                                      std::function<void(qint64)> avance = {}, Annulation annulation = {});

private:
    DatabaseHelper &m_databases;
    QString m_dossierAudio;
};
