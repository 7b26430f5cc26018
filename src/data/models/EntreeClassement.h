#pragma once

#include "data/database/SqliteStatement.h"

#include <QString>

// One participant of a challenge's leaderboard, as the server or the store ranks it.
struct EntreeClassement
{
    QString pseudo; // empty when the participant has none
    qint64 chapitresLus = 0;

    // From a leaderboard row {pseudo, chapitres_lus} of the store or of the server (once read
    // by `mapDepuisJson`); a missing or null value reads as empty or 0.
    static EntreeClassement fromMap(const SqlRow &map);

    bool operator==(const EntreeClassement &) const = default;
};
