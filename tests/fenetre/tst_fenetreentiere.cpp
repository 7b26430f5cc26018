// The whole main window, as the app starts it (every tab alive, the drawer, the share
// dialog), driven the way a reader's mouse and keyboard drive it: presses and releases at
// window coordinates, key presses to the window. A screen that works alone can still be
// deaf in the real window (an item of ours over the pop-ups, a button keeping the focus).
#include "BibleCanonique.h"
#include "FenetreDeTest.h"
#include "app/SefaluApp.h"
#include "core/utils/AttenteSynchrone.h"
#include "data/database/Database.h"
#include "data/database/DatabaseHelper.h"
#include "data/database/SqliteConnection.h"
#include "data/repositories/BibleRepository.h"
#include "data/repositories/SurlignageRepository.h"
#include "providers/BibleProvider.h"
#include "providers/LecturePrefsProvider.h"
#include "providers/LocaleProvider.h"
#include "providers/PlanLectureProvider.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <memory>

// Keeps the statically linked QML plugin in the test program: without a reference from code the
// linker may drop it, and the window's QML types would not be found at run time.
Q_IMPORT_QML_PLUGIN(SefaluPlugin)

class TestFenetreEntiere : public QObject
{
    Q_OBJECT

private:
    // Has to stay declared before m_pilote: members are initialised in declaration order, and the
    // reference below is taken from this object.
    FenetreDeTest m_fenetreDeTest;
    PiloteFenetre &m_pilote = m_fenetreDeTest.pilote();
    // Null until initTestCase has opened the window. Both this pointer and m_fenetre are borrowed
    // from m_fenetreDeTest, so nothing here deletes them.
    SefaluApp *m_app = nullptr;
    QQuickWindow *m_fenetre = nullptr;

    BibleProvider &bible() { return m_fenetreDeTest.bible(); }
    // Gives null when nothing of that name is on screen, which lets a case check an absence with
    // !visible(...) and wait for an item to come by asking again. The const helpers can drive the
    // window because m_pilote is a reference, to which the constness of the test object does not
    // extend.
    QQuickItem *visible(const QString &nom) const { return m_pilote.visible(nom); }
    bool cliquer(const QString &nom) const { return m_pilote.cliquer(nom); }
    bool ouvert(const QString &nom) const { return m_pilote.ouvert(nom); }
    bool ferme(const QString &nom) const { return m_pilote.ferme(nom); }

    QObject *onglets() const { return m_fenetreDeTest.onglets(); }
    // The stack of screens, read through its QML properties: depth is 1 with only the root screen
    // and grows by one for each screen pushed, and busy is true while a transition runs. Cases
    // wait for busy to fall before clicking on a screen that has just come in, as its items are
    // still moving until then.
    QObject *navigateur() const { return m_fenetreDeTest.navigateur(); }
    void ouvrirChapitre(const QString &abreviation, int chapitre)
    {
        m_fenetreDeTest.ouvrirChapitre(abreviation, chapitre);
    }
    void allerAOnglet(int index) { m_fenetreDeTest.allerAOnglet(index); }

private Q_SLOTS:
    // Runs once, so every case shares one window, one set of databases and one clipboard. What a
    // case changes in them and does not undo is still there for the next one, beyond what init()
    // resets.
    void initTestCase()
    {
        m_fenetreDeTest.ouvrir(QSize(480, 800), [](TestEnvironment &environnement) {
            BibleCanonique::installer(environnement, QStringLiteral("fr"));
            BibleCanonique::installer(environnement, QStringLiteral("en"));
            // The case on a missing book goes from Jonah to this Bible and expects no verse on
            // screen.
            BibleCanonique::installer(environnement, QStringLiteral("bbj"), true);
            // Fulfulde stays listed without its Bible.
            QFile::remove(environnement.assetFile(QStringLiteral("fub")));
        });
        m_app = &m_fenetreDeTest.app();
        m_fenetre = m_fenetreDeTest.fenetre();
        // The verse of the day is loaded asynchronously. Cases below dereference the optional
        // without testing it, so none may start before it holds a value.
        QTRY_VERIFY_WITH_TIMEOUT(bible().versetDuJour().has_value(), 10000);
    }

    // Qt Test calls this before each case and before each row of a case with data, so every row
    // starts from the same screen.
    void init() { m_fenetreDeTest.revenirAuDebut(); }

