/*
 * Takes, lists, thins and restores dated copies of the application database. Copying and restoring
 * run as jobs on the database's thread, while listing and checking files run on the QtConcurrent
 * pool. The file name is the record of when a copy was made: nomPour() writes the moment and
 * momentDe() reads it back for sorting and thinning. sauvegarderSiDue() combines the age of the
 * newest copy with the connection's change counter, whose value at the last copy is kept in
 * memory. Both that value and the delay after a failure are updated by copier(), the path shared
 * by ordinary backups and restores.
 */
#include "SauvegardesAppDb.h"

#include "ConservationSauvegardes.h"
#include "CopieBase.h"
#include "core/utils/Horloge.h"
#include "core/utils/Logging.h"
#include "data/database/DatabaseHelper.h"
#include "data/database/SqliteConnection.h"
#include "platform/StockagePrive.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

#include <sqlcipher/sqlite3.h>

namespace {
// Two copies of the same second are told apart by a suffix, "-2" for the second one.
int rangDe(const QString &chemin)
{
    // The first 26 characters are "sefalu-" and the date and time. Without cutting them off, the
    // seconds of "sefalu-2026-03-09_07-41-05.db" would match as rank 5; what is left here is
    // ".db", rank 1, or "-2.db", rank 2.
    static const QRegularExpression suffixe(QStringLiteral("-(\\d+)\\.db$"));
    const auto m = suffixe.match(QFileInfo(chemin).fileName().mid(26));
    return m.hasMatch() ? m.captured(1).toInt() : 1;
}

// The quotes make the prefix literal, so its letters are not taken for date fields. The same
// format serves for writing and for reading names.
const QString kFormatNom = QStringLiteral("'sefalu-'yyyy-MM-dd_HH-mm-ss");

// What a copy holds, read from the copy itself.
void compter(Sauvegarde &sauvegarde)
{
    // A copy that cannot be read stays in the list, with the counts not yet read left at 0.
    try {
        SqliteConnection lecture(sauvegarde.chemin, SqliteConnection::Mode::ReadOnly);
        auto nombre = [&](const char *table) {
            return lecture.queryValue(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1StringView(table))).toInt();
        };
        sauvegarde.surlignages = nombre("surlignages");
        sauvegarde.favoris = nombre("favoris");
        sauvegarde.plans = nombre("plans_lecture");
    } catch (const SefaluError &erreur) {
        qCWarning(lcSauvegardes) << "Cannot read backup" << sauvegarde.chemin << erreur.message();
    }
}

QList<Sauvegarde> listerDossier(const QString &dossier, bool avecContenu)
{
    QList<Sauvegarde> liste;
    const QFileInfoList fichiers = QDir(dossier).entryInfoList({QStringLiteral("sefalu-*.db")}, QDir::Files);
    for (const QFileInfo &info : fichiers) {
        // The wildcard is looser than the naming rule; files whose name gives no valid moment are
        // left out, and so are never thinned either.
        const auto moment = SauvegardesAppDb::momentDe(info.fileName());
        if (!moment)
            continue;
        Sauvegarde sauvegarde{.chemin = info.absoluteFilePath(), .moment = *moment, .taille = info.size()};
        if (avecContenu)
            compter(sauvegarde);
        liste.append(sauvegarde);
    }
    // Newest first, and within one second the higher suffix first, since it was written later.
    // sauvegarderSiDue() relies on this to take the first entry as the latest copy.
    std::sort(liste.begin(), liste.end(), [](const Sauvegarde &a, const Sauvegarde &b) {
        return a.moment != b.moment ? a.moment > b.moment : rangDe(a.chemin) > rangDe(b.chemin);
    });
    return liste;
}

