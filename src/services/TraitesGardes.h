#pragma once

#include "data/models/Traite.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class HttpClient;
class QThreadPool;

// A document the reader chose to keep for reading offline: its list entry, its file in the
// kept folder, that file's size and SHA-256, and the address it came from.
struct TraiteGarde
{
    Traite traite;
    QString fichier; // a plain name in the kept folder: "<name>.pdf"
    qint64 taille = 0;
    QByteArray sha256;
    QString source;

    bool operator==(const TraiteGarde &) const = default;
};

// The documents kept offline, in the content server's layout of "traites/": the PDFs and a
// "traites.json" whose entries are those of the server's list, with "url" relative to that
// file, plus "taille", "sha256" and "source". A carried copy and local sharing serve this
// folder as it is. Nothing is kept unless the reader asks; every file lands whole (downloaded
// through a temporary name, resumed when cut, checked to be a PDF) before it is listed.
class TraitesGardes
{
public:
    static constexpr const char *nomIndex = "traites.json";

    // `dossier`: see dossierDans.
    TraitesGardes(HttpClient &http, QString dossier);
    ~TraitesGardes();

    // The one place kept documents live below a data directory.
    static QString dossierDans(const QString &dossierDonnees);
    const QString &dossier() const { return m_dossier; }

    // The kept documents, in the order they were kept; an index that cannot be read counts as
    // none (and is logged).
    QCoro::Task<QList<TraiteGarde>> lister();
    // Downloads `traite` and lists it; keeping it again replaces the earlier copy. `progres`
    // gets (bytes in the file, total; 0 when unknown). Throws a SefaluError: the download's
    // (HorsLigneUniquement, Reseau, ServeurRefus…), FichierIllisible for a body that is not a PDF.
    QCoro::Task<TraiteGarde> garder(Traite traite, std::function<void(qint64, qint64)> progres = {});
    // Removes a kept document, its file and its entry; nothing when it is not kept.
    QCoro::Task<void> supprimer(QString id);

    // The file of a kept document.
    QString chemin(const TraiteGarde &garde) const;

    // The name a document's file gets: its id when plain, else a digest of it.
    static QString nomFichier(const QString &id);
    // Reading and writing an index. lireIndex gives nothing for an absent index and throws
    // InvalidInputError for one that is not as described above (never half read); blocking.
    static std::optional<QList<TraiteGarde>> lireIndex(const QString &dossier);
    static QList<TraiteGarde> depuisJson(const QByteArray &octets);
    static QByteArray versJson(const QList<TraiteGarde> &gardes);
    // Replaces the index of `dossier` atomically; throws StateError when it cannot be written.
    static void ecrireIndex(const QString &dossier, const QList<TraiteGarde> &gardes);

private:
    HttpClient &m_http;
    QString m_dossier;
    // One thread: the index is read, changed and written by one task at a time.
    std::shared_ptr<QThreadPool> m_fichiers;
};
