/*
 * Reads and writes verse highlights in the surlignages table, addressed by language, book
 * abbreviation, chapter and verse. Each operation awaits the application database, gives db->run a
 * lambda with its own copies of the arguments and awaits the outcome. Each write is a single
 * statement, which SQLite applies whole or not at all, so no explicit transaction is opened.
 */
#include "SurlignageRepository.h"

#include "data/database/DatabaseHelper.h"
#include "data/models/RowFields.h"

SurlignageRepository::SurlignageRepository(DatabaseHelper &databases, const Horloge &horloge)
    : m_databases(databases),
      m_horloge(horloge)
{}

QCoro::Task<QMap<int, QString>> SurlignageRepository::getSurlignagesPourChapitre(QString langue,
                                                                                 QString livreAbreviation, int chapitre)
{
    auto db = co_await m_databases.appDb();
    auto requete = db->run([langue, livreAbreviation, chapitre](SqliteConnection &connection) {
        auto statement = connection.prepare(QStringLiteral(
            "SELECT verset, couleur FROM surlignages WHERE langue = ? AND livre_abreviation = ? AND chapitre = ?"));
        statement.bindAll({langue, livreAbreviation, chapitre});
        // Sorted by verse number. Verses without a highlight are absent, and a chapter without
        // highlights gives an empty map.
        QMap<int, QString> surlignages;
        while (statement.step()) {
            const SqlRow ligne = statement.row();
            surlignages.insert(int(RowFields::entier(ligne, QStringLiteral("verset"))),
                               RowFields::texte(ligne, QStringLiteral("couleur")));
        }
        return surlignages;
    });
    co_return co_await requete;
}

QCoro::Task<> SurlignageRepository::definirSurlignage(QString langue, QString livreAbreviation, int chapitre,
                                                      int verset, QString couleur)
{
    // The Z is quoted text, printed whatever the time zone, so the conversion to UTC must come
    // first: 14:30 at UTC+2 is stored as 12:30 with Z.
    const QString dateMaj = m_horloge.maintenant().toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz'Z'"));
    auto db = co_await m_databases.appDb();
    auto requete =
        db->run([langue, livreAbreviation, chapitre, verset, couleur, dateMaj](SqliteConnection &connection) {
            // REPLACE deletes the conflicting row and inserts a new one, so a column left out of
            // this list would fall back to its default instead of keeping its value.
            connection.execute(QStringLiteral("INSERT OR REPLACE INTO surlignages (langue, livre_abreviation, "
                                              "chapitre, verset, couleur, date_maj) VALUES (?, ?, ?, ?, ?, ?)"),
                               {langue, livreAbreviation, chapitre, verset, couleur, dateMaj});
        });
    co_await requete;
}

QCoro::Task<> SurlignageRepository::supprimerSurlignage(QString langue, QString livreAbreviation, int chapitre,
                                                        int verset)
{
    auto db = co_await m_databases.appDb();
    auto requete = db->run([langue, livreAbreviation, chapitre, verset](SqliteConnection &connection) {
        // The four conditions together single out one verse; without the last, the whole chapter
        // would lose its highlights.
        connection.execute(QStringLiteral("DELETE FROM surlignages WHERE langue = ? AND livre_abreviation = ? "
                                          "AND chapitre = ? AND verset = ?"),
                           {langue, livreAbreviation, chapitre, verset});
    });
    co_await requete;
}
