#pragma once

#include <QStringView>

// Some Spanish texts mark an added pronoun that the verb carries as an enclitic
// ("vi<added>lo</added>" for "vilo", "díjo<added>le</added>"), with no space on either side,
// while most glued additions are mere lost spaces ("engendró<added>un</added>").
// Decides whether the addition stays joined to the word before it.
class SpanishEncliticRule
{
public:
    // motPrecedent: the letters just before the addition; debutDePhrase: that word opens a
    // sentence; ajout: the first word of the added text.
    static bool resteSoude(QStringView motPrecedent, bool debutDePhrase, QStringView ajout);
};
