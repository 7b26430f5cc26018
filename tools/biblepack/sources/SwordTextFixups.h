#pragma once

#include <QString>

// Corrections for quirks of the SWORD modules that plain markup cleaning cannot see.
class SwordTextFixups
{
public:
    static constexpr int livrePsaumes = 19;
    static constexpr int chapitreStrophes = 119;

    // Psalm 119 is divided into 22 stanzas of 8 verses; some texts open each stanza with the
    // name of its Hebrew letter inside the verse ("ALEPH. BIENAVENTURADOS…", "BETH ¿Con qué…").
    static bool estDebutDeStrophe(int livreId, int chapitre, int verset);
    // Removes such a heading; true when there was one.
    static bool retirerEnTeteDeStrophe(QString &texte);

    // Some texts keep an epistle's subscription in its last verse
    // ("… Amén. Fué escrita de Corinto á los Romanos…"): cuts what follows the last "Amen".
    static bool estEpitreAvecSouscription(int livreId);
    static bool couperSouscription(QString &texte);
};
