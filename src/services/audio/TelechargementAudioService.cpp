/*
 * Downloads chapter audio with its verse timings into a local folder, and reports, reads and
 * deletes what is there. Calls for the same chapter share one download, found by its file path in
 * m_enCours, and each caller receives its result. Disk checks, hashing, timings and deletions run
 * on a pool of one thread, while the coroutines wait for them. The service may be destroyed during
 * a wait, so a coroutine that still needs its members first checks a weak pointer to m_vie.
 */
#include "TelechargementAudioService.h"

#include "core/constants/AppConstants.h"
#include "core/errors/SefaluError.h"
#include "core/utils/CodeSimple.h"
#include "core/utils/Logging.h"
#include "services/copies/CopieFichier.h"
#include "services/http/HttpClient.h"
#include "services/http/TelechargementFichier.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPromise>
#include <QSaveFile>
#include <QScopeGuard>
#include <QThreadPool>
#include <QtConcurrent>

// A chapter being downloaded: whoever asks for it meanwhile waits for the same result and
// hears the same progress.
struct TelechargementAudioService::EnCours
{
    // Finished once, when the coroutine that started the download ends; the callers who joined it
    // wait on its future.
    QPromise<std::optional<QString>> promesse;
    QList<std::function<void(double)>> progres;
    // Stays empty unless the transfer succeeds, so any other ending gives those waiting nothing
    // rather than leaving them blocked.
    std::optional<QString> resultat;
    // The file came from the server now (it was not on the device already).
    bool recu = false;
};

namespace {
// Puts the codes into the path as they are: callers must have checked them. The values are filled
// in together, so a "%2" inside the folder name is not taken for a placeholder.
QString cheminChapitre(const QString &dossier, const QString &langue, const QString &livre, int chapitre)
{
    return QStringLiteral("%1/%2/%3/%4.opus").arg(dossier, langue, livre, QString::number(chapitre));
}

// Streams `url` into `chemin` (through "<chemin>.tmp", resumed when an earlier attempt was
// cut). Never throws: every failure is logged and gives nothing.
// `entreeIndex` tells what the audio index says of the chapter, asked only when it is to be
// fetched; the file must then match it.
QCoro::Task<std::optional<QString>>
transferer(HttpClient &http, std::weak_ptr<int> vie, std::shared_ptr<QThreadPool> fichiers, QUrl url, QString chemin,
           std::shared_ptr<TelechargementAudioService::EnCours> enCours,
           std::function<QCoro::Task<std::optional<ChapitreAudioIndexe>>()> entreeIndex)
{
    QString echec;
    try {
        // The shared pointer to the pool is a copy owned by this coroutine, which keeps the pool
        // alive even if the service goes during the wait.
        auto presence = QtConcurrent::run(fichiers.get(), [chemin] { return QFileInfo::exists(chemin); });
        if (co_await presence)
            co_return chemin;
        // Checked after each of the first two waits, before the HTTP client or the index is used
        // on behalf of a service that is gone.
        if (vie.expired())
            throw StateError(QStringLiteral("Service arrêté"), GenreErreur::Annulee);
        // Stays empty when there is no index to ask or when the index has no entry for the
        // chapter; the file is then taken without comparison.
        std::optional<ChapitreAudioIndexe> attendu;
        if (entreeIndex) {
            auto lecture = entreeIndex();
            attendu = co_await lecture;
            if (vie.expired())
                throw StateError(QStringLiteral("Service arrêté"), GenreErreur::Annulee);
        }

        TelechargementFichier telechargement(http, url, chemin);
        telechargement.surProgres([enCours](qint64 recus, qint64 total) {
            // Without a known total there is no fraction to give, and the division below would
            // have no meaning.
            if (total <= 0)
                return;
            // A copy: a listener may join while the others are told.
            const auto auditeurs = enCours->progres;
            for (const auto &progres : auditeurs)
                progres(double(recus) / double(total));
        });
        // The closure holds its own copies of the expected entry and of the pool pointer, so it
        // does not rely on this block's locals. Hashing goes to the pool, since reading a whole
        // recording would hold up the calling thread.
        if (attendu) {
            telechargement.verifierAvec([fichiers, attendu = *attendu](QString temporaire) -> QCoro::Task<void> {
                auto mesure = QtConcurrent::run(fichiers.get(), [temporaire] { return empreinteDe(temporaire); });
                const std::optional<EmpreinteFichier> recu = co_await mesure;
                if (!recu)
                    throw StateError(QStringLiteral("Chapitre audio illisible"), GenreErreur::FichierIllisible);
                // The size alone would miss altered bytes. The message shows only the sizes, so
                // two equal numbers in the log mean that the digests differ.
                if (recu->taille != attendu.taille || recu->sha256 != attendu.sha256)
                    throw StateError(QStringLiteral("Chapitre audio endommagé (%1 octets, attendus %2 selon l'index)")
                                         .arg(recu->taille)
                                         .arg(attendu.taille),
                                     GenreErreur::ServeurRefus);
            });
        }
        auto execution = telechargement.executer();
        co_await execution;
        // Set only after a completed transfer. A file found at the start leaves it false, and
        // telechargerChapitre then does not ask for the timings again.
        enCours->recu = true;
        co_return chemin;
    } catch (const std::exception &erreur) {
        // A stopped service, a network failure and a mismatch all end here. The caller learns only
        // that there is no file; the reason is in the log.
        echec = QString::fromUtf8(erreur.what());
    }
    qCWarning(lcAudio) << "Chapter audio not downloaded:" << url.toDisplayString() << echec;
    co_return std::nullopt;
}

// How many of chapters 1 to `nbChapitres` of the book in `dossierLivre` have their file.
int compter(const QString &dossierLivre, int nbChapitres)
{
    // Gaps are allowed: with files 1, 2 and 5 out of 5 chapters, the count is 3.
    int presents = 0;
    for (int chapitre = 1; chapitre <= nbChapitres; ++chapitre) {
        if (QFileInfo::exists(QStringLiteral("%1/%2.opus").arg(dossierLivre).arg(chapitre)))
            ++presents;
    }
    return presents;
}
} // namespace

