#include "DatabaseHelper.h"

#include "core/utils/Logging.h"

#include "AppDatabaseSchema.h"
#include "core/errors/SefaluError.h"
#include "data/preferences/PreferencesService.h"
#include "data/sauvegardes/SauvegardesAppDb.h"
#include "platform/StockagePrive.h"

#include <QCoroFuture>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPromise>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>

namespace {
// A Bible pack is a few megabytes: a page cache that holds all of it keeps every
// search from decrypting the same pages again.
constexpr int kCacheBibleKiB = 16 * 1024;

// A copy of the reader's data before the schema steps rewrite it. A failed copy is logged and
// does not stop the upgrade: the steps run in one transaction of their own.
void sauvegarderAvantMiseAJour(SqliteConnection &connection, const QString &dossier)
{
    const int version = connection.userVersion();
    if (version <= 0 || version >= AppDatabaseSchema::version)
        return;
    try {
        SauvegardesAppDb::sauvegarderMaintenant(connection, dossier, QDateTime::currentDateTime());
    } catch (const SefaluError &erreur) {
        qCWarning(lcSauvegardes) << "No backup before the schema upgrade:" << erreur.message();
    }
}

// The kind of a failed write: a full disk, or a folder that cannot be written (read-only
// file system, permissions), is told apart from other file errors.
GenreErreur genreEcriture(const QFileDevice &fichier)
{
    if (fichier.error() == QFileDevice::ResourceError)
        return GenreErreur::DisquePlein;
    const QFileInfo dossier(QFileInfo(fichier.fileName()).absolutePath());
    return dossier.isDir() && !dossier.isWritable() ? GenreErreur::FichierEnLectureSeule
                                                    : GenreErreur::FichierIllisible;
}

// Writes all of `octets`. A write that fills the disk first stores what fits and reports no
// error; only the next one fails with the cause (no space left), which then reaches the kind.
bool ecrireTout(QFileDevice &fichier, const char *octets, qint64 taille)
{
    while (taille > 0) {
        const qint64 ecrits = fichier.write(octets, taille);
        if (ecrits <= 0)
            return false;
        octets += ecrits;
        taille -= ecrits;
    }
    return true;
}

// Copies an asset to `destination` through a temporary file that is renamed only
// once complete and flushed, so an interrupted copy is never taken for a whole one.
void copierAsset(const QString &source, const QString &destination)
{
    QFile in(source);
    // A shipped Bible missing from the installation is, for the reader, a Bible not installed.
    if (!in.open(QIODevice::ReadOnly))
        throw StateError(QStringLiteral("Asset introuvable : %1 (%2)").arg(source, in.errorString()),
                         in.exists() ? GenreErreur::FichierIllisible : GenreErreur::BibleNonInstallee);
    StockagePrive::preparerDossier(QFileInfo(destination).absolutePath());
    QSaveFile out(destination);
    // Unbuffered: each write reaches the file at once, so a failure is told by the write
    // that met it, with its cause.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw StateError(QStringLiteral("Copie impossible vers %1 : %2").arg(destination, out.errorString()),
                         genreEcriture(out));
    QByteArray buffer(256 * 1024, Qt::Uninitialized);
    while (true) {
        const qint64 n = in.read(buffer.data(), buffer.size());
        if (n < 0)
            throw StateError(QStringLiteral("Lecture impossible de %1 : %2").arg(source, in.errorString()),
                             GenreErreur::FichierIllisible);
        if (n == 0)
            break;
        if (!ecrireTout(out, buffer.constData(), n))
            throw StateError(QStringLiteral("Copie impossible vers %1 : %2").arg(destination, out.errorString()),
                             genreEcriture(out));
    }
    if (!out.commit())
        throw StateError(QStringLiteral("Copie impossible vers %1 : %2").arg(destination, out.errorString()),
                         genreEcriture(out));
}

