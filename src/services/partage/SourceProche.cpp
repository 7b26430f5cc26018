/*
 * Copies Bibles and audio chapters from another reader's HTTP address into a reception folder,
 * then has InstallationCopie install them from there. A visit starts with lire, which writes the
 * source's catalogues into that folder and returns the CatalogueCopie that the two install methods
 * take as an argument. Each file then goes through recevoir, which holds it to the size and digest
 * of its catalogue entry. The reception folder is the state that calls share: it keeps what a
 * failed attempt received, and an installation that succeeds empties its part of it.
 */
#include "SourceProche.h"

#include "core/constants/AppConstants.h"
#include "core/errors/SefaluError.h"
#include "core/utils/Logging.h"
#include "data/database/DatabaseHelper.h"
#include "data/repositories/LangueBibleRepository.h"
#include "services/copies/SurTravailleur.h"
#include "services/http/NetworkError.h"
#include "services/http/TelechargementFichier.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScopeGuard>
#include <QStorageInfo>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>

using namespace std::chrono_literals;

namespace {
// Catalogues as a folder's are read: at most this much each.
constexpr qint64 octetsCatalogueMax = 4 * 1024 * 1024;
// Bounds the catalogue requests made by document; the file transfers of recevoir are not given
// this delay.
constexpr std::chrono::seconds delaiCatalogue{30};
// No Bible pack or chapter file comes near this: a catalogue that says more is not believed.
constexpr qint64 octetsFichierMax = 1024LL * 1024 * 1024;

// One folder per host and port, so that files of two sources never mix. Host "salon" on port 8080
// gives "salon_8080"; characters that could upset a path, such as the colons of an IPv6 host,
// become underscores.
QString dossierDe(const QString &reception, const QUrl &adresse)
{
    QString nom = QStringLiteral("%1_%2").arg(adresse.host()).arg(adresse.port());
    nom.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
    return QDir(reception).filePath(nom);
}

// QSaveFile writes beside the target and replaces it at commit, so a failed open, a short write or
// a failed commit leaves an earlier file as it was. All three end in the same exception.
void ecrireEntier(const QString &chemin, const QByteArray &octets)
{
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(octets) != octets.size() || !fichier.commit())
        throw StateError(QStringLiteral("Réception impossible : %1").arg(fichier.errorString()),
                         GenreErreur::FichierEnLectureSeule);
}
} // namespace

// Members are initialised in the order of the header: m_dossierAudio copies dossierAudio before
// m_installation moves from it, and swapping the two declarations would leave m_dossierAudio
// empty. The databases are held by reference and must outlive this object.
SourceProche::SourceProche(QNetworkAccessManager &reseau, QUrl adresse, QString reception, DatabaseHelper &databases,
                           QString dossierAudio)
    : m_http(reseau, adresse),
      m_reception(dossierDe(reception, adresse)),
      m_databases(databases),
      m_dossierAudio(dossierAudio),
      m_installation(databases, std::move(dossierAudio))
{
    m_http.accepterReseauLocal();
}

QCoro::Task<QByteArray> SourceProche::document(QString chemin)
{
    auto requete = m_http.get(m_http.url(chemin), delaiCatalogue, octetsCatalogueMax);
    const ReponseHttp reponse = co_await requete;
    // Tested before the general failure below, because a missing catalogue is an ordinary answer:
    // lire takes the empty body as "not offered" and goes on.
    if (reponse.statut == 404)
        co_return QByteArray();
    if (!reponse.reussie())
        throw NetworkError(NetworkError::Kind::Status,
                           QStringLiteral("Source proche : %1 répond %2").arg(chemin).arg(reponse.statut),
                           reponse.statut);
    co_return reponse.corps;
}

