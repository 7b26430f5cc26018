/*
 * Turns the clock's date into a position in `versets_rotation`, then resolves the reference found
 * there in the Bible of the requested language. The reads are chained, each needing the result of
 * the one before, and the first that finds nothing ends the search with an empty result.
 */
#include "VersetDuJourRepository.h"

#include "data/database/DatabaseHelper.h"

#include <algorithm>

namespace {
struct VersetRotation
{
    // Empty when the row's `livre_id` is NULL; such a day gives no verse.
    std::optional<int> livreId;
    int chapitre = 0;
    int verset = 0;
};
} // namespace

VersetDuJourRepository::VersetDuJourRepository(DatabaseHelper &databases, const Horloge &horloge)
    : m_databases(databases),
      m_horloge(horloge),
      m_bible(databases)
{}

int VersetDuJourRepository::indexDuJour(const QDate &jour)
{
    return jour.dayOfYear() - 1;
}

int VersetDuJourRepository::positionRotation(int indexDuJour, int taille)
{
    // The rotation starts over once the year outruns it: with 30 rows, 1 February has index 31,
    // and 31 % 30 + 1 gives position 2. `taille` must be above zero, as it is the divisor.
    return indexDuJour % taille + 1;
}

QCoro::Task<std::optional<VersetDuJour>> VersetDuJourRepository::getVersetDuJour(QString code)
{
    // Read before the first suspension, so a wait that crosses midnight does not change the day.
    const int index = indexDuJour(m_horloge.aujourdhui());
    auto db = co_await m_databases.appDb();
    auto requete = db->run([index](SqliteConnection &connection) -> std::optional<VersetRotation> {
        const qint64 taille =
            connection.queryValue(QStringLiteral("SELECT COUNT(*) as total FROM versets_rotation")).toLongLong();
        // Keeps an empty table from reaching the modulo in positionRotation.
        if (taille <= 0)
            return std::nullopt;
        auto statement = connection.prepare(
            QStringLiteral("SELECT livre_id, chapitre, verset FROM versets_rotation WHERE ordre_rotation = ? LIMIT 1"));
        statement.bind(1, positionRotation(index, int(taille)));
        // A gap in the numbering of `ordre_rotation` ends here, even though the count is positive.
        if (!statement.step())
            return std::nullopt;
        VersetRotation ligne;
        if (!statement.value(0).isNull())
            ligne.livreId = int(statement.int64(0));
        ligne.chapitre = int(statement.int64(1));
        ligne.verset = int(statement.int64(2));
        return ligne;
    });
    const std::optional<VersetRotation> rotation = co_await requete;
    if (!rotation || !rotation->livreId)
        co_return std::nullopt;

    // Tasks are bound to names before they are awaited (see Database::run).
    auto lectureLivre = m_bible.getLivreParId(code, *rotation->livreId);
    const std::optional<Livre> livre = co_await lectureLivre;
    if (!livre)
        co_return std::nullopt;
    auto lectureChapitre = m_bible.getChapitre(code, livre->id, rotation->chapitre);
    const QList<Verset> versets = co_await lectureChapitre;
    const auto trouve = std::find_if(versets.cbegin(), versets.cend(),
                                     [&rotation](const Verset &v) { return v.verset == rotation->verset; });
    if (trouve == versets.cend())
        co_return std::nullopt;

    VersetDuJour versetDuJour;
    versetDuJour.texte = trouve->texte;
    versetDuJour.livreNom = livre->nom;
    versetDuJour.livreAbreviation = livre->abreviation;
    versetDuJour.chapitre = rotation->chapitre;
    versetDuJour.verset = rotation->verset;
    co_return versetDuJour;
}
