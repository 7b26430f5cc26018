/*
 * Lists what a copy folder or this device holds (Bibles, audio books, kept documents), installs a
 * choice from a copy, and writes a choice to a folder. The lists are maps whose genre, code and
 * livre come back from QML as `choix`, which selectionDe turns into a SelectionCopie. Installing
 * and writing share one slot: commencer takes it with a fresh cancel flag and byte counter, queued
 * callbacks move the progress on the interface thread, and terminer frees it. Since coroutines may
 * resume after this object is gone, these two operations watch it through a QPointer.
 */
#include "CopiesProvider.h"

#include "core/errors/SefaluError.h"
#include "core/utils/Logging.h"
#include "core/utils/OperationQml.h"
#include "data/database/DatabaseHelper.h"
#include "data/repositories/BibleRepository.h"
#include "data/repositories/LangueBibleRepository.h"
#include "services/copies/SurTravailleur.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>

namespace {
const QString genreBible = QStringLiteral("bible");
const QString genreAudio = QStringLiteral("audio");
// Every kept document, as one entry.
const QString genreTraites = QStringLiteral("traites");

// The documents form a single entry without code or name, where `chapitres` holds their number.
// Two documents of 300 and 500 bytes give 2 and 800.
QVariantMap entreeTraites(const QList<TraiteGarde> &traites, bool installe)
{
    qint64 taille = 0;
    for (const TraiteGarde &garde : traites)
        taille += garde.taille;
    return {{QStringLiteral("genre"), genreTraites},
            {QStringLiteral("code"), QString()},
            {QStringLiteral("livre"), QString()},
            {QStringLiteral("nom"), QString()},
            {QStringLiteral("chapitres"), int(traites.size())},
            {QStringLiteral("taille"), taille},
            {QStringLiteral("installe"), installe}};
}

// Whether every chapter of `livre` the index lists is here with its size.
bool audioPresent(const QString &racine, const QString &code, const IndexAudio &index, const QString &livre)
{
    // Chapters of other books count as satisfied, so that only `livre` decides. Comparing sizes
    // rules out a file cut short without reading its contents; a file of the same size with other
    // contents still counts as present.
    return std::all_of(index.chapitres().cbegin(), index.chapitres().cend(), [&](const ChapitreAudioIndexe &c) {
        if (c.livre != livre)
            return true;
        const QFileInfo fichier(QStringLiteral("%1/%2/%3/%4.opus").arg(racine, code, livre).arg(c.chapitre));
        return fichier.exists() && fichier.size() == c.taille;
    });
}
} // namespace

// The services receive m_dossierAudio and not the parameter, which has been moved from. Members
// are initialised in declaration order, so m_dossierAudio must stay declared before them.
CopiesProvider::CopiesProvider(DatabaseHelper &databases, QString dossierAudio, QObject *parent)
    : QObject(parent),
      m_databases(databases),
      m_dossierAudio(std::move(dossierAudio)),
      m_installation(databases, m_dossierAudio),
      m_ecriture(databases, m_dossierAudio)
{}

QString CopiesProvider::cheminDe(const QString &dossierOuUrl)
{
    const QUrl url(dossierOuUrl);
    return url.isLocalFile() ? url.toLocalFile() : dossierOuUrl;
}

QString CopiesProvider::dossierDeDepart() const
{
    const QString utilisateur = qEnvironmentVariable("USER");
    const QStringList candidats{QStringLiteral("/run/media/") + utilisateur, QStringLiteral("/media/") + utilisateur,
                                QStringLiteral("/media")};
    for (const QString &candidat : candidats) {
        // Without USER the first two candidates end with a slash and are skipped. With USER set to
        // "u1" the order is /run/media/u1, /media/u1, /media, and then the home folder. A
        // candidate needs at least one subfolder, so an empty mount folder is passed over.
        if (!utilisateur.isEmpty() || !candidat.endsWith(QLatin1Char('/'))) {
            const QDir dossier(candidat);
            if (dossier.exists() && !dossier.entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty())
                return QUrl::fromLocalFile(candidat).toString();
        }
    }
    return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::HomeLocation)).toString();
}

