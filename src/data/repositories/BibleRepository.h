#pragma once

#include "data/models/Livre.h"
#include "data/models/ResultatRecherche.h"
#include "data/models/Verset.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class DatabaseHelper;
class SqliteConnection;

// The only code that queries a Bible database. Statements run on the database's thread.
// Word searches without wildcards are answered, with exactly the SQL answer, from the Bible's
// word index on disk (IndexRecherchePersistant) for one word, and from an in-memory copy of
// the verses (a few megabytes per Bible) for several words or when the index cannot be kept.
// The index is built once per Bible file by `preparerRecherche`, or else by its first search.
class BibleRepository
{
public:
    explicit BibleRepository(DatabaseHelper &databases);

    QCoro::Task<QList<Livre>> getLivres(QString code);
    QCoro::Task<std::optional<Livre>> getLivreParId(QString code, int livreId);
    QCoro::Task<QList<Verset>> getChapitre(QString code, int livreId, int chapitre);
    // `texte` is used as given: "%" and "_" keep their LIKE meaning; ASCII letters match in any
    // case, and the apostrophes ' ’ ‘ ʼ match each other.
    // With `ignorerAccents`, letters match whatever their diacritics and tone marks.
    QCoro::Task<ResultatRecherche> rechercherVersets(QString code, QString texte, std::optional<int> livreId, int page,
                                                     std::optional<QString> testament, bool ignorerAccents = false);

    // Opens, or builds, what searches of this Bible under this accent rule use: the index on
    // disk, else the in-memory copy. Runs on the database thread, after the work queued there.
    QCoro::Task<> preparerRecherche(QString code, bool ignorerAccents = false);
    // Whether that index or copy is ready on this connection. Runs on the database thread.
    static bool recherchePreparee(SqliteConnection &connection, bool ignorerAccents = false);

    // The search as plain SQL: the reference for every answer, and the path taken for texts
    // with LIKE wildcards. Runs on the database thread.
    static ResultatRecherche rechercherParSql(SqliteConnection &connection, const QString &texte,
                                              std::optional<int> livreId, int page,
                                              const std::optional<QString> &testament, bool ignorerAccents = false);

private:
    DatabaseHelper &m_databases;
};
