/*
 * Installs on the device what a copy folder holds: Bibles, chapter audio and kept documents. The
 * catalogue is read first and handed back by the caller to each installation, which takes from it
 * the size and digest expected of each file. Disk work runs on a worker, and files already present
 * are not copied again. A Bible passes through one more stage than the rest, being opened under a
 * provisional name before it is put in place and recorded.
 */
#include "InstallationCopie.h"

#include "SurTravailleur.h"

#include "core/errors/SefaluError.h"
#include "core/utils/Logging.h"
#include "data/database/DatabaseHelper.h"
#include "data/repositories/LangueBibleRepository.h"
#include "services/audio/MinutageVersets.h"
#include "services/audio/TelechargementAudioService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>

#include <algorithm>
#include <filesystem>

InstallationCopie::InstallationCopie(DatabaseHelper &databases, QString dossierAudio)
    : m_databases(databases),
      m_dossierAudio(std::move(dossierAudio))
{}

QCoro::Task<CatalogueCopie> InstallationCopie::lire(QString dossier)
{
    // Awaited from a named local: a temporary in a co_await operand is destroyed twice by this
    // compiler.
    auto lecture = surTravailleur([dossier] { return CatalogueCopie::lire(dossier); });
    co_return resultatDe(co_await lecture);
}

// Gives false, with nothing copied, when the language is already installed. The order matters:
// copy, open, rename, then record, so a failure at any of the first three leaves the Bible
// unlisted. Parameters are taken by value because a coroutine outlives the call's temporaries at
// its first suspension.
QCoro::Task<bool> InstallationCopie::installerBible(QString dossier, CatalogueCopie catalogue, QString code,
                                                    std::function<void(qint64)> avance, Annulation annulation)
{
    // Looked up before the installed list, so a code absent from the copy is an error even when
    // that Bible is on the device.
    const BibleCopie *trouvee = catalogue.bible(code);
    if (!trouvee)
        throw StateError(QStringLiteral("La copie ne contient pas la Bible \"%1\"").arg(code),
                         GenreErreur::CopieEndommagee);
    const BibleCopie bible = *trouvee;
    LangueBibleRepository depot(m_databases);
    auto lecture = depot.listerInstallees();
    const QList<LangueBibleInfo> installees = co_await lecture;
    if (std::any_of(installees.cbegin(), installees.cend(),
                    [&code](const LangueBibleInfo &l) { return l.code == code; }))
        co_return false;

    const QString source = QDir(dossier).filePath(bible.fichier);
    const QString cheminFinal = m_databases.paths().dataFile(QStringLiteral("bible_%1.db").arg(code));
    // Checked under a name of its own: the Bible is put in place only once it opened.
    const QString aVerifier = cheminFinal + QStringLiteral(".copie");
    // Covers each way out before the rename, including a Bible that does not open. The copy itself
    // works under one more suffix, "bible_fr.db.copie.tmp", which it cleans up itself.
    auto effacer = qScopeGuard([aVerifier] { QFile::remove(aVerifier); });
    const EmpreinteFichier attendue{bible.taille, bible.sha256};
    auto copie = surTravailleur([source, aVerifier, attendue, avance, annulation] {
        copierFichier(source, aVerifier, attendue, avance, annulation);
    });
    resultatDe(co_await copie);
    try {
        auto verification = m_databases.verifierBibleTelechargee(aVerifier, code);
        co_await verification;
    } catch (const SefaluError &erreur) {
        // The file is the one the catalogue describes: what does not open was encrypted for
        // another installation.
        const GenreErreur genre = erreur.genre() == GenreErreur::BibleEndommagee ? GenreErreur::BibleEndommagee
                                                                                 : GenreErreur::CleCopieEtrangere;
        throw StateError(QStringLiteral("Bible \"%1\" de la copie illisible : %2").arg(code, erreur.message()), genre);
    }
    // The last point where a stop is heeded: copying checks it between blocks, but opening the
    // Bible does not receive it. Once the file is renamed the installation runs to its end.
    if (annulation && annulation->load())
        throw StateError(QStringLiteral("Installation annulée"), GenreErreur::Annulee);
    std::error_code erreurRenommage;
    std::filesystem::rename(std::filesystem::path(aVerifier.toStdU16String()),
                            std::filesystem::path(cheminFinal.toStdU16String()), erreurRenommage);
    if (erreurRenommage)
        throw StateError(QStringLiteral("Impossible de renommer %1 : %2")
                             .arg(aVerifier, QString::fromStdString(erreurRenommage.message())),
                         GenreErreur::FichierEnLectureSeule);
    effacer.dismiss();
    LangueBibleInfo langue = bible.langue;
    // The entry may come from a device where this Bible was shipped with the program; here it is a
    // file in the data folder.
    langue.embarquee = false;
    // Recorded last, so the list never names a Bible whose file is not yet in place.
    auto enregistrement = depot.marquerInstallee(langue.copyWith(true));
    co_await enregistrement;
    qCInfo(lcLangues) << "Bible language installed from a copy:" << code;
    co_return true;
}

