/*
 * Keeps PDF documents for offline reading: the files lie in one folder beside a JSON index that
 * describes them. garder() downloads and checks a file, then adds its entry; supprimer() drops the
 * entry, then the file; lister() reads the index and leaves out entries whose file is gone. Work
 * on the folder and index goes through m_fichiers, a pool of one thread, so that two changes of
 * the index cannot overlap. The jobs use copies of the folder path and the static methods, not the
 * object.
 */
#include "TraitesGardes.h"

#include "core/errors/SefaluError.h"
#include "core/utils/CodeSimple.h"
#include "core/utils/Logging.h"
#include "services/copies/CopieFichier.h"
#include "services/http/HttpClient.h"
#include "services/http/TelechargementFichier.h"

#include <QCoroFuture>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QThreadPool>
#include <QtConcurrent>

#include <nlohmann/json.hpp>

namespace {
// An index bigger than this is not one.
constexpr qint64 octetsIndexMax = 4 * 1024 * 1024;

using IssueGarde = std::pair<std::optional<TraiteGarde>, std::exception_ptr>;

// The name must be one plain component: "../x.pdf" is refused for its dots and slash. The 64
// characters before ".pdf" leave room for the names that nomFichier() makes.
bool estNomFichier(const QString &nom)
{
    static const QRegularExpression forme(QStringLiteral("^[A-Za-z0-9_-]{1,64}\\.pdf$"));
    return forme.match(nom).hasMatch();
}
} // namespace

TraitesGardes::TraitesGardes(HttpClient &http, QString dossier)
    : m_http(http),
      m_dossier(std::move(dossier)),
      m_fichiers(std::make_shared<QThreadPool>())
{
    // One thread makes the jobs run one after the other. With two, both could read the same index,
    // and the later write would lose the other's change.
    m_fichiers->setMaxThreadCount(1);
}

// The pool lives until its last holder lets go, which may be a garder() still suspended; its
// destructor then waits for the jobs that remain.
TraitesGardes::~TraitesGardes() = default;

QString TraitesGardes::dossierDans(const QString &dossierDonnees)
{
    return QDir(dossierDonnees).filePath(QStringLiteral("traites"));
}

// The same id gives the same name each time, so keeping a document again replaces its file. An id
// that is not a simple code is hashed instead: of the 64 hexadecimal digits of SHA-256 the first
// 32 are used, a name that estNomFichier() accepts.
QString TraitesGardes::nomFichier(const QString &id)
{
    if (estCodeSimple(id, 60))
        return id + QStringLiteral(".pdf");
    return QString::fromLatin1(QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Sha256).toHex().left(32)) +
        QStringLiteral(".pdf");
}

QString TraitesGardes::chemin(const TraiteGarde &garde) const
{
    return QDir(m_dossier).filePath(garde.fichier);
}

QList<TraiteGarde> TraitesGardes::depuisJson(const QByteArray &octets)
{
    // Parsed without exceptions: invalid JSON gives a discarded value, which is reported below as
    // the same InvalidInputError as a document that is not an array.
    const nlohmann::json document = nlohmann::json::parse(octets.cbegin(), octets.cend(), nullptr, false);
    if (document.is_discarded() || !document.is_array())
        throw InvalidInputError(QStringLiteral("Index des traités gardés : pas un tableau JSON"));
    QList<TraiteGarde> gardes;
    for (const nlohmann::json &element : document) {
        TraiteGarde garde;
        garde.traite = Traite::fromJson(element);
        // In the index, "url" holds the local file name, not the web address; versJson() writes it
        // that way and garder() sets it so.
        garde.fichier = garde.traite.url;
        // Only a plain name: nothing that leads out of the folder.
        if (!estNomFichier(garde.fichier))
            throw InvalidInputError(QStringLiteral("Index des traités gardés : fichier inattendu"));
        const auto taille = element.find("taille");
        if (taille == element.end() || !taille->is_number_integer() || taille->get<long long>() < 0)
            throw InvalidInputError(QStringLiteral("Index des traités gardés : taille invalide"));
        garde.taille = taille->get<long long>();
        const auto sha256 = element.find("sha256");
        // Only the type and the length are checked here: a SHA-256 written in hexadecimal has 64
        // characters.
        if (sha256 == element.end() || !sha256->is_string() || sha256->get<std::string>().size() != 64)
            throw InvalidInputError(QStringLiteral("Index des traités gardés : empreinte invalide"));
        garde.sha256 = QByteArray::fromStdString(sha256->get<std::string>());
        // Optional, unlike the size and the digest: an entry without it is accepted and its source
        // stays empty.
        const auto source = element.find("source");
        if (source != element.end() && source->is_string())
            garde.source = QString::fromStdString(source->get<std::string>());
        // When an id appears twice, the later entry wins and takes the later place: A, B, A gives
        // B, A.
        gardes.removeIf([&garde](const TraiteGarde &autre) { return autre.traite.id == garde.traite.id; });
        gardes.append(std::move(garde));
    }
    return gardes;
}

