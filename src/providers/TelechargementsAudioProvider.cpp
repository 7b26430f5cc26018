/*
 * Runs whole-book audio downloads and mirrors the unfinished ones in a JSON file so that they can
 * be restarted. `m_suivis` is the shared state: an entry is inserted when a download starts,
 * updated by the progress callback, flagged by a cancellation and removed once the chapters on the
 * device have been counted. Each insertion, flag and removal rewrites the file on a one-thread
 * pool; `reprendre` reads it on that same pool and feeds the books back through `telecharger`. The
 * coroutines that touch members after a wait first check through a QPointer that the provider
 * still exists.
 */
#include "TelechargementsAudioProvider.h"

#include "core/utils/Logging.h"
#include "core/utils/TacheDetachee.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QtConcurrent>

#include <nlohmann/json.hpp>

namespace {
// More chapters than any book has: an entry beyond it was not written by us.
constexpr int nbChapitresMaximum = 200;

struct LivreEnAttente
{
    QString langue;
    QString livre;
    int nbChapitres = 0;
};

// The books of the queue's file; anything unreadable counts as an empty queue.
QList<LivreEnAttente> lireFile(const QString &chemin)
{
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        return {};
    QList<LivreEnAttente> livres;
    try {
        const nlohmann::json lu = nlohmann::json::parse(fichier.readAll().toStdString());
        for (const nlohmann::json &entree : lu) {
            LivreEnAttente livre{QString::fromStdString(entree.at("langue").get<std::string>()),
                                 QString::fromStdString(entree.at("livre").get<std::string>()),
                                 entree.at("nbChapitres").get<int>()};
            // An entry with a bad code or a count such as 0 or 201 is skipped alone, whereas a
            // missing key or text in place of the number throws above and empties the whole queue.
            if (TelechargementAudioService::codeValide(livre.langue) &&
                TelechargementAudioService::codeValide(livre.livre) && livre.nbChapitres >= 1 &&
                livre.nbChapitres <= nbChapitresMaximum)
                livres.append(livre);
        }
    } catch (const nlohmann::json::exception &erreur) {
        qCWarning(lcAudio) << "Book audio queue unreadable, left aside:" << erreur.what();
        return {};
    }
    return livres;
}
} // namespace

TelechargementsAudioProvider::TelechargementsAudioProvider(TelechargementAudioService &service, QString fileAttente,
                                                           QObject *parent)
    : QObject(parent),
      m_service(service),
      m_fileAttente(std::move(fileAttente)),
      m_fichier(std::make_unique<QThreadPool>())
{
    // This also orders the read in `reprendre` against the writes: one queued after it cannot
    // replace the file before it has been read.
    m_fichier->setMaxThreadCount(1);
}

// The last write of the queue finishes before the provider goes.
TelechargementsAudioProvider::~TelechargementsAudioProvider() = default;

QCoro::Task<void> TelechargementsAudioProvider::reprendre()
{
    if (m_fileAttente.isEmpty())
        co_return;
    QPointer<TelechargementsAudioProvider> vivant(this);
    auto lecture = QtConcurrent::run(m_fichier.get(), [chemin = m_fileAttente] { return lireFile(chemin); });
    const QList<LivreEnAttente> livres = co_await lecture;
    if (!vivant)
        co_return;
    // A book the reader started during the read is already in `m_suivis`, so `telechargerLivre`
    // ignores it here instead of downloading it twice.
    for (const LivreEnAttente &livre : livres) {
        qCInfo(lcAudio) << "Book audio download resumed:" << livre.langue << livre.livre;
        telecharger(livre.langue, livre.livre, livre.nbChapitres);
    }
}

void TelechargementsAudioProvider::enregistrerFile()
{
    if (m_fileAttente.isEmpty())
        return;
    nlohmann::json livres = nlohmann::json::array();
    for (auto it = m_suivis.cbegin(); it != m_suivis.cend(); ++it) {
        // A cancelled book leaves the file at once, although its entry stays in `m_suivis` until
        // the download really ends; a restart in between does not bring it back.
        if (!it->annule)
            livres.push_back({{"langue", it.key().first.toStdString()},
                              {"livre", it.key().second.toStdString()},
                              {"nbChapitres", it->nbChapitres}});
    }
    // The task gets its own copies of the path and the finished text, so the pool's thread never
    // reads `m_suivis`.
    m_fichier->start([chemin = m_fileAttente, texte = QByteArray::fromStdString(livres.dump())] {
        QDir().mkpath(QFileInfo(chemin).absolutePath());
        // QSaveFile replaces the target only on commit, so a failed write leaves the previous
        // queue intact.
        QSaveFile fichier(chemin);
        if (!fichier.open(QIODevice::WriteOnly) || fichier.write(texte) != texte.size() || !fichier.commit())
            qCWarning(lcAudio) << "Book audio queue not saved:" << chemin << fichier.errorString();
    });
}