QCoro::Task<CatalogueCopie> SourceProche::lire()
{
    // The catalogues of an earlier visit go; files received whole or in part stay for a resume.
    const QString reception = m_reception;
    // A catalogue the source has stopped offering answers 404 and writes nothing, so without this
    // removal the old one would be read again as if it were current.
    auto menage = surTravailleur([reception] {
        QFile::remove(QDir(reception).filePath(QStringLiteral("bibles.json")));
        QDirIterator index(QDir(reception).filePath(QStringLiteral("audio")), {QLatin1String(IndexAudio::nomFichier)},
                           QDir::Files, QDirIterator::Subdirectories);
        while (index.hasNext())
            QFile::remove(index.next());
    });
    // Waited for before the first request, so that the removal cannot take a catalogue that has
    // just been written.
    resultatDe(co_await menage);

    auto demande = document(QStringLiteral("/bibles.json"));
    const QByteArray bibles = co_await demande;
    QStringList codes;
    if (!bibles.isEmpty()) {
        // The last argument turns parse exceptions off: malformed text becomes a discarded value
        // handed to biblesDepuisJson, instead of an nlohmann exception that the handler below,
        // made for SefaluError, would let through.
        const nlohmann::json json = nlohmann::json::parse(bibles.cbegin(), bibles.cend(), nullptr, false);
        try {
            for (const BibleCopie &bible : CatalogueCopie::biblesDepuisJson(json))
                codes.append(bible.langue.code);
        } catch (const SefaluError &erreur) {
            throw StateError(QStringLiteral("Catalogue de la source proche endommagé : %1").arg(erreur.message()),
                             GenreErreur::CopieEndommagee);
        }
        // Written only once its entries have been read, so a catalogue refused above never reaches
        // the folder.
        ecrireEntier(QDir(m_reception).filePath(QStringLiteral("bibles.json")), bibles);
    }
    // Codes checked above: plain, nothing that leads out of the folder.
    for (const QString &code : std::as_const(codes)) {
        // The same relative path is the request and the place on disk, so the folder mirrors the
        // layout of the source.
        const QString relatif = QStringLiteral("audio/%1/%2").arg(code, QLatin1String(IndexAudio::nomFichier));
        auto demandeIndex = document(QLatin1Char('/') + relatif);
        const QByteArray index = co_await demandeIndex;
        if (!index.isEmpty())
            ecrireEntier(QDir(m_reception).filePath(relatif), index);
    }
    auto lecture = m_installation.lire(m_reception);
    co_return co_await lecture;
}

QCoro::Task<void> SourceProche::recevoir(QString relatif, EmpreinteFichier attendue, std::function<void(qint64)> avance,
                                         Annulation annulation)
{
    const QString cible = QDir(m_reception).filePath(relatif);
    // Judged from the catalogue alone, before any folder or request: 1,073,741,824 bytes pass, one
    // more is refused.
    if (attendue.taille > octetsFichierMax)
        throw StateError(QStringLiteral("Fichier démesuré au catalogue de la source proche : %1 (%2 octets)")
                             .arg(relatif)
                             .arg(attendue.taille),
                         GenreErreur::CopieEndommagee);
    // Also creates the reception folder when it is missing, so the space query below has an
    // existing path to look at.
    QDir().mkpath(QFileInfo(cible).absolutePath());
    // Received, then copied into place: twice its size, before a byte is asked for.
    const qint64 libre = QStorageInfo(m_reception).bytesAvailable();
    // A negative value means the free space is unknown, and the test is then skipped. A file of 40
    // MB needs 80 MB free, even when part of it was received earlier.
    if (libre >= 0 && libre < 2 * attendue.taille)
        throw StateError(QStringLiteral("Espace insuffisant pour %1 : %2 octets libres").arg(relatif).arg(libre),
                         GenreErreur::DisquePlein);
    TelechargementFichier telechargement(m_http, m_http.url(QLatin1Char('/') + relatif), cible);
    // Excess length and a user's cancellation both stop the transfer through annuler; this flag
    // lets the handler below tell them apart.
    bool tropLong = false;
    qint64 dejaCompte = 0;
    telechargement.surProgres([&](qint64 recus, qint64 total) {
        // Never more than the catalogue says: the transfer is cut at once.
        if (total > attendue.taille || recus > attendue.taille) {
            // The announced total reveals an excess early; the count of bytes received covers a
            // source that announces no length or too small a one.
            tropLong = true;
            telechargement.annuler();
            return;
        }
        // Cancellation is polled here, so it takes effect at the next progress report.
        if (annulation && annulation->load())
            telechargement.annuler();
        // The caller gets increments, not totals, and can add them up over several files: reports
        // of 300, 700 and 700 bytes pass on 300, then 400, then nothing.
        if (avance && recus > dejaCompte)
            avance(recus - dejaCompte);
        dejaCompte = recus;
    });
    // The size limit cannot see a short or altered file; this comparison of size and digest does.
    // A file that yields no digest is refused like one that differs.
    telechargement.verifierAvec([attendue, relatif](QString temporaire) -> QCoro::Task<void> {
        auto mesure = surTravailleur([temporaire] { return empreinteDe(temporaire); });
        const std::optional<EmpreinteFichier> recue = resultatDe(co_await mesure);
        if (!recue || !(*recue == attendue))
            throw StateError(QStringLiteral("Fichier de la source proche différent de son catalogue : %1").arg(relatif),
                             GenreErreur::CopieEndommagee);
    });
    try {
        auto execution = telechargement.executer();
        co_await execution;
    } catch (const SefaluError &) {
        if (tropLong)
            throw StateError(
                QStringLiteral("Fichier de la source proche plus long que son catalogue : %1").arg(relatif),
                GenreErreur::CopieEndommagee);
        // Cancellation, network errors and a digest mismatch keep their own exception.
        throw;
    }
}

