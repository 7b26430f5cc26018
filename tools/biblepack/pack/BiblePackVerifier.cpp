/*
 * Checks a pack from the outside in: pages first, then columns, then the content of books and
 * verses, and finally the counts. Damage or unexpected columns throw at once, since later checks
 * could not be relied on. Faults in the content are gathered in a list and thrown together, so one
 * run shows them all. Warnings do not reject the pack; they travel back with the counts.
 */
#include "BiblePackVerifier.h"

#include "core/constants/LivresCanoniques.h"
#include "core/errors/SefaluError.h"
#include "pack/BiblePackFile.h"

namespace {
// Compared as whole lists, so the order of the columns matters as well as their names, and an
// extra column is refused.
const QStringList kColonnesLivres = {QStringLiteral("id"),          QStringLiteral("nom"),
                                     QStringLiteral("abreviation"), QStringLiteral("testament"),
                                     QStringLiteral("ordre"),       QStringLiteral("nb_chapitres")};
const QStringList kColonnesVersets = {QStringLiteral("livre_id"), QStringLiteral("chapitre"), QStringLiteral("verset"),
                                      QStringLiteral("texte")};

QStringList colonnes(SqliteConnection &connexion, const QString &table)
{
    QStringList noms;
    // The table name is one of ours, never outside input.
    for (const SqlRow &ligne : connexion.query(QStringLiteral("PRAGMA table_info(%1)").arg(table)))
        noms << ligne.value(QStringLiteral("name")).toString();
    return noms;
}

// Every page's authentication code, then the b-trees: a flipped or missing byte shows here.
void verifierPages(SqliteConnection &connexion)
{
    const QList<SqlRow> pages = connexion.query(QStringLiteral("PRAGMA cipher_integrity_check"));
    if (!pages.isEmpty()) {
        throw InvalidInputError(QStringLiteral("%1 is damaged (%2)")
                                    .arg(connexion.path(), pages.constFirst().constBegin().value().toString()));
    }
    // quick_check returns the single row "ok", or else rows describing faults, of which queryValue
    // supplies the text for the message.
    const QString resultat = connexion.queryValue(QStringLiteral("PRAGMA quick_check")).toString();
    if (resultat != QLatin1String("ok"))
        throw InvalidInputError(QStringLiteral("%1 is damaged (%2)").arg(connexion.path(), resultat));
}

void verifierLivres(SqliteConnection &connexion, QStringList &problemes)
{
    const QList<SqlRow> livres = connexion.query(
        QStringLiteral("SELECT id, abreviation, testament, ordre, nb_chapitres, nom FROM livres ORDER BY id"));
    if (livres.isEmpty())
        problemes << QStringLiteral("no book");
    for (const SqlRow &livre : livres) {
        const int id = livre.value(QStringLiteral("id")).toInt();
        const LivreCanonique *canon = LivresCanoniques::parId(id);
        if (!canon) {
            problemes << QStringLiteral("book id %1 is not one of the 66").arg(id);
            // Without a canonical entry there is nothing to compare the other fields with.
            continue;
        }
        // The order has to equal the id, so a valid pack lists its books in canonical sequence.
        if (livre.value(QStringLiteral("abreviation")).toString() != QLatin1String(canon->abreviation) ||
            livre.value(QStringLiteral("testament")).toString() != QLatin1String(canon->testament) ||
            livre.value(QStringLiteral("ordre")).toInt() != id)
            problemes << QStringLiteral("book %1 has a wrong abbreviation, testament or order").arg(id);
        if (livre.value(QStringLiteral("nom")).toString().trimmed().isEmpty())
            problemes << QStringLiteral("book %1 has no name").arg(id);
    }
}

void verifierVersets(SqliteConnection &connexion, QStringList &problemes, QStringList &avertissements)
{
    // The conditions are joined by OR in one query, so a verse with several faults counts once.
    // The typeof test also catches a null or binary text.
    const int invalides =
        connexion
            .queryValue(QStringLiteral("SELECT count(*) FROM versets WHERE chapitre < 1 OR verset < 1 "
                                       "OR typeof(texte) <> 'text' OR trim(texte) = '' "
                                       "OR livre_id NOT IN (SELECT id FROM livres)"))
            .toInt();
    if (invalides > 0)
        problemes << QStringLiteral("%1 verses with an empty text, a bad number or an unknown book").arg(invalides);

    // The LEFT JOIN keeps books without verses: they come out with remplis at 0 and a null
    // dernier, where an inner join would hide them.
    const QList<SqlRow> parLivre = connexion.query(
        QStringLiteral("SELECT l.id, l.nb_chapitres, max(v.chapitre) AS dernier, count(DISTINCT v.chapitre) AS remplis "
                       "FROM livres l LEFT JOIN versets v ON v.livre_id = l.id GROUP BY l.id ORDER BY l.id"));
    for (const SqlRow &livre : parLivre) {
        const int id = livre.value(QStringLiteral("id")).toInt();
        const int annonces = livre.value(QStringLiteral("nb_chapitres")).toInt();
        const int remplis = livre.value(QStringLiteral("remplis")).toInt();
        // Tested first because dernier is null for such a book and would otherwise be reported as
        // chapter 0.
        if (remplis == 0) {
            problemes << QStringLiteral("book %1 has no verse").arg(id);
        } else if (livre.value(QStringLiteral("dernier")).toInt() != annonces) {
            // A last chapter that differs from the announced number is an error: 50 announced with
            // 49 as the last one rejects the pack.
            problemes << QStringLiteral("book %1 announces %2 chapters but its last is %3")
                             .arg(id)
                             .arg(annonces)
                             .arg(livre.value(QStringLiteral("dernier")).toInt());
        } else if (remplis != annonces) {
            // The last chapter matches but some before it are empty: with 50 announced and 48
            // filled, the warning says "2 of its 50". This does not reject the pack.
            avertissements << QStringLiteral("book %1: %2 of its %3 chapters have no verse")
                                  .arg(id)
                                  .arg(annonces - remplis)
                                  .arg(annonces);
        }
    }
}
} // namespace

