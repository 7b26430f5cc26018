// Typed references: every written form in both languages, the minority Bibles' own book
// names, runs of verses, and what cannot be opened with the reader's message.
#include "core/texte/AnalyseReference.h"
#include "l10n/AppLocalizations.h"

#include <QLocale>
#include <QtTest>

using Issue = AnalyseReference::Issue;
// Needed for the Issue column of refus_data; the macro has to be used at global scope with the
// qualified name.
Q_DECLARE_METATYPE(AnalyseReference::Issue)

namespace {
// What a French Bible's file names its books, for the few the table uses.
QList<LivreNomme> bibleFrancaise()
{
    return {{1, QStringLiteral("Genèse"), QStringLiteral("gn"), 50},
            {18, QStringLiteral("Job"), QStringLiteral("jb"), 42},
            {19, QStringLiteral("Psaumes"), QStringLiteral("ps"), 150},
            {40, QStringLiteral("Matthieu"), QStringLiteral("mt"), 28},
            {43, QStringLiteral("Jean"), QStringLiteral("jo"), 21},
            {46, QStringLiteral("1 Corinthiens"), QStringLiteral("1co"), 16},
            {62, QStringLiteral("1 Jean"), QStringLiteral("1jo"), 5},
            {65, QStringLiteral("Jude"), QStringLiteral("jd"), 1}};
}

// A New Testament in its own language, with letters of its own, tone marks and an apostrophe.
QList<LivreNomme> bibleMinoritaire()
{
    return {{40, QStringLiteral("Matiyɔ"), QStringLiteral("mt"), 28},
            {43, QStringLiteral("Yòhanɛ̀s"), QStringLiteral("jo"), 21},
            {44, QStringLiteral("Golle Nulaaɓe"), QStringLiteral("ac"), 28},
            {45, QStringLiteral("Bə̂ Lɔ́m"), QStringLiteral("rm"), 16},
            {66, QStringLiteral("Nyaʼ Mfɔ́"), QStringLiteral("ap"), 22}};
}

// Both ends of a run are included: {16, 16} is the single verse 16 and {16, 18} is three verses.
QList<PlageVersets> plages(std::initializer_list<std::pair<int, int>> paires)
{
    QList<PlageVersets> liste;
    for (const auto &[debut, fin] : paires)
        liste.append({debut, fin});
    return liste;
}
} // namespace

class TestAnalyseReference : public QObject
{
    Q_OBJECT

private:
    // Not handed to AnalyseReference, although the messages and book names it gives follow this
    // object's language: the tests count on appliquer acting beyond the object itself.
    AppLocalizations m_textes;

private Q_SLOTS:
    // Runs before every row, so the French texts expected by the other tests come back after
    // enAnglais has switched to English.
    void init() { m_textes.appliquer(Langue::fr); }