    void cleanupTestCase() { m_fenetreDeTest.fermer(); }

    // The check that no dialog exists yet holds only while no earlier case has shared anything. Qt
    // Test runs the slots in the order they are declared, so this one has to stay ahead of any
    // other that opens the dialog.
    void partagerPuisCopierDepuisLaCarteDuJour()
    {
        // The dialog is made at the first share, not at start.
        QVERIFY(!m_fenetre->findChild<QObject *>(QStringLiteral("shareDialog")));
        QVERIFY(cliquer(QStringLiteral("partager")));
        QVERIFY(ouvert(QStringLiteral("shareDialog")));
        // Emptied first, so that text copied earlier cannot pass for the result of the button.
        QGuiApplication::clipboard()->clear();
        QVERIFY(cliquer(QStringLiteral("shareCopyButton")));
        const VersetDuJour verset = *bible().versetDuJour();
        // The expected text is the verse, a blank line, then a dash, the reference and the app's
        // name. It is built from the provider's verse, so the case does not depend on which verse
        // the day brings.
        QTRY_COMPARE(QGuiApplication::clipboard()->text(),
                     verset.texte + QStringLiteral("\n\n— ") + verset.reference() + QStringLiteral(" · Sefalu"));
        QVERIFY(cliquer(QStringLiteral("shareCloseButton")));
        QVERIFY(ferme(QStringLiteral("shareDialog")));
    }

    void entreeDuTiroir()
    {
        QVERIFY(cliquer(QStringLiteral("boutonMenu")));
        QVERIFY(ouvert(QStringLiteral("tiroir")));
        QVERIFY(cliquer(QStringLiteral("entreeRessources")));
        QTRY_COMPARE(navigateur()->property("depth").toInt(), 2);
    }

    // From the settings tab to the favorites: nothing kept yet says so, then a verse kept
    // from the home card is listed and opens at its verse.
    void favorisALaSouris()
    {
        allerAOnglet(4);
        QVERIFY(cliquer(QStringLiteral("mesFavoris")));
        QTRY_COMPARE(navigateur()->property("depth").toInt(), 2);
        QTRY_VERIFY(visible(QStringLiteral("etatFavoris")));
        // Looked up inside the favorites' own state panel, because other screens of the window,
        // such as the home card, also hold an item named messageEtat.
        QQuickItem *vide = m_pilote.element(QStringLiteral("messageEtat"), visible(QStringLiteral("etatFavoris")));
        QTRY_COMPARE(vide->property("text").toString(),
                     QStringLiteral(
                         "Aucun favori pour l'instant.\nAppuie sur le cœur du verset du jour pour l'enregistrer ici."));
        // The back arrow of the screen on top.
        QTRY_VERIFY(!navigateur()->property("busy").toBool());
        // The home screen has a boutonMenu too, where it opens the drawer. Searching under the
        // stack's current item makes sure that the button clicked is the one of the favorites
        // screen.
        auto *dessus = navigateur()->property("currentItem").value<QQuickItem *>();
        QVERIFY(m_pilote.cliquer(m_pilote.element(QStringLiteral("boutonMenu"), dessus)));
        QTRY_COMPARE(navigateur()->property("depth").toInt(), 1);
        QTRY_VERIFY(!navigateur()->property("busy").toBool());

        allerAOnglet(0);
        QVERIFY(cliquer(QStringLiteral("favori")));
        // Keeping a favorite is asynchronous: the list is opened only once the provider reports
        // the verse as kept, or it could still be empty.
        QTRY_VERIFY(bible().versetDuJourFavori());
        const VersetDuJour verset = *bible().versetDuJour();
        allerAOnglet(4);
        QVERIFY(cliquer(QStringLiteral("mesFavoris")));
        QTRY_COMPARE(navigateur()->property("depth").toInt(), 2);
        QQuickItem *carte = nullptr;
        QTRY_VERIFY((carte = visible(QStringLiteral("reference"))) != nullptr);
        QCOMPARE(carte->property("text").toString(), verset.reference());
        // The text found is only a part of the card, so the loop climbs through the parents to the
        // item whose name starts with "favori_". If there is none it ends on null, and the check
        // after it fails.
        while (carte && !carte->objectName().startsWith(QLatin1String("favori_")))
            carte = carte->parentItem();
        QVERIFY(carte);
        QTRY_VERIFY(!navigateur()->property("busy").toBool());
        QVERIFY(m_pilote.cliquer(carte));
        // Root screen, favorites, then the reading screen pushed over them: three levels.
        QTRY_COMPARE(navigateur()->property("depth").toInt(), 3);
        QTRY_COMPARE(bible().versetCible(), verset.verset);
        // Leave nothing kept for the other cases.
        AttenteSynchrone::attendre(bible().basculerFavoriVersetDuJourAsync());
    }

