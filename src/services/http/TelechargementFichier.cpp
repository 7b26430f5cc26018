#include "TelechargementFichier.h"

#include "HttpClient.h"
#include "NetworkError.h"
#include "core/errors/ErreurSysteme.h"
#include "core/errors/SefaluError.h"
#include "core/utils/CreationDossier.h"
#include "core/utils/Logging.h"

#include <QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QThreadPool>
#include <QtConcurrent>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>

namespace {
// What an interrupted transfer left to resume from.
struct Reprise
{
    QByteArray validateur;
    qint64 total = 0;
    // Bytes already in the temporary file.
    qint64 taille = 0;
};

std::filesystem::path cheminNatif(const QString &chemin)
{
    return std::filesystem::path(chemin.toStdU16String());
}

// The validator that If-Range may carry: a strong ETag, else the Last-Modified date.
QByteArray validateurDe(const FluxHttp &flux)
{
    const QByteArray etag = flux.entete("ETag").trimmed();
    if (!etag.isEmpty() && !etag.startsWith("W/"))
        return etag;
    return flux.entete("Last-Modified").trimmed();
}

// "bytes <premier>-<dernier>/<total>" of a 206, when it continues exactly from `debut` to
// the end of a file of `total` bytes.
bool continueDepuis(const QByteArray &contentRange, qint64 debut, qint64 total)
{
    static const QRegularExpression forme(QStringLiteral(R"(^\s*bytes\s+(\d+)-(\d+)/(\d+)\s*$)"));
    const QRegularExpressionMatch partie = forme.match(QString::fromLatin1(contentRange));
    return partie.hasMatch() && partie.captured(1).toLongLong() == debut &&
        partie.captured(2).toLongLong() == total - 1 && partie.captured(3).toLongLong() == total;
}

// A failure that a later attempt may resume from: the bytes received so far are good.
bool interruption(const std::exception_ptr &erreur)
{
    try {
        std::rethrow_exception(erreur);
    } catch (const NetworkError &reseau) {
        return reseau.kind() == NetworkError::Kind::Transport || reseau.kind() == NetworkError::Kind::Timeout;
    } catch (const SefaluError &autre) {
        return autre.genre() == GenreErreur::TelechargementInterrompu;
    } catch (...) {
        return false;
    }
}
} // namespace

// The temporary file and its resume note. Touched only on the download's own file thread,
// one task after the other, so that the QFile lives and dies there.
struct TelechargementFichier::Fichier
{
    QString cheminFinal;
    QString temporaire;
    QString reprise;
    std::unique_ptr<QFile> fichier;

    // What an earlier attempt at `url` left, or nothing (anything unusable is removed).
    std::optional<Reprise> lireReprise(const QString &url)
    {
        QFile note(reprise);
        if (!note.open(QIODevice::ReadOnly)) {
            QFile::remove(temporaire);
            return std::nullopt;
        }
        std::optional<Reprise> resultat;
        try {
            const nlohmann::json lu = nlohmann::json::parse(note.readAll().toStdString());
            Reprise trouvee;
            trouvee.validateur = QByteArray::fromStdString(lu.at("validateur").get<std::string>());
            trouvee.total = lu.at("total").get<qint64>();
            trouvee.taille = QFileInfo(temporaire).size();
            // The validator goes back as a header: printable ASCII only.
            const bool imprimable = std::all_of(trouvee.validateur.cbegin(), trouvee.validateur.cend(),
                                                [](char c) { return c >= 0x20 && c < 0x7f; });
            if (QString::fromStdString(lu.at("url").get<std::string>()) == url && imprimable &&
                !trouvee.validateur.isEmpty() && trouvee.taille > 0 && trouvee.taille < trouvee.total)
                resultat = trouvee;
        } catch (const nlohmann::json::exception &) {}
        note.close();
        if (!resultat)
            effacer();
        return resultat;
    }