namespace {
// The verse timings carried beside a chapter's audio, put beside it on the device when they are
// sound (the index lists no digest for them: they are read whole and checked instead). A
// chapter without them, or with timings that are not, is installed as audio alone.
void installerMinutage(const QString &audioCopie, const QString &audioCible)
{
    const QString source = TelechargementAudioService::minutageDe(audioCopie);
    const QString cible = TelechargementAudioService::minutageDe(audioCible);
    QFile fichier(source);
    if (!fichier.open(QIODevice::ReadOnly))
        return;
    try {
        // Reads at most one byte over the limit: a huge file costs little, yet still arrives
        // longer than allowed. What is written is the parsed timings turned back into JSON, not
        // the copy's own bytes.
        const QByteArray octets = MinutageVersets::depuisJson(fichier.read(MinutageVersets::octetsMax + 1)).versJson();
        QSaveFile sortie(cible);
        // A failure is only logged, because the chapter's audio is already installed and stands
        // without timings.
        if (!sortie.open(QIODevice::WriteOnly) || sortie.write(octets) != octets.size() || !sortie.commit())
            qCWarning(lcAudio) << "Verse timings not installed:" << cible << sortie.errorString();
    } catch (const std::exception &erreur) {
        qCWarning(lcAudio) << "Verse timings of the copy ignored:" << source << erreur.what();
    }
}
} // namespace

// An empty list of books means all of them. The result counts the chapters copied by this call:
// with 50 listed and 48 already identical on the device, it is 2.
QCoro::Task<int> InstallationCopie::installerAudio(QString dossier, CatalogueCopie catalogue, QString code,
                                                   QStringList livres, std::function<void(qint64)> avance,
                                                   Annulation annulation)
{
    const auto index = catalogue.audio.constFind(code);
    if (index == catalogue.audio.cend())
        throw StateError(QStringLiteral("La copie ne contient pas d'audio \"%1\"").arg(code),
                         GenreErreur::CopieEndommagee);
    const QList<ChapitreAudioIndexe> chapitres = index->chapitres();
    // The worker's lambda captures this local, so it does not depend on the object itself.
    const QString racineAudio = m_dossierAudio;
    auto travail = surTravailleur([=] {
        int nombre = 0;
        for (const ChapitreAudioIndexe &chapitre : chapitres) {
            if (!livres.isEmpty() && !livres.contains(chapitre.livre))
                continue;
            // The device keeps chapters as the copy does: "<code>/<livre>/<n>.opus".
            const QString relatif = QStringLiteral("%1/%2/%3.opus").arg(code, chapitre.livre).arg(chapitre.chapitre);
            const QString cible = racineAudio + QLatin1Char('/') + relatif;
            const EmpreinteFichier attendue{chapitre.taille, chapitre.sha256};
            // Hashes the file on the device, so an interrupted installation resumes where it
            // stopped, and a chapter with other contents is replaced. A missing file has no
            // fingerprint and never matches. For a match, the timings are left alone too.
            if (empreinteDe(cible) == attendue)
                continue;
            const QString source = QDir(dossier).filePath(QStringLiteral("audio/") + relatif);
            // The index may list a file that is not audio at all: never install it as a chapter.
            if (QFileInfo::exists(source) && !commenceCommeOpus(source))
                throw StateError(QStringLiteral("Chapitre audio de la copie qui n'est pas de l'Opus : %1").arg(source),
                                 GenreErreur::CopieEndommagee);
            // A missing source passes the test above and is reported here as a damaged copy. The
            // audio goes before the timings, so a chapter that fails leaves no new timings behind.
            copierFichier(source, cible, attendue, avance, annulation);
            installerMinutage(source, cible);
            ++nombre;
        }
        return nombre;
    });
    const int copies = resultatDe(co_await travail);
    qCInfo(lcAudio) << "Chapter audio installed from a copy:" << code << copies;
    co_return copies;
}

// Copies the documents and merges their entries into the device's index. Unlike the audio count,
// the result includes documents that were already in place, since they are listed again all the
// same.
QCoro::Task<int> InstallationCopie::installerTraites(QString dossier, CatalogueCopie catalogue,
                                                     std::function<void(qint64)> avance, Annulation annulation)
{
    const QString gardes = TraitesGardes::dossierDans(m_databases.paths().dataDir());
    const QList<TraiteGarde> traites = catalogue.traites;
    auto travail = surTravailleur([=] {
        int nombre = 0;
        QList<TraiteGarde> index;
        try {
            index = TraitesGardes::lireIndex(gardes).value_or(QList<TraiteGarde>());
        } catch (const SefaluError &erreur) {
            // An index that cannot be read does not block the installation: the merge starts from
            // an empty list.
            qCWarning(lcTraites) << "Kept documents' index replaced:" << erreur.what();
        }
        // Whatever stops the copy, the documents already in place are listed.
        auto inscrire = qScopeGuard([&] {
            // With no document handled, the index on disk is not rewritten. If the third of three
            // is cancelled, the count is 2 and those two are listed.
            if (nombre > 0) {
                // The guard may run while another exception is on its way out; one escaping from
                // it would end the program.
                try {
                    TraitesGardes::ecrireIndex(gardes, index);
                } catch (const SefaluError &erreur) {
                    qCWarning(lcTraites) << "Kept documents' index not written:" << erreur.what();
                }
            }
        });
        for (const TraiteGarde &garde : traites) {
            const QString cible = QDir(gardes).filePath(garde.fichier);
            const EmpreinteFichier attendue{garde.taille, garde.sha256};
            if (empreinteDe(cible) != attendue)
                copierFichier(QDir(dossier).filePath(QStringLiteral("traites/") + garde.fichier), cible, attendue,
                              avance, annulation);
            // Done after the copy has succeeded, so the index gains no entry for a file that
            // failed. An older entry with the same id is replaced.
            index.removeIf([&garde](const TraiteGarde &autre) { return autre.traite.id == garde.traite.id; });
            index.append(garde);
            ++nombre;
        }
        return nombre;
    });
    const int copies = resultatDe(co_await travail);
    qCInfo(lcTraites) << "Kept documents installed from a copy:" << copies;
    co_return copies;
}
