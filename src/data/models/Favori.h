#pragma once

#include "data/database/SqliteStatement.h"

#include <QMetaType>
#include <QString>

// A verse the reader keeps, with its text as it read when kept. Immutable record.
class Favori
{
    Q_GADGET
    Q_PROPERTY(int id MEMBER id CONSTANT)
    Q_PROPERTY(QString langue MEMBER langue CONSTANT)
    Q_PROPERTY(QString livreAbreviation MEMBER livreAbreviation CONSTANT)
    Q_PROPERTY(QString livreNom MEMBER livreNom CONSTANT)
    Q_PROPERTY(int chapitre MEMBER chapitre CONSTANT)
    Q_PROPERTY(int verset MEMBER verset CONSTANT)
    Q_PROPERTY(QString texte MEMBER texte CONSTANT)
    Q_PROPERTY(QString reference READ reference CONSTANT)

public:
    int id = 0;
    QString langue;
    QString livreAbreviation;
    QString livreNom;
    int chapitre = 0;
    int verset = 0;
    QString texte;

    // From a row of `favoris` (snake_case columns); throws DatabaseError on a missing or mistyped column.
    static Favori fromMap(const SqlRow &row);
    SqlRow toMap() const;
    // "Jean 3:16"
    QString reference() const;

    bool operator==(const Favori &) const = default;
};

Q_DECLARE_METATYPE(Favori)
