// Which chapters fall on which day of a plan, how a day's portion reads, and which chapter
// comes next, over the canonical books with their French names: no database, no clock.
#include "core/constants/LivresCanoniques.h"
#include "data/models/CalendrierPlan.h"

#include <QTest>

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {
// The canonical books with their French names, in canonical order.
QList<Livre> livresCanoniques()
{
    QList<Livre> livres;
    // The names go through UTF-8 because they carry accents, as in Genèse. The abbreviations and
    // testaments are read as Latin-1.
    for (const LivreCanonique &c : LivresCanoniques::tous())
        livres.append(Livre{c.id, QString::fromUtf8(c.nomFrancais), QString::fromLatin1(c.abreviation),
                            QString::fromLatin1(c.testament), c.id, c.nbChapitres});
    return livres;
}

// Abbreviations of one testament, in canonical order: the New when true, the Old when false. The
// rows below count on 260 chapters for the New and 929 for the Old.
QStringList abreviations(bool nouveauTestament)
{
    QStringList resultat;
    for (const LivreCanonique &c : LivresCanoniques::tous()) {
        // Comparing the two booleans lets one test serve both testaments. The first New Testament
        // book itself falls on the New side.
        if ((c.id >= LivresCanoniques::premierLivreNouveauTestament) == nouveauTestament)
            resultat.append(QString::fromLatin1(c.abreviation));
    }
    return resultat;
}

// No value in `livres` stands for the whole Bible, while an empty list is a plan without books.
// The two must not be swapped.
PlanLecture plan(int duree, int total, std::optional<QStringList> livres)
{
    PlanLecture p;
    p.id = 1;
    p.nom = u"Plan"_s;
    p.dureeJours = duree;
    p.totalChapitres = total;
    // The cast keeps the fraction: 1189 chapters over 365 days is about 3.26 a day, where integer
    // division would give 3. A zero duration gives a rate of 0 instead of dividing by zero.
    p.chapitresParJour = duree > 0 ? double(total) / duree : 0;
    p.livreAbreviations = std::move(livres);
    return p;
}

// Without an abbreviation, entries differ only by book name and number. The row about two books of
// one name passes it to tell them apart.
ChapitreEntree chapitre(const QString &livre, int numero, const QString &abreviation = {})
{
    return ChapitreEntree{abreviation, livre, numero};
}
} // namespace

