#pragma once

#include "CopieFichier.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

class DatabaseHelper;

// What the reader chose to carry: installed Bibles by language code, the downloaded
// audio of books as (language code, book abbreviation), and the documents kept offline.
struct SelectionCopie
{
    QStringList bibles;
    QList<std::pair<QString, QString>> audio;
    bool traites = false;
};

// The space a copy needs beside the space free where it goes, told before it starts.
struct PlanEcriture
{
    int fichiers = 0;
    qint64 necessaire = 0;
    qint64 libre = 0;

    bool suffisant() const { return necessaire <= libre; }
};

// Writes a copy of Bibles, chapter audio and kept documents into a folder, in the content server's layout
// (CatalogueCopie), each file through a temporary name; the catalogues are written last,
// merged with those of a copy already there. Only Bible packs, chapter files and kept documents
// are ever written: never the application database or the preferences.
class EcritureCopie
{
public:
    EcritureCopie(DatabaseHelper &databases, QString dossierAudio);

    // Throws StateError: BibleNonInstallee for a Bible not on this device, InvalidInputError
    // for a folder inside Sefalu's own data folder.
    QCoro::Task<PlanEcriture> preparer(QString dossier, SelectionCopie selection);
    // As `preparer`, then writes; DisquePlein before anything is written when the space
    // free is short. `progres` gets (bytes written, bytes in all), on a worker thread.
    QCoro::Task<PlanEcriture> ecrire(QString dossier, SelectionCopie selection,
                                     std::function<void(qint64, qint64)> progres = {}, Annulation annulation = {});

    struct Source;

private:
    QCoro::Task<QList<Source>> sources(QString dossier, SelectionCopie selection);

    DatabaseHelper &m_databases;
    QString m_dossierAudio;
};
