#include "BibleRepository.h"

#include "IndexRechercheVersets.h"
#include "data/database/DatabaseHelper.h"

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

QCoro::Task<QList<Verset>> BibleRepository::getChapitre(QString code, int livreId, int chapitre)
{
    auto db = co_await m_databases.bibleDb(code);
    auto requete = db->run([livreId, chapitre](SqliteConnection &connection) {
        auto statement = connection.prepare(
            QStringLiteral("SELECT * FROM versets WHERE livre_id = ? AND chapitre = ? ORDER BY verset"));
        statement.bindAll({livreId, chapitre});
        QList<Verset> versets;
        while (statement.step())
            versets.append(Verset::fromMap(statement.row()));
        return versets;
    });
    co_return co_await requete;
}

QCoro::Task<ResultatRecherche> BibleRepository::rechercherVersets(QString code, QString texte,
                                                                  std::optional<int> livreId, int page,
                                                                  std::optional<QString> testament)
{
    auto db = co_await m_databases.bibleDb(code);
    auto requete = db->run([texte, livreId, page, testament](SqliteConnection &connection) {
        if (IndexRechercheVersets::peutRepondre(texte)) {
            const auto &index =
                connection.derive<std::optional<IndexRechercheVersets>>(IndexRechercheVersets::construire);
            if (index)
                return index->rechercher(texte, livreId, page, testament);
        }
        return rechercherParSql(connection, texte, livreId, page, testament);
    });
    co_return co_await requete;
}

ResultatRecherche BibleRepository::rechercherParSql(SqliteConnection &connection, const QString &texte,
                                                    std::optional<int> livreId, int page,
                                                    const std::optional<QString> &testament)
{
    // Both sides with their apostrophes unified; the SQL text holds only constants.
    QString texteVerset = QStringLiteral("v.texte");
    for (const char32_t apostrophe : IndexRechercheVersets::autresApostrophes)
        texteVerset = QStringLiteral("replace(%1, char(%2), '''')").arg(texteVerset).arg(quint32(apostrophe));
    QStringList conditions{texteVerset + QStringLiteral(" LIKE ?")};
    QVariantList arguments{
        QVariant(QString(QLatin1Char('%') + IndexRechercheVersets::apostrophesUnifiees(texte) + QLatin1Char('%')))};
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

    const QString requetePage = QStringLiteral("SELECT v.livre_id, v.chapitre, v.verset, v.texte, l.nom AS livre_nom\n"
                                               "FROM versets v\n"
                                               "JOIN livres l ON l.id = v.livre_id\n") +
        where +
        QStringLiteral("\n"
                       "ORDER BY l.ordre, v.chapitre, v.verset\n"
                       "LIMIT ? OFFSET ?");
    QVariantList argumentsPage = arguments;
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
