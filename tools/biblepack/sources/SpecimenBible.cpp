/*
 * Copies the verse numbering of an existing pack and gives each verse a placeholder sentence
 * instead of its text. The source text is never read; book names come from the names passed in.
 * The result is rejected if its number of books does not match the scope.
 */
#include "SpecimenBible.h"

#include "BibleTextBuilder.h"
#include "core/errors/SefaluError.h"

BibleText SpecimenBible::construire(const BibleText &versification, const BookNames &noms, PorteeImport portee,
                                    const QString &nomLangue)
{
    BibleTextBuilder constructeur(noms);
    for (const VersetPack &verset : versification.versets) {
        if (ImportChecks::garde(verset.livreId, portee))
            constructeur.ajouter(verset.livreId, verset.chapitre, verset.verset,
                                 texte(noms.nom(verset.livreId), verset.chapitre, verset.verset, nomLangue));
    }
    BibleText specimen = constructeur.construire();
    // An incomplete source is caught here, after filtering, so Old Testament books do not matter
    // when only the New Testament is wanted.
    if (specimen.livres.size() != ImportChecks::livresAttendus(portee)) {
        throw InvalidInputError(QStringLiteral("The versification pack has %1 of the %2 books needed")
                                    .arg(specimen.livres.size())
                                    .arg(ImportChecks::livresAttendus(portee)));
    }
    return specimen;
}

QString SpecimenBible::texte(const QString &nomLivre, int chapitre, int verset, const QString &nomLangue)
{
    const QString langue = nomLangue.isEmpty() ? QStringLiteral("de cette langue") : QStringLiteral("en ") + nomLangue;
    // The multi-argument form of arg fills all places in one pass, so a '%' sequence within a name
    // is not replaced in turn.
    return QStringLiteral("[Texte de démonstration — %1 %2:%3. Le texte biblique %4 n'est pas installé.]")
        .arg(nomLivre, QString::number(chapitre), QString::number(verset), langue);
}
