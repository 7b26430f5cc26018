#pragma once

#include "StatutsChallenge.h"
#include "data/database/SqliteStatement.h"

#include <QString>
#include <QStringList>

#include <optional>

// The chapters one reader has read in one challenge: a running total. Immutable; `copyWith`
// gives a changed copy. `fromMap`/`toMap`: see ConversionChallenge.h.
struct ProgressionChallenge
{
    QString id;
    QString challengeId;
    QString userId;
    qint64 chapitresLus = 0;
    QString dateMaj;
    QString syncStatus = ChampsChallenge::pending;

    static const QStringList &cles();
    static ProgressionChallenge fromMap(const SqlRow &map);
    SqlRow toMap() const;
    ProgressionChallenge copyWith(std::optional<qint64> chapitresLus, std::optional<QString> dateMaj,
                                  std::optional<QString> syncStatus) const;

    bool operator==(const ProgressionChallenge &) const = default;
};