// Clears the place of an unusable copy of a shipped Bible before it is copied again. A
// file, a link or a special file (a FIFO…) is ours to remove: the copy is made from the
// assets. A directory is removed only when empty: whatever it holds is not ours to delete.
void libererPlaceCopie(const QString &chemin)
{
    const QFileInfo info(chemin);
    if (info.isDir() && !info.isSymLink()) {
        if (!QDir().rmdir(chemin))
            throw StateError(QStringLiteral("Un dossier non vide occupe la place de %1").arg(chemin),
                             GenreErreur::FichierIllisible);
        return;
    }
    QFile fichier(chemin);
    if ((info.exists() || info.isSymLink()) && !fichier.remove())
        throw StateError(QStringLiteral("Impossible de retirer %1 : %2").arg(chemin, fichier.errorString()),
                         GenreErreur::FichierIllisible);
}

// The kind of a failure to read a Bible: the engine's when it gave one, otherwise the file
// is no Bible of ours (an empty database, tables missing).
GenreErreur genreLectureBible(GenreErreur genre)
{
    return genre == GenreErreur::Inconnue ? GenreErreur::BibleIllisible : genre;
}

GenreErreur genreLectureBible(const SefaluError &erreur)
{
    return genreLectureBible(erreur.genre());
}

// The kind of a failure to open a shipped pack as it stands: one that the engine cannot
// decrypt was encrypted with another key than the installation's.
GenreErreur genreEchecPack(GenreErreur genre)
{
    return genre == GenreErreur::BibleIllisible ? GenreErreur::CleBiblesIncompatible : genreLectureBible(genre);
}

// True when `copie` is a regular file with the same bytes as `reference`. Anything else
// (a directory, a FIFO, a file that cannot be read) is no faithful copy.
bool memeContenu(const QString &copie, const QString &reference)
{
    const QFileInfo infoCopie(copie);
    const QFileInfo infoReference(reference);
    if (!infoCopie.isFile() || !infoReference.isFile() || infoCopie.size() != infoReference.size())
        return false;
    QFile a(copie);
    QFile b(reference);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 kMorceau = 256 * 1024;
    while (true) {
        const QByteArray morceauA = a.read(kMorceau);
        const QByteArray morceauB = b.read(kMorceau);
        if (morceauA != morceauB)
            return false;
        if (morceauA.isEmpty())
            return a.error() == QFileDevice::NoError && b.error() == QFileDevice::NoError;
    }
}

// What an open that failed left to report, once the handler that caught it is gone.
struct EchecOuverture
{
    QString message;
    GenreErreur genre = GenreErreur::Inconnue;
};
} // namespace

struct DatabaseHelper::Pending
{
    QPromise<std::shared_ptr<Database>> promise;
    QFuture<std::shared_ptr<Database>> future = promise.future();
};

DatabaseHelper::DatabaseHelper(AppPaths paths, const AppConstants &constants, PreferencesService &preferences)
    : m_paths(std::move(paths)),
      m_constants(constants),
      m_preferences(preferences)
{}

DatabaseHelper::~DatabaseHelper() = default;

QCoro::Task<std::shared_ptr<Database>> DatabaseHelper::appDb()
{
    // A copy: QCoro's task moves from an lvalue handed to co_return, which would empty the
    // member and open the database again on the next call.
    if (m_appDb)
        co_return std::shared_ptr<Database>(m_appDb);
    if (m_appDbPending) {
        auto future = m_appDbPending->future;
        co_return co_await future;
    }
    auto pending = std::make_shared<Pending>();
    pending->promise.start();
    m_appDbPending = pending;
    try {
        const QString chemin = m_paths.dataFile(QStringLiteral("app.db"));
        // Personal data: a database and a directory for the reader alone.
        auto dossier = QtConcurrent::run([paths = m_paths] { StockagePrive::preparerBaseApplication(paths); });
        co_await dossier;
        const Database::Options options{.path = chemin,
                                        .mode = SqliteConnection::Mode::ReadWriteCreate,
                                        .foreignKeys = true,
                                        .writeAheadLog = true};
        auto db = co_await Database::open(options);
        auto preparation = db->run([maintenant = QDateTime::currentDateTimeUtc(),
                                    sauvegardes = SauvegardesAppDb::dossier(m_paths)](SqliteConnection &connection) {
            sauvegarderAvantMiseAJour(connection, sauvegardes);
            AppDatabaseSchema::preparer(connection, maintenant);
        });
        co_await preparation;
        m_appDb = db;
        m_appDbPending.reset();
        pending->promise.addResult(db);
        pending->promise.finish();
        co_return db;
    } catch (...) {
        m_appDbPending.reset();
        pending->promise.setException(std::current_exception());
        pending->promise.finish();
        throw;
    }
}

