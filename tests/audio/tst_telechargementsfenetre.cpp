// The offline audio screen inside the whole main window, as the app starts it, driven by
// presses and releases at window coordinates: opened from the side drawer and from the
// settings tab, a small book downloaded from the reference content server, its count shown,
// then deleted through the confirmation dialog.
#include "ContenuServi.h"
#include "FenetreDeTest.h"

#include "FichiersDeTest.h"
#include "app/SefaluApp.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

// Checks that the offline audio list, its texts, the files on disk and the delete dialog agree
// when all are worked by presses. One content server and one window serve both tests, so each test
// ends by bringing the navigator back to depth 1 for the next. A test presses its way in, waits in
// ecranOuvert() until the pushed screen has settled, looks items up below that screen, and leaves
// through revenir().
Q_IMPORT_QML_PLUGIN(SefaluPlugin)

class TstTelechargementsFenetre : public QObject
{
    Q_OBJECT

private:
    // Declared before the window, so it is destroyed after it: the app was given this server's
    // address and may talk to it until the window is gone.
    ContenuServi m_contenu;
    FenetreDeTest m_fenetre;
    PiloteFenetre &m_pilote = m_fenetre.pilote();

    QObject *navigateur() const { return m_fenetre.navigateur(); }
    QQuickItem *pageCourante() const { return m_fenetre.dessus(); }
    // Passing `depuis` narrows the search to one item's subtree. It matters for names such as
    // boutonMenu, which exists both on the starting screen and on the pushed one.
    QQuickItem *element(const QString &nom, QQuickItem *depuis = nullptr) const
    {
        return m_pilote.element(nom, depuis);
    }

    // With SEFALU_SCREENSHOTS_DIR set, the window as it stands, for a look by eye.
    void enregistrer(const QString &nom) const
    {
        const QString dossier = qEnvironmentVariable("SEFALU_SCREENSHOTS_DIR");
        if (dossier.isEmpty())
            return;
        QDir().mkpath(dossier);
        m_pilote.attendreImage();
        QVERIFY(m_fenetre.fenetre()->grabWindow().save(dossier + QLatin1Char('/') + nom + QStringLiteral(".png")));
    }

    // The screen on top of the tabs, its books read.
    QQuickItem *ecranOuvert()
    {
        // Depth 2 is the tabs plus one pushed page. The depth can change while the page is still
        // sliding in, so `busy` is awaited next; a press during the transition could miss a moving
        // item.
        if (!QTest::qWaitFor([this] { return navigateur()->property("depth").toInt() == 2; }, 5000))
            return nullptr;
        if (!QTest::qWaitFor([this] { return !navigateur()->property("busy").toBool(); }, 5000))
            return nullptr;
        QQuickItem *ecran = pageCourante();
        if (!ecran || !QTest::qWaitFor([ecran] { return ecran->property("etat").value<QObject *>() != nullptr; }))
            return nullptr;
        return ecran;
    }

