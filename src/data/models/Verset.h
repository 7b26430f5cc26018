#pragma once

#include "data/database/SqliteStatement.h"

#include <QMetaType>
#include <QString>

// A verse of a chapter; the book and chapter are known to whoever asked for the chapter.
class Verset
{
    Q_GADGET
    Q_PROPERTY(int verset MEMBER verset CONSTANT)
    Q_PROPERTY(QString texte MEMBER texte CONSTANT)

public:
    int verset = 0;
    QString texte;

    // Requires integer livre_id, chapitre and verset and a text texte; throws DatabaseError otherwise.
    static Verset fromMap(const SqlRow &row);

    bool operator==(const Verset &) const = default;
};

Q_DECLARE_METATYPE(Verset)