QCoro::Task<std::shared_ptr<Database>> DatabaseHelper::bibleDb(QString code)
{
    if (auto ouverte = m_biblesOuvertes.value(code))
        co_return ouverte;
    if (auto enCours = m_biblesEnCours.value(code)) {
        auto future = enCours->future;
        co_return co_await future;
    }
    // The code becomes part of a file name: only a plain code may reach the file system.
    if (!estCodeLangueValide(code))
        throw InvalidInputError(QStringLiteral("Code de langue biblique invalide : \"%1\"").arg(code));

    auto pending = std::make_shared<Pending>();
    pending->promise.start();
    m_biblesEnCours.insert(code, pending);
    const std::weak_ptr<int> vivant = m_vivant;
    std::shared_ptr<Database> db;
    std::exception_ptr echec;
    try {
        db = co_await ouvrirBibleParCode(code);
    } catch (...) {
        echec = std::current_exception();
    }
    if (vivant.expired()) {
        if (!echec)
            echec = std::make_exception_ptr(
                StateError(QStringLiteral("Bible \"%1\" ouverte après la fermeture des bases").arg(code)));
    } else {
        m_biblesEnCours.remove(code);
        if (!echec)
            m_biblesOuvertes.insert(code, db);
    }
    if (echec) {
        pending->promise.setException(echec);
        pending->promise.finish();
        std::rethrow_exception(echec);
    }
    pending->promise.addResult(db);
    pending->promise.finish();
    co_return db;
}

QCoro::Task<std::shared_ptr<Database>> DatabaseHelper::ouvrirBibleParCode(QString code)
{
    const auto cheminAsset = cheminAssetBibleEmbarquee(code);
    const QString nomFichier = QStringLiteral("bible_%1.db").arg(code);
    if (cheminAsset)
        co_return co_await ouvrirBibleReadOnly(*cheminAsset, nomFichier);

    const QString chemin = m_paths.dataFile(nomFichier);
    auto test = QtConcurrent::run([chemin] { return QFileInfo::exists(chemin); });
    const bool existe = co_await test;
    if (existe)
        co_return co_await ouvrirBibleTelechargee(chemin, code);

    throw StateError(
        QStringLiteral("Bible \"%1\" non téléchargée localement (fichier \"%2\" introuvable)").arg(code, nomFichier),
        GenreErreur::BibleNonInstallee);
}

QCoro::Task<std::shared_ptr<Database>> DatabaseHelper::ouvrirBibleReadOnly(QString cheminAsset, QString nomFichier)
{
    co_await migrerFormatBibleSiNecessaire();
    const QString chemin = m_paths.dataFile(nomFichier);
    const QString source = m_paths.asset(cheminAsset);
    auto copie = QtConcurrent::run([chemin, source] {
        if (QFileInfo::exists(chemin))
            return false;
        copierAsset(source, chemin);
        return true;
    });
    const bool copieNeuve = co_await copie;
    std::optional<EchecOuverture> echec;
    try {
        co_return co_await ouvrirBibleEprouvee(chemin, true);
    } catch (const SefaluError &erreur) {
        echec = EchecOuverture{erreur.message(), erreur.genre()};
    }
    // The shipped pack is the reference: a copy that does not open is made again, once. A
    // copy made a moment ago, or one that already is the pack byte for byte, would only come
    // out the same: the pack itself does not open, and copying it again changes nothing.
    auto comparaison =
        QtConcurrent::run([chemin, source, copieNeuve] { return copieNeuve || memeContenu(chemin, source); });
    if (!co_await comparaison) {
        qCWarning(lcDatabase).noquote() << "Copy" << chemin
                                        << "unusable, copied again from the assets:" << echec->message;
        auto recopie = QtConcurrent::run([chemin, source] {
            libererPlaceCopie(chemin);
            copierAsset(source, chemin);
        });
        co_await recopie;
        echec.reset();
        try {
            co_return co_await ouvrirBibleEprouvee(chemin, true);
        } catch (const SefaluError &erreur) {
            echec = EchecOuverture{erreur.message(), erreur.genre()};
        }
    }
    throw StateError(
        QStringLiteral("Bible embarquée illisible (fichier \"%1\", copié de \"%2\"). Erreur d'origine : %3")
            .arg(nomFichier, cheminAsset, echec->message),
        genreEchecPack(echec->genre));
}