QCoro::Task<bool> SourceProche::installerBible(CatalogueCopie catalogue, QString code,
                                               std::function<void(qint64)> avance, Annulation annulation)
{
    const BibleCopie *trouvee = catalogue.bible(code);
    if (!trouvee)
        throw StateError(QStringLiteral("La source proche ne propose pas la Bible \"%1\"").arg(code),
                         GenreErreur::CopieEndommagee);
    const BibleCopie bible = *trouvee;
    // This test and the next one come before recevoir, so a Bible that will not be installed costs
    // no transfer.
    if (cheminAssetBibleEmbarquee(code))
        co_return false;
    LangueBibleRepository depot(m_databases);
    auto lecture = depot.listerInstallees();
    const QList<LangueBibleInfo> installees = co_await lecture;
    if (std::any_of(installees.cbegin(), installees.cend(),
                    [&code](const LangueBibleInfo &l) { return l.code == code; }))
        co_return false;

    auto reception = recevoir(bible.fichier, {bible.taille, bible.sha256}, avance, annulation);
    co_await reception;
    // Received whole: installed from here, or refused and gone.
    const QString recu = QDir(m_reception).filePath(bible.fichier);
    // Set only after recevoir has succeeded: a broken transfer leaves by exception before this
    // point and keeps its partial file for a resume. From here on the file goes on success,
    // refusal and cancellation alike.
    auto effacer = qScopeGuard([recu] { QFile::remove(recu); });
    auto installation = m_installation.installerBible(m_reception, catalogue, code, {}, annulation);
    co_return co_await installation;
}

QCoro::Task<int> SourceProche::installerAudio(CatalogueCopie catalogue, QString code, QStringList livres,
                                              std::function<void(qint64)> avance, Annulation annulation)
{
    const auto index = catalogue.audio.constFind(code);
    if (index == catalogue.audio.cend())
        throw StateError(QStringLiteral("La source proche ne propose pas d'audio \"%1\"").arg(code),
                         GenreErreur::CopieEndommagee);
    const QList<ChapitreAudioIndexe> chapitres = index->chapitres();
    for (const ChapitreAudioIndexe &chapitre : chapitres) {
        // An empty list of books means all of them.
        if (!livres.isEmpty() && !livres.contains(chapitre.livre))
            continue;
        // Chapter 3 of book "GEN" in "fr" gives "fr/GEN/3.opus": under m_dossierAudio that is the
        // installed file, under "audio/" the one to request.
        const QString relatif = QStringLiteral("%1/%2/%3.opus").arg(code, chapitre.livre).arg(chapitre.chapitre);
        const EmpreinteFichier attendue{chapitre.taille, chapitre.sha256};
        const QString ici = m_dossierAudio + QLatin1Char('/') + relatif;
        auto mesure = surTravailleur([ici] { return empreinteDe(ici); });
        // A chapter with no digest here compares unequal to the expected one, and so is received.
        if (resultatDe(co_await mesure) == attendue)
            continue;
        auto reception = recevoir(QStringLiteral("audio/") + relatif, attendue, avance, annulation);
        co_await reception;
    }
    // Reached once every chapter needed has arrived: if one reception fails, this call installs
    // nothing.
    auto installation = m_installation.installerAudio(m_reception, catalogue, code, livres, {}, annulation);
    const int installes = co_await installation;
    // Installed: what was received goes. After a failure it stays, checked, for the next try.
    const QString dossier = QDir(m_reception).filePath(QStringLiteral("audio/") + code);
    // Covers the whole folder of the language whatever books were asked for, so chapters of other
    // books left by an earlier try go too. Other languages are untouched.
    auto menage = surTravailleur([dossier] {
        QDirIterator recus(dossier, {QStringLiteral("*.opus")}, QDir::Files, QDirIterator::Subdirectories);
        while (recus.hasNext())
            QFile::remove(recus.next());
    });
    resultatDe(co_await menage);
    co_return installes;
}
