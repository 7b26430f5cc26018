/*
 * Stores, finds, removes and lists rows of the table favoris through coroutines. Each query awaits
 * the application database, hands run() a lambda holding the SQL, then awaits that lambda's
 * result. The date written by an addition is the key the listing sorts on, so its text format and
 * the ORDER BY depend on each other.
 */
#include "FavoriRepository.h"

#include "data/database/DatabaseHelper.h"

namespace {
// Shared by the lookup and the deletion so that both identify a verse the same way. The four
// placeholders fix the order of the bound values.
const QString kConditionVerset = QStringLiteral("langue = ? AND livre_abreviation = ? AND chapitre = ? AND verset = ?");
} // namespace

FavoriRepository::FavoriRepository(DatabaseHelper &databases, const Horloge &horloge)
    : m_databases(databases),
      m_horloge(horloge)
{}

QString FavoriRepository::horodatage(const QDateTime &instant)
{
    // Fixed-width fields running from year to millisecond make text order match time order:
    // "2024-03-09T08:05:00.000" sorts before "2024-03-10T07:00:00.000".
    return instant.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
}

QCoro::Task<bool> FavoriRepository::estFavori(QString langue, QString livreAbreviation, int chapitre, int verset)
{
    auto db = co_await m_databases.appDb();
    // The lambda holds copies because it runs on another thread, while this coroutine is
    // suspended.
    auto requete = db->run([langue, livreAbreviation, chapitre, verset](SqliteConnection &connection) {
        auto statement = connection.prepare(QStringLiteral("SELECT id FROM favoris WHERE ") + kConditionVerset +
                                            QStringLiteral(" LIMIT 1"));
        statement.bindAll({langue, livreAbreviation, chapitre, verset});
        // step() is true when a row came back, so the id itself is not read.
        return statement.step();
    });
    co_return co_await requete;
}

QCoro::Task<> FavoriRepository::ajouterFavori(QString langue, QString livreAbreviation, QString livreNom, int chapitre,
                                              int verset, QString texte)
{
    // Taken before the first co_await, so the date is that of the request, even if the database
    // takes time to become available.
    const QString dateAjout = horodatage(m_horloge.maintenant());
    auto db = co_await m_databases.appDb();
    auto requete =
        db->run([langue, livreAbreviation, livreNom, chapitre, verset, texte, dateAjout](SqliteConnection &connection) {
            connection.execute(QStringLiteral("INSERT OR REPLACE INTO favoris (langue, livre_abreviation, livre_nom, "
                                              "chapitre, verset, texte, date_ajout) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                               {langue, livreAbreviation, livreNom, chapitre, verset, texte, dateAjout});
        });
    co_await requete;
}

QCoro::Task<> FavoriRepository::retirerFavori(QString langue, QString livreAbreviation, int chapitre, int verset)
{
    auto db = co_await m_databases.appDb();
    auto requete = db->run([langue, livreAbreviation, chapitre, verset](SqliteConnection &connection) {
        connection.execute(QStringLiteral("DELETE FROM favoris WHERE ") + kConditionVerset,
                           {langue, livreAbreviation, chapitre, verset});
    });
    co_await requete;
}

QCoro::Task<> FavoriRepository::retirerFavoriParId(int id)
{
    auto db = co_await m_databases.appDb();
    auto requete = db->run([id](SqliteConnection &connection) {
        connection.execute(QStringLiteral("DELETE FROM favoris WHERE id = ?"), {id});
    });
    co_await requete;
}

QCoro::Task<QList<Favori>> FavoriRepository::getFavoris()
{
    auto db = co_await m_databases.appDb();
    auto requete = db->run([](SqliteConnection &connection) {
        // Newest first; the id breaks ties between additions within the same millisecond.
        auto statement = connection.prepare(
            QStringLiteral("SELECT id, langue, livre_abreviation, livre_nom, chapitre, verset, texte FROM favoris "
                           "ORDER BY date_ajout DESC, id DESC"));
        QList<Favori> favoris;
        // Each row is converted before the next step() moves the statement on.
        while (statement.step())
            favoris.append(Favori::fromMap(statement.row()));
        return favoris;
    });
    co_return co_await requete;
}
