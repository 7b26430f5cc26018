/*
 * Maps a challenge to and from its stored or transmitted form through a single field table, which
 * the key list, the reading and the writing all share.
 */
#include "Challenge.h"

#include "ConversionChallenge.h"

namespace {
using namespace ConversionChallenge;
using C = Challenge;
// The order here is the order of `cles`. Each `Sorte` sets the check made on reading: only
// `description` and `sync_status` may be absent.
constexpr std::array<Champ<C>, 9> champsChallenge{{
    {"id", Sorte::Texte, &C::id},
    {"titre", Sorte::Texte, &C::titre},
    {"description", Sorte::TexteOptionnel, &C::description},
    {"date_debut", Sorte::Date, &C::dateDebut},
    {"date_fin", Sorte::Date, &C::dateFin},
    {"cree_par", Sorte::Texte, &C::creePar},
    {"statut", Sorte::Texte, &C::statut},
    {"sync_status", Sorte::StatutSync, &C::syncStatus},
    {"date_maj", Sorte::Date, &C::dateMaj},
}};
} // namespace

const QStringList &Challenge::cles()
{
    static const QStringList liste = clesDe(champsChallenge);
    return liste;
}

Challenge Challenge::fromMap(const SqlRow &map)
{
    return lire(champsChallenge, map, "challenge");
}

SqlRow Challenge::toMap() const
{
    return ecrire(champsChallenge, *this);
}

Challenge Challenge::copyWith(std::optional<QString> nouveauStatut, std::optional<QString> nouveauSync,
                              std::optional<QString> nouvelleDateMaj) const
{
    Challenge copie = *this;
    // An absent argument keeps the current value, whereas an empty text is a value and replaces
    // it.
    if (nouveauStatut)
        copie.statut = *nouveauStatut;
    if (nouveauSync)
        copie.syncStatus = *nouveauSync;
    if (nouvelleDateMaj)
        copie.dateMaj = *nouvelleDateMaj;
    return copie;
}