// Deletes the copies whose moment the retention rule does not keep. The rule sees only moments, so
// of two copies of one second at most one stays: the "-2" file is listed first and is kept, the
// one without suffix goes.
void eclaircir(const QString &dossier)
{
    const QList<Sauvegarde> liste = listerDossier(dossier, false);
    QList<QDateTime> moments;
    for (const Sauvegarde &s : liste)
        moments.append(s.moment);
    const QList<QDateTime> gardes = ConservationSauvegardes::aGarder(moments);
    QList<QDateTime> dejaGardes;
    for (const Sauvegarde &s : liste) {
        // Two copies of the same second: the first listed stands for that moment.
        if (gardes.contains(s.moment) && !dejaGardes.contains(s.moment)) {
            dejaGardes.append(s.moment);
            continue;
        }
        // A file that cannot be removed does not fail the backup; it is considered again at the
        // next thinning.
        if (!QFile::remove(s.chemin))
            qCWarning(lcSauvegardes) << "Cannot remove old backup" << s.chemin;
    }
}
} // namespace

SauvegardesAppDb::SauvegardesAppDb(DatabaseHelper &databases, const Horloge &horloge)
    : m_databases(databases),
      m_horloge(horloge)
{}

QString SauvegardesAppDb::dossier(const AppPaths &paths)
{
    return paths.dataFile(QStringLiteral("sauvegardes"));
}

QString SauvegardesAppDb::nomPour(const QDateTime &moment)
{
    return moment.toString(kFormatNom) + QStringLiteral(".db");
}

std::optional<QDateTime> SauvegardesAppDb::momentDe(const QString &nomFichier)
{
    static const QRegularExpression forme(
        QStringLiteral("^(sefalu-\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d)(-\\d+)?\\.db$"));
    // The suffix is outside the first capture, so "-2" copies get the same moment as the first.
    // The pattern checks digits only: a month 13 matches it and is refused by the date parsing
    // below.
    const auto correspondance = forme.match(nomFichier);
    if (!correspondance.hasMatch())
        return std::nullopt;
    const QDateTime moment = QDateTime::fromString(correspondance.captured(1), kFormatNom);
    if (!moment.isValid())
        return std::nullopt;
    return moment;
}

Sauvegarde SauvegardesAppDb::sauvegarderMaintenant(SqliteConnection &connection, const QString &dossier,
                                                   const QDateTime &moment, bool eclaircirEnsuite)
{
    StockagePrive::preparerDossier(dossier);
    QString chemin = QDir(dossier).filePath(nomPour(moment));
    // Two copies within the same second keep both.
    for (int n = 2; QFileInfo::exists(chemin); ++n)
        chemin = QDir(dossier).filePath(moment.toString(kFormatNom) + QStringLiteral("-%1.db").arg(n));
    // The copy comes before the thinning, so a copy that throws leaves the older ones in place.
    CopieBase::copierVers(connection, chemin);
    if (eclaircirEnsuite)
        eclaircir(dossier);
    Sauvegarde sauvegarde{.chemin = chemin, .moment = moment, .taille = QFileInfo(chemin).size()};
    compter(sauvegarde);
    qCInfo(lcSauvegardes) << "Backup written:" << chemin;
    return sauvegarde;
}

QCoro::Task<Sauvegarde> SauvegardesAppDb::sauvegarder()
{
    co_return co_await copier(true);
}

QCoro::Task<Sauvegarde> SauvegardesAppDb::copier(bool eclaircirEnsuite)
{
    auto db = co_await m_databases.appDb();
    const QString cible = dossier(m_databases.paths());
    // The counter is read in the same job as the copy, so no other job on this thread can write
    // between the two and have its change taken as already saved.
    auto copie = db->run([cible, moment = m_horloge.maintenant(), eclaircirEnsuite](SqliteConnection &connection) {
        Sauvegarde sauvegarde = sauvegarderMaintenant(connection, cible, moment, eclaircirEnsuite);
        return std::pair{sauvegarde, qint64(sqlite3_total_changes64(connection.handle()))};
    });
    const auto [sauvegarde, changements] = co_await copie;
    // Reached only when the copy succeeded: it sets the new point of comparison and lifts any
    // delay left by an earlier failure.
    m_changementsALaDerniere = changements;
    m_pasAvant.reset();
    co_return sauvegarde;
}

