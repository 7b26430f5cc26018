#pragma once

#include "data/database/Database.h"

#include <QString>

// Rows of every kind of personal data, written straight into app.db for the tests of
// backups, export and import.
namespace DonneesDeTest {

// Highlights, favorites, two plans with chapters read, a profile, a challenge with a
// membership and a counter. `suffixe` varies the texts so that two sets can be told apart.
void remplir(SqliteConnection &connection, const QString &suffixe = {});
// `nombre` highlights more, for copies and imports that take a while.
void ajouterSurlignages(SqliteConnection &connection, int nombre);
// Runs `travail` on the database's thread and waits for it.
template<typename Travail>
void ecrire(Database &db, Travail travail)
{
    db.runBlocking([travail](SqliteConnection &c) mutable {
        travail(c);
        return true;
    });
}

// A line per table: how many rows each holds.
QString empreinte(SqliteConnection &connection);

} // namespace DonneesDeTest
