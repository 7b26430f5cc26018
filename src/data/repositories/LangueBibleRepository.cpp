/*
 * Reads and writes the table langues_installees on behalf of coroutines. Both operations await the
 * application database, run their SQL in a lambda and await its outcome; conversion between rows
 * and LangueBibleInfo is left to that type's fromMap() and toMap().
 */
#include "LangueBibleRepository.h"

#include "core/utils/Horloge.h"
#include "data/database/DatabaseHelper.h"

LangueBibleRepository::LangueBibleRepository(DatabaseHelper &databases)
    : LangueBibleRepository(databases, Horloge::systeme())
{}

// Both arguments are kept as references, so they must outlive the repository and its running
// tasks.
LangueBibleRepository::LangueBibleRepository(DatabaseHelper &databases, const Horloge &horloge)
    : m_databases(databases),
      m_horloge(horloge)
{}

QCoro::Task<QList<LangueBibleInfo>> LangueBibleRepository::listerInstallees()
{
    auto db = co_await m_databases.appDb();
    auto requete = db->run([](SqliteConnection &connection) {
        QList<LangueBibleInfo> langues;
        auto statement =
            connection.prepare(QStringLiteral("SELECT * FROM langues_installees ORDER BY embarquee DESC, nom ASC"));
        while (statement.step())
            langues.append(LangueBibleInfo::fromMap(statement.row()));
        return langues;
    });
    co_return co_await requete;
}

QCoro::Task<void> LangueBibleRepository::marquerInstallee(LangueBibleInfo langue)
{
    // The row is built before the first wait, so the installation date is that of the call.
    const SqlRow ligne = langue.toMap(m_horloge.maintenant());
    auto db = co_await m_databases.appDb();
    auto ecriture = db->run([ligne](SqliteConnection &connection) {
        // Values are taken from the map by name but bound by position: their order must follow the
        // column list.
        connection.execute(QStringLiteral("INSERT OR REPLACE INTO langues_installees "
                                          "(code, nom, label, seulement_nt, embarquee, date_installation) "
                                          "VALUES (?, ?, ?, ?, ?, ?)"),
                           {ligne.value(QStringLiteral("code")), ligne.value(QStringLiteral("nom")),
                            ligne.value(QStringLiteral("label")), ligne.value(QStringLiteral("seulement_nt")),
                            ligne.value(QStringLiteral("embarquee")),
                            ligne.value(QStringLiteral("date_installation"))});
    });
    co_await ecriture;
}
