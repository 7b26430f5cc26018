// The whole main window on a desktop: the rail, the desktop keys and the verse menu,
// driven by pointer events at window coordinates and key presses to the window.
#include "BibleCanonique.h"
#include "BiblePackWriter.h"
#include "FenetreDeTest.h"
#include "app/SefaluApp.h"
#include "core/utils/AttenteSynchrone.h"
#include "data/repositories/FavoriRepository.h"
#include "data/repositories/SurlignageRepository.h"
#include "providers/BibleProvider.h"
#include "providers/LecturePrefsProvider.h"
#include "providers/LocaleProvider.h"
#include "providers/ThemeProvider.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>

// Drives the real window as a desktop user would, then checks the result in what is shown, in the
// providers behind it and, for highlights and favorites, in the database. One window over a
// prepared Bible serves the whole class, and init() brings it back to its start, light and active,
// before each test and each data row. Items are found by name through m_pilote and pressed at
// their place in the window, and most results are polled because the app answers asynchronously.
// Tests that resize the window put its size back themselves, and highlights and favorites stay in
// the shared database, so the tests use different verses.
Q_IMPORT_QML_PLUGIN(SefaluPlugin)

class TestFenetreBureau : public QObject
{
    Q_OBJECT

private:
    FenetreDeTest m_fenetreDeTest;
    // Bound to m_fenetreDeTest while the members are initialised, so it has to stay declared after
    // it.
    PiloteFenetre &m_pilote = m_fenetreDeTest.pilote();
    // Both pointers are null until initTestCase() has opened the window, and neither is owned
    // here: m_fenetreDeTest keeps the objects.
    SefaluApp *m_app = nullptr;
    QQuickWindow *m_fenetre = nullptr;

    BibleProvider &bible() { return m_fenetreDeTest.bible(); }
    QObject *onglets() const { return m_fenetreDeTest.onglets(); }
    QObject *navigateur() const { return m_fenetreDeTest.navigateur(); }
    // Counted from 0, one less than the digit of the shortcut: Ctrl+2 gives 1, the reading tab.
    int ongletCourant() const { return onglets()->property("ongletSelectionne").toInt(); }
    // 1 means the tabs alone; a pushed screen makes it 2.
    int profondeur() const { return navigateur()->property("depth").toInt(); }
    void ouvrirChapitre(const QString &abreviation, int chapitre)
    {
        m_fenetreDeTest.ouvrirChapitre(abreviation, chapitre);
    }

    // Selects the reading tab, opens the chapter, then waits for its first verse to be on screen,
    // so callers can look up verses and bars right after it.
    void lireAuTab(const QString &abreviation, int chapitre)
    {
        onglets()->setProperty("ongletSelectionne", 1);
        ouvrirChapitre(abreviation, chapitre);
        QTRY_VERIFY(m_pilote.visible(QStringLiteral("verset_1")));
    }

    QQuickItem *listeVersets() const { return m_pilote.visible(QStringLiteral("listeVersets")); }

    // The null check comes before centre(), which needs an item. The click goes to the window at
    // that point, so whatever lies on top there receives it, as with a real mouse.
    void clicDroit(QQuickItem *item)
    {
        QVERIFY(item);
        QTest::mouseClick(m_fenetre, Qt::RightButton, Qt::NoModifier, m_pilote.centre(item));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_fenetreDeTest.ouvrir(QSize(1400, 900), [](TestEnvironment &environnement) {
            // The canonical Bible, with a John 3 long enough to scroll.
            BibleText texte = BibleCanonique::texte(QStringLiteral("fr"));
            // Only missing verses are added, as a verse already in the canonical text would
            // otherwise appear twice. The length matters to clavierDeLecture(), which needs a
            // chapter that does not fit the window.
            for (int verset = 4; verset <= 36; ++verset) {
                if (!texte.texte(43, 3, verset))
                    texte.versets.append(
                        {43, 3, verset,
                         BibleCanonique::texteVerset(QStringLiteral("fr"), QStringLiteral("Jean"), 3, verset)});
            }
            // The added verses were appended after the whole Bible. Sorting by book, chapter and
            // verse puts them back in reading order, so that 43, 3, 36 comes before 43, 4, 1.
            std::sort(texte.versets.begin(), texte.versets.end(), [](const VersetPack &a, const VersetPack &b) {
                return std::tie(a.livreId, a.chapitre, a.verset) < std::tie(b.livreId, b.chapitre, b.verset);
            });
            BiblePackWriter::ecrire(texte, environnement.assetFile(QStringLiteral("fr")), TestEnvironment::cle);
        });
        m_app = &m_fenetreDeTest.app();
        m_fenetre = m_fenetreDeTest.fenetre();
        // 1 is Loader.Ready. The window's shortcuts come from this loader, so a key pressed before
        // it is ready would do nothing.
        QTRY_VERIFY(m_fenetre->findChild<QObject *>(QStringLiteral("chargeurRaccourcis"))->property("status").toInt() ==
                    1);
    }

