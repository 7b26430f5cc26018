#pragma once

#include <QStringView>

#include <optional>

// One tag of a markup fragment, read from the text between '<' and '>'.
struct MarkupTag
{
    QStringView nom; // local name, without any namespace prefix
    QStringView interieur; // everything between '<' and '>'
    bool fermante = false; // </name>
    bool autoFermante = false; // <name … />

    // Nothing when the text is not a start or end tag (comment, declaration, stray '<').
    static std::optional<MarkupTag> lire(QStringView interieur);

    std::optional<QStringView> attribut(QStringView nomAttribut) const;
    bool attributVaut(QStringView nomAttribut, QStringView valeur) const;
};
