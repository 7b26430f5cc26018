/*
 * Builds a copy folder from what is installed on the device. A selection is first resolved into a
 * flat list of source files with their relative targets and sizes; both the estimate and the real
 * writing start from that list. Writing then checks the free space, copies file after file on a
 * worker, and collects the fingerprints returned by each copy to fill the catalogues. Those are
 * merged with the ones already in the folder and written after the files they describe.
 */
#include "EcritureCopie.h"

#include "CatalogueCopie.h"

#include "core/constants/AppConstants.h"
#include "core/errors/SefaluError.h"
#include "core/utils/CodeSimple.h"
#include "core/utils/Logging.h"
#include "data/database/DatabaseHelper.h"
#include "data/repositories/LangueBibleRepository.h"

#include "SurTravailleur.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStorageInfo>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <set>

// One file to carry. At most one of the two optional entries is set; with neither, the file
// belongs to a chapter's audio, and the writing step relies on that to choose which catalogue it
// updates.
struct EcritureCopie::Source
{
    QString chemin;
    // Below the copy's folder.
    QString relatif;
    qint64 taille = 0;
    // Set for a Bible: its catalogue entry.
    std::optional<LangueBibleInfo> langue;
    // Set for a kept document: its entry.
    std::optional<TraiteGarde> traite;
};

namespace {
// Whether a folder is the parent itself or lies below it, compared as cleaned absolute paths, so
// "x/../data" counts as "data". The paths are compared as text: symbolic links are not resolved.
bool dans(const QString &dossier, const QString &parent)
{
    const QString a = QDir::cleanPath(QFileInfo(dossier).absoluteFilePath());
    const QString b = QDir::cleanPath(QFileInfo(parent).absoluteFilePath());
    // The added slash keeps siblings apart: "/home/database" starts with "/home/data" but not with
    // "/home/data/".
    return a == b || a.startsWith(b + QLatin1Char('/'));
}

// The Bibles already listed in the target, to be merged with the new ones. When the folder cannot
// be read as a copy the list is empty, and the new catalogue then holds just the Bibles of this
// run.
QList<BibleCopie> biblesExistantes(const QString &dossier)
{
    try {
        return CatalogueCopie::lire(dossier).bibles;
    } catch (const SefaluError &) {
        // No copy there yet, or one this copy replaces.
        return {};
    }
}
} // namespace

EcritureCopie::EcritureCopie(DatabaseHelper &databases, QString dossierAudio)
    : m_databases(databases),
      m_dossierAudio(std::move(dossierAudio))
{}