// Refuses a second operation before touching any state, so the running one keeps its flag, counter
// and progress. `total` is in bytes, or 0 when the operation supplies its own total with its
// progress.
Annulation CopiesProvider::commencer(qint64 total)
{
    if (m_enCours)
        throw StateError(QStringLiteral("A copy operation is already running"), GenreErreur::Inconnue);
    // New objects are made where the old ones could have been reset, because the previous
    // operation's tasks and queued callbacks may still hold those. A late report is then
    // recognised by its old counter, and an old cancellation does not reach the new operation.
    m_annulation = std::make_shared<std::atomic_bool>(false);
    m_fait = std::make_shared<std::atomic<qint64>>(0);
    m_total = total;
    m_enCours = true;
    Q_EMIT enCoursChanged();
    setProgres(0.0);
    return m_annulation;
}

void CopiesProvider::terminer()
{
    m_enCours = false;
    Q_EMIT enCoursChanged();
}

// Only raises the flag: m_enCours stays true until the coroutine that took the slot ends and its
// guard calls terminer. The pointer is null before the first operation.
void CopiesProvider::annuler()
{
    if (m_annulation)
        m_annulation->store(true);
}

void CopiesProvider::setProgres(double progres)
{
    progres = std::clamp(progres, 0.0, 1.0);
    // qFuzzyCompare compares relative to the size of its values, which does not work against 0,
    // hence the 1.0 added to both sides. Going from 0.25 to 0.25 compares 1.25 with 1.25 and emits
    // nothing.
    if (qFuzzyCompare(progres + 1.0, m_progres + 1.0))
        return;
    m_progres = progres;
    Q_EMIT progresChanged();
}

// The returned function takes the bytes done since its last call, not a running total. It adds
// them to the shared atomic counter wherever it is called, and leaves m_total and m_progres to the
// queued part.
std::function<void(qint64)> CopiesProvider::avance()
{
    return [this, fait = m_fait](qint64 octets) {
        // fetch_add returns the value before the addition. With 300 counted and 200 more, it
        // returns 300 and `total` is 500; for an operation of 1000 bytes that sets the progress to
        // 0.5.
        const qint64 total = fait->fetch_add(octets) + octets;
        // Delivered on the interface thread, dropped with this object.
        QMetaObject::invokeMethod(
            this,
            [this, fait, total] {
                // The pointers are compared, not the counts: an update queued by an earlier
                // operation holds another counter and is ignored. A total of 0 would divide by
                // zero.
                if (fait == m_fait && m_total > 0)
                    setProgres(double(total) / double(m_total));
            },
            Qt::QueuedConnection);
    };
}

// Reads back genre, code and livre from the entries the lists gave; the other keys are ignored.
// Whatever is neither a Bible nor the documents is taken as an audio book, so a new genre needs
// its own branch here.
SelectionCopie CopiesProvider::selectionDe(const QVariantList &choix)
{
    SelectionCopie selection;
    for (const QVariant &element : choix) {
        const QVariantMap entree = element.toMap();
        const QString code = entree.value(QStringLiteral("code")).toString();
        const QString genre = entree.value(QStringLiteral("genre")).toString();
        if (genre == genreBible)
            selection.bibles.append(code);
        else if (genre == genreTraites)
            selection.traites = true;
        else
            selection.audio.append({code, entree.value(QStringLiteral("livre")).toString()});
    }
    return selection;
}

