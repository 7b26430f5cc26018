/*
 * Maps each font family to its key and label through one table, searched in both directions.
 * Unknown input falls back to the system font instead of failing.
 */
#include "FamillePolice.h"

#include <array>

namespace {
struct Entree
{
    FamillePolice famille;
    const char *cle;
    const char *libelle; // UTF-8
};

// In the order offered to the reader.
constexpr std::array<Entree, 3> kEntrees{{
    {FamillePolice::systeme, "systeme", "Système"},
    {FamillePolice::serif, "serif", "Serif"},
    {FamillePolice::monospace, "monospace", "Monospace"},
}};
// Copied from the table entry by entry to keep its order; a new family must be added here as well.
constexpr std::array<FamillePolice, 3> kToutes{kEntrees[0].famille, kEntrees[1].famille, kEntrees[2].famille};

const Entree &entree(FamillePolice famille)
{
    for (const Entree &e : kEntrees) {
        if (e.famille == famille)
            return e;
    }
    // Reached only for an enum value without an entry; it then gets the key and label of
    // `systeme`.
    return kEntrees.front();
}
} // namespace

std::span<const FamillePolice> FamillePoliceInfo::toutes()
{
    return kToutes;
}

QString FamillePoliceInfo::cle(FamillePolice famille)
{
    return QLatin1StringView(entree(famille).cle);
}

QString FamillePoliceInfo::libelle(FamillePolice famille)
{
    return QString::fromUtf8(entree(famille).libelle);
}

QString FamillePoliceInfo::nomPolice(FamillePolice famille)
{
    // For the other two families the key doubles as the font family name, so changing a key would
    // also change the font requested.
    return famille == FamillePolice::systeme ? QString() : cle(famille);
}

FamillePolice FamillePoliceInfo::depuisCle(const QString &cle)
{
    for (const Entree &e : kEntrees) {
        if (cle == QLatin1StringView(e.cle))
            return e.famille;
    }
    return FamillePolice::systeme;
}
