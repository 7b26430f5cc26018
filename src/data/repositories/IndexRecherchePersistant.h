#pragma once

#include "core/texte/CorrespondanceTexte.h"
#include "data/models/ResultatRecherche.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class SqliteConnection;

// A word index of one Bible file, kept on disk beside it (index-recherche/ in the file's
// folder), so that a search reads a few pages instead of every verse: the words of the verses'
// compared forms (CorrespondanceTexte) and, for each word, the verses that hold it, in
// canonical order. A term made of one word (no separator of CorrespondanceTexte::separeMots)
// lies inside one word of every verse it matches: the verses are those of every indexed word
// that holds it, and the answer is the SQL query's, row for row (the rows of a page are read
// from the Bible by their book, chapter and verse, which must name one verse each).
//
// The file is a SQLCipher database under the Bible's own derived key, so the text is no more
// exposed than in the Bible; it records the Bible's identity (size, time of change, salt) and
// the accent rule, and is built again when they no longer match. It is written to a temporary
// file and renamed in place. One file per accent rule.
class IndexRecherchePersistant
{
public:
    static constexpr int version = 1;

    ~IndexRecherchePersistant();
    IndexRecherchePersistant(IndexRecherchePersistant &&) noexcept;

    // Where the index of `pack` under this rule lives.
    static QString cheminPour(const QString &pack, bool ignorerAccents);

    // The index of the Bible open on `pack` when its file is valid. Nothing otherwise, or
    // when the connection has no derived key (ClesDerivees.h).
    static std::optional<IndexRecherchePersistant> ouvrir(SqliteConnection &pack, bool ignorerAccents);
    // The same, building the file first when it is missing, stale or damaged. Nothing when the
    // Bible has rows it cannot mirror exactly (a column of an unexpected type, a NUL inside a
    // text) or the file cannot be written.
    static std::optional<IndexRecherchePersistant> ouvrirOuConstruire(SqliteConnection &pack, bool ignorerAccents);

    // Nothing when `texte` is not one word (or is one that CorrespondanceTexte::demandeSql
    // leaves to SQL): the caller answers it otherwise.
    std::optional<ResultatRecherche> rechercher(SqliteConnection &pack, const QString &texte,
                                                std::optional<int> livreId, int page,
                                                const std::optional<QString> &testament) const;

private:
    struct Suite
    {
        qint64 premiere = 0; // first verse (ordinal)
        qint64 fin = 0; // past the last
        qint64 livreId = 0;
        QString testament;
    };

    IndexRecherchePersistant() = default;
    ResultatRecherche chercher(SqliteConnection &pack, const QByteArray &cherche, std::optional<int> livreId, int page,
                               const std::optional<QString> &testament) const;
    static bool construire(SqliteConnection &pack, const QByteArray &cle, bool ignorerAccents, const QString &chemin);

    std::unique_ptr<SqliteConnection> m_index;
    CorrespondanceTexte m_regle;
    QByteArray m_mots; // every word, each followed by a NUL, in the order of their ids
    std::vector<qint64> m_debutsMots; // offset of each word in m_mots
    QList<Suite> m_suites;
    qint64 m_nbVersets = 0;
};
