// The reading state against real Bible packs and a real application database:
// "fr" and "en" hold the whole canon, "bbj" the New Testament alone.
#include "BancLecture.h"
#include "BibleCanonique.h"
#include "BiblePackWriter.h"
#include "TestEnvironment.h"
#include "core/constants/LivresCanoniques.h"
#include "core/errors/SefaluError.h"
#include "core/utils/AttenteSynchrone.h"
#include "core/utils/HorlogeFixe.h"
#include "core/utils/ReferenceBiblique.h"
#include "data/repositories/FavoriRepository.h"
#include "data/repositories/SurlignageRepository.h"
#include "providers/BibleProvider.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {
// French is also the language opened when no preference was saved, which most tests below rely on:
// they call init() and expect French names and texts.
const QString fr = QStringLiteral("fr");
const QString en = QStringLiteral("en");
const QString bbj = QStringLiteral("bbj");
} // namespace

// The shared bench, with the reading operations these tests repeat.
struct Banc : BancLecture
{
    using BancLecture::BancLecture;

    // Blocks until the start-up load is over. Afterwards the books and the verse of the day are
    // there, but no chapter is open.
    void init() { AttenteSynchrone::attendre(provider->initAsync()); }

    // Searches the Bible of the current language only. A test that wants an Old Testament book
    // must therefore fetch it before switching to "bbj".
    Livre livre(int id) const
    {
        for (const Livre &l : provider->livres()) {
            if (l.id == id)
                return l;
        }
        // Aborts the whole run, since a missing book means the test itself is set up wrongly. The
        // return below is there for the compiler.
        qFatal("book %d is not in this Bible", id);
        return {};
    }

    // Returns once the chapter is loaded. A failed load comes out of the wait as an exception,
    // which the error tests catch around this call.
    void ouvrir(int livreId, int chapitre)
    {
        AttenteSynchrone::attendre(provider->chargerChapitreAsync(livre(livreId), chapitre));
    }

    bool chapitreEnChargement() const
    {
        return provider->etatChapitre()->statut() == EtatChargement::Statut::Chargement;
    }

    // (book id, chapter) of the open chapter, or (0, 0).
    std::pair<int, int> ouvert() const
    {
        // The chapter number alone cannot tell that nothing is open, because it reads 1 after a
        // close. The missing book decides.
        if (!provider->livreCourant())
            return {0, 0};
        return {provider->livreCourant()->id, provider->chapitreCourant()};
    }
};

// QTest runs every test on one instance, so the packs are written once and shared. Each test that
// needs a provider builds its own Banc, with fresh databases, so highlights, favourites and
// preferences do not pass from one test to the next.
class TestBibleProvider : public QObject
{
    Q_OBJECT

    PacksLecture m_packs;
    // Ids follow the order of the canon. Malachie (39) and Matthieu (40) sit on either side of the
    // line between the Testaments, and 1 and 66 are the ends of the whole Bible.
    static constexpr int genese = 1, exode = 2, malachie = 39, matthieu = 40, jean = 43, apocalypse = 66;

private Q_SLOTS:
    // The saved language has to be in place before init(), which reads it. The English names
    // "Genesis" and "John 3:16" prove that this Bible was opened and not the French one, and the
    // single signal that the books were loaded only once.
    void initOuvreLaLangueSauvegardee()
    {
        Banc banc(m_packs);
        banc.env.preferences().setLangueBiblique(en);
        QSignalSpy livres(banc.provider.get(), &BibleProvider::livresChanged);
        banc.init();
        QCOMPARE(banc.provider->langue(), en);
        QCOMPARE(livres.size(), 1);
        QCOMPARE(banc.provider->livres().size(), 66);
        QCOMPARE(banc.provider->livres().first().nom, QStringLiteral("Genesis"));
        QVERIFY(!banc.provider->livreCourant());
        QVERIFY(!banc.chapitreEnChargement());
        QVERIFY(banc.provider->versetDuJour());
        QCOMPARE(banc.provider->versetDuJour()->reference(), QStringLiteral("John 3:16"));
        QCOMPARE(banc.provider->dateVersetDuJour(), std::optional(QDate(2025, 1, 1)));
        QVERIFY(!banc.provider->versetDuJourFavori());
    }