QCoro::Task<QVariantList> CopiesProvider::lireCopieAsync(QString dossier)
{
    auto lecture = m_installation.lire(dossier);
    const CatalogueCopie catalogue = co_await lecture;
    LangueBibleRepository depot(m_databases);
    auto listage = depot.listerInstallees();
    const QList<LangueBibleInfo> installees = co_await listage;
    // A Bible counts as installed when its code is, whatever its size. Audio and documents are
    // instead compared file by file, further down.
    QSet<QString> codesInstalles;
    for (const LangueBibleInfo &langue : installees)
        codesInstalles.insert(langue.code);

    QVariantList entrees;
    for (const BibleCopie &bible : catalogue.bibles)
        entrees.append(QVariantMap{{QStringLiteral("genre"), genreBible},
                                   {QStringLiteral("code"), bible.langue.code},
                                   {QStringLiteral("livre"), QString()},
                                   {QStringLiteral("nom"), bible.langue.nom},
                                   {QStringLiteral("chapitres"), 0},
                                   {QStringLiteral("taille"), bible.taille},
                                   {QStringLiteral("installe"), codesInstalles.contains(bible.langue.code)}});
    // Comparing the audio with what is here reads the disk.
    auto audio = surTravailleur(
        [catalogue, racine = m_dossierAudio, gardes = TraitesGardes::dossierDans(m_databases.paths().dataDir())] {
            // The catalogue and both folders are captured by value when the task is created, so
            // this part touches no member of the provider.
            QVariantList liste;
            if (!catalogue.traites.isEmpty()) {
                // The documents are one entry, so a single missing file, or one of another size,
                // marks them all as not installed.
                const bool presents =
                    std::all_of(catalogue.traites.cbegin(), catalogue.traites.cend(), [&gardes](const TraiteGarde &g) {
                        const QFileInfo fichier(QDir(gardes).filePath(g.fichier));
                        return fichier.exists() && fichier.size() == g.taille;
                    });
                liste.append(entreeTraites(catalogue.traites, presents));
            }
            for (auto it = catalogue.audio.cbegin(); it != catalogue.audio.cend(); ++it) {
                // Null when the copy has the audio without its Bible. The code then stands in for
                // the name, and nommerAudio recognises that case by the two being equal.
                const BibleCopie *bible = catalogue.bible(it.key());
                QStringList livres;
                // Keeps each book once, in the order the index first mentions it.
                for (const ChapitreAudioIndexe &chapitre : it->chapitres())
                    if (!livres.contains(chapitre.livre))
                        livres.append(chapitre.livre);
                for (const QString &livre : std::as_const(livres)) {
                    const ResumeAudioLivre resume = it->resume(livre);
                    liste.append(QVariantMap{{QStringLiteral("genre"), genreAudio},
                                             {QStringLiteral("code"), it.key()},
                                             {QStringLiteral("livre"), livre},
                                             {QStringLiteral("nom"), bible ? bible->langue.nom : it.key()},
                                             {QStringLiteral("chapitres"), resume.chapitres},
                                             {QStringLiteral("taille"), resume.taille},
                                             {QStringLiteral("installe"), audioPresent(racine, it.key(), *it, livre)}});
                }
            }
            return liste;
        });
    entrees.append(resultatDe(co_await audio));
    auto noms = nommerAudio(std::move(entrees), installees);
    co_return co_await noms;
}

// Completes the audio entries of both lists with `livreNom`, and with the Bible's name where only
// its code was known. Other entries pass through unchanged.
QCoro::Task<QVariantList> CopiesProvider::nommerAudio(QVariantList entrees, QList<LangueBibleInfo> installees)
{
    // The reader knows a Bible and its books by their names, not by their codes: those of the
    // Bibles installed here, when the copy does not carry the Bible itself.
    QHash<QString, QHash<QString, QString>> livres;
    for (const LangueBibleInfo &langue : installees) {
        // Each Bible has its own try, so one whose books cannot be read only leaves its own books
        // without a name.
        try {
            BibleRepository bible(m_databases);
            auto lecture = bible.getLivres(langue.code);
            const QList<Livre> liste = co_await lecture;
            QHash<QString, QString> noms;
            for (const Livre &livre : liste)
                noms.insert(livre.abreviation, livre.nom);
            livres.insert(langue.code, noms);
        } catch (const std::exception &erreur) {
            qCDebug(lcLangues) << "Books of" << langue.code << "not named:" << erreur.what();
        }
    }
    for (QVariant &element : entrees) {
        QVariantMap entree = element.toMap();
        if (entree.value(QStringLiteral("genre")).toString() != genreAudio)
            continue;
        const QString code = entree.value(QStringLiteral("code")).toString();
        if (entree.value(QStringLiteral("nom")).toString() == code) {
            for (const LangueBibleInfo &langue : installees)
                if (langue.code == code)
                    entree.insert(QStringLiteral("nom"), langue.nom);
        }
        // Both lookups fall back to empty values, so the key is set on every audio entry, with an
        // empty name when the book is not found.
        entree.insert(QStringLiteral("livreNom"),
                      livres.value(code).value(entree.value(QStringLiteral("livre")).toString()));
        // toMap gave a copy, so the list only changes once the map is put back.
        element = entree;
    }
    co_return entrees;
}