TelechargementAudioService::TelechargementAudioService(HttpClient &http, QString dossierAudio)
    : m_http(http),
      m_dossierAudio(std::move(dossierAudio)),
      m_fichiers(std::make_shared<QThreadPool>())
{
    // With one thread, tasks given to this pool run one after another, so a deletion cannot
    // overlap the writing of timings or a count.
    m_fichiers->setMaxThreadCount(1);
}

// Destroying m_vie along with the other members is what makes the weak pointers held by waiting
// coroutines expire.
TelechargementAudioService::~TelechargementAudioService() = default;

bool TelechargementAudioService::codeValide(const QString &code)
{
    return estCodeSimple(code, longueurMaximaleCode);
}

// Builds the path without looking at the disk. An empty result means the chapter was refused, and
// callers must test for it before using the path.
QString TelechargementAudioService::fichierLocal(const QString &langue, const QString &livre, int chapitre) const
{
    if (!codeValide(langue) || !codeValide(livre) || chapitre < 1)
        return {};
    return cheminChapitre(m_dossierAudio, langue, livre, chapitre);
}

// A refused chapter stays refused: the empty path does not end in ".opus", so minutageDe gives an
// empty one as well.
QString TelechargementAudioService::fichierMinutage(const QString &langue, const QString &livre, int chapitre) const
{
    return minutageDe(fichierLocal(langue, livre, chapitre));
}

QString TelechargementAudioService::minutageDe(const QString &fichierAudio)
{
    if (!fichierAudio.endsWith(QLatin1String(".opus")))
        return {};
    // Five is the length of ".opus": "jo/3.opus" becomes "jo/3.json".
    return fichierAudio.chopped(5) + QStringLiteral(".json");
}