    // Follows one chapter change from end to end: loading state, selection, verses, highlights,
    // then the same data seen through the list model.
    void chargerChapitre()
    {
        Banc banc(m_packs);
        banc.init();
        // Watches the model for the rest of the test and turns any breach of the item model
        // contract, such as a reset without its signals, into a test failure.
        QAbstractItemModelTester tester(banc.provider->modeleVersets(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Both highlights are written straight to the store before John 3 is opened, because the
        // provider picks them up while loading the chapter. They share book and chapter and differ
        // in language.
        AttenteSynchrone::attendre(SurlignageRepository(banc.env.databases())
                                       .definirSurlignage(fr, QStringLiteral("jo"), 3, 16, QStringLiteral("rose")));
        AttenteSynchrone::attendre(SurlignageRepository(banc.env.databases())
                                       .definirSurlignage(en, QStringLiteral("jo"), 3, 2, QStringLiteral("bleu")));
        banc.ouvrir(jean, 2);
        // Gives the next opening something to clear. The spy is created afterwards, so it counts
        // the clearing and not this toggle.
        banc.provider->toggleSelectionVerset(2);

        QSignalSpy selection(banc.provider.get(), &BibleProvider::selectionChanged);
        QList<bool> etats;
        // Records at each signal whether the chapter is loading. Connected before the opening, it
        // must see exactly true (started) and then false (finished).
        connect(banc.provider->etatChapitre(), &EtatChargement::changed, this,
                [&] { etats << banc.chapitreEnChargement(); });
        banc.ouvrir(jean, 3);

        QCOMPARE(etats, (QList<bool>{true, false}));
        QCOMPARE(selection.size(), 1);
        QVERIFY(banc.provider->selection().isEmpty());
        QCOMPARE(banc.ouvert(), std::pair(jean, 3));
        QList<int> numeros;
        for (const Verset &verset : banc.provider->versets())
            numeros << verset.verset;
        // Verses 1 to 3 are in every chapter of the packs; 16 is there because John 3:16 belongs
        // to the rotation.
        QCOMPARE(numeros, (QList<int>{1, 2, 3, 16}));
        QCOMPARE(banc.provider->versets().last().texte, QStringLiteral("[fr] Jean 3:16"));
        // Highlights of this language only.
        QCOMPARE(banc.provider->surlignages(), (QMap<int, QString>{{16, QStringLiteral("rose")}}));

        const VersetsChapitreModel *modele = banc.provider->modeleVersets();
        QCOMPARE(modele->rowCount(), 4);
        // Rows are positions, not verse numbers: with verses 1, 2, 3 and 16, row 3 holds verse 16.
        const QModelIndex dernier = modele->index(3);
        QCOMPARE(modele->data(dernier, VersetsChapitreModel::VersetRole).toInt(), 16);
        QCOMPARE(modele->data(dernier, VersetsChapitreModel::SurlignageRole).toString(), QStringLiteral("rose"));
        QCOMPARE(modele->data(dernier, VersetsChapitreModel::CouleurRole).value<QColor>(),
                 QColor::fromRgba(0xFFF48FB1));
        // Row 1 is verse 2, highlighted in English only. Without a highlight the role gives an
        // invalid QVariant, not a default colour.
        QVERIFY(!modele->data(modele->index(1), VersetsChapitreModel::CouleurRole).isValid());
    }

    // John has 21 chapters, so the pack holds no verse for chapter 40. Opening it is not an error:
    // the chapter becomes the open one, with an empty list.
    void chapitreInexistantDonneUneListeVide()
    {
        Banc banc(m_packs);
        banc.init();
        banc.ouvrir(jean, 40);
        QCOMPARE(banc.ouvert(), std::pair(jean, 40));
        QVERIFY(banc.provider->versets().isEmpty());
    }

    // Each row gives a starting chapter, a direction, whether a chapter should open, and where the
    // reader ends up. When nothing opens, the expected chapter is the starting one.
    void navigation_data()
    {
        QTest::addColumn<int>("livre");
        QTest::addColumn<int>("chapitre");
        QTest::addColumn<bool>("suivant");
        QTest::addColumn<bool>("ouvre");
        QTest::addColumn<int>("livreAttendu");
        QTest::addColumn<int>("chapitreAttendu");
        QTest::newRow("précédent au début de la Bible") << genese << 1 << false << false << genese << 1;
        QTest::newRow("suivant à la fin de la Bible") << apocalypse << 22 << true << false << apocalypse << 22;
        QTest::newRow("suivant dans le livre") << jean << 3 << true << true << jean << 4;
        QTest::newRow("précédent dans le livre") << jean << 3 << false << true << jean << 2;
        // Crossing into the next book starts at its chapter 1, while going back lands on the last
        // chapter of the previous book: from Exodus 1 to Genesis 50.
        QTest::newRow("suivant au dernier chapitre d'un livre") << genese << 50 << true << true << exode << 1;
        QTest::newRow("précédent au premier chapitre d'un livre") << exode << 1 << false << true << genese << 50;
        QTest::newRow("d'un Testament à l'autre") << malachie << 4 << true << true << matthieu << 1;
        QTest::newRow("et retour") << matthieu << 1 << false << true << malachie << 4;
        QTest::newRow("précédent à la fin de la Bible") << apocalypse << 22 << false << true << apocalypse << 21;
    }

    // Makes one step from the starting chapter and checks the result, the signals, the selection
    // and the two availability flags together, so they cannot drift apart.
    void navigation()
    {
        QFETCH(int, livre);
        QFETCH(int, chapitre);
        QFETCH(bool, suivant);
        QFETCH(bool, ouvre);
        QFETCH(int, livreAttendu);
        QFETCH(int, chapitreAttendu);
        Banc banc(m_packs);
        banc.init();
        banc.ouvrir(livre, chapitre);
        // A witness: verse 1 stays selected if the chapter stays and is cleared if another one
        // opens.
        banc.provider->toggleSelectionVerset(1);
        // Created after the first chapter is loaded, so that only the signals of the step itself
        // are counted.
        QSignalSpy chargement(banc.provider->etatChapitre(), &EtatChargement::changed);

        const bool ouvert = AttenteSynchrone::attendre(suivant ? banc.provider->chargerChapitreSuivantAsync()
                                                               : banc.provider->chargerChapitrePrecedentAsync());
        QCOMPARE(ouvert, ouvre);
        QCOMPARE(banc.ouvert(), std::pair(livreAttendu, chapitreAttendu));
        // A step that opens a chapter signals twice, loading and then ready. A step past either
        // end must not even enter the loading state, or the screen would flicker for nothing.
        QCOMPARE(chargement.size(), ouvre ? 2 : 0);
        // A chapter that stays keeps its selection.
        QCOMPARE(banc.provider->selection().isEmpty(), ouvre);
        QVERIFY(!banc.provider->versets().isEmpty());
        // What the screen offers agrees with what the operations do.
        const bool debut = livreAttendu == genese && chapitreAttendu == 1;
        const bool fin = livreAttendu == apocalypse && chapitreAttendu == 22;
        // Computed from the chapter reached, not from the starting one: after going back from
        // Exodus 1 to Genesis 50 both directions are open again.
        QCOMPARE(banc.provider->aChapitrePrecedent(), !debut);
        QCOMPARE(banc.provider->aChapitreSuivant(), !fin);
    }

    // With no chapter there is no place to step from. Both operations return false without opening
    // a default chapter, and neither direction is offered.
    void navigationSansChapitreOuvert()
    {
        Banc banc(m_packs);
        banc.init();
        QVERIFY(!AttenteSynchrone::attendre(banc.provider->chargerChapitreSuivantAsync()));
        QVERIFY(!AttenteSynchrone::attendre(banc.provider->chargerChapitrePrecedentAsync()));
        QCOMPARE(banc.ouvert(), std::pair(0, 0));
        QVERIFY(!banc.provider->aChapitrePrecedent());
        QVERIFY(!banc.provider->aChapitreSuivant());
    }

    // A Bible of the New Testament alone, at both of its ends and with an Old Testament
    // book left open from another Bible: what the screen offers agrees with what the
    // operations do.
    void navigationNouveauTestamentSeul_data()
    {
        QTest::addColumn<int>("livre");
        QTest::addColumn<int>("chapitre");
        QTest::addColumn<bool>("suivant");
        QTest::addColumn<bool>("ouvre");
        QTest::addColumn<int>("livreAttendu");
        QTest::addColumn<int>("chapitreAttendu");
        QTest::newRow("précédent au début") << matthieu << 1 << false << false << matthieu << 1;
        QTest::newRow("suivant au début") << matthieu << 1 << true << true << matthieu << 2;
        QTest::newRow("suivant à la fin") << apocalypse << 22 << true << false << apocalypse << 22;
        QTest::newRow("précédent à la fin") << apocalypse << 22 << false << true << apocalypse << 21;
        // In these last three rows the open book is not among the 27 of the Bible. Neither
        // direction moves, not even from Malachie 4 forward, although Matthieu 1 follows it in the
        // canon and is present.
        QTest::newRow("Genèse 1 laissée ouverte, suivant") << genese << 1 << true << false << genese << 1;
        QTest::newRow("Genèse 1 laissée ouverte, précédent") << genese << 1 << false << false << genese << 1;
        QTest::newRow("Malachie 4 laissé ouvert, suivant") << malachie << 4 << true << false << malachie << 4;
    }

    void navigationNouveauTestamentSeul()
    {
        QFETCH(int, livre);
        QFETCH(int, chapitre);
        QFETCH(bool, suivant);
        QFETCH(bool, ouvre);
        QFETCH(int, livreAttendu);
        QFETCH(int, chapitreAttendu);
        Banc banc(m_packs);
        banc.init();
        banc.ouvrir(livre, chapitre); // in French, which has both Testaments
        // Has to come after the opening, since "bbj" has no Old Testament book to open. A New
        // Testament chapter is reopened in the new language, while an Old Testament one stays open
        // without text.
        AttenteSynchrone::attendre(banc.provider->changerLangueAsync(bbj));
        // Asked before the step, because afterwards the flag would describe the chapter reached:
        // from Matthieu 1 going back is refused, but from Matthieu 2 it is allowed.
        QCOMPARE(suivant ? banc.provider->aChapitreSuivant() : banc.provider->aChapitrePrecedent(), ouvre);

        const bool ouvert = AttenteSynchrone::attendre(suivant ? banc.provider->chargerChapitreSuivantAsync()
                                                               : banc.provider->chargerChapitrePrecedentAsync());
        QCOMPARE(ouvert, ouvre);
        QCOMPARE(banc.ouvert(), std::pair(livreAttendu, chapitreAttendu));
    }

    // Closing empties the book, the verses, the highlights and the model with a single signal. The
    // chapter number returns to 1, not 0.
    void fermerLecture()
    {
        Banc banc(m_packs);
        banc.init();
        banc.ouvrir(jean, 3);
        banc.provider->toggleSelectionVerset(2);
        QSignalSpy chapitre(banc.provider.get(), &BibleProvider::chapitreChanged);
        banc.provider->fermerLecture();
        QCOMPARE(chapitre.size(), 1);
        QCOMPARE(banc.ouvert(), std::pair(0, 0));
        QCOMPARE(banc.provider->chapitreCourant(), 1);
        QVERIFY(banc.provider->versets().isEmpty());
        QVERIFY(banc.provider->surlignages().isEmpty());
        QCOMPARE(banc.provider->modeleVersets()->rowCount(), 0);
        // Closing leaves the selection alone, unlike opening another chapter, which clears it.
        QCOMPARE(banc.provider->selection(), QSet<int>{2});
    }

    // A load already under way cannot bring back a chapter that the reader has closed.
    void fermerPendantLeChargement()
    {
        Banc banc(m_packs);
        banc.init();
        auto chargement = banc.provider->chargerChapitreAsync(banc.livre(jean), 3);
        // The loading state is set before the call returns, so this holds without waiting and
        // shows that the close really happens in the middle of a load.
        QVERIFY(banc.chapitreEnChargement());
        banc.provider->fermerLecture();
        // Lets the abandoned load run to its end, without an exception. Checking before that would
        // miss a late result that reopens John 3.
        AttenteSynchrone::attendre(std::move(chargement));
        QCOMPARE(banc.ouvert(), std::pair(0, 0));
        QVERIFY(!banc.chapitreEnChargement());
        QVERIFY(banc.provider->versets().isEmpty());
    }

    // Two loads overlap and the later request decides what is shown, whichever finishes first.
    void leDernierChapitreDemandeGagne()
    {
        Banc banc(m_packs);
        banc.init();
        auto premier = banc.provider->chargerChapitreAsync(banc.livre(jean), 3);
        auto second = banc.provider->chargerChapitreAsync(banc.livre(genese), 2);
        AttenteSynchrone::attendre(std::move(second));
        QCOMPARE(banc.ouvert(), std::pair(genese, 2));
        // The loading state belongs to the latest request: it ends with Genesis 2, even if the
        // load of John 3 is still running.
        QVERIFY(!banc.chapitreEnChargement());
        // Waited for last on purpose: once the first load is over too, its result must have been
        // dropped and not written over Genesis 2.
        AttenteSynchrone::attendre(std::move(premier));
        QCOMPARE(banc.ouvert(), std::pair(genese, 2));
        QCOMPARE(banc.provider->versets().first().texte, QStringLiteral("[fr] Genèse 2:1"));
    }

    // A toggle adds or removes a number without checking that the chapter has it: verse 5 is not
    // in this John 3 and is selected all the same. Each toggle signals once.
    void selection()
    {
        Banc banc(m_packs);
        banc.init();
        banc.ouvrir(jean, 3);
        QSignalSpy changements(banc.provider.get(), &BibleProvider::selectionChanged);
        const QSet<int> avant = banc.provider->selection();
        banc.provider->toggleSelectionVerset(5);
        banc.provider->toggleSelectionVerset(3);
        QCOMPARE(avant, QSet<int>{}); // a kept copy never changes under its holder
        QCOMPARE(banc.provider->selection(), (QSet<int>{3, 5}));
        QVERIFY(banc.provider->selectionActive());
        banc.provider->toggleSelectionVerset(5);
        QCOMPARE(banc.provider->selection(), QSet<int>{3});
        QCOMPARE(changements.size(), 3);
        // Row 2 is verse 3, the one left selected, so the model follows the set held by the
        // provider.
        QCOMPARE(banc.provider->modeleVersets()->data(banc.provider->modeleVersets()->index(2),
                                                      VersetsChapitreModel::SelectionneRole),
                 QVariant(true));
        banc.provider->viderSelection();
        // Clearing an empty selection is silent: three toggles and one real clearing make the four
        // signals counted below.
        banc.provider->viderSelection();
        QCOMPARE(changements.size(), 4);
        QVERIFY(!banc.provider->selectionActive());
    }

    // The expected text is the selected verses in chapter order, joined by spaces, then a blank
    // line and the reference with its numbers grouped into ranges. Selecting 16, 3, 2, 1 gives
    // verses 1, 2, 3, 16 and "Jean 3:1-3,16".
    void texteDePartage_data()
    {
        QTest::addColumn<QList<int>>("selectionnes");
        QTest::addColumn<QString>("attendu");
        const auto v = [](int n) { return QStringLiteral("[fr] Jean 3:%1").arg(n); };
        QTest::newRow("désordre et plages")
            << QList<int>{16, 3, 2, 1}
            << v(1) + u' ' + v(2) + u' ' + v(3) + u' ' + v(16) + QStringLiteral("\n\n— Jean 3:1-3,16");
        QTest::newRow("un seul") << QList<int>{2} << v(2) + QStringLiteral("\n\n— Jean 3:2");
        QTest::newRow("deux isolés") << QList<int>{16, 1} << v(1) + u' ' + v(16) + QStringLiteral("\n\n— Jean 3:1,16");
        // Verses 4, 5 and 8 are not in the pack. They add no text, but the reference is built from
        // the selection and still names them: "3-5,8".
        QTest::newRow("numéro sans verset") << QList<int>{5, 3, 4, 8} << v(3) + QStringLiteral("\n\n— Jean 3:3-5,8");
        // With nothing selected the result is an empty string, not a reference standing alone.
        QTest::newRow("rien") << QList<int>{} << QString();
    }

    void texteDePartage()
    {
        QFETCH(QList<int>, selectionnes);
        QFETCH(QString, attendu);
        Banc banc(m_packs);
        banc.init();
        banc.ouvrir(jean, 3);
        // Selects in the order of the row, so sorting is left to the provider. A number must
        // appear once per row, as a second toggle would remove it.
        for (int verset : selectionnes)
            banc.provider->toggleSelectionVerset(verset);
        QCOMPARE(banc.provider->texteSelectionPourPartage(), attendu);
    }

    // The input may come in any order: 5, 3, 4, 8 is read as 3, 4, 5, 8, where 3 to 5 follow each
    // other and 8 stands apart, hence "3-5,8". Two neighbours already make a range, as in "1-2",
    // while 16 and 18 stay separate.
    void plagesVersets_data()
    {
        QTest::addColumn<QList<int>>("versets");
        QTest::addColumn<QString>("plages");
        QTest::newRow("3,4,5,8") << QList<int>{5, 3, 4, 8} << QStringLiteral("3-5,8");
        QTest::newRow("7") << QList<int>{7} << QStringLiteral("7");
        QTest::newRow("16,18") << QList<int>{18, 16} << QStringLiteral("16,18");
        QTest::newRow("deux plages") << QList<int>{1, 2, 10, 11, 12} << QStringLiteral("1-2,10-12");
    }

    void plagesVersets()
    {
        QFETCH(QList<int>, versets);
        QFETCH(QString, plages);
        QCOMPARE(ReferenceBiblique::plages(versets), plages);
    }

    // Verse 1 is still selected after the close, so it is the missing chapter that makes the text
    // empty: there is no book or number left to write a reference with.
    void texteDePartageSansChapitre()
    {
        Banc banc(m_packs);
        banc.init();
        banc.ouvrir(jean, 3);
        banc.provider->toggleSelectionVerset(1);
        banc.provider->fermerLecture();
        QCOMPARE(banc.provider->texteSelectionPourPartage(), QString());
    }

    // Checks each change in three places: the provider's map, the model and the store.
    void surligner()
    {
        Banc banc(m_packs);
        banc.init();
        banc.ouvrir(jean, 3);
        QSignalSpy changements(banc.provider.get(), &BibleProvider::surlignagesChanged);
        // Taken before any highlight and checked after three of them: the returned map is a
        // snapshot that later changes do not touch.
        const QMap<int, QString> avant = banc.provider->surlignages();
        AttenteSynchrone::attendre(banc.provider->surlignerVersetAsync(2, QStringLiteral("jaune")));
        // A verse holds one colour. The second call replaces "jaune" with "vert", so three calls
        // give three signals but only two entries.
        AttenteSynchrone::attendre(banc.provider->surlignerVersetAsync(2, QStringLiteral("vert")));
        AttenteSynchrone::attendre(banc.provider->surlignerVersetAsync(16, QStringLiteral("bleu")));
        QVERIFY(avant.isEmpty());
        QCOMPARE(changements.size(), 3);
        const QMap<int, QString> attendu{{2, QStringLiteral("vert")}, {16, QStringLiteral("bleu")}};
        QCOMPARE(banc.provider->surlignages(), attendu);
        // A separate repository on the same databases reads what was really stored, so the
        // provider's own map cannot hide a write that never happened.
        SurlignageRepository store(banc.env.databases());
        QCOMPARE(AttenteSynchrone::attendre(store.getSurlignagesPourChapitre(fr, QStringLiteral("jo"), 3)), attendu);
        const auto *modele = banc.provider->modeleVersets();
        QCOMPARE(modele->data(modele->index(1), VersetsChapitreModel::SurlignageRole).toString(),
                 QStringLiteral("vert"));

        AttenteSynchrone::attendre(banc.provider->retirerSurlignageAsync(2));
        QCOMPARE(banc.provider->surlignages(), (QMap<int, QString>{{16, QStringLiteral("bleu")}}));
        QCOMPARE(AttenteSynchrone::attendre(store.getSurlignagesPourChapitre(fr, QStringLiteral("jo"), 3)).size(), 1);
        // Once the highlight is removed the row is back to having no colour, and not to its
        // earlier "jaune".
        QVERIFY(!modele->data(modele->index(1), VersetsChapitreModel::CouleurRole).isValid());

        // Reopened later, the chapter shows what was stored.
        banc.ouvrir(jean, 4);
        // The highlights belong to the chapter: John 4 must not inherit those of John 3, which
        // come back from the store when it is reopened.
        QVERIFY(banc.provider->surlignages().isEmpty());
        banc.ouvrir(jean, 3);
        QCOMPARE(banc.provider->surlignages(), (QMap<int, QString>{{16, QStringLiteral("bleu")}}));
    }

    // A highlight is stored under a book and a chapter, so without an open chapter there is no row
    // to write. Both calls end normally, with no signal and no exception.
    void surlignerSansChapitreNeStockeRien()
    {
        Banc banc(m_packs);
        banc.init();
        QSignalSpy changements(banc.provider.get(), &BibleProvider::surlignagesChanged);
        AttenteSynchrone::attendre(banc.provider->surlignerVersetAsync(3, QStringLiteral("jaune")));
        AttenteSynchrone::attendre(banc.provider->retirerSurlignageAsync(3));
        QCOMPARE(changements.size(), 0);
        auto db = AttenteSynchrone::attendre(banc.env.databases().appDb());
        // Counts the whole table, so a row filed under any language, book or chapter would be
        // noticed.
        QCOMPARE(db->runBlocking([](SqliteConnection &c) {
            return c.queryValue(QStringLiteral("SELECT COUNT(*) FROM surlignages")).toInt();
        }),
                 0);
    }

    // The map must show only what is stored. When the write or the removal fails, the verse keeps
    // the state it had before the call.
    void surlignageEchoueLaisseLaCarteIntacte()
    {
        Banc banc(m_packs);
        banc.init();
        banc.ouvrir(jean, 3);
        AttenteSynchrone::attendre(banc.provider->surlignerVersetAsync(1, QStringLiteral("jaune")));
        // Dropped only now: opening a chapter reads this table too, so an earlier drop would make
        // the setup fail instead of the highlight.
        banc.executer(QStringLiteral("DROP TABLE surlignages"));

        QVERIFY_THROWS_EXCEPTION(
            DatabaseError, AttenteSynchrone::attendre(banc.provider->surlignerVersetAsync(2, QStringLiteral("rose"))));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, AttenteSynchrone::attendre(banc.provider->retirerSurlignageAsync(1)));
        QCOMPARE(banc.provider->surlignages(), (QMap<int, QString>{{1, QStringLiteral("jaune")}}));

        // Started as from the reading screen: the reader gets a message.
        QSignalSpy echec(banc.provider.get(), &BibleProvider::echec);
        // The form without Async returns nothing to wait on. Its failure arrives through the echec
        // signal instead of an exception.
        banc.provider->surlignerVerset(2, QStringLiteral("rose"));
        QTRY_COMPARE(echec.size(), 1); // the failure may come before or after the call returns
        QVERIFY(echec.first().first().toString().startsWith(QStringLiteral("Impossible de surligner le verset : ")));
        QCOMPARE(banc.provider->surlignages(), (QMap<int, QString>{{1, QStringLiteral("jaune")}}));
    }

    // A chapter load also reads the highlights, so dropping their table makes the next chapter
    // fail although the Bible text is readable. The previous chapter stays on screen, whole.
    void chapitreQuiEchoueGardeLAffichage()
    {
        Banc banc(m_packs);
        banc.init();
        banc.ouvrir(jean, 3);
        const QList<Verset> versets = banc.provider->versets();
        banc.executer(QStringLiteral("DROP TABLE surlignages"));

        EtatChargement *etat = banc.provider->etatChapitre();
        QVERIFY_THROWS_EXCEPTION(DatabaseError, banc.ouvrir(jean, 4));
        QCOMPARE(etat->statut(), EtatChargement::Statut::Echec);
        QVERIFY(!etat->message().isEmpty());
        // The book, the chapter and the verses change together or not at all: a failure must not
        // leave the title of John 4 above the text of John 3.
        QCOMPARE(banc.ouvert(), std::pair(jean, 3));
        QCOMPARE(banc.provider->versets(), versets);

        QSignalSpy echec(banc.provider.get(), &BibleProvider::echec);
        QSignalSpy chargement(etat, &EtatChargement::changed);
        // The step starts from the chapter shown, John 3, so it asks for John 4 once more and not
        // for John 5.
        banc.provider->chargerChapitreSuivant();
        QTRY_COMPARE(echec.size(), 1); // the failure may come before or after the call returns
        QVERIFY(echec.first().first().toString().startsWith(QStringLiteral("Impossible de charger le chapitre : ")));
        QCOMPARE(chargement.size(), 2); // loading, then failed again
        QCOMPARE(etat->statut(), EtatChargement::Statut::Echec);
        QCOMPARE(banc.ouvert(), std::pair(jean, 3));
        QCOMPARE(banc.provider->modeleVersets()->rowCount(), versets.size());

        // The retry asks for the chapter that failed, once it can be read.
        banc.executer(
            QStringLiteral("CREATE TABLE surlignages (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                           "langue TEXT NOT NULL, livre_abreviation TEXT NOT NULL, chapitre INTEGER NOT NULL, "
                           "verset INTEGER NOT NULL, couleur TEXT NOT NULL, "
                           "UNIQUE(langue, livre_abreviation, chapitre, verset))"));
        // Repeats John 4, the last request, and not John 3, the chapter on screen. It gives
        // nothing to wait on, so the state is polled below.
        etat->reessayer();
        QTRY_COMPARE(etat->statut(), EtatChargement::Statut::Pret);
        QCOMPARE(banc.ouvert(), std::pair(jean, 4));
    }

    void changerDeLangueSansLeLivreOuvertNeMontreAucunTexte()
    {
        // Another language's text must never show under this one's name: the book stays
        // open, with no verses, and comes back with a Bible that has it.
        Banc banc(m_packs);
        banc.init();
        banc.ouvrir(genese, 1);
        banc.provider->toggleSelectionVerset(2);
        // Kept to compare with the verses read again once French is back.
        const QList<Verset> versets = banc.provider->versets();
        QSignalSpy langue(banc.provider.get(), &BibleProvider::langueChanged);

        // "bbj" has 27 books and no Genesis, so the switch succeeds while the open book is left
        // without a text.
        AttenteSynchrone::attendre(banc.provider->changerLangueAsync(bbj));
        QCOMPARE(langue.size(), 1);
        QCOMPARE(banc.provider->langue(), bbj);
        QCOMPARE(banc.env.preferences().getLangueBiblique(), bbj);
        QCOMPARE(banc.provider->livres().size(), 27);
        QCOMPARE(banc.ouvert(), std::pair(genese, 1));
        // Sets this case apart from a chapter that is merely empty, such as John 40: here the book
        // itself is not in the Bible.
        QVERIFY(!banc.provider->livreDisponible());
        QVERIFY(banc.provider->versets().isEmpty());
        QCOMPARE(banc.provider->modeleVersets()->rowCount(), 0);
        QVERIFY(banc.provider->selection().isEmpty());
        QVERIFY(!banc.provider->aChapitreSuivant());
        // The verse of the day comes from the New Testament, so it follows the new language even
        // though the open book cannot.
        QCOMPARE(banc.provider->versetDuJour()->texte, QStringLiteral("[bbj] Jean 3:16"));

        AttenteSynchrone::attendre(banc.provider->changerLangueAsync(fr));
        QVERIFY(banc.provider->livreDisponible());
        QCOMPARE(banc.ouvert(), std::pair(genese, 1));
        QCOMPARE(banc.provider->versets(), versets);
    }

    // The book is found again by its place in the canon, not by its name: "Jean" becomes "John"
    // and the chapter stays 3. The selection is dropped.
    void changerDeLangueRouvreLeChapitre()
    {
        Banc banc(m_packs);
        banc.init();
        banc.ouvrir(jean, 3);
        banc.provider->toggleSelectionVerset(2);
        // Stored for English while French is open. It may appear only after the switch, when the
        // highlights are reloaded for the new language.
        AttenteSynchrone::attendre(SurlignageRepository(banc.env.databases())
                                       .definirSurlignage(en, QStringLiteral("jo"), 3, 3, QStringLiteral("vert")));

        AttenteSynchrone::attendre(banc.provider->changerLangueAsync(en));
        QCOMPARE(banc.provider->langue(), en);
        QCOMPARE(banc.ouvert(), std::pair(jean, 3));
        QCOMPARE(banc.provider->livreCourant()->nom, QStringLiteral("John"));
        QCOMPARE(banc.provider->versets().first().texte, QStringLiteral("[en] John 3:1"));
        QVERIFY(banc.provider->selection().isEmpty());
        QCOMPARE(banc.provider->surlignages(), (QMap<int, QString>{{3, QStringLiteral("vert")}}));
        QCOMPARE(banc.provider->versetDuJour()->reference(), QStringLiteral("John 3:16"));
    }

    // Choosing the current language again must not reload anything. The spies start after init(),
    // so the signals of the first load are not counted.
    void changerPourLaMemeLangueNeFaitRien()
    {
        Banc banc(m_packs);
        banc.init();
        QSignalSpy livres(banc.provider.get(), &BibleProvider::livresChanged);
        QSignalSpy verset(banc.provider.get(), &BibleProvider::versetDuJourChanged);
        AttenteSynchrone::attendre(banc.provider->changerLangueAsync(fr));
        QCOMPARE(livres.size(), 0);
        QCOMPARE(verset.size(), 0);
    }

    // No pack exists for "zz". A language becomes current, in the provider and in the saved
    // preference, only if its Bible can be opened. Otherwise the next start would try a Bible that
    // cannot be read.
    void langueIlliseableNeDevientPasCourante()
    {
        Banc banc(m_packs);
        banc.init();
        banc.ouvrir(jean, 3);
        QVERIFY_THROWS_EXCEPTION(StateError,
                                 AttenteSynchrone::attendre(banc.provider->changerLangueAsync(QStringLiteral("zz"))));
        QCOMPARE(banc.provider->langue(), fr);
        QCOMPARE(banc.env.preferences().getLangueBiblique(), fr);
        QCOMPARE(banc.provider->livres().size(), 66);
        // The reader stays on the same chapter, since the failed switch gave up before touching
        // the open book.
        QCOMPARE(banc.ouvert(), std::pair(jean, 3));

        QSignalSpy echec(banc.provider.get(), &BibleProvider::echec);
        // The same failure started as from the screen: a message through the signal, and French
        // still in place.
        banc.provider->changerLangue(QStringLiteral("zz"));
        QTRY_COMPARE(echec.size(), 1); // the failure may come before or after the call returns
        QVERIFY(echec.first().first().toString().startsWith(QStringLiteral("Impossible de changer de langue : ")));
        QCOMPARE(banc.provider->langue(), fr);
    }

    // The heart is a toggle backed by the favourites table: the first call adds the verse with its
    // text and language, the second removes it.
    void favoriDuVersetDuJour()
    {
        Banc banc(m_packs);
        banc.init();
        FavoriRepository favoris(banc.env.databases());
        QSignalSpy changements(banc.provider.get(), &BibleProvider::versetDuJourChanged);

        AttenteSynchrone::attendre(banc.provider->basculerFavoriVersetDuJourAsync());
        QVERIFY(banc.provider->versetDuJourFavori());
        const QList<Favori> liste = AttenteSynchrone::attendre(favoris.getFavoris());
        QCOMPARE(liste.size(), 1);
        QCOMPARE(liste.first().reference(), QStringLiteral("Jean 3:16"));
        QCOMPARE(liste.first().texte, QStringLiteral("[fr] Jean 3:16"));
        QCOMPARE(liste.first().langue, fr);

        // Read back from the store, per language.
        AttenteSynchrone::attendre(banc.provider->chargerVersetDuJourAsync());
        QVERIFY(banc.provider->versetDuJourFavori());
        // The same verse counts as a separate favourite in each language, so the heart is off in
        // English and on again back in French.
        AttenteSynchrone::attendre(banc.provider->changerLangueAsync(en));
        QVERIFY(!banc.provider->versetDuJourFavori());
        AttenteSynchrone::attendre(banc.provider->changerLangueAsync(fr));
        QVERIFY(banc.provider->versetDuJourFavori());

        AttenteSynchrone::attendre(banc.provider->basculerFavoriVersetDuJourAsync());
        QVERIFY(!banc.provider->versetDuJourFavori());
        QVERIFY(AttenteSynchrone::attendre(favoris.getFavoris()).isEmpty());
        // A lower bound only: besides the two toggles, the reload and the language switches in
        // between can signal as well.
        QVERIFY(changements.size() >= 2);
    }

    // With no verse of the day there is nothing to add to the favourites, so the toggle ends
    // without a signal, an error or a stored row.
    void sansVersetDuJourLeCoeurNeFaitRien()
    {
        Banc banc(m_packs);
        // Emptied before init(), which loads the verse. Done later, the verse would already be in
        // memory.
        banc.executer(QStringLiteral("DELETE FROM versets_rotation"));
        banc.init();
        QVERIFY(!banc.provider->versetDuJour());
        QSignalSpy changements(banc.provider.get(), &BibleProvider::versetDuJourChanged);
        AttenteSynchrone::attendre(banc.provider->basculerFavoriVersetDuJourAsync());
        QCOMPARE(changements.size(), 0);
        QVERIFY(!banc.provider->versetDuJourFavori());
        QVERIFY(AttenteSynchrone::attendre(FavoriRepository(banc.env.databases()).getFavoris()).isEmpty());
    }

    // A day whose rotation verse this Bible lacks is a state of its own, not an endless wait.
    void versetDuJourAbsentDeLaBibleEstVide()
    {
        Banc banc(m_packs);
        // The row of order 1 is the one used on 1 January. John 3:16 becomes John 3:999, a
        // reference that no pack contains.
        banc.executer(QStringLiteral("UPDATE versets_rotation SET verset = 999 WHERE ordre_rotation = 1"));
        EtatChargement *etat = banc.provider->etatVersetDuJour();
        // The state starts as loading even before init(), so leaving it there would look like a
        // wait without end.
        QCOMPARE(etat->statut(), EtatChargement::Statut::Chargement);
        banc.init();
        QVERIFY(!banc.provider->versetDuJour());
        QCOMPARE(etat->statut(), EtatChargement::Statut::Vide);
        // The missing verse concerns its own state alone; the books are loaded and can be read.
        QCOMPARE(banc.provider->etatLivres()->statut(), EtatChargement::Statut::Pret);
    }

    // A Bible that cannot be opened at start: the failure is shown by both states, in the
    // reader's words, and each retry opens it once it can be read again.
    void echecALOuvertureEtReessai()
    {
        Banc banc(m_packs);
        const QString asset = banc.env.assetFile(fr);
        // Moved aside before the first opening and kept under another name, so that it can be put
        // back for the retry.
        QVERIFY(QFile::rename(asset, asset + QStringLiteral(".absent")));
        QSignalSpy echec(banc.provider.get(), &BibleProvider::echec);
        // Started without waiting, as an application would, so the outcome is followed through the
        // two states and the signal.
        banc.provider->init();
        EtatChargement *bible = banc.provider->etatLivres();
        EtatChargement *jour = banc.provider->etatVersetDuJour();
        QTRY_COMPARE(bible->statut(), EtatChargement::Statut::Echec);
        QTRY_COMPARE(jour->statut(), EtatChargement::Statut::Echec);
        QVERIFY(!bible->message().isEmpty());
        // The reader's message must not carry the name of the pack file.
        QVERIFY(!bible->message().contains(QStringLiteral("bible_fr")));
        // Both states fail for the same reason, but the reader is told once and not twice.
        QTRY_COMPARE(echec.size(), 1);

        QVERIFY(QFile::rename(asset + QStringLiteral(".absent"), asset));
        // One retry, on the books' state, is enough for both: the verse of the day was waiting for
        // the same Bible and becomes ready as well.
        bible->reessayer();
        QTRY_COMPARE(bible->statut(), EtatChargement::Statut::Pret);
        QCOMPARE(banc.provider->livres().size(), 66);
        QTRY_COMPARE(jour->statut(), EtatChargement::Statut::Pret);
        QVERIFY(banc.provider->versetDuJour());
    }

    // A chapter opened at a verse names it for the screen; the next chapter does not.
    void chapitreOuvertAUnVerset()
    {
        Banc banc(m_packs);
        banc.init();
        // The third argument is the verse to aim at. It is remembered next to the chapter and does
        // not select the verse.
        AttenteSynchrone::attendre(banc.provider->chargerChapitreAsync(banc.livre(jean), 3, 16));
        QCOMPARE(banc.provider->versetCible(), 16);
        // Turns the verse number into a row, as the screen needs one to scroll to: with verses 1,
        // 2, 3 and 16, the row is 3. An unknown number gives -1.
        const int ligne = banc.provider->modeleVersets()->indexDuVerset(16);
        QVERIFY(ligne >= 0);
        QCOMPARE(banc.provider->versets().at(ligne).verset, 16);
        QCOMPARE(banc.provider->modeleVersets()->indexDuVerset(999), -1);
        AttenteSynchrone::attendre(banc.provider->chargerChapitreSuivantAsync());
        // Zero means no target. If 16 were kept, the next chapter would open scrolled to a verse
        // nobody asked for.
        QCOMPARE(banc.provider->versetCible(), 0);
    }

    // The refresh compares calendar dates, not elapsed time: at 23:59:59 on the same day nothing
    // is loaded, while two minutes later, past midnight, the next verse is.
    void rafraichirUnNouveauJour()
    {
        Banc banc(m_packs);
        banc.init();
        QSignalSpy changements(banc.provider.get(), &BibleProvider::versetDuJourChanged);
        AttenteSynchrone::attendre(banc.provider->rafraichirVersetDuJourSiNouveauJourAsync());
        banc.horloge.regler(QDateTime(QDate(2025, 1, 1), QTime(23, 59, 59)));
        AttenteSynchrone::attendre(banc.provider->rafraichirVersetDuJourSiNouveauJourAsync());
        QCOMPARE(changements.size(), 0);

        banc.horloge.regler(QDateTime(QDate(2025, 1, 2), QTime(0, 1)));
        AttenteSynchrone::attendre(banc.provider->rafraichirVersetDuJourSiNouveauJourAsync());
        QCOMPARE(changements.size(), 1);
        QCOMPARE(banc.provider->versetDuJour()->reference(), QStringLiteral("Philippiens 4:13"));
        QCOMPARE(banc.provider->dateVersetDuJour(), std::optional(QDate(2025, 1, 2)));

        // The date of the last load moved to 2 January with it, so a later call on that day finds
        // nothing to do and the count stays at 1.
        banc.horloge.regler(QDateTime(QDate(2025, 1, 2), QTime(18, 0)));
        AttenteSynchrone::attendre(banc.provider->rafraichirVersetDuJourSiNouveauJourAsync());
        QCOMPARE(changements.size(), 1);
    }

    // Without an earlier load there is no date to compare, which counts as a new day. The refresh
    // then opens the Bible and loads the verse by itself, so it may be called before init().
    void rafraichirAvantInitCharge()
    {
        Banc banc(m_packs);
        QVERIFY(!banc.provider->dateVersetDuJour());
        AttenteSynchrone::attendre(banc.provider->rafraichirVersetDuJourSiNouveauJourAsync());
        QVERIFY(banc.provider->versetDuJour());
    }
};

// Runs the tests with an event loop but without a graphical application, so no display is needed.
// The .moc include below is required because the class with Q_OBJECT is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestBibleProvider)
#include "tst_bibleprovider.moc"