    void references_data()
    {
        QTest::addColumn<bool>("minoritaire");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("livreId");
        QTest::addColumn<int>("chapitre");
        QTest::addColumn<QList<PlageVersets>>("plages");
        // The reference written out again in its normal form, with the name this Bible gives the
        // book, whatever was typed.
        QTest::addColumn<QString>("affiche");

        // Source texts are converted explicitly from UTF-8, since the rows hold accents, tone
        // marks and letters outside Latin-1.
        const auto ligne = [](const char *nom, bool minoritaire, const char *texte, int livre, int chapitre,
                              QList<PlageVersets> versets, const char *affiche) {
            QTest::newRow(nom) << minoritaire << QString::fromUtf8(texte) << livre << chapitre << versets
                               << QString::fromUtf8(affiche);
        };
        // The forms readers write, French and English.
        ligne("Jean 3:16", false, "Jean 3:16", 43, 3, plages({{16, 16}}), "Jean 3:16");
        ligne("Jn 3.16", false, "Jn 3.16", 43, 3, plages({{16, 16}}), "Jean 3:16");
        // No run of verses stands for the whole chapter.
        ligne("jean 3", false, "jean 3", 43, 3, {}, "Jean 3");
        ligne("1 Co 13", false, "1 Co 13", 46, 13, {}, "1 Corinthiens 13");
        // Without spaces the digits still separate properly: the leading 1 belongs to the book, 13
        // is the chapter and 4-7 the verses.
        ligne("1Co13:4-7", false, "1Co13:4-7", 46, 13, plages({{4, 7}}), "1 Corinthiens 13:4-7");
        // English names are understood under the French interface, and the result is shown with
        // the Bible's own "Genèse".
        ligne("Genesis 1", false, "Genesis 1", 1, 1, {}, "Genèse 1");
        ligne("Ps 23", false, "Ps 23", 19, 23, {}, "Psaumes 23");
        ligne("John 3:16-18", false, "John 3:16-18", 43, 3, plages({{16, 18}}), "Jean 3:16-18");
        // With no colon before it, the comma separates chapter from verse, so this is verse 7 of
        // chapter 5. After "3:" a comma separates verses instead, as in "Jean 3:16,18".
        ligne("Mt 5, 7", false, "Mt 5, 7", 40, 5, plages({{7, 7}}), "Matthieu 5:7");
        // Case, accents, spacing, ordinals and roman numbers.
        ligne("GENESE 2", false, "GENESE 2", 1, 2, {}, "Genèse 2");
        ligne("  genèse   2 : 3 ", false, "  genèse   2 : 3 ", 1, 2, plages({{3, 3}}), "Genèse 2:3");
        ligne("I Cor 13", false, "I Cor 13", 46, 13, {}, "1 Corinthiens 13");
        ligne("1st John 4:8", false, "1st John 4:8", 62, 4, plages({{8, 8}}), "1 Jean 4:8");
        ligne("1 Jn 4:8", false, "1 Jn 4:8", 62, 4, plages({{8, 8}}), "1 Jean 4:8");
        ligne("Gen. 1", false, "Gen. 1", 1, 1, {}, "Genèse 1");
        ligne("Psalm 23", false, "Psalm 23", 19, 23, {}, "Psaumes 23");
        ligne("Jean 3,16 (French comma)", false, "Jean 3,16", 43, 3, plages({{16, 16}}), "Jean 3:16");
        // A beginning of a name that begins one book only.
        ligne("Matth 5", false, "Matth 5", 40, 5, {}, "Matthieu 5");
        // Runs of verses.
        ligne("Jean 3:16,18", false, "Jean 3:16,18", 43, 3, plages({{16, 16}, {18, 18}}), "Jean 3:16,18");
        // Runs and single verses mix in one list, and the space after the comma is dropped when
        // the reference is written out.
        ligne("Jean 3:1-3, 16", false, "Jean 3:1-3, 16", 43, 3, plages({{1, 3}, {16, 16}}), "Jean 3:1-3,16");
        ligne("Jn 3:16–18 (en dash)", false, "Jn 3:16\u201318", 43, 3, plages({{16, 18}}), "Jean 3:16-18");
        // A book of one chapter is cited by its verse.
        ligne("Jude 5", false, "Jude 5", 65, 1, plages({{5, 5}}), "Jude 1:5");
        // The minority Bible's own names, however their marks are typed.
        ligne("Yòhanɛ̀s 3:16", true, "Yòhanɛ̀s 3:16", 43, 3, plages({{16, 16}}), "Yòhanɛ̀s 3:16");
        // Tone marks may be omitted, but ɛ is still typed: it is a letter of its own, not an e
        // with a mark.
        ligne("yohanɛs 3:16 (marks left out)", true, "yohanɛs 3:16", 43, 3, plages({{16, 16}}), "Yòhanɛ̀s 3:16");
        ligne("Golle Nulaaɓe 2", true, "Golle Nulaaɓe 2", 44, 2, {}, "Golle Nulaaɓe 2");
        ligne("bə lɔm 8:28", true, "bə lɔm 8:28", 45, 8, plages({{28, 28}}), "Bə̂ Lɔ́m 8:28");
        // The Bible's name has a modifier letter apostrophe, while the typed text has the plain
        // keyboard one; the two must match.
        ligne("Nyaʼ Mfɔ́ 21 (any apostrophe)", true, "Nya' Mfɔ 21", 66, 21, {}, "Nyaʼ Mfɔ́ 21");
        // French and English names stay usable in a Bible that names its books differently; only
        // the display follows that Bible.
        ligne("John 3:16 in the minority Bible", true, "John 3:16", 43, 3, plages({{16, 16}}), "Yòhanɛ̀s 3:16");
    }
    void references()
    {
        QFETCH(bool, minoritaire);
        QFETCH(QString, texte);
        const AnalyseReference analyse(minoritaire ? bibleMinoritaire() : bibleFrancaise());
        const AnalyseReference::Resultat resultat = analyse.analyser(texte);
        // On failure the parser's own message is printed. This check also has to come before
        // reference is dereferenced below.
        QVERIFY2(resultat.ok(), qPrintable(resultat.message));
        QVERIFY(resultat.message.isEmpty());
        QFETCH(int, livreId);
        QFETCH(int, chapitre);
        QFETCH(QList<PlageVersets>, plages);
        QFETCH(QString, affiche);
        QCOMPARE(resultat.reference->livreId, livreId);
        QCOMPARE(resultat.reference->chapitre, chapitre);
        QCOMPARE(resultat.reference->plages, plages);
        QCOMPARE(resultat.reference->texte(), affiche);
        // Holds for "Jude 5" too: chapter 1 is deduced there, but a number was typed, so the
        // chapter does not count as implicit.
        QVERIFY(!resultat.chapitreImplicite);
    }