QString BiblePackCounts::resume() const
{
    return QStringLiteral("books=%1 chapters=%2 verses=%3").arg(livres).arg(chapitres).arg(versets);
}

BiblePackCounts BiblePackVerifier::verifier(const QString &chemin, const QByteArray &cle)
{
    const std::unique_ptr<SqliteConnection> connexion = BiblePackFile::ouvrir(chemin, cle);
    BiblePackCounts comptes;
    QStringList problemes;
    try {
        // Runs before the other checks, whose queries would read the same pages and could fail
        // less clearly on a damaged one.
        verifierPages(*connexion);
        if (colonnes(*connexion, QStringLiteral("livres")) != kColonnesLivres ||
            colonnes(*connexion, QStringLiteral("versets")) != kColonnesVersets)
            throw InvalidInputError(QStringLiteral("%1: not a Sefalu Bible pack (unexpected columns)").arg(chemin));
        verifierLivres(*connexion, problemes);
        verifierVersets(*connexion, problemes, comptes.avertissements);
        comptes.livres = connexion->queryValue(QStringLiteral("SELECT count(*) FROM livres")).toInt();
        // Counts distinct pairs because chapter numbers repeat from book to book. Only chapters
        // that hold a verse are counted, so the total can be lower than the sum of nb_chapitres.
        comptes.chapitres =
            connexion
                ->queryValue(QStringLiteral("SELECT count(*) FROM (SELECT DISTINCT livre_id, chapitre FROM versets)"))
                .toInt();
        comptes.versets = connexion->queryValue(QStringLiteral("SELECT count(*) FROM versets")).toInt();
    } catch (const DatabaseError &erreur) {
        BiblePackFile::signalerEchec(*connexion, erreur);
    }
    // The counts are returned only when the list is empty; otherwise each problem gets its own
    // indented line in the message.
    if (!problemes.isEmpty()) {
        throw InvalidInputError(QStringLiteral("%1 is not a valid Sefalu Bible pack:\n  %2")
                                    .arg(chemin, problemes.join(QStringLiteral("\n  "))));
    }
    return comptes;
}
