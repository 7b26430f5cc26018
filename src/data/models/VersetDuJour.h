#pragma once

#include <QMetaType>
#include <QString>
#include <QVariantMap>

// The verse of the day in the Bible being read: the rotation names the verse, the Bible
// gives its text and book name. Immutable record.
class VersetDuJour
{
    Q_GADGET
    Q_PROPERTY(QString reference READ reference CONSTANT)
    Q_PROPERTY(QString texte MEMBER texte CONSTANT)
    Q_PROPERTY(QString livreNom MEMBER livreNom CONSTANT)
    Q_PROPERTY(QString livreAbreviation MEMBER livreAbreviation CONSTANT)
    Q_PROPERTY(int chapitre MEMBER chapitre CONSTANT)
    Q_PROPERTY(int verset MEMBER verset CONSTANT)

public:
    QString texte;
    QString livreNom;
    QString livreAbreviation;
    int chapitre = 0;
    int verset = 0;

    // "Jean 3:16": the book name, a space, chapter:verse.
    QString reference() const;
    // The map with the keys reference, texte, livreNom, livreAbreviation, chapitre and verset.
    QVariantMap toMap() const;

    bool operator==(const VersetDuJour &) const = default;
};

Q_DECLARE_METATYPE(VersetDuJour)
