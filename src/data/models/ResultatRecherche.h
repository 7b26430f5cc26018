#pragma once

#include "data/database/SqliteStatement.h"

#include <QList>
#include <QVariantMap>

// One page of a word search over a Bible.
struct ResultatRecherche
{
    static constexpr int parPage = 20;

    QList<SqlRow> resultats; // livre_id, chapitre, verset, texte, livre_nom
    int total = 0;
    int page = 1;
    int nbPages = 0;

    static int pagesPour(int total) { return (total + parPage - 1) / parPage; }
    // The map with the keys resultats, total, page, parPage and nbPages.
    QVariantMap toMap() const;
};
