/*
 * Maps a reader's running total to and from its row through one table of columns shared by `cles`,
 * `fromMap` and `toMap`, and makes changed copies.
 */
#include "ProgressionChallenge.h"

#include "ConversionChallenge.h"

namespace {
using namespace ConversionChallenge;
using Pr = ProgressionChallenge;
// Each entry pairs a column with its kind and member; the array size must follow the entries.
constexpr std::array<Champ<Pr>, 6> champsProgression{{
    {"id", Sorte::Texte, &Pr::id},
    {"challenge_id", Sorte::Texte, &Pr::challengeId},
    {"user_id", Sorte::Texte, &Pr::userId},
    {"chapitres_lus", Sorte::Entier, &Pr::chapitresLus},
    {"date_maj", Sorte::Date, &Pr::dateMaj},
    {"sync_status", Sorte::StatutSync, &Pr::syncStatus},
}};
} // namespace

const QStringList &ProgressionChallenge::cles()
{
    static const QStringList liste = clesDe(champsProgression);
    return liste;
}

ProgressionChallenge ProgressionChallenge::fromMap(const SqlRow &map)
{
    return lire(champsProgression, map, "progression");
}

SqlRow ProgressionChallenge::toMap() const
{
    return ecrire(champsProgression, *this);
}

ProgressionChallenge ProgressionChallenge::copyWith(std::optional<qint64> nouveauTotal,
                                                    std::optional<QString> nouvelleDateMaj,
                                                    std::optional<QString> nouveauSync) const
{
    // An absent argument keeps the current value: giving only 12 on a total of 10 yields 12 with
    // the old date and status, so a caller passes those too when they change.
    ProgressionChallenge copie = *this;
    if (nouveauTotal)
        copie.chapitresLus = *nouveauTotal;
    if (nouvelleDateMaj)
        copie.dateMaj = *nouvelleDateMaj;
    if (nouveauSync)
        copie.syncStatus = *nouveauSync;
    return copie;
}
