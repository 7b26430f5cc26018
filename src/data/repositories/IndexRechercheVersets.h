#pragma once

#include "data/models/ResultatRecherche.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class SqliteConnection;

// Every verse of a Bible in memory, in canonical order, so that a word search is one pass of
// a substring search instead of a scan of the table. It answers exactly as the SQL search
//   apostrophes unified in v.texte LIKE '%' || apostrophes unified in texte || '%'
// does when `texte` holds no LIKE wildcard: LIKE then compares UTF-8 characters, folding
// ASCII letters only, and the copy compares the same bytes in CorrespondanceTexte's form.
// Kept for the texts that the index on disk cannot answer (those made of several words).
class IndexRechercheVersets
{
public:
    // Nothing when the Bible has rows the index cannot mirror exactly (a column of an
    // unexpected type, a NUL inside a text): searches then stay in SQL.
    // With `ignorerAccents`, accents are ignored as CorrespondanceTexte says.
    static std::optional<IndexRechercheVersets> construire(SqliteConnection &connection, bool ignorerAccents = false);

    // `texte` must not be one that CorrespondanceTexte::demandeSql leaves to SQL.
    ResultatRecherche rechercher(const QString &texte, std::optional<int> livreId, int page,
                                 const std::optional<QString> &testament) const;

    qsizetype octets() const { return m_textes.size() + m_cles.size(); }

private:
    struct Livre
    {
        qint64 id = 0;
        QString nom;
        QString testament;
    };
    struct Ligne
    {
        qint64 livreId = 0;
        qint64 chapitre = 0;
        qint64 verset = 0;
        int livre = 0; // index into m_livres
        qsizetype debut = 0; // offset of the text in m_textes
        qsizetype longueur = 0;
        qsizetype debutCle = 0; // offset of its folded form in m_cles
        qsizetype longueurCle = 0;
    };

    // Consecutive rows of one book; a filtered search only scans the runs it keeps.
    struct Suite
    {
        int livre = 0;
        qsizetype premiere = 0; // first row
        qsizetype fin = 0; // past the last row
    };

    bool retenu(int livre, std::optional<int> livreId, const std::optional<QString> &testament) const;
    SqlRow enLigne(const Ligne &ligne) const;

    QByteArray cle(const QString &texte) const;

    bool m_ignorerAccents = false;
    QList<Livre> m_livres;
    QList<Ligne> m_lignes; // canonical order
    QList<Suite> m_suites;
    QByteArray m_textes; // UTF-8 texts, each followed by a NUL
    // The same texts as they are compared (cle()): ASCII letters lower-cased, apostrophes
    // unified, accents dropped when they are ignored.
    QByteArray m_cles;
};
