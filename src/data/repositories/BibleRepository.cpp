/*
 * Reads books and chapters and searches verses, one Bible file per language code. Every coroutine
 * first awaits the connection for its code, then hands a lambda to `run`, which gives it the
 * connection to work with. A search goes down a ladder: the index on disk, then the copy in
 * memory, then plain SQL, each step taken when the one before has no answer. The indexes and the
 * SQL function are values derived from the connection and keyed by their C++ type, so later calls
 * on that connection find them again.
 */
#include "BibleRepository.h"

#include "IndexRecherchePersistant.h"
#include "IndexRechercheVersets.h"
#include "core/errors/SefaluError.h"
#include "core/texte/CorrespondanceTexte.h"
#include "data/database/DatabaseHelper.h"
#include "platform/MemoireLibre.h"

#include <sqlcipher/sqlite3.h>

namespace {
// The in-memory copy with accents ignored, kept beside the plain one.
struct IndexSansAccents
{
    // Wrapped in its own type because `derive` finds values by type: a bare optional would share
    // its slot with the plain copy. Empty when the copy could not be built.
    std::optional<IndexRechercheVersets> index;
};

// The word index on disk, opened (or built) once per connection and rule.
template<bool ignorerAccents>
struct IndexDisque
{
    // The template flag makes two distinct types, so the index for each accent rule has its own
    // slot on the connection. Empty when no index could be opened or built.
    std::optional<IndexRecherchePersistant> index;
};

// sans_accents(texte) in SQL: CorrespondanceTexte::sansAccents, registered once per connection.
struct FonctionSansAccents
{};

void sansAccentsSql(sqlite3_context *contexte, int, sqlite3_value **valeurs)
{
    // Anything but text, NULL included, goes back unchanged, so a NULL verse stays NULL and
    // matches no LIKE.
    if (sqlite3_value_type(valeurs[0]) != SQLITE_TEXT) {
        sqlite3_result_value(contexte, valeurs[0]);
        return;
    }
    // The text is asked for before its size, so that the byte count describes the UTF-16 form.
    // Bytes are halved to get code units: 10 bytes make a string of 5.
    const auto *texte = static_cast<const char16_t *>(sqlite3_value_text16(valeurs[0]));
    const QString resultat = CorrespondanceTexte::sansAccents(
        QString::fromUtf16(texte, sqlite3_value_bytes16(valeurs[0]) / qsizetype(sizeof(char16_t))));
    // SQLITE_TRANSIENT makes SQLite take its own copy at once; `resultat` is destroyed when this
    // function returns.
    sqlite3_result_text16(contexte, resultat.utf16(), int(resultat.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
}

void enregistrerSansAccents(SqliteConnection &connection)
{
    // The empty struct returned at the end is only a marker: its presence on the connection says
    // that the function is registered.
    connection.derive<FonctionSansAccents>([](SqliteConnection &c) {
        // DETERMINISTIC promises the same output for the same input, which holds as the function
        // reads nothing but its argument. DIRECTONLY keeps it out of triggers, views and other
        // schema expressions.
        const int code = sqlite3_create_function_v2(c.handle(), "sans_accents", 1,
                                                    SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY, nullptr,
                                                    sansAccentsSql, nullptr, nullptr, nullptr);
        if (code != SQLITE_OK)
            throw StateError(QStringLiteral("sans_accents could not be registered (%1)").arg(code),
                             GenreErreur::Inconnue);
        return FonctionSansAccents{};
    });
}
} // namespace

BibleRepository::BibleRepository(DatabaseHelper &databases)
    : m_databases(databases)
{}

QCoro::Task<QList<Livre>> BibleRepository::getLivres(QString code)
{
    auto db = co_await m_databases.bibleDb(code);
    auto requete = db->run([](SqliteConnection &connection) {
        QList<Livre> livres;
        auto statement = connection.prepare(QStringLiteral("SELECT * FROM livres ORDER BY ordre"));
        while (statement.step())
            livres.append(Livre::fromMap(statement.row()));
        return livres;
    });
    co_return co_await requete;
}

// Gives an empty optional when no book has this id.
QCoro::Task<std::optional<Livre>> BibleRepository::getLivreParId(QString code, int livreId)
{
    auto db = co_await m_databases.bibleDb(code);
    auto requete = db->run([livreId](SqliteConnection &connection) -> std::optional<Livre> {
        auto statement = connection.prepare(QStringLiteral("SELECT * FROM livres WHERE id = ? LIMIT 1"));
        statement.bind(1, livreId);
        if (!statement.step())
            return std::nullopt;
        return Livre::fromMap(statement.row());
    });
    co_return co_await requete;
}

// A book or chapter that is not in the file gives an empty list, not an error.
QCoro::Task<QList<Verset>> BibleRepository::getChapitre(QString code, int livreId, int chapitre)
{
    auto db = co_await m_databases.bibleDb(code);
    auto requete = db->run([livreId, chapitre](SqliteConnection &connection) {
        auto statement = connection.prepare(
            QStringLiteral("SELECT * FROM versets WHERE livre_id = ? AND chapitre = ? ORDER BY verset"));
        // Values go to the question marks in order: the book first, then the chapter.
        statement.bindAll({livreId, chapitre});
        QList<Verset> versets;
        while (statement.step())
            versets.append(Verset::fromMap(statement.row()));
        return versets;
    });
    co_return co_await requete;
}

namespace {
// Reading every verse filled the page cache with the whole pack, and the sort and the copy's
// growth left freed blocks behind: the copy answers the searches from now on, so the cache
// goes back to what chapters need and the freed memory to the system.
std::optional<IndexRechercheVersets> construireIndex(SqliteConnection &connection, bool ignorerAccents)
{
    std::optional<IndexRechercheVersets> index = IndexRechercheVersets::construire(connection, ignorerAccents);
    if (index) {
        // The order matters: SQLite first frees its cached pages, and only then can the freed
        // blocks be handed back to the system. Without an index, neither step runs.
        sqlite3_db_release_memory(connection.handle());
        rendreMemoireLibre();
    }
    return index;
}

// The reference points into a value the connection owns, so use it inside the job that asked for
// it. An empty optional means that the build gave nothing.
const std::optional<IndexRechercheVersets> &indexRecherche(SqliteConnection &connection, bool ignorerAccents)
{
    if (ignorerAccents)
        return connection
            .derive<IndexSansAccents>([](SqliteConnection &c) { return IndexSansAccents{construireIndex(c, true)}; })
            .index;
    return connection.derive<std::optional<IndexRechercheVersets>>(
        [](SqliteConnection &c) { return construireIndex(c, false); });
}

template<bool ignorerAccents>
const std::optional<IndexRecherchePersistant> &indexDisque(SqliteConnection &connection)
{
    return connection
        .derive<IndexDisque<ignorerAccents>>([](SqliteConnection &c) {
            return IndexDisque<ignorerAccents>{IndexRecherchePersistant::ouvrirOuConstruire(c, ignorerAccents)};
        })
        .index;
}

// Turns the run-time flag into the template argument that selects the slot.
const std::optional<IndexRecherchePersistant> &indexDisque(SqliteConnection &connection, bool ignorerAccents)
{
    return ignorerAccents ? indexDisque<true>(connection) : indexDisque<false>(connection);
}
} // namespace

// `page` counts from 1. The arguments are taken by value and copied into the job, which must not
// depend on the caller's variables while it waits its turn.
QCoro::Task<ResultatRecherche> BibleRepository::rechercherVersets(QString code, QString texte,
                                                                  std::optional<int> livreId, int page,
                                                                  std::optional<QString> testament, bool ignorerAccents)
{
    auto db = co_await m_databases.bibleDb(code);
    auto requete = db->run([texte, livreId, page, testament, ignorerAccents](SqliteConnection &connection) {
        if (!CorrespondanceTexte::demandeSql(texte)) {
            // One word: the index on disk; several: the in-memory copy.
            if (const auto &disque = indexDisque(connection, ignorerAccents)) {
                // The index may decline a text by returning an empty optional; the search then
                // goes on to the copy in memory.
                if (auto resultat = disque->rechercher(connection, texte, livreId, page, testament))
                    return *std::move(resultat);
            }
            if (const auto &index = indexRecherche(connection, ignorerAccents))
                return index->rechercher(texte, livreId, page, testament);
        }
        // Reached for wildcard texts, and for others when neither index is available.
        return rechercherParSql(connection, texte, livreId, page, testament, ignorerAccents);
    });
    co_return co_await requete;
}

QCoro::Task<> BibleRepository::preparerRecherche(QString code, bool ignorerAccents)
{
    auto db = co_await m_databases.bibleDb(code);
    co_await db->run([ignorerAccents](SqliteConnection &connection) {
        // The in-memory copy only when there is no index on disk: it is then the one-word path too.
        if (!indexDisque(connection, ignorerAccents))
            indexRecherche(connection, ignorerAccents);
    });
}

bool BibleRepository::recherchePreparee(SqliteConnection &connection, bool ignorerAccents)
{
    // Asks `hasDerived` first, because calling `indexDisque` straight away would start the build
    // that this method only enquires about.
    if (ignorerAccents ? connection.hasDerived<IndexDisque<true>>() : connection.hasDerived<IndexDisque<false>>()) {
        if (indexDisque(connection, ignorerAccents))
            return true;
    }
    // Reached when the disk index is untried or empty. An entry counts even if its optional is
    // empty: the attempt has been made and will not delay a search.
    return ignorerAccents ? connection.hasDerived<IndexSansAccents>()
                          : connection.hasDerived<std::optional<IndexRechercheVersets>>();
}

// Builds one WHERE clause and uses it for both the page and the total, so the two count the same
// verses. Conditions and arguments are appended in pairs, and each pair must stay together: the
// question marks are filled by position.
ResultatRecherche BibleRepository::rechercherParSql(SqliteConnection &connection, const QString &texte,
                                                    std::optional<int> livreId, int page,
                                                    const std::optional<QString> &testament, bool ignorerAccents)
{
    // Both sides with their apostrophes unified (and accents dropped when ignored); the SQL
    // text holds only constants.
    QString texteVerset = QStringLiteral("v.texte");
    QString cherche = CorrespondanceTexte::apostrophesUnifiees(texte);
    if (ignorerAccents) {
        // Must come before the queries below, since SQLite rejects a statement that names an
        // unknown function.
        enregistrerSansAccents(connection);
        texteVerset = QStringLiteral("sans_accents(v.texte)");
        cherche = CorrespondanceTexte::sansAccents(cherche);
    }
    // Each turn wraps the expression in one more `replace`. For ’ (code 8217) it gives
    // replace(v.texte, char(8217), ''''), where '''' is SQL for a single apostrophe.
    for (const char32_t apostrophe : CorrespondanceTexte::autresApostrophes)
        texteVerset = QStringLiteral("replace(%1, char(%2), '''')").arg(texteVerset).arg(quint32(apostrophe));
    QStringList conditions{texteVerset + QStringLiteral(" LIKE ?")};
    // Bound as a value, never pasted into the SQL. "paix" becomes "%paix%" and matches anywhere in
    // the verse.
    QVariantList arguments{QVariant(QString(QLatin1Char('%') + cherche + QLatin1Char('%')))};
    if (testament) {
        conditions.append(QStringLiteral("l.testament = ?"));
        arguments.append(*testament);
    }
    if (livreId) {
        conditions.append(QStringLiteral("v.livre_id = ?"));
        arguments.append(*livreId);
    }
    const QString where = QStringLiteral("WHERE ") + conditions.join(QStringLiteral(" AND "));

    ResultatRecherche resultat;
    resultat.page = page;

    // Sorting by book, chapter and verse gives pages a fixed order, so that OFFSET neither repeats
    // nor skips verses between them.
    const QString requetePage = QStringLiteral("SELECT v.livre_id, v.chapitre, v.verset, v.texte, l.nom AS livre_nom\n"
                                               "FROM versets v\n"
                                               "JOIN livres l ON l.id = v.livre_id\n") +
        where +
        QStringLiteral("\n"
                       "ORDER BY l.ordre, v.chapitre, v.verset\n"
                       "LIMIT ? OFFSET ?");
    // A copy, because the count below takes the same arguments without the limit and offset.
    QVariantList argumentsPage = arguments;
    // Page 1 skips nothing and page 3 skips two pages. Widening to 64 bits before the
    // multiplication keeps a large page number from overflowing an int.
    argumentsPage << ResultatRecherche::parPage << qint64(page - 1) * ResultatRecherche::parPage;
    resultat.resultats = connection.query(requetePage, argumentsPage);

    const QString requeteTotal = QStringLiteral("SELECT COUNT(*) as total\n"
                                                "FROM versets v\n"
                                                "JOIN livres l ON l.id = v.livre_id\n") +
        where;
    resultat.total = int(connection.queryValue(requeteTotal, arguments).toLongLong());
    resultat.nbPages = ResultatRecherche::pagesPour(resultat.total);
    return resultat;
}
