/*
 * Maps a participation to and from its row through one table of columns, which `cles`, `fromMap`
 * and `toMap` share.
 */
#include "ParticipationChallenge.h"

#include "ConversionChallenge.h"

namespace {
using namespace ConversionChallenge;
using Pa = ParticipationChallenge;
// A new column needs its member and a line here, and the array size must follow.
constexpr std::array<Champ<Pa>, 3> champsParticipation{{
    {"challenge_id", Sorte::Texte, &Pa::challengeId},
    {"user_id", Sorte::Texte, &Pa::userId},
    {"date_inscription", Sorte::Date, &Pa::dateInscription},
}};
} // namespace

const QStringList &ParticipationChallenge::cles()
{
    static const QStringList liste = clesDe(champsParticipation);
    return liste;
}

ParticipationChallenge ParticipationChallenge::fromMap(const SqlRow &map)
{
    return lire(champsParticipation, map, "participation");
}

SqlRow ParticipationChallenge::toMap() const
{
    return ecrire(champsParticipation, *this);
}