QCoro::Task<bool> SauvegardesAppDb::aChangeDepuisLaDerniere(std::optional<QDateTime> derniere)
{
    auto db = co_await m_databases.appDb();
    auto lecture =
        db->run([](SqliteConnection &connection) { return qint64(sqlite3_total_changes64(connection.handle())); });
    const qint64 changements = co_await lecture;
    // SQLite counts the rows changed since the connection was opened. After a failure the stored
    // value is -1, so even a count of 0 is greater and the backup stays due.
    if (m_changementsALaDerniere)
        co_return changements > *m_changementsALaDerniere;
    // First look in this run: the counter starts with the run, so the files tell whether
    // anything was written since the last copy (a run that ended without one).
    m_changementsALaDerniere = changements;
    if (!derniere)
        co_return true;
    const QString chemin = db->path();
    // In WAL mode recent writes can sit in the "-wal" file while the main file keeps its old date,
    // so both are looked at. An empty "-wal" holds no changes and is ignored.
    for (const QString &fichier : QStringList{chemin, chemin + QStringLiteral("-wal")}) {
        const QFileInfo info(fichier);
        if (info.exists() && info.size() > 0 && info.lastModified() > *derniere)
            co_return true;
    }
    co_return false;
}

QCoro::Task<bool> SauvegardesAppDb::sauvegarderSiDue()
{
    const QDateTime maintenant = m_horloge.maintenant();
    if (m_pasAvant && maintenant < *m_pasAvant)
        co_return false;
    try {
        auto lecture = QtConcurrent::run([cible = dossier(m_databases.paths())] {
            const QList<Sauvegarde> liste = listerDossier(cible, false);
            return liste.isEmpty() ? std::optional<QDateTime>() : std::optional<QDateTime>(liste.first().moment);
        });
        const std::optional<QDateTime> derniere = co_await lecture;
        // A copy taken 23 h 59 min ago is 86340 seconds old, under the 86400 needed. This comes
        // before the change check, which needs the database.
        if (derniere && derniere->secsTo(maintenant) < 24 * 3600)
            co_return false;
        if (!co_await aChangeDepuisLaDerniere(derniere))
            co_return false;
        co_await sauvegarder();
        co_return true;
    } catch (const SefaluError &erreur) {
        qCWarning(lcSauvegardes) << "Backup failed, next try in a day:" << erreur.message();
    } catch (const std::exception &erreur) {
        qCWarning(lcSauvegardes) << "Backup failed, next try in a day:" << erreur.what();
    }
    // The change that was due stays due.
    m_changementsALaDerniere = -1;
    // The delay lives in memory only, so a new run may try at once.
    m_pasAvant = maintenant.addDays(1);
    co_return false;
}

QCoro::Task<QList<Sauvegarde>> SauvegardesAppDb::lister()
{
    // The folder is worked out before the job starts, so the pool thread touches no member. Each
    // copy is opened there to count its rows.
    auto lecture = QtConcurrent::run([cible = dossier(m_databases.paths())] { return listerDossier(cible, true); });
    co_return co_await lecture;
}

QCoro::Task<void> SauvegardesAppDb::restaurer(QString chemin)
{
    // Refused before anything is written: not even the copy of the current state is taken.
    auto verification = QtConcurrent::run([chemin] { CopieBase::verifierFichier(chemin); });
    // A refused file throws here, which ends the restore before the steps below.
    co_await verification;
    // Thinned only once restored: the new copy could otherwise push out the chosen one.
    co_await copier(false);
    auto db = co_await m_databases.appDb();
    auto remplacement = db->run([chemin, cible = dossier(m_databases.paths())](SqliteConnection &connection) {
        CopieBase::remplacerPar(connection, chemin);
        // Runs only if the replacement did not throw, so a failed restore deletes no copy.
        eclaircir(cible);
    });
    co_await remplacement;
    qCInfo(lcSauvegardes) << "Restored app.db from" << chemin;
}
