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
// Word searches without wildcards are answered from an in-memory copy of the verses (a few
// megabytes per Bible), with exactly the SQL answer. The copy is built by `preparerRecherche`,
// or else by the Bible's first search.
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

    // Builds the in-memory copy that searches of this Bible under this accent rule use, unless
    // it exists. Runs on the database thread, after the work already queued there.
    QCoro::Task<> preparerRecherche(QString code, bool ignorerAccents = false);
    // Whether that copy exists on this connection. Runs on the database thread.
    static bool recherchePreparee(SqliteConnection &connection, bool ignorerAccents = false);

    // The search as plain SQL: the reference for every answer, and the path taken for texts
    // with LIKE wildcards. Runs on the database thread.
    static ResultatRecherche rechercherParSql(SqliteConnection &connection, const QString &texte,
                                              std::optional<int> livreId, int page,
                                              const std::optional<QString> &testament, bool ignorerAccents = false);

private:
    DatabaseHelper &m_databases;
};
