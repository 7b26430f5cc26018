// Reaching a passage in the whole window at a desktop width, by mouse and keyboard: a typed
// reference in the search field (its row, Enter), Ctrl+L from any tab, and the book and
// chapter picker the reading bar's title opens; then the same bar in a narrow window.
#include "BibleCanonique.h"
#include "FenetreDeTest.h"
#include "app/SefaluApp.h"
#include "core/utils/AttenteSynchrone.h"
#include "data/preferences/PreferencesService.h"
#include "providers/BibleProvider.h"
#include "providers/LecturePrefsProvider.h"
#include "providers/LocaleProvider.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(SefaluPlugin)

class TestPassageFenetre : public QObject
{
    Q_OBJECT

private:
    FenetreDeTest m_fenetreDeTest;
    PiloteFenetre &m_pilote = m_fenetreDeTest.pilote();
    QQuickWindow *m_fenetre = nullptr;

    BibleProvider &bible() { return m_fenetreDeTest.bible(); }
    QQuickItem *visible(const QString &nom) const { return m_pilote.visible(nom); }
    int profondeur() const { return m_fenetreDeTest.profondeur(); }
    int ongletCourant() const { return m_fenetreDeTest.onglets()->property("ongletSelectionne").toInt(); }
    QString texteDe(const QString &nom) const
    {
        QQuickItem *item = visible(nom);
        return item ? item->property("text").toString() : QString();
    }

    void changerBible(const QString &code)
    {
        if (bible().langue() != code)
            AttenteSynchrone::attendre(bible().changerLangueAsync(code));
    }

    // The chapter open in the reading state, as its title reads: "Jean 3".
    QString chapitreOuvert()
    {
        return bible().livreCourant()
            ? bible().livreCourant()->nom + QLatin1Char(' ') + QString::number(bible().chapitreCourant())
            : QString();
    }

    void attendreChapitre(const QString &titre)
    {
        QTRY_VERIFY_WITH_TIMEOUT(
            bible().etatChapitre()->statut() == EtatChargement::Statut::Pret && chapitreOuvert() == titre, 5000);
    }

