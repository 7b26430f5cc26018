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
// Word searches without wildcards are answered from an in-memory copy of the verses, built
// on the first search of each Bible (a few megabytes), with exactly the SQL answer.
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

    // The search as plain SQL: the reference for every answer, and the path taken for texts
    // with LIKE wildcards. Runs on the database thread.
    static ResultatRecherche rechercherParSql(SqliteConnection &connection, const QString &texte,
                                              std::optional<int> livreId, int page,
                                              const std::optional<QString> &testament, bool ignorerAccents = false);

private:
    DatabaseHelper &m_databases;
};