QCoro::Task<QVariantList> CopiesProvider::lireInstalleAsync()
{
    LangueBibleRepository depot(m_databases);
    auto listage = depot.listerInstallees();
    const QList<LangueBibleInfo> installees = co_await listage;
    QList<std::pair<LangueBibleInfo, QString>> bibles;
    // The paths are worked out here, so that the worker receives plain values and does not need
    // m_databases.
    for (const LangueBibleInfo &langue : installees)
        bibles.append({langue, m_databases.paths().dataFile(QStringLiteral("bible_%1.db").arg(langue.code))});
    auto lecture = surTravailleur(
        [bibles, racine = m_dossierAudio, gardes = TraitesGardes::dossierDans(m_databases.paths().dataDir())] {
            QVariantList liste;
            // An index of documents that cannot be read only costs their entry; the Bibles and the
            // audio are still listed.
            try {
                const QList<TraiteGarde> traites = TraitesGardes::lireIndex(gardes).value_or(QList<TraiteGarde>());
                if (!traites.isEmpty())
                    liste.append(entreeTraites(traites, true));
            } catch (const SefaluError &erreur) {
                qCWarning(lcTraites) << "Kept documents not offered:" << erreur.what();
            }
            QHash<QString, QString> noms;
            for (const auto &[langue, chemin] : bibles) {
                // Recorded before the file is checked, so that audio keeps its Bible's name even
                // when the Bible's own file is absent.
                noms.insert(langue.code, langue.nom);
                const QFileInfo pack(chemin);
                if (!pack.exists())
                    continue;
                liste.append(QVariantMap{{QStringLiteral("genre"), genreBible},
                                         {QStringLiteral("code"), langue.code},
                                         {QStringLiteral("livre"), QString()},
                                         {QStringLiteral("nom"), langue.nom},
                                         {QStringLiteral("chapitres"), 0},
                                         {QStringLiteral("taille"), pack.size()},
                                         {QStringLiteral("installe"), true}});
            }
            const QDir audio(racine);
            // Audio is found by walking the code/livre folders, not through the database, so a
            // book shows up even when its Bible is not installed. A missing root folder simply
            // gives no entries.
            for (const QString &code : audio.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
                const QDir langue(audio.filePath(code));
                for (const QString &livre : langue.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
                    const QFileInfoList chapitres =
                        QDir(langue.filePath(livre)).entryInfoList({QStringLiteral("*.opus")}, QDir::Files);
                    // A folder without any .opus file is not offered as a book.
                    if (chapitres.isEmpty())
                        continue;
                    qint64 taille = 0;
                    for (const QFileInfo &chapitre : chapitres)
                        taille += chapitre.size();
                    liste.append(QVariantMap{{QStringLiteral("genre"), genreAudio},
                                             {QStringLiteral("code"), code},
                                             {QStringLiteral("livre"), livre},
                                             {QStringLiteral("nom"), noms.value(code, code)},
                                             {QStringLiteral("chapitres"), int(chapitres.size())},
                                             {QStringLiteral("taille"), taille},
                                             {QStringLiteral("installe"), true}});
                }
            }
            return liste;
        });
    QVariantList entrees = resultatDe(co_await lecture);
    auto noms = nommerAudio(std::move(entrees), installees);
    co_return co_await noms;
}

QCoro::Task<int> CopiesProvider::installerAsync(QString dossier, QVariantList choix)
{
    // Watches this object across the suspensions below; after an await, it must be tested before a
    // member is used again.
    QPointer<CopiesProvider> garde(this);
    auto lecture = m_installation.lire(dossier);
    const CatalogueCopie catalogue = co_await lecture;
    if (!garde)
        co_return 0;
    const SelectionCopie selection = selectionDe(choix);
    // The sum of the chosen sizes is what avance divides by. For a Bible of 4 MB and a book of 12
    // MB, the progress stands at 0.25 once 4 MB have been reported. A Bible code missing from the
    // catalogue adds nothing.
    qint64 total = 0;
    for (const QString &code : selection.bibles)
        if (const BibleCopie *bible = catalogue.bible(code))
            total += bible->taille;
    for (const auto &[code, livre] : selection.audio)
        total += catalogue.audio.value(code).resume(livre).taille;
    if (selection.traites)
        for (const TraiteGarde &traite : catalogue.traites)
            total += traite.taille;
    const Annulation annulation = commencer(total);
    // Set up only after commencer succeeded: earlier, a refused call would free the slot of the
    // operation already running. From here on it frees the slot on a normal return as well as on
    // an exception.
    auto fin = qScopeGuard([garde] {
        if (garde)
            garde->terminer();
    });
    const auto progres = avance();
    int installes = 0;
    for (const QString &code : selection.bibles) {
        auto tache = m_installation.installerBible(dossier, catalogue, code, progres, annulation);
        // A Bible counts only when its task returns true, while an audio book or the documents
        // count as soon as theirs ends without an exception.
        if (co_await tache)
            ++installes;
        if (!garde)
            co_return installes;
    }
    for (const auto &[code, livre] : selection.audio) {
        auto tache = m_installation.installerAudio(dossier, catalogue, code, {livre}, progres, annulation);
        co_await tache;
        ++installes;
        if (!garde)
            co_return installes;
    }
    if (selection.traites) {
        auto tache = m_installation.installerTraites(dossier, catalogue, progres, annulation);
        co_await tache;
        ++installes;
        if (!garde)
            co_return installes;
    }
    // Fills the bar even when the reported bytes do not add up to `total`, as with an empty
    // choice, whose total of 0 keeps avance from moving it.
    setProgres(1.0);
    co_return installes;
}