    void surlignerALaSouris()
    {
        allerAOnglet(1);
        ouvrirChapitre(QStringLiteral("jo"), 3);
        QTRY_VERIFY(visible(QStringLiteral("verset_2")));
        QVERIFY(m_pilote.appuyerLongtemps(QStringLiteral("verset_2")));
        QVERIFY(ouvert(QStringLiteral("choixSurlignage")));
        QVERIFY(cliquer(QStringLiteral("pastille_vert")));
        QTRY_COMPARE(bible().surlignages().value(2), QStringLiteral("vert"));
        // A repository of the test's own reads the highlight back from the database, since the
        // provider's map, checked just before, would show the colour even if nothing had been
        // stored.
        SurlignageRepository depot(m_app->databaseHelper());
        const auto stockes =
            AttenteSynchrone::attendre(depot.getSurlignagesPourChapitre(QStringLiteral("fr"), QStringLiteral("jo"), 3));
        QCOMPARE(stockes.value(2), QStringLiteral("vert"));
        QVERIFY(ferme(QStringLiteral("choixSurlignage")));
    }

    void choisirUnePoliceALaSouris()
    {
        allerAOnglet(1);
        ouvrirChapitre(QStringLiteral("jo"), 3);
        QVERIFY(cliquer(QStringLiteral("boutonAffichage")));
        QVERIFY(ouvert(QStringLiteral("reglagesAffichage")));
        QVERIFY(cliquer(QStringLiteral("puce_serif")));
        QTRY_COMPARE(m_app->lecturePrefsProvider().famillePolice(), FamillePolice::serif);
        // Besides testing the second chip, this puts the preference back to the system font for
        // the cases that follow.
        QVERIFY(cliquer(QStringLiteral("puce_systeme")));
        QTRY_COMPARE(m_app->lecturePrefsProvider().famillePolice(), FamillePolice::systeme);
        QTest::keyClick(m_fenetre, Qt::Key_Escape);
        QVERIFY(ferme(QStringLiteral("reglagesAffichage")));
    }

    void deuxVersetsCopiesAuPluriel()
    {
        allerAOnglet(1);
        ouvrirChapitre(QStringLiteral("jo"), 3);
        QVERIFY(cliquer(QStringLiteral("verset_1")));
        QVERIFY(cliquer(QStringLiteral("verset_2")));
        QTRY_COMPARE(bible().selection().size(), 2);
        QVERIFY(cliquer(QStringLiteral("boutonCopier")));
        QTRY_VERIFY(visible(QStringLiteral("message")));
        QCOMPARE(visible(QStringLiteral("message"))->property("texte").toString(), QStringLiteral("2 versets copiés"));
        // Two neighbouring verses are cited as one range, 3:1-2, and not as two references. Only
        // the end of the text is compared, the verses themselves being left out of this check.
        QVERIFY(QGuiApplication::clipboard()->text().endsWith(QStringLiteral("— Jean 3:1-2")));
    }

    void espaceNeRepressePasLeBoutonClique()
    {
        allerAOnglet(1);
        ouvrirChapitre(QStringLiteral("jo"), 3);
        // Ghomala' steps to Bassa, then to English: a second step would show.
        AttenteSynchrone::attendre(bible().changerLangueAsync(QStringLiteral("bbj")));
        QVERIFY(cliquer(QStringLiteral("boutonLangue")));
        QTRY_COMPARE(bible().langue(), QStringLiteral("bas"));
        // Any end of the loading will do, success or failure: the case is about the button, and
        // needs only that no loading is still under way when the key is pressed.
        QTRY_VERIFY(bible().etatChapitre()->statut() != EtatChargement::Statut::Chargement);
        QQuickItem *bouton = visible(QStringLiteral("boutonLangue"));
        QVERIFY(bouton);
        // This is the cause under test: a button that kept the focus after a mouse click would
        // take the next Space as a second click.
        QVERIFY(!bouton->hasActiveFocus());
        // A key reaches a button, and its click is handled, before keyClick returns.
        QSignalSpy clics(bouton, SIGNAL(clicked()));
        QTest::keyClick(m_fenetre, Qt::Key_Space);
        // Both checks are made at once, without a retry loop, because the key has been fully
        // handled by now. The language is compared as well, in case something other than this
        // button's click had changed it.
        QCOMPARE(clics.size(), 0);
        QCOMPARE(bible().langue(), QStringLiteral("bas"));
    }

