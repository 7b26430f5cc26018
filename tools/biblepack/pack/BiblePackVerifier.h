#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct BiblePackCounts
{
    int livres = 0;
    int chapitres = 0; // chapters that have at least one verse
    int versets = 0;
    QStringList avertissements; // oddities that do not make the pack unusable

    // "books=66 chapters=1189 verses=31098"
    QString resume() const;
};

// Decrypts a pack, checks its cipher pages and its tables, and counts what it holds.
class BiblePackVerifier
{
public:
    // Throws InvalidInputError: "wrong key, or not a Sefalu Bible pack", "… is damaged (…)",
    // or the list of what does not hold in the tables. Messages never carry the key.
    static BiblePackCounts verifier(const QString &chemin, const QByteArray &cle);
};
