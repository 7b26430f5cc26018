#pragma once

#include "data/database/SqliteStatement.h"

#include <QMetaType>
#include <QString>

// A book of a Bible database. Immutable record.
class Livre
{
    Q_GADGET
    Q_PROPERTY(int id MEMBER id CONSTANT)
    Q_PROPERTY(QString nom MEMBER nom CONSTANT)
    Q_PROPERTY(QString abreviation MEMBER abreviation CONSTANT)
    Q_PROPERTY(QString testament MEMBER testament CONSTANT)
    Q_PROPERTY(int ordre MEMBER ordre CONSTANT)
    Q_PROPERTY(int nbChapitres MEMBER nbChapitres CONSTANT)

public:
    int id = 0;
    QString nom;
    QString abreviation;
    QString testament; // "AT" or "NT"
    int ordre = 0;
    int nbChapitres = 0;

    // Throws DatabaseError when a column is missing or of the wrong type.
    static Livre fromMap(const SqlRow &row);
    SqlRow toMap() const;
    // "Jean (jo)"
    Q_INVOKABLE QString toString() const;

    bool operator==(const Livre &) const = default;
};

Q_DECLARE_METATYPE(Livre)