    // Opens the temporary file, appended to or emptied; `note` is what a later attempt
    // needs to resume, or nothing when this transfer cannot be resumed.
    void ouvrir(bool ajouter, const std::optional<nlohmann::json> &note)
    {
        creerDossier(QFileInfo(temporaire).absolutePath());
        if (note) {
            QSaveFile ecriture(reprise);
            const std::string texte = note->dump();
            if (!ecriture.open(QIODevice::WriteOnly) ||
                ecriture.write(texte.data(), qint64(texte.size())) != qint64(texte.size()) || !ecriture.commit())
                echec(ecriture.fileName(), ecriture.errorString());
        } else {
            QFile::remove(reprise);
        }
        fichier = std::make_unique<QFile>(temporaire);
        // Unbuffered: a full disk shows on the write that did not fit, with its errno.
        const QIODevice::OpenMode mode =
            QIODevice::WriteOnly | QIODevice::Unbuffered | (ajouter ? QIODevice::Append : QIODevice::Truncate);
        errno = 0;
        if (!fichier->open(mode))
            echec(temporaire, fichier->errorString());
    }

    void ecrire(const QByteArray &octets)
    {
        errno = 0;
        if (fichier->write(octets) != octets.size())
            echec(temporaire, fichier->errorString());
    }

    void fermer() { fichier.reset(); }

    // Puts the temporary file in place under the final name.
    void installer()
    {
        fichier.reset();
        std::error_code erreur;
        std::filesystem::rename(cheminNatif(temporaire), cheminNatif(cheminFinal), erreur);
        if (erreur)
            throw StateError(QStringLiteral("Impossible de renommer %1 : %2")
                                 .arg(temporaire, QString::fromStdString(erreur.message())),
                             genreErreurSysteme(erreur));
        QFile::remove(reprise);
    }

    void effacer()
    {
        fichier.reset();
        for (const QString &chemin : {temporaire, reprise}) {
            if (QFileInfo::exists(chemin) && !QFile::remove(chemin))
                qCWarning(lcHttp) << "Temporary download file left behind:" << chemin;
        }
    }

private:
    [[noreturn]] void echec(const QString &chemin, const QString &raison) const
    {
        GenreErreur genre = genreErreurSysteme(errno);
        // Without errno, less than a megabyte left counts as full: the chunk did not fit.
        const QStorageInfo volume(QFileInfo(chemin).absolutePath());
        if (genre == GenreErreur::FichierIllisible && volume.isValid() && volume.bytesAvailable() < 1024 * 1024)
            genre = GenreErreur::DisquePlein;
        throw StateError(QStringLiteral("Écriture impossible de %1 : %2").arg(chemin, raison), genre);
    }
};

TelechargementFichier::TelechargementFichier(HttpClient &http, QUrl url, QString cheminFinal)
    : m_http(http),
      m_url(std::move(url)),
      m_cheminFinal(std::move(cheminFinal))
{}

TelechargementFichier::~TelechargementFichier() = default;

QString TelechargementFichier::cheminTemporaire(const QString &cheminFinal)
{
    return cheminFinal + QStringLiteral(".tmp");
}

QString TelechargementFichier::cheminReprise(const QString &cheminFinal)
{
    return cheminFinal + QStringLiteral(".tmp.reprise");
}

void TelechargementFichier::annuler()
{
    m_annule = true;
    if (m_flux)
        m_flux->annuler();
}

