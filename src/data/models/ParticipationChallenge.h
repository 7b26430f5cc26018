#pragma once

#include "data/database/SqliteStatement.h"

#include <QString>
#include <QStringList>

// One reader has joined one challenge. `fromMap`/`toMap`: see ConversionChallenge.h.
struct ParticipationChallenge
{
    QString challengeId;
    QString userId;
    QString dateInscription;

    static const QStringList &cles();
    static ParticipationChallenge fromMap(const SqlRow &map);
    SqlRow toMap() const;

    bool operator==(const ParticipationChallenge &) const = default;
};
