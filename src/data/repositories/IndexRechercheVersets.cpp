/*
 * Keeps a copy of the verses in memory and answers paged substring searches from it. construire
 * reads the joined rows once and appends each text to two NUL-separated buffers, one as stored and
 * one folded for comparison, while m_lignes records the offsets and m_suites the runs of one book.
 * rechercher folds the searched text the same way, drops the runs that the filters reject and
 * searches the rest of the folded buffer byte by byte. Rows must stay in the order they were
 * appended: page order and the way back from a byte to its verse both rest on it.
 */
#include "IndexRechercheVersets.h"

#include "core/texte/CorrespondanceTexte.h"
#include "data/database/SqliteConnection.h"

#include <QHash>

#include <algorithm>
#include <cstring>

QByteArray IndexRechercheVersets::cle(const QString &texte) const
{
    return CorrespondanceTexte(m_ignorerAccents).forme(texte);
}

std::optional<IndexRechercheVersets> IndexRechercheVersets::construire(SqliteConnection &connection,
                                                                       bool ignorerAccents)
{
    IndexRechercheVersets index;
    index.m_ignorerAccents = ignorerAccents;
    QHash<qint64, int> livreParId;
    // The rows and order of the search query itself: only verses whose book exists, canonical order.
    auto statement =
        connection.prepare(QStringLiteral("SELECT v.livre_id, v.chapitre, v.verset, v.texte, l.nom, l.testament\n"
                                          "FROM versets v\n"
                                          "JOIN livres l ON l.id = v.livre_id\n"
                                          "ORDER BY l.ordre, v.chapitre, v.verset, v.livre_id"));
    while (statement.step()) {
        // SQLite types values, not columns, so each row is tested. One unexpected value gives up
        // the whole index, because a partial one would answer differently from SQL.
        for (int colonne : {0, 1, 2}) {
            if (statement.value(colonne).typeId() != QMetaType::LongLong)
                return std::nullopt;
        }
        for (int colonne : {3, 4, 5}) {
            if (statement.value(colonne).typeId() != QMetaType::QString)
                return std::nullopt;
        }
        const QByteArray texte = statement.text(3).toUtf8();
        if (texte.contains('\0'))
            return std::nullopt;

        const qint64 livreId = statement.int64(0);
        auto livre = livreParId.constFind(livreId);
        if (livre == livreParId.cend()) {
            livre = livreParId.insert(livreId, int(index.m_livres.size()));
            index.m_livres.append({livreId, statement.text(4), statement.text(5)});
        }
        // A run opens empty at the current row, and the increment below takes the row in. Three
        // rows of book 0 then two of book 1 give [0, 3) and [3, 5). Books sharing the same ordre
        // can interleave, so one book may own several runs.
        if (index.m_suites.isEmpty() || index.m_suites.last().livre != *livre)
            index.m_suites.append({*livre, index.m_lignes.size(), index.m_lignes.size()});
        ++index.m_suites.last().fin;
        // Must fold exactly as cle() folds the searched text, or matches are lost.
        // QByteArray::toLower changes ASCII letters only, so an accented capital keeps its bytes.
        const QByteArray cle =
            ignorerAccents ? index.cle(statement.text(3)) : CorrespondanceTexte::apostrophesUnifiees(texte.toLower());
        // The buffer sizes are read before the texts are appended, which makes them the start
        // offsets. Texts of 5 and 7 bytes start at 0 and 6, the NUL taking one byte.
        index.m_lignes.append({livreId, statement.int64(1), statement.int64(2), *livre, index.m_textes.size(),
                               texte.size(), index.m_cles.size(), cle.size()});
        index.m_textes += texte;
        index.m_textes += '\0';
        index.m_cles += cle;
        index.m_cles += '\0';
    }
    // Grown by doubling: kept for the whole run, the copy holds only what it uses.
    index.m_textes.squeeze();
    index.m_cles.squeeze();
    index.m_lignes.squeeze();
    index.m_suites.squeeze();
    return index;
}

