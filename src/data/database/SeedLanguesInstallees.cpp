/*
 * Holds the built-in languages as one constant list, built on the first call and shared by
 * reference afterwards.
 */
#include "SeedLanguesInstallees.h"

const QList<LangueInstalleeSeed> &seedLanguesInstallees()
{
    // The last field of a row is seulementNt, true for bbj alone.
    static const QList<LangueInstalleeSeed> langues = {
        {QStringLiteral("fr"), QStringLiteral("Français"), QStringLiteral("FR"), false},
        {QStringLiteral("en"), QStringLiteral("English"), QStringLiteral("EN"), false},
        {QStringLiteral("bas"), QStringLiteral("Bassa"), QStringLiteral("Bassa"), false},
        {QStringLiteral("fub"), QStringLiteral("Fulfulde"), QStringLiteral("Fulfulde"), false},
        {QStringLiteral("bbj"), QStringLiteral("Ghomala'"), QStringLiteral("Ghomala'"), true},
    };
    return langues;
}
