/*
 * Checks the specimen Bible, a pack whose verses hold a placeholder sentence in place of the real
 * text. SpecimenBible takes the book, chapter and verse numbers from a model text and the book
 * names from BookNames, and the result then goes through the same writer, verifier and reader as a
 * real Bible. The tests cover the New Testament alone, the wording of the sentence and a model too
 * small for the scope asked.
 */
#include "BibleTextBuilder.h"
#include "core/constants/LivresCanoniques.h"
#include "core/errors/SefaluError.h"
#include "pack/BiblePackReader.h"
#include "pack/BiblePackVerifier.h"
#include "pack/BiblePackWriter.h"
#include "sources/SpecimenBible.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
const QByteArray kCle = QByteArrayLiteral("specimen-test-key-0123456789-abcdefghijklmnopqrs");

// Two verses in every book, and a gap in John 3 as real texts have.
BibleText versification(int premierLivre = 1)
{
    // The model has English names while the tests ask for French ones, so a name copied from the
    // model would show up in the comparisons.
    BibleTextBuilder constructeur(BookNames::anglais());
    for (const LivreCanonique &livre : LivresCanoniques::tous()) {
        if (livre.id < premierLivre)
            continue;
        constructeur.ajouter(livre.id, 1, 1, QStringLiteral("text"));
        constructeur.ajouter(livre.id, 1, 2, QStringLiteral("text"));
    }
    // John 3 is added whatever premierLivre is. From book 1 this gives 66 * 2 + 2 = 134 verses,
    // from book 40 it gives 27 * 2 + 2 = 56.
    constructeur.ajouter(43, 3, 16, QStringLiteral("For God so loved the world"));
    constructeur.ajouter(43, 3, 18, QStringLiteral("He who believes in him is not judged"));
    return constructeur.construire();
}

// Lists the verses of one book as "chapter:verse" in their stored order, so a comparison checks
// the order as well as the numbers.
QStringList references(const BibleText &bible, int livre)
{
    QStringList liste;
    for (const VersetPack &v : bible.versets) {
        if (v.livreId == livre)
            liste << QStringLiteral("%1:%2").arg(v.chapitre).arg(v.verset);
    }
    return liste;
}
} // namespace

class TestSpecimenBible : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nouveauTestamentSeul()
    {
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath(QStringLiteral("bible_bbj.db"));
        const BibleText specimen =
            SpecimenBible::construire(versification(), BookNames::francais(), PorteeImport::NouveauTestament);
        BiblePackWriter::ecrire(specimen, chemin, kCle);
        // Each of the 27 books has one chapter with verses, and John has a second one, hence 28.
        QCOMPARE(BiblePackVerifier::verifier(chemin, kCle).resume(), QStringLiteral("books=27 chapters=28 verses=56"));

        const BibleText relu = BiblePackReader::lire(chemin, kCle);
        QCOMPARE(relu.livres.constFirst().id, 40);
        QCOMPARE(relu.livres.constFirst().nom, QStringLiteral("Matthieu"));
        QCOMPARE(relu.livres.constLast().id, 66);
        QCOMPARE(relu.livres.size(), 27);
        // Verse numbers as in the model, gap included.
        QCOMPARE(references(relu, 43),
                 (QStringList{QStringLiteral("1:1"), QStringLiteral("1:2"), QStringLiteral("3:16"),
                              QStringLiteral("3:18")}));
        // Books start at 40 here, so index 3 is book 43, John. Its count is 3 although chapter 2
        // has no verse.
        QCOMPARE(relu.livres.at(3).nbChapitres, 3);
        for (const VersetPack &verset : relu.versets)
            QVERIFY(verset.texte.startsWith(QStringLiteral("[Texte de démonstration — ")));
    }

    void texteNommeLaReferenceEtLaLangue()
    {
        const BibleText specimen = SpecimenBible::construire(versification(), BookNames::francais(),
                                                             PorteeImport::BibleEntiere, QStringLiteral("bassa"));
        QCOMPARE(specimen.livres.size(), 66);
        QCOMPARE(specimen.versets.size(), 134);
        // The first verse of John 3 in the model is 16, so the sentence found must name Jean 3:16.
        const auto jean = std::find_if(specimen.versets.cbegin(), specimen.versets.cend(),
                                       [](const VersetPack &v) { return v.livreId == 43 && v.chapitre == 3; });
        QCOMPARE(jean->texte,
                 QStringLiteral("[Texte de démonstration — Jean 3:16. Le texte biblique en bassa n'est pas "
                                "installé.]"));
        // With an empty language name the sentence says "de cette langue" instead of leaving a
        // hole after "en".
        QCOMPARE(SpecimenBible::texte(QStringLiteral("Jean"), 3, 16, QString()),
                 QStringLiteral("[Texte de démonstration — Jean 3:16. Le texte biblique de cette langue n'est pas "
                                "installé.]"));
    }

    void versificationIncomplete()
    {
        // A New Testament model cannot give a whole Bible.
        QVERIFY_THROWS_EXCEPTION(
            InvalidInputError,
            SpecimenBible::construire(versification(40), BookNames::francais(), PorteeImport::BibleEntiere));
    }
};

QTEST_GUILESS_MAIN(TestSpecimenBible)
#include "tst_specimenbible.moc"