    void livreAbsentDUneBibleDuNouveauTestament()
    {
        allerAOnglet(1);
        ouvrirChapitre(QStringLiteral("jon"), 2);
        QTRY_VERIFY(visible(QStringLiteral("verset_1")));
        AttenteSynchrone::attendre(bible().changerLangueAsync(QStringLiteral("bbj")));
        // No other language's text under Ghomala''s name, and no chapter to step to.
        QTRY_VERIFY(visible(QStringLiteral("livreIndisponible")));
        QVERIFY(!visible(QStringLiteral("verset_1")));
        QVERIFY(!visible(QStringLiteral("boutonChapitreSuivant")));
        QVERIFY(!visible(QStringLiteral("boutonChapitrePrecedent")));
        // Going back to French with the same book still chosen must bring Jonah's text back: the
        // missing book is a state of the Bible shown, not a loss of the reader's place.
        AttenteSynchrone::attendre(bible().changerLangueAsync(QStringLiteral("fr")));
        QTRY_VERIFY(visible(QStringLiteral("verset_1")));
        QVERIFY(!visible(QStringLiteral("livreIndisponible")));
    }

    // A chapter that cannot be read shows the failure in its place; its retry opens it once
    // it can be read.
    void unChapitreQuiEchoueSeReessaie()
    {
        allerAOnglet(1);
        ouvrirChapitre(QStringLiteral("jo"), 3);
        QTRY_VERIFY(visible(QStringLiteral("verset_1")));
        auto db = AttenteSynchrone::attendre(m_app->databaseHelper().appDb());
        // Runs one statement on the app's own database and returns once it is done, so the step
        // that follows sees the table already renamed.
        const auto executer = [&db](const QString &sql) {
            db->runBlocking([sql](SqliteConnection &connection) {
                connection.execute(sql);
                return true;
            });
        };
        // Opening a chapter also reads its highlights, so hiding their table is enough to make the
        // next chapter fail while the Bible itself stays intact.
        executer(QStringLiteral("ALTER TABLE surlignages RENAME TO surlignages_ailleurs"));
        QVERIFY(cliquer(QStringLiteral("boutonChapitreSuivant")));
        QTRY_COMPARE(bible().etatChapitre()->statut(), EtatChargement::Statut::Echec);
        QTRY_VERIFY(visible(QStringLiteral("etatChapitre")));
        QVERIFY(!visible(QStringLiteral("verset_1")));
        // A failed chapter does not become the current one: the provider stays on 3 and moves to 4
        // only when the retry succeeds.
        QCOMPARE(bible().chapitreCourant(), 3);

        // The table must have its name back before the retry is clicked, or the chapter would fail
        // again; the highlighting code needs it in later cases too.
        executer(QStringLiteral("ALTER TABLE surlignages_ailleurs RENAME TO surlignages"));
        QQuickItem *etat = visible(QStringLiteral("etatChapitre"));
        QVERIFY(etat);
        // findChild also returns hidden items, hence the visibility check on the next line. The
        // search is limited to this panel so that no other screen's retry button is taken.
        QQuickItem *reessayer = etat->findChild<QQuickItem *>(QStringLiteral("reessayer"));
        QVERIFY(reessayer && reessayer->isVisible());
        QVERIFY(m_pilote.cliquer(reessayer));
        QTRY_COMPARE(bible().chapitreCourant(), 4);
        QTRY_VERIFY(visible(QStringLiteral("verset_1")));
        QVERIFY(!visible(QStringLiteral("etatChapitre")));
    }