std::optional<TelechargementsAudioProvider::Suivi> TelechargementsAudioProvider::suivi(const QString &langue,
                                                                                       const QString &livre) const
{
    const auto it = m_suivis.constFind({langue, livre});
    if (it == m_suivis.constEnd())
        return std::nullopt;
    return *it;
}

void TelechargementsAudioProvider::telecharger(const QString &langue, const QString &livre, int nbChapitres)
{
    // The task is passed as a parameter so that it lives in the coroutine's own frame; a capture
    // would die with the temporary lambda. The count is dropped here because listeners get it from
    // `termine`.
    detacher([](QCoro::Task<std::optional<int>> tache) -> QCoro::Task<> {
        co_await tache;
    }(telechargerLivre(langue, livre, nbChapitres)));
}

// The strings are taken by value: they are used again after the waits, when the caller's own may
// be gone.
QCoro::Task<std::optional<int>> TelechargementsAudioProvider::telechargerLivre(QString langue, QString livre,
                                                                               int nbChapitres)
{
    const Cle cle{langue, livre};
    // The entry outlives a cancellation until the download ends, so a request made in that
    // interval is turned down too.
    if (m_suivis.contains(cle))
        co_return std::nullopt;
    Suivi nouveau;
    nouveau.nbChapitres = nbChapitres;
    m_suivis.insert(cle, nouveau);
    enregistrerFile();
    Q_EMIT suiviChange(langue, livre);

    QPointer<TelechargementsAudioProvider> vivant(this);
    // Answers true once the provider is destroyed; otherwise it reads the flag set by `annuler`.
    const auto annule = [vivant, cle] { return !vivant || vivant->m_suivis.value(cle).annule; };
    const auto progres = [vivant, cle](int chapitre, int, double fraction) {
        // Checked before `operator[]`, which would insert a missing key and make an ended book
        // look as if it were running.
        if (!vivant || !vivant->m_suivis.contains(cle))
            return;
        Suivi &suivi = vivant->m_suivis[cle];
        suivi.chapitreCourant = chapitre;
        suivi.progressionChapitre = fraction;
        Q_EMIT vivant->suiviChange(cle.first, cle.second);
    };
    auto telechargement = m_service.telechargerLivre(langue, livre, nbChapitres, annule, progres);
    const int echecs = co_await telechargement;
    if (!vivant)
        co_return std::nullopt;
    if (echecs > 0)
        qCInfo(lcAudio) << "Book audio" << langue << livre << "ended with" << echecs << "chapter(s) missing";
    // Counted in the download's own language, whatever the screen shows meanwhile.
    auto comptage = m_service.nbChapitresTelecharges(langue, livre, nbChapitres);
    // Counts what is on the device, not what this run fetched: of 50 chapters, 20 present
    // beforehand and 3 failing give 47.
    const int telecharges = co_await comptage;
    if (!vivant)
        co_return std::nullopt;
    // Removed before `termine` is emitted, so a slot that calls `enCours` gets false and may start
    // the book again.
    m_suivis.remove(cle);
    enregistrerFile();
    Q_EMIT termine(langue, livre, telecharges);
    co_return telecharges;
}

void TelechargementsAudioProvider::annuler(const QString &langue, const QString &livre)
{
    const auto it = m_suivis.find({langue, livre});
    if (it == m_suivis.end() || it->annule)
        return;
    // Only raises the flag: `telechargerLivre` removes the entry and emits `termine` once the
    // service has returned.
    it->annule = true;
    enregistrerFile();
    Q_EMIT suiviChange(langue, livre);
}

QCoro::Task<QList<int>> TelechargementsAudioProvider::compter(QString langue, QList<LivreAudio> livres)
{
    auto comptage = m_service.nbChapitresTelecharges(std::move(langue), std::move(livres));
    co_return co_await comptage;
}

QCoro::Task<QList<QSet<int>>> TelechargementsAudioProvider::chapitresPresents(QString langue, QList<LivreAudio> livres)
{
    auto lecture = m_service.chapitresTelecharges(std::move(langue), std::move(livres));
    co_return co_await lecture;
}

QCoro::Task<void> TelechargementsAudioProvider::supprimer(QString langue, QString livre, int nbChapitres)
{
    auto suppression = m_service.supprimerLivre(std::move(langue), std::move(livre), nbChapitres);
    co_await suppression;
}