// Joins the download already running for this chapter or starts one, then fetches the timings if
// the audio has just arrived. A failure gives nothing and is logged by transferer.
QCoro::Task<std::optional<QString>> TelechargementAudioService::telechargerChapitre(QString langue, QString livre,
                                                                                    int chapitre,
                                                                                    std::function<void(double)> progres)
{
    const QString chemin = fichierLocal(langue, livre, chapitre);
    if (chemin.isEmpty()) {
        qCWarning(lcAudio) << "Chapter audio refused, not a plain chapter:" << langue << livre << chapitre;
        co_return std::nullopt;
    }
    // A caller who joins hears progress from here on, not what was reported before, and gets the
    // same result as the first caller.
    if (const auto enCours = m_enCours.value(chemin)) {
        if (progres)
            enCours->progres.append(std::move(progres));
        const QFuture<std::optional<QString>> fin = enCours->promesse.future();
        co_return co_await fin;
    }

    auto enCours = std::make_shared<EnCours>();
    if (progres)
        enCours->progres.append(std::move(progres));
    // The entry goes into the table before the first co_await. A later call for the same path
    // therefore finds it, where a second transfer would write to the same temporary file.
    enCours->promesse.start();
    m_enCours.insert(chemin, enCours);
    // However it ends, those waiting get the result and the chapter can be asked again.
    const auto terminer = qScopeGuard([this, vie = std::weak_ptr<int>(m_vie), chemin, enCours] {
        // The weak pointer is tested first because m_enCours belongs to the service. The entry is
        // removed before the promise finishes, so a caller woken by the result who asks again
        // starts a new download instead of joining this ended one.
        if (!vie.expired() && m_enCours.value(chemin) == enCours)
            m_enCours.remove(chemin);
        // Releases whatever the listeners captured, even if someone still holds the shared state.
        enCours->progres.clear();
        // The result must be added before finish, since a finished promise takes no more results.
        enCours->promesse.addResult(enCours->resultat);
        enCours->promesse.finish();
    });
    const QUrl url = m_http.url(QStringLiteral("/audio/%1/%2/%3.opus").arg(langue, livre, QString::number(chapitre)));
    std::function<QCoro::Task<std::optional<ChapitreAudioIndexe>>()> entreeIndex;
    // The function is copied into the closure, so calling it later does not go through the
    // service.
    if (m_entreeIndex)
        entreeIndex = [entree = m_entreeIndex, langue, livre, chapitre] { return entree(langue, livre, chapitre); };
    auto transfert = transferer(m_http, m_vie, m_fichiers, url, chemin, enCours, std::move(entreeIndex));
    enCours->resultat = co_await transfert;
    // Those waiting on this chapter are released only after this step, so the timings have been
    // tried by the time they get the path.
    if (enCours->recu) {
        const std::weak_ptr<int> vie = m_vie;
        auto minutage = telechargerMinutage(langue, livre, chapitre);
        co_await minutage;
        if (vie.expired())
            co_return std::optional<QString>(enCours->resultat);
    }
    // A copy: QCoro moves from an lvalue given to co_return, and the guard still hands it on.
    co_return std::optional<QString>(enCours->resultat);
}

// Fetches the timings beside an audio file. Timings are optional, so the failures met in the
// request, the check or the writing are logged and not passed on: the audio counts as downloaded
// all the same.
QCoro::Task<void> TelechargementAudioService::telechargerMinutage(QString langue, QString livre, int chapitre)
{
    const QUrl url = m_http.url(QStringLiteral("/audio/%1/%2/%3.json").arg(langue, livre, QString::number(chapitre)));
    const QString chemin = fichierMinutage(langue, livre, chapitre);
    const std::weak_ptr<int> vie = m_vie;
    try {
        auto requete = m_http.get(url, std::chrono::seconds(30), MinutageVersets::octetsMax);
        const ReponseHttp reponse = co_await requete;
        // Many recordings may simply have no timings, so a 404 is noted at debug level and not as
        // a warning.
        if (reponse.statut == 404) {
            qCDebug(lcAudio) << "No verse timings for" << url.toDisplayString();
            co_return;
        }
        if (!reponse.reussie()) {
            qCWarning(lcAudio) << "Verse timings not downloaded:" << url.toDisplayString() << reponse.statut;
            co_return;
        }
        // Only a sound file is kept; whether it fits the chapter is checked when it is used.
        const QByteArray octets = MinutageVersets::depuisJson(reponse.corps).versJson();
        // The pool is reached through a member, so the service must still exist after the request.
        if (vie.expired())
            co_return;
        auto ecriture = QtConcurrent::run(m_fichiers.get(), [chemin, octets] {
            // Commit puts the file in place whole, so minutage() does not find a half-written one.
            QSaveFile fichier(chemin);
            if (fichier.open(QIODevice::WriteOnly) && fichier.write(octets) == octets.size() && fichier.commit())
                return QString();
            return fichier.errorString();
        });
        // Only locals are used after this wait, so no further check on the service is needed.
        if (const QString erreur = co_await ecriture; !erreur.isEmpty())
            qCWarning(lcAudio) << "Verse timings not written:" << chemin << erreur;
    } catch (const std::exception &erreur) {
        qCWarning(lcAudio) << "Verse timings ignored:" << url.toDisplayString() << erreur.what();
    }
}