// Resolves the selection in two stages: the Bibles are matched here against the installed list,
// then the worker does the disk work, filling in their sizes and adding audio and documents. An
// unknown Bible stops everything, whereas a book without audio or a document without its file
// simply adds nothing.
QCoro::Task<QList<EcritureCopie::Source>> EcritureCopie::sources(QString dossier, SelectionCopie selection)
{
    // Tested both ways: a copy may neither sit inside the data folder nor in a folder that
    // contains it.
    if (dans(dossier, m_databases.paths().dataDir()) || dans(m_databases.paths().dataDir(), dossier))
        throw InvalidInputError(QStringLiteral("Une copie ne s'écrit pas dans le dossier de données de Sefalu"));
    LangueBibleRepository depot(m_databases);
    auto lecture = depot.listerInstallees();
    const QList<LangueBibleInfo> installees = co_await lecture;
    QList<Source> trouvees;
    for (const QString &code : std::as_const(selection.bibles)) {
        const auto langue = std::find_if(installees.cbegin(), installees.cend(),
                                         [&code](const LangueBibleInfo &l) { return l.code == code; });
        // The code becomes part of a file name, so being in the installed list is not enough; it
        // must also have a valid form.
        if (langue == installees.cend() || !estCodeLangueValide(code))
            throw StateError(QStringLiteral("Bible \"%1\" non installée").arg(code), GenreErreur::BibleNonInstallee);
        const std::optional<QString> asset = cheminAssetBibleEmbarquee(code);
        // A shipped Bible is carried from the program's own copy, always whole.
        Source source;
        source.chemin = asset ? m_databases.paths().asset(*asset)
                              : m_databases.paths().dataFile(QStringLiteral("bible_%1.db").arg(code));
        source.relatif = CatalogueCopie::fichierBible(code);
        source.langue = *langue;
        trouvees.append(std::move(source));
    }
    // Taken into locals so that the worker's lambda holds its own values and does not reach
    // through this object.
    const QString racineAudio = m_dossierAudio;
    const auto livres = selection.audio;
    // An empty path stands for documents not selected, and the worker tests it before reading
    // their index.
    const QString dossierTraites =
        selection.traites ? TraitesGardes::dossierDans(m_databases.paths().dataDir()) : QString();
    auto listage = surTravailleur([trouvees, racineAudio, livres, dossierTraites]() mutable {
        // A chapter's audio and, beside it, its verse timings.
        static const QRegularExpression nomChapitre(QStringLiteral("^[1-9][0-9]{0,3}\\.(opus|json)$"));
        for (Source &source : trouvees) {
            const QFileInfo info(source.chemin);
            if (!info.isFile())
                throw StateError(QStringLiteral("Bible introuvable : %1").arg(source.chemin),
                                 GenreErreur::BibleNonInstallee);
            source.taille = info.size();
        }
        for (const auto &[code, livre] : livres) {
            // Both parts go into a path below the audio folder, so a pair with an invalid code is
            // passed over before any path is built.
            if (!estCodeLangueValide(code) || !estCodeSimple(livre, longueurMaximaleCode))
                continue;
            const QDir dossierLivre(QStringLiteral("%1/%2/%3").arg(racineAudio, code, livre));
            // A folder that does not exist lists no files, so a book never downloaded needs no
            // test of its own.
            for (const QFileInfo &fichier : dossierLivre.entryInfoList(QDir::Files, QDir::Name)) {
                // Takes "1.opus" and "119.json", but not "0.opus", "012.opus" or "index.json".
                if (!nomChapitre.match(fichier.fileName()).hasMatch())
                    continue;
                Source source;
                source.chemin = fichier.filePath();
                source.relatif = QStringLiteral("audio/%1/%2/%3").arg(code, livre, fichier.fileName());
                source.taille = fichier.size();
                trouvees.append(std::move(source));
            }
        }
        if (!dossierTraites.isEmpty()) {
            for (const TraiteGarde &garde : TraitesGardes::lireIndex(dossierTraites).value_or(QList<TraiteGarde>())) {
                const QFileInfo fichier(QDir(dossierTraites).filePath(garde.fichier));
                // The index can list a document whose file has gone; carrying the entry alone
                // would describe a file the copy does not hold.
                if (!fichier.isFile())
                    continue;
                Source source;
                source.chemin = fichier.filePath();
                source.relatif = QStringLiteral("traites/") + garde.fichier;
                source.taille = fichier.size();
                source.traite = garde;
                trouvees.append(std::move(source));
            }
        }
        return trouvees;
    });
    co_return resultatDe(co_await listage);
}

// Adds up the sizes without copying anything, though it does create the target folder.
QCoro::Task<PlanEcriture> EcritureCopie::preparer(QString dossier, SelectionCopie selection)
{
    auto listage = sources(dossier, std::move(selection));
    const QList<Source> liste = co_await listage;
    PlanEcriture plan;
    plan.fichiers = int(liste.size());
    for (const Source &source : liste)
        plan.necessaire += source.taille;
    // QStorageInfo needs a path that exists to find its volume; for one it cannot resolve, the
    // free space is -1 and the plan counts as insufficient.
    QDir().mkpath(dossier);
    plan.libre = QStorageInfo(dossier).bytesAvailable();
    co_return plan;
}