    // The pushed screen's own boutonMenu goes back instead of opening the drawer. Waiting for the
    // transition to end lets the next test press at once.
    void revenir(QQuickItem *ecran)
    {
        QVERIFY(m_pilote.cliquer(element(QStringLiteral("boutonMenu"), ecran)));
        QTRY_COMPARE(navigateur()->property("depth").toInt(), 1);
        QTRY_VERIFY(!navigateur()->property("busy").toBool());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_contenu.demarrer(), qPrintable(m_contenu.erreurs()));
        // Two chapters, to match the "0/2" text and the two file names expected later. The bytes
        // are filler: the tests look at counts and names and play nothing.
        for (int chapitre = 1; chapitre <= 2; ++chapitre) {
            const QString chemin = m_contenu.chemin(QStringLiteral("audio/fr/jo/%1.opus").arg(chapitre));
            QVERIFY(FichiersDeTest::ecrire(chemin, QByteArray(8192, 'o')));
        }
        // Opened last, once the server runs and the chapters are in place, because the app needs
        // the server's address from its start.
        m_fenetre.ouvrir(QSize(480, 800), {}, m_contenu.baseUrl());
    }

    void cleanupTestCase() { m_fenetre.fermer(); }

    // From the drawer's entry: French chosen with its chip, Jean downloaded and counted,
    // then deleted once the dialog confirms.
    void telechargerPuisSupprimerDepuisLeTiroir()
    {
        QVERIFY(m_pilote.cliquer(QStringLiteral("boutonMenu")));
        QVERIFY(m_pilote.ouvert(QStringLiteral("tiroir")));
        QVERIFY(m_pilote.cliquer(QStringLiteral("entreeAudioHorsLigne")));
        QVERIFY(m_pilote.ferme(QStringLiteral("tiroir")));
        QQuickItem *ecran = ecranOuvert();
        QVERIFY(ecran);
        QCOMPARE(element(QStringLiteral("titre"), ecran)->property("text").toString(),
                 QStringLiteral("Téléchargement audio hors-ligne"));

        QVERIFY(m_pilote.cliquer(element(QStringLiteral("puce_fr"), ecran)));
        QObject *etat = ecran->property("etat").value<QObject *>();
        QTRY_COMPARE(etat->property("codeLangue").toString(), QStringLiteral("fr"));
        // Choosing a language changes the list, so the row is awaited before its pointer is kept;
        // `jo` and `statut` are then used to the end of the test.
        QTRY_VERIFY(element(QStringLiteral("livre_jo"), ecran));
        QQuickItem *jo = element(QStringLiteral("livre_jo"), ecran);
        QQuickItem *statut = element(QStringLiteral("statut"), jo);
        QCOMPARE(statut->property("text").toString(), QStringLiteral("0/2 chapitres téléchargés"));
        QCOMPARE(element(QStringLiteral("compte"), ecran)->property("text").toString(),
                 QStringLiteral("4 livres correspondants"));
        enregistrer(QStringLiteral("offline-audio"));

        QVERIFY(m_pilote.cliquer(element(QStringLiteral("boutonTelecharger"), jo)));
        QTRY_COMPARE_WITH_TIMEOUT(statut->property("text").toString(), QStringLiteral("Livre téléchargé"), 10000);
        const QString audio = m_fenetre.app().paths().dataFile(QStringLiteral("audio/fr/jo"));
        // entryList() sorts by name, and the exact comparison also fails on a leftover partial
        // file.
        QCOMPARE(QDir(audio).entryList(QDir::Files), (QStringList{QStringLiteral("1.opus"), QStringLiteral("2.opus")}));
        enregistrer(QStringLiteral("offline-audio-downloaded"));

        QVERIFY(m_pilote.cliquer(element(QStringLiteral("boutonSupprimer"), jo)));
        QVERIFY(m_pilote.ouvert(QStringLiteral("dialogueSuppressionAudio")));
        enregistrer(QStringLiteral("offline-audio-delete"));
        QVERIFY(m_pilote.cliquer(QStringLiteral("confirmerSuppression")));
        QVERIFY(m_pilote.ferme(QStringLiteral("dialogueSuppressionAudio")));
        QTRY_COMPARE(statut->property("text").toString(), QStringLiteral("0/2 chapitres téléchargés"));
        // Holds whether the deletion leaves an empty folder or removes the folder too, since
        // entryList() is empty in both cases.
        QVERIFY(QDir(audio).entryList(QDir::Files).isEmpty());
        revenir(ecran);
    }

    // From the settings tab's offline content.
    void depuisLesParametres()
    {
        QVERIFY(m_pilote.cliquer(QStringLiteral("onglet4")));
        QQuickItem *entree = element(QStringLiteral("audioHorsLigne"), element(QStringLiteral("parametres")));
        QVERIFY(entree);
        // The entry can be found before the tab has come into view, while a press at its
        // coordinates needs it shown.
        QTRY_VERIFY(entree->isVisible());
        QVERIFY(m_pilote.cliquer(entree));
        QQuickItem *ecran = ecranOuvert();
        QVERIFY(ecran);
        QTRY_VERIFY(element(QStringLiteral("listeLivres"), ecran)->isVisible());
        revenir(ecran);
        QVERIFY(m_pilote.cliquer(QStringLiteral("onglet0")));
    }
};

QTEST_MAIN(TstTelechargementsFenetre)

#include "tst_telechargementsfenetre.moc"