// Both filters depend on the book alone, so one test settles a whole run. An absent filter accepts
// any book.
bool IndexRechercheVersets::retenu(int livre, std::optional<int> livreId, const std::optional<QString> &testament) const
{
    const Livre &l = m_livres.at(livre);
    return (!testament || l.testament == *testament) && (!livreId || l.id == *livreId);
}

SqlRow IndexRechercheVersets::enLigne(const Ligne &ligne) const
{
    return {
        {QStringLiteral("livre_id"), ligne.livreId},
        {QStringLiteral("chapitre"), ligne.chapitre},
        {QStringLiteral("verset"), ligne.verset},
        {QStringLiteral("texte"), QString::fromUtf8(m_textes.constData() + ligne.debut, ligne.longueur)},
        {QStringLiteral("livre_nom"), m_livres.at(ligne.livre).nom},
    };
}

ResultatRecherche IndexRechercheVersets::rechercher(const QString &texte, std::optional<int> livreId, int page,
                                                    const std::optional<QString> &testament) const
{
    ResultatRecherche resultat;
    resultat.page = page;
    // Pages count from 1: page 1 starts at match 0, page 3 after two full pages.
    const qsizetype premier = qsizetype(page - 1) * ResultatRecherche::parPage;
    const QByteArray cherche = cle(texte);

    const char *const base = m_cles.constData();
    // Scans the bytes of rows [premiere, fin), which all pass the filters.
    auto parcourir = [&](qsizetype premiere, qsizetype fin) {
        // Needs at least one row, since the end comes from row fin - 1. The added 1 takes in that
        // row's NUL.
        const char *position = base + m_lignes.at(premiere).debutCle;
        const char *const limite = base + m_lignes.at(fin - 1).debutCle + m_lignes.at(fin - 1).longueurCle + 1;
        while (position < limite) {
            const void *trouve =
                memmem(position, std::size_t(limite - position), cherche.constData(), std::size_t(cherche.size()));
            if (!trouve)
                break;
            // Texts are separated by a NUL that the searched text cannot hold: a match lies in one verse.
            const qsizetype decalage = static_cast<const char *>(trouve) - base;
            // Finds the first row that starts after the match, then steps back one. With rows
            // starting at 0, 6 and 14, a match at byte 9 stops at 14 and belongs to the row at 6.
            const auto ligne = std::upper_bound(m_lignes.cbegin() + premiere, m_lignes.cbegin() + fin, decalage,
                                                [](qsizetype d, const Ligne &l) { return d < l.debutCle; }) -
                1;
            // Matches outside the page are still counted, because nbPages needs the full total;
            // the scan therefore goes on once the page is full.
            if (resultat.total >= premier && resultat.resultats.size() < ResultatRecherche::parPage)
                resultat.resultats.append(enLigne(*ligne));
            ++resultat.total;
            // Resumes at the next verse, so a verse holding the text twice counts once.
            position = base + ligne->debutCle + ligne->longueurCle + 1;
        }
    };

    // Adjacent runs that pass the filters are scanned in one go.
    qsizetype debutBloc = -1;
    qsizetype finBloc = -1;
    for (const Suite &suite : m_suites) {
        if (!retenu(suite.livre, livreId, testament))
            continue;
        // Runs [0, 3) and [3, 5) merge into one scan of [0, 5). A rejected run leaves a gap, which
        // closes the block. The initial -1 equals no row, so the first kept run opens a block.
        if (suite.premiere != finBloc) {
            if (debutBloc >= 0)
                parcourir(debutBloc, finBloc);
            debutBloc = suite.premiere;
        }
        finBloc = suite.fin;
    }
    // The last block has no following run to close it. When no run was kept, debutBloc is still -1
    // and the total stays 0.
    if (debutBloc >= 0)
        parcourir(debutBloc, finBloc);
    resultat.nbPages = ResultatRecherche::pagesPour(resultat.total);
    return resultat;
}