// Reads the timings from disk. A refused chapter, an absent file and one that fails the checks all
// give nothing; only the last is logged.
QCoro::Task<std::optional<MinutageVersets>> TelechargementAudioService::minutage(QString langue, QString livre,
                                                                                 int chapitre)
{
    const QString chemin = fichierMinutage(langue, livre, chapitre);
    if (chemin.isEmpty())
        co_return std::nullopt;
    auto lecture = QtConcurrent::run(m_fichiers.get(), [chemin]() -> std::optional<MinutageVersets> {
        QFile fichier(chemin);
        if (!fichier.open(QIODevice::ReadOnly))
            return std::nullopt;
        try {
            // One byte past the limit is enough for depuisJson to refuse the file by its size,
            // without reading a huge file whole.
            return MinutageVersets::depuisJson(fichier.read(MinutageVersets::octetsMax + 1));
        } catch (const std::exception &erreur) {
            qCWarning(lcAudio) << "Verse timings ignored:" << chemin << erreur.what();
            return std::nullopt;
        }
    });
    co_return co_await lecture;
}

// Takes the chapters one at a time and returns how many failed. Chapters not reached are not
// counted: if 50 are asked for and the reader cancels after 10, 2 of which failed, the result is
// 2.
QCoro::Task<int> TelechargementAudioService::telechargerLivre(QString langue, QString livre, int nbChapitres,
                                                              std::function<bool()> annule,
                                                              std::function<void(int, int, double)> progres)
{
    if (nbChapitres < 1)
        co_return 0;
    if (!codeValide(langue) || !codeValide(livre)) {
        qCWarning(lcAudio) << "Book audio refused, not a plain book:" << langue << livre;
        // Nothing can be fetched for a refused code, so all the chapters count as failed; 0 would
        // read as success.
        co_return nbChapitres;
    }
    const std::weak_ptr<int> vie = m_vie;
    int echecs = 0;
    for (int chapitre = 1; chapitre <= nbChapitres; ++chapitre) {
        // Cancelling is looked at between chapters only: one already being fetched runs to its
        // end.
        if (vie.expired() || (annule && annule()))
            break;
        auto presence = estTelecharge(langue, livre, chapitre);
        const bool present = co_await presence;
        if (vie.expired())
            break;
        // A chapter already there is reported as complete without any request, so starting a book
        // again takes up where it stopped.
        if (present) {
            if (progres)
                progres(chapitre, nbChapitres, 1.0);
            continue;
        }
        std::function<void(double)> progresChapitre;
        if (progres)
            progresChapitre = [progres, chapitre, nbChapitres](double fraction) {
                progres(chapitre, nbChapitres, fraction);
            };
        auto telechargement = telechargerChapitre(langue, livre, chapitre, std::move(progresChapitre));
        // One failed chapter does not stop the book; the loop goes on to the next.
        if (!co_await telechargement)
            ++echecs;
    }
    if (echecs > 0)
        qCWarning(lcAudio) << "Book audio:" << echecs << "chapter(s) of" << langue << livre << "not downloaded";
    co_return echecs;
}

// Presence means that the file exists under its final name. Its content is not checked again here.
QCoro::Task<bool> TelechargementAudioService::estTelecharge(QString langue, QString livre, int chapitre)
{
    const QString chemin = fichierLocal(langue, livre, chapitre);
    if (chemin.isEmpty())
        co_return false;
    auto presence = QtConcurrent::run(m_fichiers.get(), [chemin] { return QFileInfo::exists(chemin); });
    co_return co_await presence;
}

QCoro::Task<std::optional<QString>> TelechargementAudioService::obtenirFichierLocal(QString langue, QString livre,
                                                                                    int chapitre)
{
    // The path must be built before the codes are moved into the call below.
    const QString chemin = fichierLocal(langue, livre, chapitre);
    auto presence = estTelecharge(std::move(langue), std::move(livre), chapitre);
    if (!co_await presence)
        co_return std::nullopt;
    co_return chemin;
}

// Counts through the list version with a single book, so both apply the same rules.
QCoro::Task<int> TelechargementAudioService::nbChapitresTelecharges(QString langue, QString livre, int nbChapitres)
{
    auto comptes = nbChapitresTelecharges(std::move(langue), QList<LivreAudio>{{std::move(livre), nbChapitres}});
    const QList<int> resultat = co_await comptes;
    co_return resultat.value(0);
}

