#include "FamillePolice.h"

#include <array>

namespace {
constexpr std::array<FamillePolice, 3> kToutes{FamillePolice::systeme, FamillePolice::serif,
                                               FamillePolice::monospace};
} // namespace

std::span<const FamillePolice> FamillePoliceInfo::toutes()
{
    return kToutes;
}

QString FamillePoliceInfo::cle(FamillePolice famille)
{
    switch (famille) {
    case FamillePolice::serif:
        return QStringLiteral("serif");
    case FamillePolice::monospace:
        return QStringLiteral("monospace");
    case FamillePolice::systeme:
        break;
    }
    return QStringLiteral("systeme");
}

QString FamillePoliceInfo::libelle(FamillePolice famille)
{
    switch (famille) {
    case FamillePolice::serif:
        return QStringLiteral("Serif");
    case FamillePolice::monospace:
        return QStringLiteral("Monospace");
    case FamillePolice::systeme:
        break;
    }
    return QStringLiteral("Système");
}

QString FamillePoliceInfo::nomPolice(FamillePolice famille)
{
    return famille == FamillePolice::systeme ? QString() : cle(famille);
}

FamillePolice FamillePoliceInfo::depuisCle(const QString &cle)
{
    for (FamillePolice famille : kToutes) {
        if (FamillePoliceInfo::cle(famille) == cle)
            return famille;
    }
    return FamillePolice::systeme;
}