QByteArray TraitesGardes::versJson(const QList<TraiteGarde> &gardes)
{
    // The ordered type writes the keys in the order given below, where the default one would sort
    // them. The key names must match those that depuisJson() and Traite::fromJson() read.
    nlohmann::ordered_json liste = nlohmann::ordered_json::array();
    for (const TraiteGarde &garde : gardes) {
        liste.push_back({{"id", garde.traite.id.toStdString()},
                         {"titre", garde.traite.titre.toStdString()},
                         {"langue", garde.traite.langue.toStdString()},
                         {"type", garde.traite.type.toStdString()},
                         {"url", garde.fichier.toStdString()},
                         {"taille", garde.taille},
                         {"sha256", garde.sha256.toStdString()},
                         {"source", garde.source.toStdString()}});
    }
    return QByteArray::fromStdString(liste.dump(1)) + '\n';
}

std::optional<QList<TraiteGarde>> TraitesGardes::lireIndex(const QString &dossier)
{
    QFile fichier(QDir(dossier).filePath(QLatin1String(nomIndex)));
    // No index yet is a normal state, kept apart from an unreadable one, which throws.
    if (!fichier.exists())
        return std::nullopt;
    if (!fichier.open(QIODevice::ReadOnly) || fichier.size() > octetsIndexMax)
        throw InvalidInputError(QStringLiteral("Index des traités gardés illisible : %1").arg(fichier.fileName()));
    return depuisJson(fichier.readAll());
}

void TraitesGardes::ecrireIndex(const QString &dossier, const QList<TraiteGarde> &gardes)
{
    if (!QDir().mkpath(dossier))
        throw StateError(QStringLiteral("Dossier impossible à créer : %1").arg(dossier),
                         GenreErreur::FichierEnLectureSeule);
    QSaveFile index(QDir(dossier).filePath(QLatin1String(nomIndex)));
    const QByteArray octets = versJson(gardes);
    // The new index replaces the old one only at commit(); if a step fails before that, the
    // previous index stays whole.
    if (!index.open(QIODevice::WriteOnly) || index.write(octets) != octets.size() || !index.commit())
        throw StateError(QStringLiteral("Index des traités gardés impossible à écrire : %1").arg(index.errorString()),
                         GenreErreur::FichierEnLectureSeule);
}

QCoro::Task<QList<TraiteGarde>> TraitesGardes::lister()
{
    const QString dossier = m_dossier;
    auto lecture = QtConcurrent::run(m_fichiers.get(), [dossier]() -> QList<TraiteGarde> {
        try {
            // The missing files are only left out of the answer; the index on disk is not
            // rewritten here.
            QList<TraiteGarde> gardes = lireIndex(dossier).value_or(QList<TraiteGarde>());
            // A file removed by hand is no longer kept.
            gardes.removeIf(
                [&dossier](const TraiteGarde &g) { return !QFileInfo::exists(QDir(dossier).filePath(g.fichier)); });
            return gardes;
        } catch (const std::exception &erreur) {
            // A damaged index shows as an empty list, since the caller gets no error from this
            // method.
            qCWarning(lcTraites) << "Kept documents not listed:" << erreur.what();
            return {};
        }
    });
    co_return co_await lecture;
}