QCoro::Task<void> TelechargementFichier::executer()
{
    // One thread for this file, so that its writes keep their order; it and the file outlive
    // this task if the task is dropped.
    const auto fichiers = std::make_shared<QThreadPool>();
    fichiers->setMaxThreadCount(1);
    const auto fichier = std::make_shared<Fichier>();
    fichier->cheminFinal = m_cheminFinal;
    fichier->temporaire = cheminTemporaire(m_cheminFinal);
    fichier->reprise = cheminReprise(m_cheminFinal);
    const QString adresse = m_url.toString(QUrl::FullyEncoded);
    const auto siAnnule = [this] {
        if (m_annule)
            throw NetworkError(NetworkError::Kind::Cancelled,
                               QStringLiteral("Téléchargement annulé : %1").arg(m_url.toDisplayString()));
    };

    // Whether the bytes written so far may be kept for a later attempt.
    bool reprenable = false;
    // On a way out that skips the ending below (the task dropped, the program closing), the
    // file thread still closes the file, after any write queued before, and keeps it only
    // when it can be resumed.
    auto sortie = qScopeGuard([fichiers, fichier, &reprenable] {
        const bool garder = reprenable;
        fichiers->start([fichier, garder] { garder ? fichier->fermer() : fichier->effacer(); });
    });

    std::exception_ptr erreur;
    try {
        auto lecture = QtConcurrent::run(fichiers.get(), [fichier, adresse] { return fichier->lireReprise(adresse); });
        std::optional<Reprise> reprise = co_await lecture;
        if (!m_reprise)
            reprise.reset();
        // At most twice: a resume the server does not continue starts again from zero.
        while (true) {
            siAnnule();
            const qint64 debut = reprise ? reprise->taille : 0;
            auto flux = reprise ? m_http.getFlux(m_url, debut, reprise->validateur) : m_http.getFlux(m_url);
            m_flux = flux.get();
            const auto liberer = qScopeGuard([this] { m_flux = nullptr; });
            auto entetes = flux->attendreEntetes();
            co_await entetes;
            siAnnule();
            const int statut = flux->statut();

            bool ajouter = false;
            qint64 total = flux->longueurAnnoncee().value_or(0);
            if (reprise && statut == 206) {
                const QByteArray validateur = validateurDe(*flux);
                if (!continueDepuis(flux->entete("Content-Range"), debut, reprise->total) ||
                    (!validateur.isEmpty() && validateur != reprise->validateur)) {
                    qCInfo(lcHttp) << "Resume not continued by the server, starting again:" << m_url.toDisplayString();
                    reprise.reset();
                    continue;
                }
                ajouter = true;
                total = reprise->total;
            } else if (reprise && statut == 416) {
                qCInfo(lcHttp) << "Resume refused by the server, starting again:" << m_url.toDisplayString();
                reprise.reset();
                continue;
            } else if (statut != 200) {
                throw NetworkError(NetworkError::Kind::Status,
                                   QStringLiteral("Échec du téléchargement (%1)").arg(statut), statut);
            }

            const QByteArray validateur = ajouter ? reprise->validateur : validateurDe(*flux);
            std::optional<nlohmann::json> note;
            if (m_reprise && total > 0 && !validateur.isEmpty())
                note = nlohmann::json{
                    {"url", adresse.toStdString()}, {"validateur", validateur.toStdString()}, {"total", total}};
            auto ouverture =
                QtConcurrent::run(fichiers.get(), [fichier, ajouter, note] { fichier->ouvrir(ajouter, note); });
            co_await ouverture;
            reprenable = note.has_value();

            qint64 recus = ajouter ? debut : 0;
            if (ajouter && m_progres)
                m_progres(recus, total);
            while (true) {
                auto morceauSuivant = flux->morceauSuivant();
                const std::optional<QByteArray> morceau = co_await morceauSuivant;
                siAnnule();
                if (!morceau)
                    break;
                if (total > 0 && recus + morceau->size() > total) {
                    reprenable = false;
                    throw NetworkError(NetworkError::Kind::Body,
                                       QStringLiteral("Corps plus long qu'annoncé (%1 octets)").arg(total));
                }
                auto ecriture =
                    QtConcurrent::run(fichiers.get(), [fichier, octets = *morceau] { fichier->ecrire(octets); });
                co_await ecriture;
                recus += morceau->size();
                if (m_progres)
                    m_progres(recus, total);
            }
            if (total > 0 && recus != total)
                throw StateError(QStringLiteral("Téléchargement incomplet (%1/%2 octets)").arg(recus).arg(total),
                                 GenreErreur::TelechargementInterrompu);
            break;
        }

        // The whole body is in: from here on a failure is not an interruption.
        reprenable = false;
        auto fermeture = QtConcurrent::run(fichiers.get(), [fichier] { fichier->fermer(); });
        co_await fermeture;
        if (m_verification) {
            auto verification = m_verification(fichier->temporaire);
            co_await verification;
        }
        siAnnule();
        auto installation = QtConcurrent::run(fichiers.get(), [fichier] { fichier->installer(); });
        co_await installation;
        sortie.dismiss();
        co_return;
    } catch (...) {
        erreur = std::current_exception();
    }

    sortie.dismiss();
    const bool garder = reprenable && interruption(erreur);
    auto fin =
        QtConcurrent::run(fichiers.get(), [fichier, garder] { garder ? fichier->fermer() : fichier->effacer(); });
    co_await fin;
    if (garder)
        qCInfo(lcHttp) << "Download interrupted, kept to resume:" << m_url.toDisplayString();
    std::rethrow_exception(erreur);
}