    // Runs before every row of a data-driven test too. The window has to be active, since
    // shortcuts and active focus work only in the active window.
    void init()
    {
        m_fenetreDeTest.revenirAuDebut();
        m_app->themeProvider().definir(false);
        m_fenetre->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_fenetre));
    }

    void cleanupTestCase() { m_fenetreDeTest.fermer(); }

    // At 1400 px the destinations stand in a rail on the left; a click there switches tabs.
    void railALaSouris()
    {
        QQuickItem *barre = m_pilote.visible(QStringLiteral("barreNavigation"));
        QVERIFY(barre);
        QVERIFY(barre->property("rail").toBool());
        QCOMPARE(barre->height(), m_fenetre->height());
        // Each index differs from the one before it, so each click has to cause a real change of
        // tab; the last one returns to the first tab.
        for (int index : {3, 1, 4, 0}) {
            QQuickItem *onglet = m_pilote.visible(QStringLiteral("onglet%1").arg(index));
            QVERIFY(onglet);
            // Tells a rail from a bottom bar, whose five destinations would spread across the 1400
            // px.
            QVERIFY(m_pilote.centre(onglet).x() < 100);
            QVERIFY(m_pilote.cliquer(onglet));
            QTRY_COMPARE(ongletCourant(), index);
        }
    }

    // The window's keys, one row each: the key, then what must hold afterwards.
    void raccourcis_data()
    {
        QTest::addColumn<int>("touche");
        QTest::addColumn<int>("modificateurs");
        // The expected effect is itself a column: a predicate given the running test, so that it
        // can read the private helpers. raccourcis() polls it after the key press.
        QTest::addColumn<std::function<bool(TestFenetreBureau &)>>("effet");
        using F = std::function<bool(TestFenetreBureau &)>;
        QTest::newRow("Ctrl+2 → reading tab") << int(Qt::Key_2) << int(Qt::ControlModifier)
                                              << F([](TestFenetreBureau &t) { return t.ongletCourant() == 1; });
        QTest::newRow("Ctrl+3 → plans tab") << int(Qt::Key_3) << int(Qt::ControlModifier)
                                            << F([](TestFenetreBureau &t) { return t.ongletCourant() == 2; });
        QTest::newRow("Ctrl+5 → settings tab") << int(Qt::Key_5) << int(Qt::ControlModifier)
                                               << F([](TestFenetreBureau &t) { return t.ongletCourant() == 4; });
        QTest::newRow("Ctrl+, → settings tab") << int(Qt::Key_Comma) << int(Qt::ControlModifier)
                                               << F([](TestFenetreBureau &t) { return t.ongletCourant() == 4; });
        // Both the tab and the focus are required. The field may not be on screen at the first
        // polls, hence the null check before asking for its focus.
        QTest::newRow("Ctrl+F → search tab, field focused")
            << int(Qt::Key_F) << int(Qt::ControlModifier) << F([](TestFenetreBureau &t) {
                   QQuickItem *champ = t.m_pilote.visible(QStringLiteral("champ"));
                   return t.ongletCourant() == 3 && champ && champ->hasActiveFocus();
               });
        // raccourcis() starts from 17 and one press moves the size by 1, so 18 is expected here
        // and 16 in the next row.
        QTest::newRow("Ctrl++ → larger text")
            << int(Qt::Key_Plus) << int(Qt::ControlModifier)
            << F([](TestFenetreBureau &t) { return t.m_app->lecturePrefsProvider().taillePolice() == 18.0; });
        QTest::newRow("Ctrl+- → smaller text")
            << int(Qt::Key_Minus) << int(Qt::ControlModifier)
            << F([](TestFenetreBureau &t) { return t.m_app->lecturePrefsProvider().taillePolice() == 16.0; });
        QTest::newRow("F1 → shortcuts sheet")
            << int(Qt::Key_F1) << int(Qt::NoModifier)
            << F([](TestFenetreBureau &t) { return t.m_pilote.ouvert(QStringLiteral("raccourcisClavier")); });
    }

    void raccourcis()
    {
        QFETCH(int, touche);
        QFETCH(int, modificateurs);
        // Must name the same type as the column added in raccourcis_data(): Qt Test compares the
        // two before handing over the value.
        QFETCH(decltype(std::function<bool(TestFenetreBureau &)>()), effet);
        // 17 is also the size Ctrl+0 restores, so each row ends with the size it began with,
        // whichever key it pressed.
        m_app->lecturePrefsProvider().setTaillePolice(17);
        QTest::keyClick(m_fenetre, Qt::Key(touche), Qt::KeyboardModifiers(modificateurs));
        QTRY_VERIFY(effet(*this));
        // Ctrl+0 brings the reading text back to its own size.
        QTest::keyClick(m_fenetre, Qt::Key_0, Qt::ControlModifier);
        QTRY_COMPARE(m_app->lecturePrefsProvider().taillePolice(), 17.0);
    }

    // Escape, Alt+Left and Backspace go back from a pushed screen; Backspace in a text
    // field stays the field's.
    void retourAuClavier_data()
    {
        QTest::addColumn<int>("touche");
        QTest::addColumn<int>("modificateurs");
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
        QTest::newRow("Alt+Left") << int(Qt::Key_Left) << int(Qt::AltModifier);
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << int(Qt::NoModifier);
    }

    void retourAuClavier()
    {
        QFETCH(int, touche);
        QFETCH(int, modificateurs);
        QVERIFY(m_pilote.cliquer(QStringLiteral("carteNouveauTestament")));
        QTRY_COMPARE(profondeur(), 2);
        // The depth is already 2 while the screen is still coming in. The key is sent only once
        // the transition is over, so that it acts on a settled screen.
        QTRY_VERIFY(!navigateur()->property("busy").toBool());
        QTest::keyClick(m_fenetre, Qt::Key(touche), Qt::KeyboardModifiers(modificateurs));
        QTRY_COMPARE(profondeur(), 1);
    }

    void backspaceDansUnChampResteAuChamp()
    {
        QTest::keyClick(m_fenetre, Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(m_pilote.visible(QStringLiteral("champ")) &&
                    m_pilote.visible(QStringLiteral("champ"))->hasActiveFocus());
        m_pilote.taper(QStringLiteral("amour"));
        QQuickItem *champ = m_pilote.visible(QStringLiteral("champ"));
        QTRY_COMPARE(champ->property("text").toString(), QStringLiteral("amour"));
        // Sent to the window, not to the field: the focus decides who gets it. The field must lose
        // one letter, "amour" to "amou", and the tab must stay the search tab, which shows the key
        // was not also taken as a way back.
        QTest::keyClick(m_fenetre, Qt::Key_Backspace);
        QTRY_COMPARE(champ->property("text").toString(), QStringLiteral("amou"));
        QCOMPARE(ongletCourant(), 3);
    }

    // Reading keys: End reaches the chapter's end, a page down there goes on to the next
    // chapter, Home goes back to the top; Ctrl+A selects the chapter, Ctrl+C copies it.
    void clavierDeLecture()
    {
        lireAuTab(QStringLiteral("jo"), 3);
        QQuickItem *liste = listeVersets();
        QQuickItem *affiche = m_pilote.visible(QStringLiteral("afficheChapitre"));
        QVERIFY(liste && affiche);
        // The chapter must not start at its end, or reaching `enFin` with the End key would prove
        // nothing.
        QVERIFY(!affiche->property("enFin").toBool());
        QTest::keyClick(m_fenetre, Qt::Key_Down);
        QTRY_VERIFY(liste->property("contentY").toReal() > liste->property("originY").toReal() - 8);
        QTest::keyClick(m_fenetre, Qt::Key_End);
        QTRY_VERIFY(affiche->property("enFin").toBool());
        QTest::keyClick(m_fenetre, Qt::Key_Home);
        QTRY_VERIFY(liste->property("atYBeginning").toBool());
        // Goes to the end again because Home has just left it: a page down moves on to the next
        // chapter only from there, and elsewhere it scrolls.
        QTest::keyClick(m_fenetre, Qt::Key_End);
        QTRY_VERIFY(affiche->property("enFin").toBool());
        QTest::keyClick(m_fenetre, Qt::Key_PageDown);
        QTRY_COMPARE(bible().chapitreCourant(), 4);
        // The chapter number can change before the verses are in. The title and the selection
        // below need the loaded chapter.
        QTRY_VERIFY(bible().etatChapitre()->statut() != EtatChargement::Statut::Chargement);
        QCOMPARE(m_fenetre->title(), QStringLiteral("Jean 4 — Sefalu"));

        QTest::keyClick(m_fenetre, Qt::Key_A, Qt::ControlModifier);
        QTRY_COMPARE(bible().selection().size(), bible().versets().size());
        // Emptied first, so that text left by an earlier copy cannot satisfy the check below.
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(m_fenetre, Qt::Key_C, Qt::ControlModifier);
        // The last verse number is read from the loaded chapter instead of being fixed: a chapter
        // of 3 verses would end in "— Jean 4:1-3". Only the ending is compared, since the verses'
        // text comes before it.
        QTRY_VERIFY(QGuiApplication::clipboard()->text().endsWith(
            QStringLiteral("— Jean 4:1-%1").arg(bible().versets().constLast().verset)));
        // Copying also ends the selection.
        QVERIFY(!bible().selectionActive());
    }

    // A right-click on a verse opens its menu; "Surligner" offers the colours, and the
    // colour picked is stored.
    void clicDroitPuisSurligner()
    {
        lireAuTab(QStringLiteral("jo"), 3);
        clicDroit(m_pilote.visible(QStringLiteral("verset_2")));
        QVERIFY(m_pilote.ouvert(QStringLiteral("menuVerset")));
        QVERIFY(m_pilote.cliquer(QStringLiteral("menuSurligner")));
        QVERIFY(m_pilote.ouvert(QStringLiteral("choixSurlignage")));
        QVERIFY(m_pilote.cliquer(QStringLiteral("pastille_vert")));
        // The highlights are keyed by verse number. value() gives an empty string while verse 2
        // has none, so the poll goes on until the colour arrives.
        QTRY_COMPARE(bible().surlignages().value(2), QStringLiteral("vert"));
        // A second repository on the app's own database reads the colour back, so the check does
        // not rest on the provider's state in memory alone.
        SurlignageRepository depot(m_app->databaseHelper());
        const auto stockes =
            AttenteSynchrone::attendre(depot.getSurlignagesPourChapitre(QStringLiteral("fr"), QStringLiteral("jo"), 3));
        QCOMPARE(stockes.value(2), QStringLiteral("vert"));
    }

    // The menu's favorite entry keeps the verse, then offers to remove it; its copy entry
    // copies that verse with the share text.
    void clicDroitFavoriEtCopier()
    {
        lireAuTab(QStringLiteral("jo"), 3);
        FavoriRepository favoris(m_app->databaseHelper());
        const int verset = 3;
        clicDroit(m_pilote.visible(QStringLiteral("verset_%1").arg(verset)));
        QVERIFY(m_pilote.ouvert(QStringLiteral("menuVerset")));
        // Also the starting condition: the verse must not be a favorite yet, or the press below
        // would remove it.
        QCOMPARE(m_pilote.visible(QStringLiteral("menuFavori"))->property("text").toString(),
                 QStringLiteral("Ajouter aux favoris"));
        QVERIFY(m_pilote.cliquer(QStringLiteral("menuFavori")));
        // Each poll runs a new query and waits for its answer, so the check passes once the write
        // started by the menu has reached the database.
        QTRY_VERIFY(
            AttenteSynchrone::attendre(favoris.estFavori(QStringLiteral("fr"), QStringLiteral("jo"), 3, verset)));
        // The first menu has to be gone before the second right-click, which would otherwise meet
        // the open popup instead of the verse.
        QVERIFY(m_pilote.ferme(QStringLiteral("menuVerset")));

        clicDroit(m_pilote.visible(QStringLiteral("verset_%1").arg(verset)));
        QVERIFY(m_pilote.ouvert(QStringLiteral("menuVerset")));
        QTRY_COMPARE(m_pilote.visible(QStringLiteral("menuFavori"))->property("text").toString(),
                     QStringLiteral("Retirer des favoris"));
        QGuiApplication::clipboard()->clear();
        QVERIFY(m_pilote.cliquer(QStringLiteral("menuCopier")));
        QTRY_VERIFY(QGuiApplication::clipboard()->text().endsWith(QStringLiteral("— Jean 3:%1").arg(verset)));
    }

    // The selection bar's highlight gives every selected verse the colour.
    void barreDeSelectionSurligneLaSelection()
    {
        lireAuTab(QStringLiteral("jo"), 3);
        // A plain click selects a verse, and the next click adds to the selection instead of
        // replacing it, hence the size of 2 below.
        QVERIFY(m_pilote.cliquer(QStringLiteral("verset_4")));
        QVERIFY(m_pilote.cliquer(QStringLiteral("verset_5")));
        QTRY_COMPARE(bible().selection().size(), 2);
        QVERIFY(m_pilote.cliquer(QStringLiteral("boutonSurligner")));
        QVERIFY(m_pilote.ouvert(QStringLiteral("choixSurlignage")));
        QVERIFY(m_pilote.cliquer(QStringLiteral("pastille_bleu")));
        QTRY_COMPARE(bible().surlignages().value(4), QStringLiteral("bleu"));
        QTRY_COMPARE(bible().surlignages().value(5), QStringLiteral("bleu"));
    }

    // At the window's smallest width the bottom bar is back, and every label stays whole:
    // the tabs' and the longest testament name in the search filter.
    void fenetreEtroiteGardeLesLibelles()
    {
        const QSize avant = m_fenetre->size();
        m_fenetre->resize(m_fenetre->minimumWidth(), 760);
        // Fixes the window's minimum width at 380. If that minimum changes, this value has to
        // follow, and so does the narrow row of feuilleSousLaColonne_data().
        QTRY_COMPARE(m_fenetre->width(), 380);
        QQuickItem *barre = m_pilote.visible(QStringLiteral("barreNavigation"));
        QTRY_VERIFY(!barre->property("rail").toBool());
        for (int index = 0; index < 5; ++index) {
            QQuickItem *onglet = m_pilote.visible(QStringLiteral("onglet%1").arg(index));
            const auto libelles = onglet->findChildren<QQuickItem *>();
            for (QQuickItem *item : libelles) {
                // Only text items have a `truncated` property. An invalid value marks icons,
                // backgrounds and other items, which are passed over.
                if (item->property("truncated").isValid())
                    QVERIFY2(!item->property("truncated").toBool(), qPrintable(onglet->property("text").toString()));
            }
        }
        onglets()->setProperty("ongletSelectionne", 3);
        QQuickItem *filtre = nullptr;
        // The inner parentheses keep the assignment as one expression inside the macro: each poll
        // looks the filter up again, and the item found is kept for the lines below.
        QTRY_VERIFY((filtre = m_pilote.visible(QStringLiteral("filtreTestament"))));
        filtre->setProperty("currentIndex", 2);
        QTRY_COMPARE(filtre->property("displayText").toString(), QStringLiteral("Nouveau Testament"));
        m_pilote.attendreImage();
        auto *texte = filtre->property("contentItem").value<QQuickItem *>();
        QVERIFY(texte);
        // The text's natural width must fit between the paddings, with 1 px allowed for rounding:
        // an item 120 wide with paddings of 10 and 10 takes a text of up to 101.
        QVERIFY2(
            texte->property("contentWidth").toReal() <=
                texte->width() - texte->property("leftPadding").toReal() - texte->property("rightPadding").toReal() + 1,
            qPrintable(QStringLiteral("%1 in %2").arg(texte->property("contentWidth").toReal()).arg(texte->width())));
        // The reading title beside its three buttons: off centre but whole, clear of them.
        lireAuTab(QStringLiteral("rm"), 1);
        QQuickItem *barreLecture = m_pilote.visible(QStringLiteral("barreTitre"));
        QQuickItem *titre = barreLecture->findChild<QQuickItem *>(QStringLiteral("titre"));
        QTRY_COMPARE(titre->property("text").toString(), QStringLiteral("Romains 1"));
        m_pilote.attendreImage();
        QVERIFY(!titre->property("truncated").toBool());
        // Scene coordinates, because the title and the buttons may have different parents and
        // their own x values could not be compared.
        const QRectF place = titre->mapRectToScene(QRectF(0, 0, titre->width(), titre->height()));
        for (const QString &bouton : {QStringLiteral("boutonMenu"), QStringLiteral("boutonAudio")}) {
            QQuickItem *item = m_pilote.visible(bouton);
            const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            // Rectangles that merely touch do not count as intersecting, so a button may stand
            // right against the title.
            QVERIFY2(!rect.intersects(place), qPrintable(bouton));
        }
        m_fenetre->resize(avant);
        QTRY_COMPARE(m_fenetre->size(), avant);
    }

    // The text-size sheet stands over the reading column, at most a column wide (the whole
    // window when narrow); a press on the veil closes it, beside the sheet as well as above.
    void feuilleSousLaColonne_data()
    {
        QTest::addColumn<int>("largeur");
        QTest::addColumn<bool>("appuiACote");
        QTest::newRow("wide, press beside") << 1400 << true;
        QTest::newRow("narrow, press above") << 380 << false;
    }

    // Measures the open sheet against the reading screen, then presses the veil at a point worked
    // out from those measures, so the test follows the layout instead of fixed coordinates.
    void feuilleSousLaColonne()
    {
        QFETCH(int, largeur);
        QFETCH(bool, appuiACote);
        const QSize avant = m_fenetre->size();
        m_fenetre->resize(largeur, 760);
        QTRY_COMPARE(m_fenetre->width(), largeur);
        lireAuTab(QStringLiteral("jo"), 3);
        QVERIFY(m_pilote.cliquer(QStringLiteral("boutonAffichage")));
        QVERIFY(m_pilote.ouvert(QStringLiteral("reglagesAffichage")));
        auto *feuille = m_fenetre->findChild<QObject *>(QStringLiteral("reglagesAffichage"));
        // The content item's parent is the popup's whole frame, padding included. The content item
        // alone would measure too narrow.
        QQuickItem *cadre = feuille->property("contentItem").value<QQuickItem *>()->parentItem();
        const QRectF place = cadre->mapRectToScene(QRectF(0, 0, cadre->width(), cadre->height()));
        // The title bar gives the extent of the reading screen, which on a wide window is not the
        // window's own because the rail takes the left side.
        QQuickItem *barreLecture = m_pilote.visible(QStringLiteral("barreTitre"));
        const QRectF ecran = barreLecture->mapRectToScene(QRectF(0, 0, barreLecture->width(), barreLecture->height()));
        // The column is at most 720 wide: a reading screen of 1300 gives 720, one of 380 gives
        // 380.
        QCOMPARE(place.width(), std::min(ecran.width(), 720.0));
        QVERIFY2(
            qAbs(place.center().x() - ecran.center().x()) <= 1,
            qPrintable(
                QStringLiteral("sheet centred at %1, screen at %2").arg(place.center().x()).arg(ecran.center().x())));
        // Beside the sheet, the press falls halfway between the screen's left edge and the
        // sheet's, at mid-height: edges at 100 and 390 give x 245. Above it, the press falls in
        // the middle of the window at half the sheet's top: a top of 400 gives y 200.
        const QPoint appui = appuiACote ? QPoint(int(ecran.left() + place.left()) / 2, int(place.center().y()))
                                        : QPoint(m_fenetre->width() / 2, int(place.top()) / 2);
        QTest::mouseClick(m_fenetre, Qt::LeftButton, Qt::NoModifier, appui);
        QVERIFY(m_pilote.ferme(QStringLiteral("reglagesAffichage")));
        m_fenetre->resize(avant);
        QTRY_COMPARE(m_fenetre->size(), avant);
    }

    // On a wide window the chapter grid stands in the book list's centred column: same
    // centre, no wider; on a narrow one both take the window's width.
    void grilleDansLaColonneDesLivres_data()
    {
        QTest::addColumn<int>("largeur");
        QTest::newRow("1024") << 1024;
        QTest::newRow("1600") << 1600;
        QTest::newRow("420") << 420;
    }

    void grilleDansLaColonneDesLivres()
    {
        QFETCH(int, largeur);
        const QSize avant = m_fenetre->size();
        m_fenetre->resize(largeur, 768);
        QTRY_COMPARE(m_fenetre->width(), largeur);
        // With no chapter open, the reading tab shows the choice of books or chapters instead of
        // the text.
        bible().fermerLecture();
        onglets()->setProperty("ongletSelectionne", 1);
        // The tab may still stand on a book's chapter grid, from which boutonMenu leads back to
        // the book list.
        if (!m_pilote.visible(QStringLiteral("selecteurLivres")))
            QVERIFY(m_pilote.cliquer(QStringLiteral("boutonMenu")));
        QQuickItem *section = nullptr;
        QTRY_VERIFY((section = m_pilote.visible(QStringLiteral("sectionAT"))));
        m_pilote.attendreImage();
        // Measured while the book list is on screen, before the press that replaces it with the
        // chapter grid.
        const QRectF colonne = section->mapRectToScene(QRectF(0, 0, section->width(), section->height()));
        QVERIFY(m_pilote.cliquer(QStringLiteral("livre_gn")));
        QTRY_VERIFY(m_pilote.visible(QStringLiteral("selecteurChapitres")));
        m_pilote.attendreImage();
        // The block of tiles: from the leftmost tile's left edge to the rightmost's right edge.
        QRectF tuiles;
        // Chapters without a visible tile are skipped, whether the book lacks them or they lie out
        // of view. Uniting with the empty starting rectangle gives the first tile itself, so the
        // origin does not widen the block.
        for (int chapitre = 1; chapitre <= 50; ++chapitre) {
            QQuickItem *tuile = m_pilote.visible(QStringLiteral("chapitre_%1").arg(chapitre));
            if (tuile)
                tuiles |= tuile->mapRectToScene(QRectF(0, 0, tuile->width(), tuile->height()));
        }
        // Without a tile the block would be empty and centred on 0, and the comparisons below
        // would mean nothing.
        QVERIFY(!tuiles.isEmpty());
        QVERIFY2(
            qAbs(tuiles.center().x() - colonne.center().x()) <= 1,
            qPrintable(
                QStringLiteral("tiles centred at %1, books at %2").arg(tuiles.center().x()).arg(colonne.center().x())));
        QVERIFY2(tuiles.left() >= colonne.left() && tuiles.right() <= colonne.right(),
                 qPrintable(QStringLiteral("tiles from %1 to %2, books from %3 to %4")
                                .arg(tuiles.left())
                                .arg(tuiles.right())
                                .arg(colonne.left())
                                .arg(colonne.right())));
        // Leaves the chapter grid for the book list, so that the next width starts from there.
        QVERIFY(m_pilote.cliquer(QStringLiteral("boutonMenu")));
        m_fenetre->resize(avant);
        QTRY_COMPARE(m_fenetre->size(), avant);
    }

    // In a drawer too long for the window, the scroll bar down its right edge leaves the
    // dark-mode switch clear.
    void barreDuTiroirAcoteDeLInterrupteur()
    {
        const QSize avant = m_fenetre->size();
        m_fenetre->resize(420, 560);
        QTRY_COMPARE(m_fenetre->size(), QSize(420, 560));
        QVERIFY(m_pilote.cliquer(QStringLiteral("boutonMenu")));
        QVERIFY(m_pilote.ouvert(QStringLiteral("tiroir")));
        QQuickItem *defilement = m_pilote.visible(QStringLiteral("defilementTiroir"));
        QVERIFY(defilement);
        QQuickItem *barre = nullptr;
        // The scroll bar is recognised by its Qt Quick Controls class among the direct children.
        // inherits() also accepts a style's own type derived from it.
        for (QQuickItem *enfant : defilement->childItems())
            if (enfant->inherits("QQuickScrollBar"))
                barre = enfant;
        QQuickItem *interrupteur = m_pilote.visible(QStringLiteral("interrupteurModeSombre"));
        QVERIFY(barre && interrupteur);
        // The bar's size is the share of the content in view. Below 1, the drawer really overflows
        // at this height, which is the case the test is about.
        QVERIFY(barre->property("size").toReal() < 1);
        // Only the drawn switch has to stay clear; the control around it may reach under the bar.
        auto *indicateur = interrupteur->property("indicator").value<QQuickItem *>();
        QVERIFY(indicateur);
        const QRectF place = barre->mapRectToScene(QRectF(0, 0, barre->width(), barre->height()));
        const QRectF marque = indicateur->mapRectToScene(QRectF(0, 0, indicateur->width(), indicateur->height()));
        QVERIFY2(!place.intersects(marque),
                 qPrintable(QStringLiteral("bar from x %1, switch up to x %2").arg(place.left()).arg(marque.right())));
        QVERIFY(m_pilote.fermerPopups());
        m_fenetre->resize(avant);
        QTRY_COMPARE(m_fenetre->size(), avant);
    }

    // A right-click in a text field opens the edit menu; its paste replaces the selection.
    void menuEditionDuChamp()
    {
        QTest::keyClick(m_fenetre, Qt::Key_F, Qt::ControlModifier);
        QQuickItem *champ = nullptr;
        QTRY_VERIFY((champ = m_pilote.visible(QStringLiteral("champ"))) && champ->hasActiveFocus());
        m_pilote.taper(QStringLiteral("amour"));
        // The field has the focus, so Ctrl+A selects its text. The right-click must keep that
        // selection: without it the paste would add to "amour" instead of replacing it.
        QTest::keyClick(m_fenetre, Qt::Key_A, Qt::ControlModifier);
        QGuiApplication::clipboard()->setText(QStringLiteral("lumiere"));
        clicDroit(champ);
        QVERIFY(m_pilote.ouvert(QStringLiteral("menuEdition")));
        QVERIFY(m_pilote.cliquer(QStringLiteral("menuColler")));
        QTRY_COMPARE(champ->property("text").toString(), QStringLiteral("lumiere"));
    }

    // The wide layout in light and dark: the rail in its theme's colour beside the centred
    // reading column. With SEFALU_SCREENSHOTS_DIR set, the pictures are kept there.
    void vueLarge_data()
    {
        QTest::addColumn<bool>("sombre");
        QTest::addColumn<QColor>("rail");
        // The rail's expected colour in each theme, compared exactly with a pixel of the window. A
        // change to the theme's rail colour has to be repeated here.
        QTest::newRow("wide-light") << false << QColor(0xF1, 0xEC, 0xE1);
        QTest::newRow("wide-dark") << true << QColor(0x1E, 0x1E, 0x1E);
    }

    void vueLarge()
    {
        QFETCH(bool, sombre);
        QFETCH(QColor, rail);
        m_app->themeProvider().definir(sombre);
        lireAuTab(QStringLiteral("jo"), 3);
        QImage image;
        // The pixel at x 40, 20 px above the bottom, lies in the rail. The grab is repeated until
        // the theme's colour is there, and the picture that matched is the one kept for saving.
        QTRY_VERIFY_WITH_TIMEOUT(
            (image = m_fenetre->grabWindow()).pixelColor(40, m_fenetre->height() - 20).rgb() == rail.rgb(), 5000);
        const QString dossier = qEnvironmentVariable("SEFALU_SCREENSHOTS_DIR");
        // The row's tag names the picture, giving wide-light.png and wide-dark.png.
        if (!dossier.isEmpty())
            QVERIFY(image.save(dossier + QLatin1Char('/') + QString::fromLatin1(QTest::currentDataTag()) +
                               QStringLiteral(".png")));
    }
};

QTEST_MAIN(TestFenetreBureau)
#include "tst_fenetrebureau.moc"
