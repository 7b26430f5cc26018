/*
 * Two pairs of a test and an in-place edit: the test picks a verse by its numbers alone, and the
 * edit changes the text only where its pattern is found, returning true if it did.
 */
#include "SwordTextFixups.h"

#include <QRegularExpression>

#include <algorithm>

bool SwordTextFixups::estDebutDeStrophe(int livreId, int chapitre, int verset)
{
    // Verses 1, 9, 17 and so on up to 169 pass, 22 in all, since 169 is 21 * 8 + 1.
    return livreId == livrePsaumes && chapitre == chapitreStrophes && verset % 8 == 1 && verset <= 169;
}

bool SwordTextFixups::retirerEnTeteDeStrophe(QString &texte)
{
    // The letter names as the various traditions spell them, in capitals.
    static const QRegularExpression enTete(QStringLiteral(
        "^(?:ALEPH|BETH|GIMEL|DALETH|HE|VAU|VAV|WAW|ZAIN|ZAYIN|CHETH|HETH|TETH|JOD|YOD|YODH|CAPH|KAPH|KAF|KAPF|"
        "LAMED|LAMEDH|MEM|NUN|SAMECH|SAMEKH|AIN|AYIN|PE|TZADDI|TZADHE|TSADE|COPH|KOPH|QOPH|RESH|SIN|SHIN|SCHIN|"
        "TAU|TAV)(?:\\s+(?:AND|Y|ET)\\s+[A-Z]+)?\\.?\\s+(?=\\S)"));
    const QRegularExpressionMatch trouve = enTete.match(texte);
    if (!trouve.hasMatch())
        return false;
    texte.remove(0, trouve.capturedLength());
    return true;
}

bool SwordTextFixups::estEpitreAvecSouscription(int livreId)
{
    return livreId >= 45 && livreId <= 58; // Romans to Hebrews
}

bool SwordTextFixups::couperSouscription(QString &texte)
{
    qsizetype fin = -1;
    for (QStringView amen : {u"Amén.", u"Amen."}) {
        const qsizetype position = texte.lastIndexOf(amen);
        if (position >= 0)
            fin = std::max(fin, position + amen.size());
    }
    // When only spaces follow the last amen there is nothing to cut, and the text keeps even those
    // spaces.
    if (fin < 0 || QStringView(texte).sliced(fin).trimmed().isEmpty())
        return false;
    texte.truncate(fin);
    return true;
}