QList<std::pair<QString, int>> TelechargementAudioService::dossiersDesLivres(const QString &langue,
                                                                             const QList<LivreAudio> &livres) const
{
    // Only plain codes reach the worker: the others get no folder and count nothing.
    QList<std::pair<QString, int>> dossiers;
    dossiers.reserve(livres.size());
    for (const LivreAudio &livre : livres) {
        // A refused book keeps its place with an empty folder, so that result number i still
        // belongs to livres[i]. Dropping it would shift the counts of the books after it.
        if (codeValide(langue) && codeValide(livre.abreviation))
            dossiers.append(
                {QStringLiteral("%1/%2/%3").arg(m_dossierAudio, langue, livre.abreviation), livre.nbChapitres});
        else
            dossiers.append({QString(), 0});
    }
    return dossiers;
}

QCoro::Task<QList<int>> TelechargementAudioService::nbChapitresTelecharges(QString langue, QList<LivreAudio> livres)
{
    const QList<std::pair<QString, int>> dossiers = dossiersDesLivres(langue, livres);
    // All the books are counted in one task, which works on its own copy of the folders and does
    // not touch the service.
    auto comptage = QtConcurrent::run(m_fichiers.get(), [dossiers] {
        QList<int> comptes;
        comptes.reserve(dossiers.size());
        for (const auto &[dossier, nbChapitres] : dossiers)
            comptes.append(dossier.isEmpty() ? 0 : compter(dossier, nbChapitres));
        return comptes;
    });
    co_return co_await comptage;
}

// Like the count, but tells which chapters are there: files 1 and 3 of a three-chapter book give
// the set {1, 3}. Refused books give an empty set in their place.
QCoro::Task<QList<QSet<int>>> TelechargementAudioService::chapitresTelecharges(QString langue, QList<LivreAudio> livres)
{
    const QList<std::pair<QString, int>> dossiers = dossiersDesLivres(langue, livres);
    auto lecture = QtConcurrent::run(m_fichiers.get(), [dossiers] {
        QList<QSet<int>> presents;
        presents.reserve(dossiers.size());
        for (const auto &[dossier, nbChapitres] : dossiers) {
            QSet<int> livre;
            // The test for an empty folder keeps a refused book from being looked up as "/1.opus"
            // at the root of the disk.
            for (int chapitre = 1; !dossier.isEmpty() && chapitre <= nbChapitres; ++chapitre) {
                if (QFileInfo::exists(QStringLiteral("%1/%2.opus").arg(dossier).arg(chapitre)))
                    livre.insert(chapitre);
            }
            presents.append(livre);
        }
        return presents;
    });
    co_return co_await lecture;
}

QCoro::Task<void> TelechargementAudioService::supprimerChapitre(QString langue, QString livre, int chapitre)
{
    auto suppression = supprimerChapitres(langue, livre, chapitre, chapitre);
    co_await suppression;
}

// Covers chapters 1 to nbChapitres: a file with a higher number stays, and a count of 0 deletes
// nothing.
QCoro::Task<void> TelechargementAudioService::supprimerLivre(QString langue, QString livre, int nbChapitres)
{
    auto suppression = supprimerChapitres(langue, livre, 1, nbChapitres);
    co_await suppression;
}

QCoro::Task<void> TelechargementAudioService::supprimerChapitres(QString langue, QString livre, int premier,
                                                                 int dernier)
{
    // The codes are checked once for the whole range, which is why the paths below are built
    // directly with cheminChapitre.
    if (!codeValide(langue) || !codeValide(livre) || premier < 1 || dernier < premier)
        co_return;
    QStringList chemins;
    for (int chapitre = premier; chapitre <= dernier; ++chapitre) {
        const QString audio = cheminChapitre(m_dossierAudio, langue, livre, chapitre);
        chemins.append(audio);
        // The timings go with their audio, as they describe that recording alone.
        chemins.append(minutageDe(audio));
    }
    auto suppression = QtConcurrent::run(m_fichiers.get(), [chemins] {
        for (const QString &chemin : chemins) {
            // An absent file is passed over silently, since many chapters may never have been
            // downloaded. A file that cannot be removed is logged and the rest are still tried.
            // The folders themselves stay.
            if (QFileInfo::exists(chemin) && !QFile::remove(chemin))
                qCWarning(lcAudio) << "Chapter file not deleted:" << chemin;
        }
    });
    co_await suppression;
}
