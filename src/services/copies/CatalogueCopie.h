#pragma once

#include "data/models/LangueBibleInfo.h"
#include "services/TraitesGardes.h"
#include "services/audio/IndexAudio.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <nlohmann/json_fwd.hpp>

// A Bible carried in a copy: its catalogue entry, its file below the copy's folder
// ("bibles/bible_<code>.db"), and that file's size and SHA-256.
struct BibleCopie
{
    LangueBibleInfo langue;
    QString fichier;
    qint64 taille = 0;
    QByteArray sha256;
};

// A copy carried on a drive or in a folder, in the content server's layout:
//
//   bibles.json                  the Bibles, as the server's catalogue, each entry with
//                                "db_url" relative to the folder, "taille" (bytes) and "sha256"
//   bibles/bible_<code>.db       the packs, encrypted as the server's are
//   audio/<code>/index.json      the chapters of each language (IndexAudio)
//   audio/<code>/<livre>/<n>.opus
//   traites/traites.json         the documents kept offline (TraitesGardes), "url" relative
//   traites/<name>.pdf
//
// Nothing personal (the application database, the preferences) is ever part of it.
struct CatalogueCopie
{
    QList<BibleCopie> bibles;
    // By language code.
    QMap<QString, IndexAudio> audio;
    // The kept documents, each with its file below "traites/".
    QList<TraiteGarde> traites;

    const BibleCopie *bible(const QString &code) const;

    // Reads the catalogue of `dossier`. Throws StateError of kind PasUneCopie when the folder
    // holds no Bible catalogue, audio index nor tract index, CopieEndommagee when one of them is
    // not as the format says (never half read). Reads the disk: not on the interface thread.
    static CatalogueCopie lire(const QString &dossier);

    // The entries of a "bibles.json"; throws InvalidInputError at the first that is not one.
    static QList<BibleCopie> biblesDepuisJson(const nlohmann::json &document);
    static QByteArray biblesVersOctets(const QList<BibleCopie> &bibles);
    // The only file name a Bible of `code` has in a copy.
    static QString fichierBible(const QString &code);
};
