#pragma once

#include <QString>

#include <span>

// The font families offered for the verse text, in the order the reader sees them.
enum class FamillePolice { systeme, serif, monospace };

// Keys, labels and font families of FamillePolice.
class FamillePoliceInfo
{
public:
    static std::span<const FamillePolice> toutes();
    // The preference key: "systeme", "serif" or "monospace".
    static QString cle(FamillePolice famille);
    // The chip label: "Système", "Serif" or "Monospace".
    static QString libelle(FamillePolice famille);
    // The font family to ask for; empty for the theme's default font.
    static QString nomPolice(FamillePolice famille);
    // The first family whose key equals `cle`; `systeme` for any other key.
    static FamillePolice depuisCle(const QString &cle);
};