    void refus_data()
    {
        QTest::addColumn<bool>("minoritaire");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<Issue>("issue");
        // True once the book part has been understood, even if the rest is wrong or this Bible
        // lacks the book.
        QTest::addColumn<bool>("livreReconnu");
        QTest::addColumn<QString>("message");

        const auto ligne = [](const char *nom, bool minoritaire, const char *texte, Issue issue, bool reconnu,
                              const char *message) {
            QTest::newRow(nom) << minoritaire << QString::fromUtf8(texte) << issue << reconnu
                               << QString::fromUtf8(message);
        };
        ligne("empty", false, "", Issue::PasUneReference, false,
              "Tapez un livre et un chapitre, par exemple « Jean 3:16 ».");
        // A word without any number is not taken for a misspelt book, so the reader gets the
        // general hint; with a number, as in "Jaen 3:16", the message names the unknown book.
        ligne("a word", false, "amour", Issue::PasUneReference, false,
              "Tapez un livre et un chapitre, par exemple « Jean 3:16 ».");
        ligne("numbers alone", false, "3:16", Issue::PasUneReference, false,
              "Tapez un livre et un chapitre, par exemple « Jean 3:16 ».");
        ligne("unknown book", false, "Jaen 3:16", Issue::LivreInconnu, false, "Aucun livre ne s'appelle « Jaen ».");
        // "Ma" begins Matthieu, Marc and Malachie.
        ligne("ambiguous beginning", false, "Ma 3", Issue::LivreInconnu, false, "Aucun livre ne s'appelle « Ma ».");
        ligne("chapter past the book", false, "Jean 22", Issue::ChapitreHorsLivre, true, "Jean n'a que 21 chapitres.");
        // Zero is out of range like a chapter that is too large and shares its message, whereas
        // verse 0 has one of its own.
        ligne("chapter 0", false, "Ps 0", Issue::ChapitreHorsLivre, true, "Psaumes n'a que 150 chapitres.");
        ligne("verse 0", false, "Jean 3:0", Issue::VersetsInvalides, true, "Les versets se comptent à partir de 1.");
        // The run is not swapped silently; the message proposes the corrected order.
        ligne("backwards run", false, "Jean 3:18-16", Issue::VersetsInvalides, true,
              "La plage 18-16 va à rebours : écrivez 16-18.");
        ligne("no verse after the colon", false, "Jean 3:", Issue::FormeInvalide, true,
              "Il manque les versets après « Jean 3: ».");
        // Reading stops after "3:16", and the message quotes exactly what was left over.
        ligne("words after the verses", false, "Jean 3:16 et 17", Issue::FormeInvalide, true,
              "« et 17 » n'est pas compris : écrivez le chapitre puis les versets, comme « 3:16-18 ».");
        // "16-4" is taken as the run and ":2" is left over. The leftover is reported first, so the
        // reader does not get the message about a backwards run.
        ligne("across chapters", false, "Jean 3:16-4:2", Issue::FormeInvalide, true,
              "« :2 » n'est pas compris : écrivez le chapitre puis les versets, comme « 3:16-18 ».");
        // A New Testament Bible says which book it lacks.
        ligne("book the Bible lacks", true, "Genèse 1", Issue::LivreAbsent, true,
              "Le livre Genèse n'est pas dans cette Bible.");
        // "Psalm" leads to the same book as "Psaumes", and the message names it in the interface's
        // language, not as typed.
        ligne("English name of a lacking book", true, "Psalm 23", Issue::LivreAbsent, true,
              "Le livre Psaumes n'est pas dans cette Bible.");
    }
    void refus()
    {
        QFETCH(bool, minoritaire);
        QFETCH(QString, texte);
        QFETCH(Issue, issue);
        QFETCH(bool, livreReconnu);
        QFETCH(QString, message);
        const AnalyseReference analyse(minoritaire ? bibleMinoritaire() : bibleFrancaise());
        const AnalyseReference::Resultat resultat = analyse.analyser(texte);
        QVERIFY(!resultat.ok());
        QCOMPARE(resultat.issue, issue);
        // Checked apart from the issue, because it tells a caller whether the book can be kept
        // although the reference failed.
        QCOMPARE(resultat.livreReconnu(), livreReconnu);
        QCOMPARE(resultat.message, message);
    }

