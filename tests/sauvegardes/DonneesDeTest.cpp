/*
 * Fills app.db with fixed rows through plain SQL and sums up the result as row counts, so that
 * tests can compare two databases by one short string. The writers each run in one transaction on
 * the connection they are given, and the summary reads through the same kind of connection. Ids
 * and dates are constants, so two databases filled with the same suffix hold the same data. Only
 * counts enter the summary: a changed text or colour leaves it as it was.
 */
#include "DonneesDeTest.h"

#include "data/database/SqliteConnection.h"

#include <QStringList>

namespace DonneesDeTest {

void remplir(SqliteConnection &c, const QString &suffixe)
{
    c.transaction([&] {
        c.execute(QStringLiteral("INSERT INTO surlignages (langue, livre_abreviation, chapitre, verset, couleur) "
                                 "VALUES ('fr', 'jo', 1, 3, 'jaune'), ('fr', 'gn', 1, 1, 'vert'), "
                                 "('en', 'jo', 1, 3, 'rose')"));
        // The texts are bound as parameters, so a suffix may hold quotes or markup. The <b> is
        // there for the tests that look at escaping.
        c.execute(QStringLiteral("INSERT INTO favoris (langue, livre_abreviation, livre_nom, chapitre, verset, texte, "
                                 "date_ajout) VALUES ('fr', 'jo', 'Jean', 1, 4, ?, '2026-03-01T08:00:00.123456'), "
                                 "('fr', 'ps', 'Psaumes', 1, 2, ?, '2026-03-02T08:00:00.000')"),
                  {QStringLiteral("Verset 4%1").arg(suffixe), QStringLiteral("Psaume <b>2</b>%1").arg(suffixe)});
        // The first plan is inactive and reads 6 chapters in 10 days, 0.6 a day. The second is
        // active, and its 1189.0 forces a real division: with integers SQL would store 3 instead
        // of about 3.26.
        c.execute(QStringLiteral("INSERT INTO plans_lecture (nom, duree_jours, chapitres_par_jour, total_chapitres, "
                                 "livre_abreviations, date_debut, date_fin_prevue, actif) VALUES "
                                 "(?, 10, 0.6, 6, '[\"jo\",\"ps\"]', '2026-01-01T20:00:00.000', "
                                 "'2026-01-11T20:00:00.000', 0), "
                                 "('Toute la Bible', 365, 1189.0 / 365, 1189, NULL, '2026-02-01T07:00:00.000', "
                                 "'2027-02-01T07:00:00.000', 1)"),
                  {QStringLiteral("Jean et Psaumes%1").arg(suffixe)});
        // Plan ids are given by the database, so each plan is found again by its total, 6 or 1189.
        // Another plan with one of these totals would receive the chapters too.
        c.execute(
            QStringLiteral("INSERT INTO progression_lecture (plan_id, livre_abreviation, chapitre, date_lecture) "
                           "SELECT id, 'jo', 1, '2026-01-02T21:00:00.000' FROM plans_lecture WHERE total_chapitres = 6 "
                           "UNION ALL SELECT id, 'jo', 2, '2026-01-03T21:00:00.000' FROM plans_lecture "
                           "WHERE total_chapitres = 6 UNION ALL SELECT id, 'gn', 1, '2026-02-01T08:00:00.000' "
                           "FROM plans_lecture WHERE total_chapitres = 1189"));
        c.execute(QStringLiteral("INSERT INTO users_profile (id, pseudo, photo_path, role, date_creation) VALUES "
                                 "('3f2a9c1e-07b4-4d21-9a6e-5c0b8e7f1d23', 'Anne', NULL, 'user', "
                                 "'2026-01-01T10:00:00.000Z')"));
        c.execute(
            QStringLiteral("INSERT INTO challenges (id, titre, description, date_debut, date_fin, cree_par, statut, "
                           "sync_status, date_maj) VALUES ('0b1d7e52-8c11-4f0e-9a55-2f4b5f0e7d10', 'Carême', "
                           "NULL, '2026-02-18T00:00:00.000', '2026-04-05T00:00:00.000', "
                           "'3f2a9c1e-07b4-4d21-9a6e-5c0b8e7f1d23', 'en_attente', 'pending', "
                           "'2026-02-10T09:00:00.000Z')"));
        // There is no column list here, so the values must follow the column order of the table.
        c.execute(QStringLiteral("INSERT INTO challenge_participants VALUES ('0b1d7e52-8c11-4f0e-9a55-2f4b5f0e7d10', "
                                 "'3f2a9c1e-07b4-4d21-9a6e-5c0b8e7f1d23', '2026-02-10T09:01:00.000Z')"));
        c.execute(QStringLiteral("INSERT INTO challenge_progression VALUES ('c4f8a2d6-1e3b-4a5c-8d7e-9f0a1b2c3d4e', "
                                 "'0b1d7e52-8c11-4f0e-9a55-2f4b5f0e7d10', '3f2a9c1e-07b4-4d21-9a6e-5c0b8e7f1d23', 6, "
                                 "'2026-02-20T18:00:00.000Z', 'synced')"));
    });
}

void ajouterSurlignages(SqliteConnection &c, int nombre)
{
    c.transaction([&] {
        // Each i gives a different verse: 12345 becomes book b1, chapter 24, verse 46. The
        // language 'xx' keeps these rows apart from those of remplir.
        for (int i = 0; i < nombre; ++i)
            c.execute(QStringLiteral("INSERT OR IGNORE INTO surlignages (langue, livre_abreviation, chapitre, verset, "
                                     "couleur) VALUES ('xx', ?, ?, ?, 'bleu')"),
                      {QStringLiteral("b%1").arg(i / 10000), (i / 100) % 100 + 1, i % 100 + 1});
    });
}

QString empreinte(SqliteConnection &c)
{
    QStringList lignes;
    // A table name cannot be a bound parameter in SQL, so it is spliced into the query from this
    // constant list.
    for (const char *table : {"surlignages", "favoris", "plans_lecture", "progression_lecture", "users_profile",
                              "challenges", "challenge_participants", "challenge_progression"})
        lignes.append(QStringLiteral("%1=%2")
                          .arg(QLatin1StringView(table))
                          .arg(c.queryValue(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1StringView(table)))
                                   .toLongLong()));
    return lignes.join(u' ');
}

} // namespace DonneesDeTest
