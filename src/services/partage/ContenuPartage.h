#pragma once

#include "data/models/LangueBibleInfo.h"
#include "services/copies/CopieFichier.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

// An installed Bible to share: its entry and the pack file it reads from.
struct BiblePartagee
{
    LangueBibleInfo langue;
    QString chemin;
};

// The digests of files already measured, kept while their size and modification time stay:
// a catalogue regenerated after each change hashes only what is new. Thread-safe.
class EmpreintesConnues
{
public:
    std::optional<EmpreinteFichier> empreinte(const QString &chemin);

private:
    struct Connue
    {
        qint64 taille = 0;
        QDateTime modification;
        EmpreinteFichier empreinte;
    };
    std::mutex m_mutex;
    QHash<QString, Connue> m_connues;
};

// What is shared at one moment, in the carried-copy layout: the only paths a nearby reader
// can ask for. Generated documents ("bibles.json", "audio/<code>/index.json") are kept
// whole; files are named by the path they were measured at, with their size, so that a file
// changed since is not served as the catalogue's.
struct ContenuPartage
{
    struct Fichier
    {
        std::string chemin; // absolute, on this machine
        std::uint64_t taille = 0;
    };

    // By path below the root, without a leading "/".
    std::map<std::string, Fichier> fichiers;
    std::map<std::string, std::string> documents;
    int bibles = 0;
    int chapitresAudio = 0;

    // The Bibles given and the chapter audio found in `dossierAudio` ("<code>/<livre>/<n>.opus",
    // no symbolic link, nothing of any other shape). Reads the disk: on a worker thread.
    static ContenuPartage construire(const QList<BiblePartagee> &bibles, const QString &dossierAudio,
                                     EmpreintesConnues &empreintes);
};