QCoro::Task<TraiteGarde> TraitesGardes::garder(Traite traite, std::function<void(qint64, qint64)> progres)
{
    // The entry is a copy of the document whose url becomes the local name; the web address moves
    // to source. traite itself keeps the address, which the download below needs.
    TraiteGarde garde;
    garde.traite = traite;
    garde.source = traite.url;
    garde.fichier = nomFichier(traite.id);
    garde.traite.url = garde.fichier;
    const QString cheminFinal = chemin(garde);
    // A shared copy held by the coroutine and by the check below, so the pool outlives the waits
    // even if the object lets go of it.
    const auto fichiers = m_fichiers;
    const QString dossier = m_dossier;
    // The folder must exist before the transfer starts, because the download is written into it.
    auto preparation = QtConcurrent::run(fichiers.get(), [dossier] { return QDir().mkpath(dossier); });
    if (!co_await preparation)
        throw StateError(QStringLiteral("Dossier impossible à créer : %1").arg(dossier),
                         GenreErreur::FichierEnLectureSeule);

    TelechargementFichier telechargement(m_http, QUrl(traite.url), cheminFinal);
    if (progres)
        telechargement.surProgres(std::move(progres));
    // An error page or anything else the server sends in its place is never kept.
    telechargement.verifierAvec([fichiers](QString temporaire) -> QCoro::Task<void> {
        // Five bytes are enough to compare with the PDF signature. A file that cannot be opened
        // gives an empty array, which differs from it and is refused in the same way.
        auto lecture = QtConcurrent::run(fichiers.get(), [temporaire] {
            QFile fichier(temporaire);
            return fichier.open(QIODevice::ReadOnly) ? fichier.read(5) : QByteArray();
        });
        if (co_await lecture != QByteArrayLiteral("%PDF-"))
            throw StateError(QStringLiteral("Le document reçu n'est pas un PDF"), GenreErreur::ServeurRefus);
    });
    auto execution = telechargement.executer();
    co_await execution;

    // Reading, changing and writing the index form a single job, so no other job of this pool
    // comes between. An exception is returned as a value because QtConcurrent would replace one
    // not derived from QException by QUnhandledException, and its kind would be lost.
    auto inscription = QtConcurrent::run(fichiers.get(), [dossier, garde]() mutable -> IssueGarde {
        try {
            // Size and digest are taken from the file in its final place, so the entry describes
            // what is on disk.
            const auto empreinte = empreinteDe(QDir(dossier).filePath(garde.fichier));
            if (!empreinte)
                throw StateError(QStringLiteral("Document gardé illisible"), GenreErreur::FichierIllisible);
            garde.taille = empreinte->taille;
            garde.sha256 = empreinte->sha256;
            QList<TraiteGarde> gardes;
            try {
                gardes = lireIndex(dossier).value_or(QList<TraiteGarde>());
            } catch (const InvalidInputError &erreur) {
                // A damaged index loses its list, never the new document.
                qCWarning(lcTraites) << "Kept documents' index replaced:" << erreur.what();
            }
            // Keeping a document again replaces its entry and moves it to the end of the list.
            gardes.removeIf([&garde](const TraiteGarde &autre) { return autre.traite.id == garde.traite.id; });
            gardes.append(garde);
            ecrireIndex(dossier, gardes);
            return {garde, nullptr};
        } catch (...) {
            return {std::nullopt, std::current_exception()};
        }
    });
    const IssueGarde issue = co_await inscription;
    // The pair holds either the completed entry or the error, so the optional may be read once
    // this test has passed.
    if (issue.second)
        std::rethrow_exception(issue.second);
    // The size comes from the returned entry: the job filled in its own copy, and garde here still
    // lacks it.
    qCInfo(lcTraites) << "Document kept offline:" << garde.traite.id << issue.first->taille << "bytes";
    co_return *issue.first;
}

QCoro::Task<void> TraitesGardes::supprimer(QString id)
{
    const QString dossier = m_dossier;
    // Unlike garder(), a damaged index is not replaced here: the error goes back to the caller,
    // and neither the index nor the files are touched.
    auto retrait = QtConcurrent::run(m_fichiers.get(), [dossier, id]() -> std::exception_ptr {
        try {
            QList<TraiteGarde> gardes = lireIndex(dossier).value_or(QList<TraiteGarde>());
            const qsizetype avant = gardes.size();
            QStringList fichiers;
            gardes.removeIf([&id, &fichiers](const TraiteGarde &g) {
                if (g.traite.id != id)
                    return false;
                fichiers.append(g.fichier);
                return true;
            });
            // An unknown id changes nothing and is not an error, so the index is not rewritten.
            if (gardes.size() == avant)
                return nullptr;
            // The entry first: a file without an entry is never offered.
            ecrireIndex(dossier, gardes);
            // Reached only when the index was written; had that failed, entry and file would both
            // still be there. The result of the removal is not reported, and a file left behind
            // stays unlisted, since lister() starts from the index.
            for (const QString &fichier : std::as_const(fichiers))
                QFile::remove(QDir(dossier).filePath(fichier));
            return nullptr;
        } catch (...) {
            return std::current_exception();
        }
    });
    if (const std::exception_ptr erreur = co_await retrait)
        std::rethrow_exception(erreur);
}
