#pragma once

#include "core/config/AppPaths.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class DatabaseHelper;
class Horloge;
class SqliteConnection;

// One copy of app.db in the backups folder, and what it holds.
struct Sauvegarde
{
    QString chemin;
    QDateTime moment; // local date-time, from the file's name
    qint64 taille = 0;
    int surlignages = 0;
    int favoris = 0;
    int plans = 0;
};

// The automatic backups of the application database: consistent copies taken on the
// database's thread into "sauvegardes/" of the data directory (0700, files 0600), named by
// local date and time, thinned to 7 daily, 4 weekly and 12 monthly copies.
class SauvegardesAppDb
{
public:
    SauvegardesAppDb(DatabaseHelper &databases, const Horloge &horloge);

    static QString dossier(const AppPaths &paths);
    // "sefalu-2026-03-09_07-41-05.db"; the moment that a name tells, none for another file.
    static QString nomPour(const QDateTime &moment);
    static std::optional<QDateTime> momentDe(const QString &nomFichier);

    // Takes a copy now (blocking, on the thread that owns `connection`), then thins the
    // folder. Used before a schema upgrade, where the database is not handed out yet.
    static Sauvegarde sauvegarderMaintenant(SqliteConnection &connection, const QString &dossier,
                                            const QDateTime &moment, bool eclaircirEnsuite = true);

    // A copy now, whatever the last one; then thinning. Throws on failure.
    QCoro::Task<Sauvegarde> sauvegarder();
    // A copy when the database changed since the last one and the last is a day old or
    // more (or there is none). A failure is logged and tried again a day later; it never
    // reaches the caller. True when a copy was taken.
    QCoro::Task<bool> sauvegarderSiDue();
    // The copies, newest first.
    QCoro::Task<QList<Sauvegarde>> lister();
    // A copy of the current state first, then the content of `chemin` replaces app.db's in one
    // transaction. Throws InvalidInputError (SauvegardeInutilisable) for a file that is no
    // whole backup of ours, with app.db untouched.
    QCoro::Task<void> restaurer(QString chemin);

private:
    QCoro::Task<Sauvegarde> copier(bool eclaircirEnsuite);
    QCoro::Task<bool> aChangeDepuisLaDerniere(std::optional<QDateTime> derniere);

    DatabaseHelper &m_databases;
    const Horloge &m_horloge;
    std::optional<qint64> m_changementsALaDerniere; // the connection's change count at the last copy
    std::optional<QDateTime> m_pasAvant; // after a failure: no new try before this moment
};
