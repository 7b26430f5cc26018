#pragma once

#include <QList>
#include <QString>

#include <algorithm>
#include <optional>

// A whole Bible in memory, as a pack stores it: books in canonical order, plain verse texts.
struct LivrePack
{
    int id = 0; // 1..66
    QString nom; // in the Bible's language
    QString abreviation; // same in every pack (see LivresCanoniques)
    QString testament; // "AT" or "NT"
    int ordre = 0;
    int nbChapitres = 0; // from the data
};

struct VersetPack
{
    int livreId = 0;
    int chapitre = 0;
    int verset = 0;
    QString texte;
};

struct BibleText
{
    QList<LivrePack> livres;
    QList<VersetPack> versets;

    // The text of one verse, or nothing when this Bible does not have it.
    std::optional<QString> texte(int livreId, int chapitre, int verset) const
    {
        const auto trouve = std::find_if(versets.cbegin(), versets.cend(), [&](const VersetPack &v) {
            return v.livreId == livreId && v.chapitre == chapitre && v.verset == verset;
        });
        return trouve == versets.cend() ? std::nullopt : std::optional<QString>(trouve->texte);
    }
};