QCoro::Task<QVariantMap> CopiesProvider::preparerAsync(QString dossier, QVariantList choix)
{
    // Does not go through commencer, so the estimate can be asked for while an operation runs and
    // leaves its progress alone.
    auto tache = m_ecriture.preparer(dossier, selectionDe(choix));
    const PlanEcriture plan = co_await tache;
    co_return QVariantMap{{QStringLiteral("fichiers"), plan.fichiers},
                          {QStringLiteral("necessaire"), plan.necessaire},
                          {QStringLiteral("libre"), plan.libre},
                          {QStringLiteral("suffisant"), plan.suffisant()}};
}

QCoro::Task<QVariantMap> CopiesProvider::ecrireAsync(QString dossier, QVariantList choix)
{
    QPointer<CopiesProvider> garde(this);
    // The total is not known yet, and m_total stays unused here: the writer reports its own total
    // along with the bytes written.
    const Annulation annulation = commencer(0);
    auto fin = qScopeGuard([garde] {
        if (garde)
            garde->terminer();
    });
    // Unlike avance, this receives running totals, so nothing is added to the counter. `fait` only
    // identifies the operation, so that updates left over from an earlier one are dropped.
    auto progres = [this, fait = m_fait](qint64 ecrits, qint64 total) {
        QMetaObject::invokeMethod(
            this,
            [this, fait, ecrits, total] {
                if (fait == m_fait && total > 0)
                    setProgres(double(ecrits) / double(total));
            },
            Qt::QueuedConnection);
    };
    auto tache = m_ecriture.ecrire(dossier, selectionDe(choix), progres, annulation);
    const PlanEcriture plan = co_await tache;
    // The plan lives in the coroutine's frame, so the result can still be built when this object
    // is gone; only the progress has to be skipped.
    if (garde)
        setProgres(1.0);
    co_return QVariantMap{{QStringLiteral("fichiers"), plan.fichiers}, {QStringLiteral("necessaire"), plan.necessaire}};
}

QCoro::QmlTask CopiesProvider::lireCopie(const QString &dossier)
{
    // The QML forms convert the folder with cheminDe, so the coroutines work on plain paths.
    // Reading and estimating pass no failure message; installing and writing pass one with the
    // reason in place of %1.
    return operationQml(this, lireCopieAsync(cheminDe(dossier)), QString(), lcLangues);
}

QCoro::QmlTask CopiesProvider::lireInstalle()
{
    return operationQml(this, lireInstalleAsync(), QString(), lcLangues);
}

QCoro::QmlTask CopiesProvider::installer(const QString &dossier, const QVariantList &choix)
{
    return operationQml(this, installerAsync(cheminDe(dossier), choix), tr("Installation impossible : %1"), lcLangues);
}

QCoro::QmlTask CopiesProvider::preparer(const QString &dossier, const QVariantList &choix)
{
    return operationQml(this, preparerAsync(cheminDe(dossier), choix), QString(), lcLangues);
}

QCoro::QmlTask CopiesProvider::ecrire(const QString &dossier, const QVariantList &choix)
{
    return operationQml(this, ecrireAsync(cheminDe(dossier), choix), tr("Copie impossible : %1"), lcLangues);
}
