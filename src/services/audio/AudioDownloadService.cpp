/*
 * Answers each request at once, with no disk or network access: no code is valid, no path or file
 * is found, no chapter counts as present, and deletions end without doing anything. The coroutines
 * finish without waiting on anything, and the callbacks they are given are never called.
 */
#include "AudioDownloadService.h"

#include <QThreadPool>

// Placeholder bodies, replaced by the real service.
struct AudioDownloadService::EnCours
{};

AudioDownloadService::AudioDownloadService(HttpClient &http, QString dossierAudio)
    : m_http(http), m_dossierAudio(std::move(dossierAudio)), m_fichiers(std::make_unique<QThreadPool>())
{}

AudioDownloadService::~AudioDownloadService() = default;

bool AudioDownloadService::codeValide(const QString &) { return false; }

QString AudioDownloadService::fichierLocal(const QString &, const QString &, int) const { return {}; }

QCoro::Task<std::optional<QString>> AudioDownloadService::telechargerChapitre(QString, QString, int,
                                                                              std::function<void(double)>)
{
    co_return std::nullopt;
}

// Gives back the chapter count it was given, so a call for 21 chapters returns 21, and one for 0
// returns 0.
QCoro::Task<int> AudioDownloadService::telechargerLivre(QString, QString, int nbChapitres, std::function<bool()>,
                                                        std::function<void(int, int, double)>)
{
    co_return nbChapitres;
}

QCoro::Task<bool> AudioDownloadService::estTelecharge(QString, QString, int) { co_return false; }

QCoro::Task<std::optional<QString>> AudioDownloadService::obtenirFichierLocal(QString, QString, int)
{
    co_return std::nullopt;
}

QCoro::Task<int> AudioDownloadService::nbChapitresTelecharges(QString, QString, int) { co_return 0; }

// One zero for each book, so that a caller can still read the result by the position of the book
// in its own list.
QCoro::Task<QList<int>> AudioDownloadService::nbChapitresTelecharges(QString, QList<LivreAudio> livres)
{
    co_return QList<int>(livres.size(), 0);
}

QCoro::Task<void> AudioDownloadService::supprimerChapitre(QString, QString, int) { co_return; }

QCoro::Task<void> AudioDownloadService::supprimerLivre(QString, QString, int) { co_return; }
