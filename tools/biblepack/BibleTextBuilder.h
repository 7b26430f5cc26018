#pragma once

#include "BibleText.h"
#include "sources/BookNames.h"

#include <map>
#include <tuple>

// Collects verses in any order and makes a BibleText of them: books in canonical order named
// in the Bible's language, chapter counts taken from the data, empty verses left out
// (verse numbers may therefore have gaps).
class BibleTextBuilder
{
public:
    explicit BibleTextBuilder(BookNames noms);

    // Throws InvalidInputError when the same verse is given twice.
    void ajouter(int livreId, int chapitre, int verset, QString texte);
    // Gives the text of an already added verse, or nullptr.
    QString *texte(int livreId, int chapitre, int verset);

    BibleText construire() const;

    int versetsVides() const;

private:
    using Cle = std::tuple<int, int, int>;
    BookNames m_noms;
    std::map<Cle, QString> m_versets;
};