// The list is built afresh rather than taken from an earlier estimate, since files may have
// changed in between. The plan returned holds the figures measured before writing, not what is
// free afterwards.
QCoro::Task<PlanEcriture> EcritureCopie::ecrire(QString dossier, SelectionCopie selection,
                                                std::function<void(qint64, qint64)> progres, Annulation annulation)
{
    auto listage = sources(dossier, std::move(selection));
    const QList<Source> liste = co_await listage;
    PlanEcriture plan;
    plan.fichiers = int(liste.size());
    for (const Source &source : liste)
        plan.necessaire += source.taille;
    if (!QDir().mkpath(dossier))
        throw StateError(QStringLiteral("Dossier impossible à créer : %1").arg(dossier),
                         GenreErreur::FichierEnLectureSeule);
    plan.libre = QStorageInfo(dossier).bytesAvailable();
    // The need counts each source in full, even one that replaces a file already in the copy.
    // Three files of 5,000,000 bytes need 15,000,000: exactly that much free is accepted, one byte
    // less is refused.
    if (!plan.suffisant())
        throw StateError(QStringLiteral("Espace insuffisant : %1 octets nécessaires, %2 libres")
                             .arg(plan.necessaire)
                             .arg(plan.libre),
                         GenreErreur::DisquePlein);

    auto travail = surTravailleur([liste, dossier, progres, annulation, total = plan.necessaire] {
        const QDir racine(dossier);
        qint64 faits = 0;
        // Turns the size of each block into a running total over all files. Two files of 600,000
        // and 400,000 bytes report 600,000 then 1,000,000, out of 1,000,000.
        const auto avance = [&faits, &progres, total](qint64 octets) {
            faits += octets;
            if (progres)
                progres(faits, total);
        };
        QList<BibleCopie> bibles = biblesExistantes(dossier);
        std::set<QString> languesAudio;
        QList<TraiteGarde> traites;
        for (const Source &source : liste) {
            // No fingerprint is expected here because none exists yet: the one returned describes
            // the bytes just written and goes into the catalogue.
            const EmpreinteFichier empreinte =
                copierFichier(source.chemin, racine.filePath(source.relatif), std::nullopt, avance, annulation);
            if (source.langue) {
                // The earlier entry of the same language goes first, so copying a Bible again
                // updates its entry instead of listing it twice.
                bibles.removeIf([&source](const BibleCopie &b) { return b.langue.code == source.langue->code; });
                BibleCopie bible;
                bible.langue = *source.langue;
                bible.fichier = source.relatif;
                bible.taille = empreinte.taille;
                bible.sha256 = empreinte.sha256;
                bibles.append(std::move(bible));
            } else if (source.traite) {
                TraiteGarde garde = *source.traite;
                garde.taille = empreinte.taille;
                garde.sha256 = empreinte.sha256;
                traites.append(std::move(garde));
            } else {
                // The second part of the path is the language: "audio/fr/GEN/1.opus" gives "fr".
                // The set keeps one index to build per language, however many chapters were
                // copied.
                languesAudio.insert(source.relatif.section(QLatin1Char('/'), 1, 1));
            }
        }
        // The catalogues last: a copy cut short lists only files that are whole.
        if (std::any_of(liste.cbegin(), liste.cend(), [](const Source &s) { return s.langue.has_value(); })) {
            // QSaveFile replaces the catalogue on commit, so a failed write leaves the previous
            // one as it was.
            QSaveFile catalogue(racine.filePath(QStringLiteral("bibles.json")));
            const QByteArray octets = CatalogueCopie::biblesVersOctets(bibles);
            if (!catalogue.open(QIODevice::WriteOnly) || catalogue.write(octets) != octets.size() ||
                !catalogue.commit())
                throw StateError(QStringLiteral("Catalogue impossible à écrire : %1").arg(catalogue.errorString()),
                                 GenreErreur::FichierEnLectureSeule);
        }
        // Without a new document the index already in the folder is left untouched.
        if (!traites.isEmpty()) {
            const QString dossierTraites = racine.filePath(QStringLiteral("traites"));
            QList<TraiteGarde> index;
            try {
                index = TraitesGardes::lireIndex(dossierTraites).value_or(QList<TraiteGarde>());
            } catch (const SefaluError &) {
                // One this copy replaces.
            }
            for (const TraiteGarde &garde : std::as_const(traites)) {
                // Documents are matched by id, so a new entry takes the place of the old one even
                // if its file name has changed.
                index.removeIf([&garde](const TraiteGarde &autre) { return autre.traite.id == garde.traite.id; });
                index.append(garde);
            }
            TraitesGardes::ecrireIndex(dossierTraites, index);
        }
        for (const QString &code : languesAudio) {
            const QString dossierLangue = racine.filePath(QStringLiteral("audio/") + code);
            // A failure comes back as a value rather than an exception, and has to be turned into
            // one here to reach the caller.
            if (const auto erreur = IndexAudio::construire(dossierLangue).ecrireDans(dossierLangue))
                throw StateError(QStringLiteral("Index audio impossible à écrire : %1").arg(*erreur),
                                 GenreErreur::FichierEnLectureSeule);
        }
    });
    resultatDe(co_await travail);
    qCInfo(lcLangues) << "Copy written:" << plan.fichiers << "files," << plan.necessaire << "bytes";
    co_return plan;
}