    // The English interface names books and says what failed in English.
    void enAnglais_data()
    {
        QTest::addColumn<QString>("texte");
        // Holds either the reference as displayed or the error message; the test picks whichever
        // the analysis produced.
        QTest::addColumn<QString>("attendu");
        QTest::newRow("reference") << QStringLiteral("Jean 3:16") << QStringLiteral("John 3:16");
        // Read as verse 2 of the single chapter, not as a chapter 2 beyond the end of the book.
        QTest::newRow("one chapter") << QStringLiteral("Jude 2") << QStringLiteral("Jude 1:2");
        QTest::newRow("chapter past the book")
            << QStringLiteral("John 22") << QStringLiteral("John has only 21 chapters.");
        QTest::newRow("book the Bible lacks")
            << QStringLiteral("Ps 23") << QStringLiteral("Psalms is not in this Bible.");
        QTest::newRow("unknown book") << QStringLiteral("Jaen 3") << QStringLiteral("No book is called \"Jaen\".");
    }
    void enAnglais()
    {
        // Overrides the French set by init, and must come before the analysis whose texts are
        // compared.
        m_textes.appliquer(Langue::en);
        QFETCH(QString, texte);
        QFETCH(QString, attendu);
        // A Bible that names its books in English and lacks the Psalms.
        const AnalyseReference analyse({{43, QStringLiteral("John"), QStringLiteral("jo"), 21},
                                        {65, QStringLiteral("Jude"), QStringLiteral("jd"), 1}});
        const AnalyseReference::Resultat resultat = analyse.analyser(texte);
        QCOMPARE(resultat.ok() ? resultat.reference->texte() : resultat.message, attendu);
    }

    // A book named without a chapter means its first, and says so.
    void livreSeul()
    {
        // The parser is a temporary that ends with this statement, so the checks below depend on a
        // result that stands on its own.
        const AnalyseReference::Resultat resultat = AnalyseReference(bibleFrancaise()).analyser(QStringLiteral("Job"));
        QVERIFY(resultat.ok());
        // This flag tells "Job" from a typed "Job 1", although both are displayed the same way.
        QVERIFY(resultat.chapitreImplicite);
        QCOMPARE(resultat.reference->texte(), QStringLiteral("Job 1"));
    }

    // The picker's filter: "jo" keeps Joshua, Job, Joel, Jonah, John and the letters of John
    // (by their French, English and short names), and no other book.
    void filtre()
    {
        const AnalyseReference analyse(bibleFrancaise());
        QList<int> gardes;
        // Goes through all 66 numbers, although this Bible lists eight books, because the filter
        // also answers for books the Bible lacks.
        for (int id = 1; id <= 66; ++id) {
            if (analyse.correspondFiltre(id, QStringLiteral("jo")))
                gardes.append(id);
        }
        // 6, 29, 32, 63 and 64 are not in bibleFrancaise and are found by their known names. Jude
        // (65) is left out, since "jo" begins none of its names. The parentheses keep the macro
        // from splitting the list at its commas.
        QCOMPARE(gardes, (QList<int>{6, 18, 29, 32, 43, 62, 63, 64}));
        // The number is part of what is compared, so "1 j" finds 1 Jean.
        QVERIFY(analyse.correspondFiltre(62, QStringLiteral("1 j")));
        QVERIFY(analyse.correspondFiltre(1, QStringLiteral("GENE")));
        // An empty filter keeps the book, so the picker starts with its full list.
        QVERIFY(analyse.correspondFiltre(1, QString()));
        QVERIFY(!analyse.correspondFiltre(40, QStringLiteral("jo")));
        const AnalyseReference minoritaire(bibleMinoritaire());
        // "nula" begins the second word of "Golle Nulaaɓe": a match need not be at the start of
        // the whole name.
        QVERIFY(minoritaire.correspondFiltre(44, QStringLiteral("nula")));
    }
};

// Runs without a GUI; the parser and the texts need no window.
QTEST_GUILESS_MAIN(TestAnalyseReference)
#include "tst_analysereference.moc"