    void taperDansLaRecherche(const QString &texte)
    {
        QTest::keyClick(m_fenetre, Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(visible(QStringLiteral("champ")) && visible(QStringLiteral("champ"))->hasActiveFocus());
        m_pilote.taper(texte);
        QTRY_COMPARE(texteDe(QStringLiteral("champ")), texte);
    }

    void ouvrirLeSelecteur()
    {
        m_fenetreDeTest.allerAOnglet(1);
        m_fenetreDeTest.ouvrirChapitre(QStringLiteral("jo"), 3);
        QVERIFY(m_pilote.cliquer(QStringLiteral("boutonTitre")));
        QVERIFY(m_pilote.ouvert(QStringLiteral("selecteurPassage")));
        QTRY_VERIFY(visible(QStringLiteral("filtreLivres")) &&
                    visible(QStringLiteral("filtreLivres"))->hasActiveFocus());
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_fenetreDeTest.ouvrir(QSize(1600, 1000), [](TestEnvironment &environnement) {
            BibleCanonique::installer(environnement, QStringLiteral("fr"));
            BibleCanonique::installer(environnement, QStringLiteral("en"));
            BibleCanonique::installer(environnement, QStringLiteral("bbj"), true);
        });
        m_fenetre = m_fenetreDeTest.fenetre();
        QTRY_VERIFY(m_fenetre->findChild<QObject *>(QStringLiteral("chargeurRaccourcis"))->property("status").toInt() ==
                    1);
    }

    void init()
    {
        m_fenetreDeTest.revenirAuDebut();
        m_fenetre->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_fenetre));
    }

    void cleanup() { QCOMPARE(m_fenetreDeTest.avertissements(), QStringList()); }

    void cleanupTestCase() { m_fenetreDeTest.fermer(); }

    // Typed in the search field, a reference is offered first, and Enter opens its chapter at
    // the verse, which the window's title then names; the word search still ran.
    void referenceEtEntree_data()
    {
        QTest::addColumn<QString>("langue");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("rangee");
        QTest::addColumn<QString>("titre");
        QTest::newRow("English") << QStringLiteral("en") << QStringLiteral("John 3:16")
                                 << QStringLiteral("Go to John 3:16") << QStringLiteral("John 3 — Sefalu");
        QTest::newRow("French") << QStringLiteral("fr") << QStringLiteral("Jean 3:16")
                                << QStringLiteral("Aller à Jean 3:16") << QStringLiteral("Jean 3 — Sefalu");
        QTest::newRow("French Bible, English name")
            << QStringLiteral("fr") << QStringLiteral("John 3:16") << QStringLiteral("Aller à Jean 3:16")
            << QStringLiteral("Jean 3 — Sefalu");
    }
    void referenceEtEntree()
    {
        QFETCH(QString, langue);
        QFETCH(QString, texte);
        QFETCH(QString, rangee);
        QFETCH(QString, titre);
        m_fenetreDeTest.app().localeProvider().definir(langue);
        changerBible(langue);
        taperDansLaRecherche(texte);
        QTRY_COMPARE(texteDe(QStringLiteral("texteAllerA")), rangee);
        QTest::keyClick(m_fenetre, Qt::Key_Return);
        QTRY_COMPARE(profondeur(), 2);
        attendreChapitre(titre.section(QStringLiteral(" — "), 0, 0));
        QCOMPARE(bible().versetCible(), 16);
        QTRY_COMPARE(m_fenetre->title(), titre);
    }

    // A click on the row opens the run it names, marked.
    void rangeeAuClic()
    {
        taperDansLaRecherche(QStringLiteral("1Co13:4-7"));
        QTRY_COMPARE(texteDe(QStringLiteral("texteAllerA")), QStringLiteral("Aller à 1 Corinthiens 13:4-7"));
        QVERIFY(m_pilote.cliquer(QStringLiteral("allerA")));
        QTRY_COMPARE(profondeur(), 2);
        attendreChapitre(QStringLiteral("1 Corinthiens 13"));
        QCOMPARE(bible().versetCible(), 4);
        QCOMPARE(bible().versetCibleFin(), 7);
        QQuickItem *affiche = m_fenetreDeTest.dessus()->findChild<QQuickItem *>(QStringLiteral("afficheChapitre"));
        QVERIFY(affiche);
        QTRY_COMPARE(affiche->property("versetMarqueFin").toInt(), 7);
    }

    // A New Testament Bible says it lacks the book; Enter then opens nothing.
    void livreAbsent()
    {
        changerBible(QStringLiteral("bbj"));
        const QString avant = chapitreOuvert();
        taperDansLaRecherche(QStringLiteral("Genesis 1"));
        QTRY_COMPARE(texteDe(QStringLiteral("texteAllerA")),
                     QStringLiteral("Le livre Genèse n'est pas dans cette Bible."));
        QTest::keyClick(m_fenetre, Qt::Key_Return);
        QTRY_VERIFY(visible(QStringLiteral("message")));
        QCOMPARE(profondeur(), 1);
        QCOMPARE(chapitreOuvert(), avant);
    }

    // Ctrl+L takes a reference from any tab and shows it in the reading tab; what cannot be
    // opened says why and keeps the field.
    void ctrlL()
    {
        QCOMPARE(ongletCourant(), 0);
        QTest::keyClick(m_fenetre, Qt::Key_L, Qt::ControlModifier);
        QVERIFY(m_pilote.ouvert(QStringLiteral("dialogueAllerA")));
        QTRY_VERIFY(visible(QStringLiteral("champAllerA")) && visible(QStringLiteral("champAllerA"))->hasActiveFocus());
        m_pilote.taper(QStringLiteral("Jaen 3"));
        QTest::keyClick(m_fenetre, Qt::Key_Return);
        QTRY_COMPARE(texteDe(QStringLiteral("messageAllerA")), QStringLiteral("Aucun livre ne s'appelle « Jaen »."));
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(m_fenetre, Qt::Key_Backspace);
        m_pilote.taper(QStringLiteral("Ps 23"));
        QTRY_COMPARE(texteDe(QStringLiteral("messageAllerA")), QStringLiteral("Entrée : Psaumes 23"));
        QTest::keyClick(m_fenetre, Qt::Key_Return);
        QVERIFY(m_pilote.ferme(QStringLiteral("dialogueAllerA")));
        QTRY_COMPARE(ongletCourant(), 1);
        attendreChapitre(QStringLiteral("Psaumes 23"));
        QTRY_COMPARE(m_fenetre->title(), QStringLiteral("Psaumes 23 — Sefalu"));
    }

    // The reading bar's "Go to…" button opens the same field.
    void boutonAllerA()
    {
        m_fenetreDeTest.allerAOnglet(1);
        m_fenetreDeTest.ouvrirChapitre(QStringLiteral("jo"), 3);
        QVERIFY(m_pilote.cliquer(QStringLiteral("boutonAllerA")));
        QVERIFY(m_pilote.ouvert(QStringLiteral("dialogueAllerA")));
        m_pilote.taper(QStringLiteral("Mt 5, 7"));
        QTest::keyClick(m_fenetre, Qt::Key_Return);
        attendreChapitre(QStringLiteral("Matthieu 5"));
        QCOMPARE(bible().versetCible(), 7);
        QCOMPARE(ongletCourant(), 1);
    }

    // By mouse: the filter keeps the books it begins, a book shows its chapters, a chapter
    // opens and closes the picker.
    void selecteurALaSouris()
    {
        ouvrirLeSelecteur();
        QVERIFY(visible(QStringLiteral("passage_mt")));
        m_pilote.taper(QStringLiteral("jo"));
        QTRY_VERIFY(!visible(QStringLiteral("passage_mt")));
        for (const char *abreviation : {"js", "jb", "jl", "jon", "jo", "1jo", "2jo", "3jo"})
            QVERIFY2(visible(QStringLiteral("passage_") + QLatin1StringView(abreviation)), abreviation);
        QVERIFY(m_pilote.cliquer(QStringLiteral("passage_1jo")));
        QTRY_COMPARE(texteDe(QStringLiteral("livreChoisi")), QStringLiteral("1 Jean"));
        QVERIFY(m_pilote.cliquer(QStringLiteral("chapitre_4")));
        QVERIFY(m_pilote.ferme(QStringLiteral("selecteurPassage")));
        attendreChapitre(QStringLiteral("1 Jean 4"));
    }

    // By keyboard: type, Enter takes the first book, arrows and Enter choose the chapter;
    // Escape closes the picker.
    void selecteurAuClavier()
    {
        ouvrirLeSelecteur();
        m_pilote.taper(QStringLiteral("gen"));
        QTest::keyClick(m_fenetre, Qt::Key_Return);
        QTRY_COMPARE(texteDe(QStringLiteral("livreChoisi")), QStringLiteral("Genèse"));
        QTRY_VERIFY(visible(QStringLiteral("grillePassage"))->hasActiveFocus());
        QTest::keyClick(m_fenetre, Qt::Key_Right);
        QTest::keyClick(m_fenetre, Qt::Key_Right);
        QTest::keyClick(m_fenetre, Qt::Key_Return);
        QVERIFY(m_pilote.ferme(QStringLiteral("selecteurPassage")));
        attendreChapitre(QStringLiteral("Genèse 3"));

        QVERIFY(m_pilote.cliquer(QStringLiteral("boutonTitre")));
        QVERIFY(m_pilote.ouvert(QStringLiteral("selecteurPassage")));
        // Down from the filter into the Old Testament, then over to the New.
        QTRY_VERIFY(visible(QStringLiteral("filtreLivres"))->hasActiveFocus());
        QTest::keyClick(m_fenetre, Qt::Key_Down);
        QTRY_VERIFY(visible(QStringLiteral("colonneAT"))->hasActiveFocus());
        QTest::keyClick(m_fenetre, Qt::Key_Right);
        QTRY_VERIFY(visible(QStringLiteral("colonneNT"))->hasActiveFocus());
        QTest::keyClick(m_fenetre, Qt::Key_Return);
        QTRY_COMPARE(texteDe(QStringLiteral("livreChoisi")), QStringLiteral("Matthieu"));
        QTest::keyClick(m_fenetre, Qt::Key_Escape);
        QVERIFY(m_pilote.ferme(QStringLiteral("selecteurPassage")));
        QCOMPARE(chapitreOuvert(), QStringLiteral("Genèse 3"));
    }

    // On a wide window the books and chapters can stay beside the text; the choice is kept.
    void panneauLateral()
    {
        m_fenetreDeTest.allerAOnglet(1);
        m_fenetreDeTest.ouvrirChapitre(QStringLiteral("jo"), 3);
        QVERIFY(!visible(QStringLiteral("panneauLateral")));
        QVERIFY(m_pilote.cliquer(QStringLiteral("boutonPanneauLivres")));
        QTRY_VERIFY(visible(QStringLiteral("panneauLateral")));
        QVERIFY(m_fenetreDeTest.app().lecturePrefsProvider().panneauLivres());
        QVERIFY(m_fenetreDeTest.app().preferences().getPanneauLivres());
        // The text moves over to leave the panel its room.
        QQuickItem *panneau = visible(QStringLiteral("panneauLateral"));
        QQuickItem *texte = visible(QStringLiteral("afficheChapitre"));
        QVERIFY(texte->mapToScene(QPointF(0, 0)).x() >= panneau->mapToScene(QPointF(panneau->width(), 0)).x());
        QVERIFY(m_pilote.cliquer(QStringLiteral("passage_rt")));
        QVERIFY(m_pilote.cliquer(QStringLiteral("chapitre_2")));
        attendreChapitre(QStringLiteral("Ruth 2"));
        // It stays, on the book's chapters, for the next one.
        QVERIFY(m_pilote.cliquer(QStringLiteral("chapitre_3")));
        attendreChapitre(QStringLiteral("Ruth 3"));
        QVERIFY(m_pilote.cliquer(QStringLiteral("boutonPanneauLivres")));
        QTRY_VERIFY(!visible(QStringLiteral("panneauLateral")));
        QVERIFY(!m_fenetreDeTest.app().preferences().getPanneauLivres());
    }

    // A narrow window keeps its reading bar whole: the title and its picker fit beside the
    // other controls, and the picker fits in the window.
    void fenetreEtroite()
    {
        m_fenetre->resize(420, 780);
        QTRY_COMPARE(m_fenetre->width(), 420);
        m_fenetreDeTest.allerAOnglet(1);
        m_fenetreDeTest.ouvrirChapitre(QStringLiteral("jo"), 3);
        QQuickItem *titre = nullptr;
        QTRY_VERIFY((titre = visible(QStringLiteral("titre"))) &&
                    titre->property("text").toString() == QStringLiteral("Jean 3"));
        QTRY_VERIFY(!titre->property("truncated").toBool());
        // The "Go to…" button gives way to the title; Ctrl+L stays.
        QVERIFY(!visible(QStringLiteral("boutonAllerA")));
        QVERIFY(m_pilote.cliquer(QStringLiteral("boutonTitre")));
        QVERIFY(m_pilote.ouvert(QStringLiteral("selecteurPassage")));
        QQuickItem *panneau = visible(QStringLiteral("panneauPassage"));
        QVERIFY(panneau);
        const QRectF place = panneau->mapRectToScene(QRectF(0, 0, panneau->width(), panneau->height()));
        QVERIFY2(place.left() >= 0 && place.right() <= 420,
                 qPrintable(QStringLiteral("%1 → %2").arg(place.left()).arg(place.right())));
        QTest::keyClick(m_fenetre, Qt::Key_Escape);
        QVERIFY(m_pilote.ferme(QStringLiteral("selecteurPassage")));
        m_fenetre->resize(1600, 1000);
        QTRY_COMPARE(m_fenetre->width(), 1600);
    }
};

QTEST_MAIN(TestPassageFenetre)
#include "tst_passagefenetre.moc"