    // Showing the search tab copies the verses of the Bible read into memory, before any search.
    void ongletRecherchePrepareLaPremiereRecherche()
    {
        AttenteSynchrone::attendre(bible().changerLangueAsync(QStringLiteral("en")));
        auto db = AttenteSynchrone::attendre(m_app->databaseHelper().bibleDb(QStringLiteral("en")));
        // Asks the database itself, on each call, whether the copy is there, so the same lambda
        // serves for the check before the tab opens and for the wait after it.
        const auto preparee = [&db] {
            return db->runBlocking([](SqliteConnection &c) { return BibleRepository::recherchePreparee(c); });
        };
        // Shows that changing the language does not prepare the search by itself. It also requires
        // that no earlier case has searched the English Bible, which makes the place of this case
        // in the class matter.
        QVERIFY(!preparee());
        allerAOnglet(3);
        QTRY_VERIFY_WITH_TIMEOUT(preparee(), 5000);
    }

    void unResultatOuvreSonVersetMarque()
    {
        allerAOnglet(3);
        QVERIFY(cliquer(QStringLiteral("champ")));
        m_pilote.taper(QStringLiteral("Jean 3:16"));
        QTRY_VERIFY_WITH_TIMEOUT(visible(QStringLiteral("resultat_0")), 5000);
        // The mark shows for a couple of seconds: each frame is looked at from the click on, so
        // that a busy machine cannot hide a mark that the reader saw.
        QPointer<QQuickItem> marque;
        // Kept apart from the pointer, which becomes null if the row is destroyed: the flag still
        // tells that the mark was seen.
        bool marqueVue = false;
        // afterAnimating is emitted for each frame on the GUI thread, so the handler may look
        // through the items directly. The row may not exist during the first frames, in which case
        // the lookup gives null and the next frame tries again.
        const QMetaObject::Connection guet = connect(m_fenetre, &QQuickWindow::afterAnimating, this, [&] {
            QQuickItem *ligne = visible(QStringLiteral("verset_16"));
            QQuickItem *rectangle = ligne ? m_pilote.element(QStringLiteral("marque"), ligne) : nullptr;
            if (rectangle && rectangle->opacity() > 0) {
                marque = rectangle;
                marqueVue = true;
            }
        });
        QVERIFY(cliquer(QStringLiteral("resultat_0")));
        QTRY_COMPARE(navigateur()->property("depth").toInt(), 2);
        QTRY_COMPARE(bible().versetCible(), 16);
        QTRY_VERIFY_WITH_TIMEOUT(marqueVue, 10000);
        disconnect(guet);
        QVERIFY(marque);
        // It fades after a couple of seconds.
        QTRY_COMPARE_WITH_TIMEOUT(marque->opacity(), 0.0, 10000);
    }

    void lesResultatsSuiventLaLangueDeLaBible()
    {
        allerAOnglet(3);
        QVERIFY(cliquer(QStringLiteral("champ")));
        // The field can still hold the text of an earlier search; with everything selected, the
        // typing replaces it instead of adding to it.
        QTest::keySequence(m_fenetre, QKeySequence::SelectAll);
        m_pilote.taper(QStringLiteral("3:16"));
        // Finds the row afresh at each call, because new results may replace the items. With no
        // result it returns an empty string, which starts with neither name, so the waits below
        // simply try again.
        const auto premierTitre = [this]() -> QString {
            QQuickItem *premier = visible(QStringLiteral("resultat_0"));
            if (!premier)
                return {};
            for (QQuickItem *item : m_pilote.items(QStringLiteral("titre"), premier)) {
                if (item->isVisible())
                    return item->property("text").toString();
            }
            return {};
        };
        QTRY_VERIFY_WITH_TIMEOUT(premierTitre().startsWith(QStringLiteral("Jean")), 5000);
        AttenteSynchrone::attendre(bible().changerLangueAsync(QStringLiteral("en")));
        // The English Bible's own results, not the French ones under an English book filter.
        QTRY_VERIFY_WITH_TIMEOUT(premierTitre().startsWith(QStringLiteral("John")), 5000);
    }