QCoro::Task<void> DatabaseHelper::migrerFormatBibleSiNecessaire()
{
    // Started once per process; every later caller waits for the same clean-up so that
    // no copy is made (or opened) while old copies are still being removed.
    if (!m_formatVerifie) {
        m_formatVerifie = true;
        QStringList anciennesCopies;
        if (m_preferences.getVersionFormatBible() < AppConstants::versionFormatBible) {
            for (const QString &code : AppConstants::languesEmbarquees)
                anciennesCopies.append(m_paths.dataFile(QStringLiteral("bible_%1.db").arg(code)));
        }
        m_nettoyageFormat = QtConcurrent::run([anciennesCopies] {
            for (const QString &copie : anciennesCopies)
                QFile::remove(copie);
        });
        if (!anciennesCopies.isEmpty()) {
            co_await m_nettoyageFormat;
            m_preferences.setVersionFormatBible();
        }
    }
    co_await m_nettoyageFormat;
}

QCoro::Task<std::shared_ptr<Database>> DatabaseHelper::ouvrirBibleTelechargee(QString chemin, QString code)
{
    try {
        co_return co_await ouvrirBibleEprouvee(chemin, false);
    } catch (const SefaluError &erreur) {
        throw StateError(QStringLiteral("Ouverture/lecture impossible pour la bible téléchargée \"%1\" (fichier "
                                        "\"%2\"). Erreur d'origine : %3")
                             .arg(code, QFileInfo(chemin).fileName(), erreur.message()),
                         genreLectureBible(erreur));
    }
}

QCoro::Task<std::shared_ptr<Database>> DatabaseHelper::ouvrirBibleEprouvee(QString chemin, bool readOnly)
{
    auto db = co_await ouvrirSqlcipherDesktop(chemin, readOnly);
    // Proves that the key and cipher settings really decrypt the data.
    auto lecture = db->run(
        [](SqliteConnection &connection) { connection.queryValue(QStringLiteral("SELECT count(*) FROM livres")); });
    co_await lecture;
    co_return db;
}

QCoro::Task<void> DatabaseHelper::verifierBibleTelechargee(QString chemin, QString code)
{
    auto db = co_await ouvrirBibleTelechargee(chemin, code);
    // A file cut short can still answer the first query: every page must be there.
    auto controle = db->run([](SqliteConnection &connection) {
        return connection.queryValue(QStringLiteral("PRAGMA quick_check")).toString();
    });
    const QString resultat = co_await controle;
    if (resultat != QLatin1String("ok"))
        throw StateError(QStringLiteral("Bible téléchargée \"%1\" endommagée (fichier \"%2\") : %3")
                             .arg(code, QFileInfo(chemin).fileName(), resultat),
                         GenreErreur::BibleEndommagee);
    // The connection closes when the last reference goes, at the end of this call.
}

QCoro::Task<std::shared_ptr<Database>> DatabaseHelper::ouvrirSqlcipherDesktop(QString chemin, bool readOnly)
{
    const Database::Options options{
        .path = chemin,
        // cipher_migrate writes the upgraded file beside the old one through the connection's
        // own open flags: without "create" it fails and the Bible is never upgraded. The file
        // itself was found a moment ago (a regular file: the connection checks that too).
        .mode = readOnly ? SqliteConnection::Mode::ReadOnly : SqliteConnection::Mode::ReadWriteCreate,
        .key = m_constants.cleChiffrementBible(),
        .derivedKeysFile = m_constants.fichierClesDerivees(),
        .migrateCipher = !readOnly,
        .cacheSizeKiB = kCacheBibleKiB,
    };
    co_return co_await Database::open(options);
}
