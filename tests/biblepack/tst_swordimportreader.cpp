/*
 * Checks the import of SWORD modules, from the text that mod2imp prints to a BibleText. Most tests
 * hand a stored output to lireSortie(), so they need no SWORD installation; only
 * programmeEtModule() goes through lireModule(), which starts the exporter. Besides the verses,
 * the tests check the counters in which the importer reports what it left out or corrected, and
 * the messages of the InvalidInputError it throws.
 */
#include "core/errors/SefaluError.h"
#include "sources/SwordImportReader.h"

#include <QFile>
#include <QStandardPaths>
#include <QTest>

namespace {
const QString kAbsent = QStringLiteral("<absent>");

QByteArray fixture()
{
    QFile fichier(QFINDTESTDATA("data/sample.imp"));
    // QVERIFY cannot be used in a function that returns a value, so a missing sample stops the
    // whole program.
    if (!fichier.open(QIODevice::ReadOnly))
        qFatal("missing fixture data/sample.imp");
    return fichier.readAll();
}
} // namespace

class TestSwordImportReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void litLesClesEtIgnoreCeQuiNEstPasUnVerset()
    {
        const SwordImport import =
            SwordImportReader::lireSortie(fixture(), BookNames::anglais(), PorteeImport::BibleEntiere);
        const BibleText &bible = import.bible;

        // The numbers are gathered in the order of the book table, so the comparison also checks
        // that the books come in canonical order.
        QList<int> livres;
        for (const LivrePack &livre : bible.livres)
            livres << livre.id;
        // Luke, book 42, is missing because its entry 17:36 holds nothing but a footnote: the
        // verse counts as empty, and a book left without verses is not listed.
        QCOMPARE(livres, (QList<int>{1, 19, 40, 43, 45, 66}));
        QCOMPARE(bible.livres.at(0).nom, QStringLiteral("Genesis"));
        QCOMPARE(bible.livres.at(0).abreviation, QStringLiteral("gn"));
        QCOMPARE(bible.livres.at(0).testament, QStringLiteral("AT"));
        QCOMPARE(bible.livres.at(2).testament, QStringLiteral("NT"));
        QCOMPARE(bible.livres.at(1).nbChapitres, 119); // from the data, not the canon's 150
        QCOMPARE(bible.versets.size(), 11);

        // Headings, intros and the other canon's books are not verses; a footnote-only verse is empty.
        QCOMPARE(import.clesDeuterocanoniques, 1);
        QCOMPARE(import.versetsVides, 1);
        // An empty verse must be absent altogether, not present with an empty text, which the pack
        // verifier would refuse.
        QCOMPARE(bible.texte(42, 17, 36).value_or(kAbsent), QStringLiteral("<absent>"));

        QCOMPARE(bible.texte(1, 1, 1).value_or(kAbsent),
                 QStringLiteral("In the beginning, God created the heavens and the earth."));
        // An entry spread over several lines is one verse.
        QCOMPARE(bible.texte(1, 1, 2).value_or(kAbsent),
                 QStringLiteral("The earth was formless and empty. Darkness was on the surface of the deep."));
        QCOMPARE(bible.texte(43, 3, 16).value_or(kAbsent),
                 QStringLiteral("For God so loved the world, that he gave his only born Son, that whoever believes in "
                                "him should not perish, but have eternal life."));
        QCOMPARE(bible.texte(66, 22, 21).value_or(kAbsent),
                 QStringLiteral("The grace of the Lord Jesus Christ be with all the saints. Amen."));
    }

    void corrigeLesParticularitesDesModules()
    {
        const SwordImport import =
            SwordImportReader::lireSortie(fixture(), BookNames::anglais(), PorteeImport::BibleEntiere);
        const BibleText &bible = import.bible;
        QCOMPARE(bible.texte(19, 3, 1).value_or(kAbsent),
                 QStringLiteral("A Psalm by David, when he fled from Absalom his son. "
                                "Yahweh, how my adversaries have increased!"));
        // Stanza headings go, as titles or as words; a verse that is no stanza start keeps its text.
        QCOMPARE(bible.texte(19, 119, 1).value_or(kAbsent),
                 QStringLiteral("Blessed are those whose ways are blameless."));
        // Stanzas of Psalm 119 are eight verses long, so verses 1 and 9 each open one and can lose
        // a heading. Verse 10 does not, and its "HE" is the pronoun, although it is spelled like
        // the name of a Hebrew letter.
        QCOMPARE(bible.texte(19, 119, 9).value_or(kAbsent), QStringLiteral("¿Con qué limpiará el joven su camino?"));
        QCOMPARE(bible.texte(19, 119, 10).value_or(kAbsent), QStringLiteral("HE who seeks you with his whole heart."));
        // Counts only the headings that were really removed, so a wrong cut in verse 10 would also
        // show here.
        QCOMPARE(import.entetesDeStrophe, 2);
        // The subscription in the last verse of an epistle is cut, not an earlier verse.
        QCOMPARE(bible.texte(45, 16, 27).value_or(kAbsent),
                 QStringLiteral("Al solo Dios sabio, sea gloria por Jesucristo para siempre. Amén."));
        QCOMPARE(import.souscriptions, 1);
    }

    void nouveauTestamentSeul()
    {
        // The same output is read with French names here and with English ones above. The names
        // given only label the books of the result; they are not what the keys are matched
        // against.
        const SwordImport import =
            SwordImportReader::lireSortie(fixture(), BookNames::francais(), PorteeImport::NouveauTestament);
        // Of the six books found in the whole sample, 40, 43, 45 and 66 remain.
        QCOMPARE(import.bible.livres.size(), 4);
        QCOMPARE(import.bible.livres.constFirst().id, 40);
        QCOMPARE(import.bible.livres.constFirst().nom, QStringLiteral("Matthieu"));
        for (const VersetPack &verset : import.bible.versets)
            QVERIFY(verset.livreId >= 40);
    }

    void erreurs_data()
    {
        QTest::addColumn<QByteArray>("sortie");
        QTest::addColumn<QString>("message");
        // In this format a line starting with "$$$" gives the key of an entry, and the lines after
        // it are its text. A key with an unknown book must stop the import, since skipping it
        // would lose verses without a word.
        QTest::newRow("unknown book name") << QByteArray("$$$Genesis 1:1\nIn the beginning\n$$$Hezekiah 1:1\nText\n")
                                           << QStringLiteral("Unknown book name \"Hezekiah\"");
        // The two texts are identical, so the refusal rests on the repeated reference and not on a
        // difference in content.
        QTest::newRow("same verse twice") << QByteArray("$$$John 3:16\nFor God\n$$$John 3:16\nFor God\n")
                                          << QStringLiteral("John 3:16 appears twice");
    }

    void erreurs()
    {
        QFETCH(QByteArray, sortie);
        QFETCH(QString, message);
        try {
            SwordImportReader::lireSortie(sortie, BookNames::anglais(), PorteeImport::BibleEntiere);
            QFAIL("no error");
        } catch (const InvalidInputError &erreur) {
            QVERIFY2(erreur.message().contains(message), qPrintable(erreur.message()));
        }
    }

    void programmeEtModule_data()
    {
        QTest::addColumn<QString>("programme");
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing module (exit 255)")
            << QStringLiteral("mod2imp") << QStringLiteral("sefaluNoSuchModule") << QStringLiteral("is not installed");
        // A name that starts with a dash would be read by the exporter as an option, so it has to
        // be refused by its form.
        QTest::newRow("option as module name")
            << QStringLiteral("mod2imp") << QStringLiteral("-s") << QStringLiteral("is not a SWORD module name");
        QTest::newRow("path as module name")
            << QStringLiteral("mod2imp") << QStringLiteral("../x") << QStringLiteral("is not a SWORD module name");
        // This row needs no installed tool: the program path does not exist, and the message must
        // repeat it.
        QTest::newRow("no exporter") << QStringLiteral("/nonexistent/mod2imp") << QStringLiteral("engWEB2015eb")
                                     << QStringLiteral("Cannot run /nonexistent/mod2imp");
    }

    void programmeEtModule()
    {
        QFETCH(QString, programme);
        QFETCH(QString, module);
        QFETCH(QString, message);
        // Only the rows that use the real mod2imp are skipped when it is not installed; the row
        // with a path to nothing still runs.
        if (programme == QLatin1String("mod2imp") && QStandardPaths::findExecutable(programme).isEmpty())
            QSKIP("mod2imp (libsword-utils) is not installed");
        try {
            SwordImportReader::lireModule(module, BookNames::anglais(), PorteeImport::BibleEntiere, programme);
            QFAIL("no error");
        } catch (const InvalidInputError &erreur) {
            QVERIFY2(erreur.message().contains(message), qPrintable(erreur.message()));
        }
    }
};

QTEST_GUILESS_MAIN(TestSwordImportReader)
#include "tst_swordimportreader.moc"