    void messageDuLecteurEnAnglais_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        // This code is in the list of languages but its file was removed in initTestCase, so the
        // failure is a missing file.
        QTest::newRow("shipped Bible missing")
            << QStringLiteral("fub")
            << QStringLiteral("Could not change the Bible language: This Bible is not installed on this computer.");
        // The file for this code exists, written by the case itself, but is not a database: the
        // reader is told to download it again rather than that it is not installed.
        QTest::newRow("downloaded Bible damaged")
            << QStringLiteral("zz")
            << QStringLiteral("Could not change the Bible language: This Bible cannot be opened. Download it again.");
    }

    // A Bible that cannot be opened: the reader is told why in the interface language,
    // not with the storage layer's own text.
    void messageDuLecteurEnAnglais()
    {
        QFETCH(QString, code);
        QFETCH(QString, message);
        QFile garbage(m_app->paths().dataFile(QStringLiteral("bible_zz.db")));
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        // An SQLite file begins with a fixed header text; 8192 times the letter x does not, so the
        // file is refused as a database.
        garbage.write(QByteArray(8192, 'x'));
        garbage.close();
        // Set before the change of Bible, since the message is expected in the interface language
        // and init() has brought the window back to its starting state.
        m_app->localeProvider().definir(QStringLiteral("en"));
        allerAOnglet(1);
        // Has to listen before changerLangue is called, or a failure reported during the call
        // itself would be missed.
        QSignalSpy echecs(&bible(), &BibleProvider::echec);
        bible().changerLangue(code);
        // The failure may come before or after the call returns.
        QTRY_COMPARE_WITH_TIMEOUT(echecs.size(), 1, 5000);
        QCOMPARE(echecs.at(0).at(0).toString(), message);
        QTRY_VERIFY(visible(QStringLiteral("message")));
        QCOMPARE(visible(QStringLiteral("message"))->property("texte").toString(), message);
    }

    // The plans tab: a plan created through "+" and the form, its chapter of the day marked
    // read (the streak and the ring move), then a day ticked in its day list.
    void planALaSouris()
    {
        allerAOnglet(2);
        QTRY_VERIFY(visible(QStringLiteral("etatPlans")));
        QVERIFY(cliquer(QStringLiteral("boutonAjouter")));
        QTRY_COMPARE(navigateur()->property("depth").toInt(), 2);
        QTRY_VERIFY(!navigateur()->property("busy").toBool());
        QVERIFY(cliquer(QStringLiteral("champNom")));
        m_pilote.taper(QStringLiteral("Bible en un an"));
        QVERIFY(cliquer(QStringLiteral("creer")));
        QTRY_COMPARE(navigateur()->property("depth").toInt(), 1);
        QTRY_VERIFY(!navigateur()->property("busy").toBool());

        PlanLectureProvider &plans = m_app->planLectureProvider();
        // Counts on an empty list at the start, which is also why the case deletes its plan at the
        // end.
        QCOMPARE(plans.plans().size(), 1);
        QCOMPARE(plans.plans().constFirst().nom, QStringLiteral("Bible en un an"));
        QTRY_VERIFY(visible(QStringLiteral("carteChapitreDuJour")));
        QCOMPARE(visible(QStringLiteral("referenceDuJour"))->property("text").toString(), QStringLiteral("Genèse 1"));
        QCOMPARE(visible(QStringLiteral("serie"))->property("text").toString(), QStringLiteral("0 jour"));
        QCOMPARE(visible(QStringLiteral("anneau"))->property("valeur").toDouble(), 0.0);

        QVERIFY(cliquer(QStringLiteral("marquerCommeLu")));
        QTRY_COMPARE(visible(QStringLiteral("serie"))->property("text").toString(), QStringLiteral("1 jour"));
        QTRY_COMPARE(visible(QStringLiteral("referenceDuJour"))->property("text").toString(),
                     QStringLiteral("Genèse 2"));
        // One chapter read out of the 1189 of the whole Bible: the ring's value is a fraction from
        // 0 to 1, not a percentage.
        QCOMPARE(visible(QStringLiteral("anneau"))->property("valeur").toDouble(), 1.0 / 1189);

        // The plan's card, below the chapter of the day, opens its days.
        const QString nomCarte = QStringLiteral("plan_%1").arg(*plans.plans().constFirst().id);
        // The card has to be inside the visible part of the list to receive a click, and a list
        // view may not even have created a row that lies far below.
        QMetaObject::invokeMethod(visible(QStringLiteral("listePlans")), "positionViewAtEnd");
        QVERIFY(cliquer(nomCarte));
        QTRY_COMPARE(navigateur()->property("depth").toInt(), 2);
        QTRY_VERIFY(!navigateur()->property("busy").toBool());
        QQuickItem *jour = nullptr;
        QTRY_VERIFY((jour = visible(QStringLiteral("jour_1"))) != nullptr);
        QQuickItem *texte = m_pilote.element(QStringLiteral("texte"), jour);
        QCOMPARE(texte->property("text").toString(), QStringLiteral("Jour 1 — Genèse 1-3"));
        // Genesis 1 is already read, but it is one chapter of the day's three: a day is struck out
        // only when it is complete.
        QVERIFY(!texte->property("font").value<QFont>().strikeOut());
        QVERIFY(m_pilote.cliquer(m_pilote.element(QStringLiteral("case"), jour)));
        // Ticking the day adds only the chapters not yet read: Genesis 1 was counted already, so 2
        // and 3 bring the total from 1 to 3, not to 4.
        QTRY_COMPARE(plans.chapitresLusPlanActif(), 3);
        QTRY_VERIFY(texte->property("font").value<QFont>().strikeOut());
        QVERIFY(m_pilote.element(QStringLiteral("case"), jour)->property("checked").toBool());

        // No plan left for the other cases.
        m_fenetreDeTest.revenirAuDebut();
        AttenteSynchrone::attendre(plans.supprimerPlanAsync(*plans.plans().constFirst().id));
    }

    // A day whose verse this Bible lacks: the card says so, it does not spin for ever.
    void carteDUnJourSansVerset()
    {
        auto db = AttenteSynchrone::attendre(m_app->databaseHelper().appDb());
        // Serves for reading a value and for updates alike; the value returned by an update is
        // ignored.
        const auto executer = [&db](const QString &sql) {
            return db->runBlocking([sql](SqliteConnection &connection) { return connection.queryValue(sql); });
        };
        // 15 January: the rotation's 15th verse.
        const int verset =
            executer(QStringLiteral("SELECT verset FROM versets_rotation WHERE ordre_rotation = 15")).toInt();
        // No chapter has 999 verses, the longest being Psalm 119 with 176, so the lookup finds
        // nothing in whichever Bible is open. The real number was read just before, to be put back
        // later.
        executer(QStringLiteral("UPDATE versets_rotation SET verset = 999 WHERE ordre_rotation = 15"));
        // The provider keeps the verse it has already loaded: the changed row shows only after a
        // new load.
        AttenteSynchrone::attendre(bible().chargerVersetDuJourAsync());
        QQuickItem *etat = visible(QStringLiteral("etatVerset"));
        QVERIFY(etat);
        QQuickItem *texte = m_pilote.element(QStringLiteral("messageEtat"), etat);
        QQuickItem *attente = m_pilote.element(QStringLiteral("chargement"), etat);
        QVERIFY(texte && attente);
        QCOMPARE(texte->property("text").toString(),
                 QStringLiteral("Pas de verset du jour dans cette Bible aujourd'hui."));
        QVERIFY(!attente->isVisible());
        QVERIFY(!visible(QStringLiteral("texteVerset")));

        // Other cases share this database and dereference the verse of the day, so the row is
        // restored and the verse loaded again before leaving.
        executer(QStringLiteral("UPDATE versets_rotation SET verset = %1 WHERE ordre_rotation = 15").arg(verset));
        AttenteSynchrone::attendre(bible().chargerVersetDuJourAsync());
        QTRY_VERIFY(visible(QStringLiteral("texteVerset")));
        QVERIFY(!visible(QStringLiteral("etatVerset")));
    }

    // The last chapter of Ruth goes on to 1 Samuel 1; back then leads to the chapters of
    // 1 Samuel, the book being read, however the reading screen was reached. A screen
    // opened on a chapter that stays in its book still closes.
    void retourApresLeLivreSuivant_data()
    {
        QTest::addColumn<QString>("depart");
        QTest::addColumn<bool>("suivant");
        QTest::newRow("reading tab") << QStringLiteral("onglet") << true;
        QTest::newRow("Old Testament card") << QStringLiteral("carte") << true;
        QTest::newRow("search result") << QStringLiteral("recherche") << true;
        QTest::newRow("search result, previous in the same book") << QStringLiteral("recherche") << false;
    }

    void retourApresLeLivreSuivant()
    {
        QFETCH(QString, depart);
        QFETCH(bool, suivant);
        bible().fermerLecture();
        if (depart == QLatin1String("recherche")) {
            allerAOnglet(3);
            QVERIFY(cliquer(QStringLiteral("champ")));
            QTest::keySequence(m_fenetre, QKeySequence::SelectAll);
            m_pilote.taper(QStringLiteral("Ruth 4:2"));
            // The results of this search, not those left from an earlier one.
            const auto premierResultat = [this]() -> QQuickItem * {
                QQuickItem *premier = visible(QStringLiteral("resultat_0"));
                // With no first row the loop goes over an empty list and the lambda returns null,
                // which keeps the wait below going.
                for (QQuickItem *titre :
                     premier ? m_pilote.items(QStringLiteral("titre"), premier) : QList<QQuickItem *>{})
                    if (titre->property("text").toString().startsWith(QStringLiteral("Ruth 4:2")))
                        return premier;
                return nullptr;
            };
            QTRY_VERIFY_WITH_TIMEOUT(premierResultat(), 5000);
            QVERIFY(m_pilote.cliquer(premierResultat()));
        } else {
            if (depart == QLatin1String("onglet")) {
                allerAOnglet(1);
                // From the chapters of a book picked earlier, back to the books.
                if (!visible(QStringLiteral("selecteurLivres")))
                    QVERIFY(cliquer(QStringLiteral("boutonMenu")));
            } else {
                // Once the screen pushed has come in: its transition begun and ended.
                QSignalSpy transition(navigateur(), SIGNAL(busyChanged()));
                QVERIFY(cliquer(QStringLiteral("carteAncienTestament")));
                // Testing busy alone could pass before the transition has even begun. The signal
                // comes once at its start and once at its end, so two of them with busy false mean
                // that it is over.
                QTRY_VERIFY(transition.count() >= 2 && !navigateur()->property("busy").toBool());
            }
            QVERIFY(cliquer(QStringLiteral("livre_rt")));
            QVERIFY(cliquer(QStringLiteral("chapitre_4")));
        }
        // The reading tab shows its books and chapters in the root screen, while the card and the
        // search result push a screen of their own; back must later keep to this same depth.
        const int profondeur = depart == QLatin1String("onglet") ? 1 : 2;
        QTRY_COMPARE(navigateur()->property("depth").toInt(), profondeur);
        // Book, chapter and loading state are awaited together: the steps to another chapter start
        // from Ruth 4, so a click made while it is still loading would start from somewhere else.
        QTRY_VERIFY(bible().livreCourant() && bible().livreCourant()->abreviation == QLatin1String("rt") &&
                    bible().chapitreCourant() == 4 &&
                    bible().etatChapitre()->statut() != EtatChargement::Statut::Chargement);
        QTRY_VERIFY(!navigateur()->property("busy").toBool());

        // Ruth has four chapters, so next leaves the book for 1 Samuel 1, while previous goes to
        // Ruth 3 and stays in it.
        QVERIFY(cliquer(suivant ? QStringLiteral("boutonChapitreSuivant") : QStringLiteral("boutonChapitrePrecedent")));
        const QString livre = suivant ? QStringLiteral("1s") : QStringLiteral("rt");
        QTRY_VERIFY(bible().livreCourant() && bible().livreCourant()->abreviation == livre &&
                    bible().etatChapitre()->statut() != EtatChargement::Statut::Chargement);
        QVERIFY(cliquer(QStringLiteral("boutonMenu")));
        // The screen was opened straight on a chapter and never left its book, so back closes it
        // and the search is on top again.
        if (!suivant) {
            QTRY_COMPARE(navigateur()->property("depth").toInt(), 1);
            return;
        }
        QQuickItem *grille = nullptr;
        QTRY_VERIFY((grille = visible(QStringLiteral("selecteurChapitres"))));
        // 1 Samuel has 31 chapters and Ruth only 4, so the count tells which book's grid is shown.
        QTRY_COMPARE(grille->property("count").toInt(), 31);
        QCOMPARE(visible(QStringLiteral("barreTitre"))->property("titre").toString(), QStringLiteral("1 Samuel"));
        QCOMPARE(navigateur()->property("depth").toInt(), profondeur);
        // At the chapter grid no chapter is open any more, and the provider holds no current book;
        // the title bar still names the book chosen.
        QVERIFY(!bible().livreCourant());
        // Then to the books, still on the same screen.
        QVERIFY(cliquer(QStringLiteral("boutonMenu")));
        QTRY_VERIFY(visible(QStringLiteral("selecteurLivres")));
        QCOMPARE(navigateur()->property("depth").toInt(), profondeur);
    }
};

// Supplies main(), which creates the application object before the test class. The .moc include
// after it is needed because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestFenetreEntiere)

#include "tst_fenetreentiere.moc"
