#pragma once

#include "services/audio/IndexAudio.h"
#include "services/audio/MinutageVersets.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class HttpClient;
class QThreadPool;

// A book of one Bible language and how many chapters it has, for counting many at once.
struct LivreAudio
{
    QString abreviation;
    int nbChapitres = 0;
};

// Chapter audio on this device: one Opus file per chapter and Bible language, fetched from
// the content server ("<base>/audio/<code>/<abreviation>/<chapitre>.opus") into
// "<dossier>/<code>/<abreviation>/<chapitre>.opus". A chapter is downloaded exactly when its
// file exists. Every file operation runs on a worker thread, never on the caller's.
//
// Beside it, "<chapitre>.json" holds where each verse starts (MinutageVersets), fetched from
// the same place right after the audio. It is optional: a server without it (404), or one
// that sends something else, leaves the chapter as it is, audio without timings.
//
// A code or abbreviation that is not a plain code (letters, digits, '-' or '_', at most 16) names
// no file and no address: downloading it fails, it is never downloaded, deleting it does
// nothing.
class TelechargementAudioService
{
public:
    // `dossierAudio`: where the chapter files live (created when first needed).
    TelechargementAudioService(HttpClient &http, QString dossierAudio);
    ~TelechargementAudioService();
    TelechargementAudioService(const TelechargementAudioService &) = delete;
    TelechargementAudioService &operator=(const TelechargementAudioService &) = delete;

    // The audio index's entry for a chapter, when the server has an index for its language.
    using EntreeIndex =
        std::function<QCoro::Task<std::optional<ChapitreAudioIndexe>>(QString langue, QString livre, int chapitre)>;
    // A chapter the index describes is put in place only with the index's size and SHA-256;
    // one that differs is refused as unusable (ServeurRefus) and leaves no file. Chapters
    // the index does not describe, or all of them without `entree`, are taken as sent.
    void verifierAvecIndex(EntreeIndex entree) { m_entreeIndex = std::move(entree); }

    const QString &dossierAudio() const { return m_dossierAudio; }
    static bool codeValide(const QString &code);
    // Each book's folder under the audio folder with its chapter count; empty for a code
    // that is not plain.
    QList<std::pair<QString, int>> dossiersDesLivres(const QString &langue, const QList<LivreAudio> &livres) const;
    // Path of a chapter's file, whether or not it exists; empty for an invalid code.
    QString fichierLocal(const QString &langue, const QString &livre, int chapitre) const;
    // Path of the chapter's verse timings, beside its audio; empty for an invalid code.
    QString fichierMinutage(const QString &langue, const QString &livre, int chapitre) const;
    // "<chapitre>.opus" to "<chapitre>.json".
    static QString minutageDe(const QString &fichierAudio);

    // The chapter's file, downloaded first when absent (streamed to "<file>.tmp", renamed at
    // the end). `progres` gets received ÷ announced length after each block, only when the
    // server announces a length. Nothing on any failure (status other than 200, connection
    // lost, body shorter than announced, nothing received for the stream inactivity limit,
    // write or rename error), and never a partial file under the final name. A transfer cut
    // short keeps what came (see TelechargementFichier): the next request for the chapter
    // asks only for the rest; any other failure leaves no file behind. A second request for a
    // chapter already downloading waits for the first and shares its result (and its
    // progress from then on).
    QCoro::Task<std::optional<QString>> telechargerChapitre(QString langue, QString livre, int chapitre,
                                                            std::function<void(double)> progres = {});

    // Chapters 1 to `nbChapitres`, one after the other; chapters present are reported as
    // (c, n, 1.0) without a request. `annule` is asked before each chapter: true stops there
    // (the running chapter ends first). Returns how many chapters failed.
    QCoro::Task<int> telechargerLivre(QString langue, QString livre, int nbChapitres, std::function<bool()> annule,
                                      std::function<void(int chapitre, int nbChapitres, double fraction)> progres);

    QCoro::Task<bool> estTelecharge(QString langue, QString livre, int chapitre);
    // The chapter's verse timings as stored, when there are and their form is sound (a file
    // that is not is logged and ignored). Whether they fit the chapter is the caller's check.
    QCoro::Task<std::optional<MinutageVersets>> minutage(QString langue, QString livre, int chapitre);
    QCoro::Task<std::optional<QString>> obtenirFichierLocal(QString langue, QString livre, int chapitre);
    QCoro::Task<int> nbChapitresTelecharges(QString langue, QString livre, int nbChapitres);
    // The counts of many books in one trip to the worker thread, in the order given.
    QCoro::Task<QList<int>> nbChapitresTelecharges(QString langue, QList<LivreAudio> livres);
    // The chapters of each book that are on the device, in the order given.
    QCoro::Task<QList<QSet<int>>> chapitresTelecharges(QString langue, QList<LivreAudio> livres);
    QCoro::Task<void> supprimerChapitre(QString langue, QString livre, int chapitre);
    // Removes the book's chapter files and their timings (the folders stay).
    QCoro::Task<void> supprimerLivre(QString langue, QString livre, int nbChapitres);

    struct EnCours;

private:
    // Fetches the chapter's timings after its audio; never throws, nothing on any failure.
    QCoro::Task<void> telechargerMinutage(QString langue, QString livre, int chapitre);
    // Deletes the files of chapters `premier` to `dernier` in one trip to the worker thread.
    QCoro::Task<void> supprimerChapitres(QString langue, QString livre, int premier, int dernier);

    HttpClient &m_http;
    QString m_dossierAudio;
    EntreeIndex m_entreeIndex;
    // One worker thread for the files: writes of one chapter stay in order. Shared with the
    // downloads, which may still clean up after the service has gone (the app quitting).
    std::shared_ptr<QThreadPool> m_fichiers;
    // Chapters downloading, by local path.
    QHash<QString, std::shared_ptr<EnCours>> m_enCours;
    // Expires with the service: a download resumed later leaves it alone.
    std::shared_ptr<int> m_vie = std::make_shared<int>(0);
};