// Each test builds its plan and its books in memory, so the expected values depend only on the
// canonical chapter counts.
class TestCalendrierPlan : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listeJours_data()
    {
        QTest::addColumn<int>("duree");
        QTest::addColumn<int>("total");
        QTest::addColumn<std::optional<QStringList>>("livres");
        QTest::addColumn<int>("nbJours");
        // This list and the next describe the leading days only, and must have the same length, no
        // longer than `nbJours`, since one index walks both.
        QTest::addColumn<QList<int>>("premiersJours");
        QTest::addColumn<QList<int>>("premieresTailles");
        QTest::addColumn<QString>("dernierLabel");

        // The running total is rounded down each day: 3.26, 6.52, 9.77 and 13.03 give 3, 6, 9 and
        // 13 chapters, hence portions of 3, 3, 3 and 4.
        QTest::newRow("whole Bible over 365 days") << 365 << 1189 << std::optional<QStringList>() << 365
                                                   << QList{1, 2, 3, 4} << QList{3, 3, 3, 4} << u"Apocalypse 19-22"_s;
        QTest::newRow("Old Testament, 929 chapters over 50 days")
            << 50 << 929 << std::optional(abreviations(false)) << 50 << QList{1, 2} << QList{18, 19}
            << u"Aggée 2 ; Zacharie 1-14 ; Malachie 1-4"_s;
        // At 3/7 of a chapter a day, the running total first reaches 1 on day 3 (9/7), 2 on day 5
        // (15/7) and 3 on day 7. The days between have no row.
        QTest::newRow("3 chapters over 7 days: days 3, 5 and 7")
            << 7 << 3 << std::optional(QStringList{u"2jo"_s, u"3jo"_s, u"jd"_s}) << 3 << QList{3, 5, 7}
            << QList{1, 1, 1} << u"Jude 1"_s;
        // The books are given as Exode then Genèse, yet the reading follows canonical order.
        // Genèse has 50 chapters, so day 2 ends at Exode 10 and day 3 starts at Exode 11.
        QTest::newRow("Genèse and Exode over 3 days, across a book")
            << 3 << 90 << std::optional(QStringList{u"ex"_s, u"gn"_s}) << 3 << QList{1, 2, 3} << QList{30, 30, 30}
            << u"Exode 11-40"_s;
        QTest::newRow("one day: everything on day 1") << 1 << 90 << std::optional(QStringList{u"gn"_s, u"ex"_s}) << 1
                                                      << QList{1} << QList{90} << u"Genèse 1-50 ; Exode 1-40"_s;
        QTest::newRow("one chapter over a week: the last day only")
            << 7 << 1 << std::optional(QStringList{u"jd"_s}) << 1 << QList{7} << QList{1} << u"Jude 1"_s;
        QTest::newRow("a duration below one counts as one day")
            << 0 << 1 << std::optional(QStringList{u"jd"_s}) << 1 << QList{1} << QList{1} << u"Jude 1"_s;
        // A plan made on a Bible with more chapters than this one stops when they run out.
        QTest::newRow("fewer chapters in this Bible") << 365 << 1189 << std::optional(abreviations(true)) << 80
                                                      << QList{1, 2} << QList{3, 3} << u"Apocalypse 20-22"_s;
        // One with fewer: the last day stops at the plan's total, chapter 200 (2 Timothée 4).
        QTest::newRow("more chapters in this Bible")
            << 10 << 200 << std::optional(abreviations(true)) << 10 << QList{1, 2} << QList{20, 20}
            << u"Colossiens 3-4 ; 1 Thessaloniciens 1-5 ; 2 Thessaloniciens 1-3 ; 1 Timothée 1-6 ; 2 Timothée 1-4"_s;
        // An empty list must give no days. Taking it for a missing one would schedule the whole
        // Bible.
        QTest::newRow("a custom plan without books")
            << 30 << 0 << std::optional(QStringList()) << 0 << QList<int>() << QList<int>() << QString();
        // The total promises 10 chapters but no book matches, so there is nothing to lay out.
        QTest::newRow("books this Bible lacks")
            << 30 << 10 << std::optional(QStringList{u"xx"_s}) << 0 << QList<int>() << QList<int>() << QString();
    }

    void listeJours()
    {
        QFETCH(int, duree);
        QFETCH(int, total);
        QFETCH(std::optional<QStringList>, livres);
        QFETCH(QList<int>, premiersJours);
        QFETCH(QList<int>, premieresTailles);
        const CalendrierPlan calendrier(plan(duree, total, livres), livresCanoniques());
        const QList<JourPlan> jours = calendrier.listeJours();
        // A failed comparison leaves the test here, before the loop below indexes days that may
        // not exist.
        QTEST(int(jours.size()), "nbJours");
        // The day numbers of a rate below 1 skip; the first rows show it.
        for (int i = 0; i < premiersJours.size(); ++i) {
            QCOMPARE(jours.at(i).jour, premiersJours.at(i));
            QCOMPARE(int(jours.at(i).chapitres.size()), premieresTailles.at(i));
        }
        // An empty list has no last element to read, so a plan without days is compared as an
        // empty label.
        QTEST(jours.isEmpty() ? QString() : jours.constLast().label, "dernierLabel");
        // Every chapter once, in order, portions differing by at most one, days rising.
        int places = 0;
        // Starting from 0 also requires the first day to be at least 1.
        int dernierJour = 0;
        qsizetype plusPetit = std::numeric_limits<qsizetype>::max(), plusGrand = 0;
        for (const JourPlan &jour : jours) {
            QVERIFY(jour.jour > dernierJour);
            // A duration of 0 still allows day 1, as in the row for a duration below one.
            QVERIFY(jour.jour <= std::max(1, duree));
            dernierJour = jour.jour;
            // Each portion must equal the slice starting where the previous one ended, so a
            // skipped, repeated or misplaced chapter fails here.
            QCOMPARE(jour.chapitres, calendrier.chapitres().mid(places, jour.chapitres.size()));
            places += int(jour.chapitres.size());
            plusPetit = std::min(plusPetit, jour.chapitres.size());
            plusGrand = std::max(plusGrand, jour.chapitres.size());
            // No set of read chapters was passed, so no day may be marked read.
            QVERIFY(!jour.lu);
        }
        // The days stop at whichever runs out first: 200 of 260 chapters when the plan is shorter,
        // 260 of 1189 when the Bible is.
        QCOMPARE(places, std::min(total, int(calendrier.chapitres().size())));
        // When the Bible runs out before the plan's total, the last portion may be cut short, so
        // the limit on the spread is waived.
        QVERIFY(plusGrand - plusPetit <= 1 || total > places || jours.isEmpty());
    }

    // A day is read when every one of its chapters is.
    void jourLu()
    {
        // 90 chapters over 3 days make 30 a day, so day 1 is exactly Genèse 1-30.
        const PlanLecture p = plan(3, 90, QStringList{u"gn"_s, u"ex"_s});
        QSet<QString> lus;
        for (int c = 1; c <= 30; ++c)
            lus.insert(cleChapitre(u"gn"_s, c));
        // One chapter of day 2 is read as well: a day begun must not count as a day read.
        lus.insert(cleChapitre(u"gn"_s, 31));
        const QList<JourPlan> jours = CalendrierPlan(p, livresCanoniques()).listeJours(lus);
        QVERIFY(jours.at(0).lu);
        QVERIFY(!jours.at(1).lu);
        QCOMPARE(jours.at(1).label, u"Genèse 31-50 ; Exode 1-10"_s);
        QVERIFY(!jours.at(2).lu);
    }

    void formaterPlageLecture_data()
    {
        QTest::addColumn<QList<ChapitreEntree>>("chapitres");
        QTest::addColumn<QString>("label");
        QTest::newRow("a run") << QList{chapitre(u"Genèse"_s, 1), chapitre(u"Genèse"_s, 2), chapitre(u"Genèse"_s, 3)}
                               << u"Genèse 1-3"_s;
        QTest::newRow("across books") << QList{chapitre(u"Genèse"_s, 50), chapitre(u"Exode"_s, 1),
                                               chapitre(u"Exode"_s, 2)}
                                      << u"Genèse 50 ; Exode 1-2"_s;
        QTest::newRow("one chapter") << QList{chapitre(u"Psaumes"_s, 23)} << u"Psaumes 23"_s;
        // A gap closes the range, and the book's name is written again for the next one.
        QTest::newRow("a gap") << QList{chapitre(u"Psaumes"_s, 1), chapitre(u"Psaumes"_s, 2), chapitre(u"Psaumes"_s, 5)}
                               << u"Psaumes 1-2 ; Psaumes 5"_s;
        // Only a number one higher extends a range, so descending chapters stay separate and keep
        // the order given.
        QTest::newRow("backwards") << QList{chapitre(u"Psaumes"_s, 3), chapitre(u"Psaumes"_s, 2)}
                                   << u"Psaumes 3 ; Psaumes 2"_s;
        // Two books a Bible names alike stay apart.
        QTest::newRow("two books of one name")
            << QList{chapitre(u"Jean"_s, 1, u"jn"_s), chapitre(u"Jean"_s, 2, u"jn"_s), chapitre(u"Jean"_s, 3, u"1jn"_s)}
            << u"Jean 1-2 ; Jean 3"_s;
        QTest::newRow("nothing") << QList<ChapitreEntree>() << QString();
    }

    void formaterPlageLecture()
    {
        QFETCH(QList<ChapitreEntree>, chapitres);
        QTEST(CalendrierPlan::formaterPlageLecture(chapitres), "label");
    }

    // The chapter of the day follows the count read, whichever chapters those are.
    void prochainChapitre_data()
    {
        QTest::addColumn<QList<Livre>>("livres");
        QTest::addColumn<int>("chapitresLus");
        QTest::addColumn<QString>("reference"); // empty: none
        QTest::newRow("nothing read") << livresCanoniques() << 0 << u"mt 1"_s;
        // The count serves as a zero-based position. Matthieu has 28 chapters, at positions 0 to
        // 27, so position 28 is Marc 1.
        QTest::newRow("across a book") << livresCanoniques() << 28 << u"mc 1"_s;
        // 259 is the last valid position among 260 chapters; from 260 on there is no next chapter.
        QTest::newRow("the last one") << livresCanoniques() << 259 << u"ap 22"_s;
        QTest::newRow("completed") << livresCanoniques() << 260 << QString();
        QTest::newRow("more counted than the plan holds") << livresCanoniques() << 300 << QString();
        QTest::newRow("a count below zero") << livresCanoniques() << -1 << QString();
        QTest::newRow("no book list") << QList<Livre>() << 0 << QString();
    }

    void prochainChapitre()
    {
        QFETCH(QList<Livre>, livres);
        QFETCH(int, chapitresLus);
        const auto suivant = CalendrierPlan(plan(90, 260, abreviations(true)), livres).prochainChapitre(chapitresLus);
        // No next chapter becomes an empty string, which matches the rows that expect none.
        QTEST(suivant ? u"%1 %2"_s.arg(suivant->livreAbreviation).arg(suivant->chapitre) : QString(), "reference");
    }

    // QML hands the chapters back as maps.
    void chapitreEnMap()
    {
        // The book's name and abbreviation both begin with a digit, and must come back unchanged
        // beside the chapter number.
        const ChapitreEntree entree{u"1co"_s, u"1 Corinthiens"_s, 13};
        QCOMPARE(ChapitreEntree::depuisMap(entree.versMap()), entree);
    }
};

// No application object is created, as nothing here needs an event loop.
QTEST_APPLESS_MAIN(TestCalendrierPlan)
#include "tst_calendrierplan.moc"
