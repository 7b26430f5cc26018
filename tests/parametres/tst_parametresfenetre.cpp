// The side drawer and the settings tab inside the whole main window, as the app starts it,
// driven by presses and releases at window coordinates: the theme and the interface language
// changed from the drawer and from the settings tab, the reminder set from the drawer, and the
// update offer that the content server's new version brings once, 2 s after start.
#include "ContenuServi.h"
#include "FenetreDeTest.h"

#include "app/SefaluApp.h"
#include "providers/LocaleProvider.h"
#include "providers/MiseAJourProvider.h"
#include "providers/ReglagesProvider.h"
#include "providers/ThemeProvider.h"

#include <QDir>
#include <QFile>
#include <QNetworkReply>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

// Runs one whole main window against a local content server and shares it between all the test
// slots. initTestCase publishes version 9.9.9, attaches the app to the engine and opens the
// window. Each test then presses items by name through m_pilote and compares what the window shows
// with the state held by the app's providers. Qt Test calls the slots in the order they are
// declared, and that order counts: the start-up offer must be closed first, and the theme and
// language tests go back to the light theme and French before they end.
Q_IMPORT_QML_PLUGIN(SefaluPlugin)

class TstParametresFenetre : public QObject
{
    Q_OBJECT

private:
    ContenuServi m_contenu;
    FenetreDeTest m_fenetreDeTest;
    PiloteFenetre &m_pilote = m_fenetreDeTest.pilote();
    QQuickWindow *m_fenetre = nullptr;

    SefaluApp &app() const { return m_fenetreDeTest.app(); }
    QQuickItem *element(const QString &nom, QQuickItem *depuis = nullptr) const
    {
        return m_pilote.element(nom, depuis);
    }
    QString texteOnglet(int index) const
    {
        return element(QStringLiteral("onglet%1").arg(index))->property("text").toString();
    }

    // With SEFALU_SCREENSHOTS_DIR set, the window as it stands, for a look by eye.
    void enregistrer(const QString &nom) const
    {
        const QString dossier = qEnvironmentVariable("SEFALU_SCREENSHOTS_DIR");
        // An unset variable reads as an empty string, so an ordinary run writes no image.
        if (dossier.isEmpty())
            return;
        QDir().mkpath(dossier);
        m_pilote.attendreImage();
        QVERIFY(m_fenetre->grabWindow().save(dossier + QLatin1Char('/') + nom + QStringLiteral(".png")));
    }

    // A QVERIFY that fails in a helper leaves only the helper: the slot that called it is marked
    // as failed but carries on.
    void ouvrirTiroir()
    {
        QVERIFY(m_pilote.cliquer(QStringLiteral("boutonMenu")));
        QVERIFY(m_pilote.ouvert(QStringLiteral("tiroir")));
    }

    void fermerTiroir()
    {
        QVERIFY(m_pilote.fermerPopups());
        QVERIFY(m_pilote.ferme(QStringLiteral("tiroir")));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_contenu.demarrer(), qPrintable(m_contenu.erreurs()));
        QFile version(m_contenu.chemin(QStringLiteral("version.json")));
        QVERIFY(version.open(QIODevice::WriteOnly));
        QVERIFY(version.write("{\"version_app\": \"9.9.9\", \"url_apk\": \"https://example.org/releases/9.9.9\"}") > 0);
        version.close();
        m_fenetreDeTest.ouvrir(QSize(480, 900), {}, m_contenu.baseUrl());
        m_fenetre = m_fenetreDeTest.fenetre();
    }

    void cleanupTestCase() { m_fenetreDeTest.fermer(); }

    // 2 s after start the new version is offered once; "Plus tard" closes the offer, and a
    // later check from the settings offers nothing more.
    void offreDeMiseAJour()
    {
        QVERIFY(m_pilote.ouvert(QStringLiteral("dialogueMiseAJour")));
        QCOMPARE(element(QStringLiteral("texteMiseAJour"))->property("text").toString(),
                 QStringLiteral("Une nouvelle version (9.9.9) de Sefalu est disponible."));
        enregistrer(QStringLiteral("update-offer"));
        QVERIFY(m_pilote.cliquer(QStringLiteral("plusTard")));
        QVERIFY(m_pilote.ferme(QStringLiteral("dialogueMiseAJour")));
        QVERIFY(app().miseAJourProvider().offreMontree());

        QSignalSpy offre(&app().miseAJourProvider(), &MiseAJourProvider::offreDisponible);
        // A check would make its request at once (its reply is the manager's child).
        const qsizetype enCours = app().reseau().findChildren<QNetworkReply *>().size();
        app().miseAJourProvider().verifierAutomatiquement();
        QCOMPARE(app().reseau().findChildren<QNetworkReply *>().size(), enCours);
        QCOMPARE(offre.size(), 0);
        QVERIFY(m_pilote.ferme(QStringLiteral("dialogueMiseAJour")));
    }

    // From the drawer: dark mode, then English, then back; the tabs stay where they were.
    void themeEtLangueDepuisLeTiroir()
    {
        // A tab other than 0, so that the last line of this test would notice a fall back to the
        // first tab.
        QVERIFY(m_pilote.cliquer(QStringLiteral("onglet2")));
        ouvrirTiroir();
        QVERIFY(element(QStringLiteral("dateDuJour"))->isVisible());
        // A fixed text: the app must run on a clock set to 15 January 2025, whatever the real
        // date.
        QCOMPARE(element(QStringLiteral("dateDuJour"))->property("text").toString(), QStringLiteral("15 janv. 2025"));
        QVERIFY(m_pilote.cliquer(QStringLiteral("interrupteurModeSombre")));
        QTRY_VERIFY(app().themeProvider().modeSombre());
        // Checks the window itself as well as the provider: its background has to follow the
        // theme.
        QTRY_COMPARE(m_fenetre->color(), QColor(QStringLiteral("#121212")));
        enregistrer(QStringLiteral("drawer-dark"));

        QVERIFY(m_pilote.cliquer(QStringLiteral("segment_en")));
        QTRY_COMPARE(app().localeProvider().codeLangue(), QStringLiteral("en"));
        // The drawer is still open here, and texts already on screen must change language without
        // being reopened.
        QTRY_COMPARE(texteOnglet(4), QStringLiteral("Settings"));
        QTRY_COMPARE(element(QStringLiteral("dateDuJour"))->property("text").toString(),
                     QStringLiteral("Jan 15, 2025"));
        enregistrer(QStringLiteral("drawer-dark-en"));

        QVERIFY(m_pilote.cliquer(QStringLiteral("segment_fr")));
        QTRY_COMPARE(texteOnglet(4), QStringLiteral("Paramètres"));
        QVERIFY(m_pilote.cliquer(QStringLiteral("interrupteurModeSombre")));
        QTRY_VERIFY(!app().themeProvider().modeSombre());
        fermerTiroir();
        QCOMPARE(element(QStringLiteral("mainNavigationScreen"))->property("ongletSelectionne").toInt(), 2);
    }

    // From the settings tab: the same controls, and the drawer's switch follows them.
    void themeEtLangueDepuisLesParametres()
    {
        QVERIFY(m_pilote.cliquer(QStringLiteral("onglet4")));
        QQuickItem *parametres = element(QStringLiteral("parametres"));
        QTRY_VERIFY(parametres->isVisible());
        // The drawer has a switch of the same name but is closed now, so the one to press is the
        // tab's.
        QVERIFY(m_pilote.cliquer(QStringLiteral("interrupteurModeSombre")));
        QTRY_VERIFY(app().themeProvider().modeSombre());
        QVERIFY(m_pilote.cliquer(QStringLiteral("segment_en")));
        QTRY_COMPARE(texteOnglet(0), QStringLiteral("Home"));
        QCOMPARE(element(QStringLiteral("ligneVersion"), parametres)->property("text").toString(),
                 QStringLiteral("Sefalu — version ") + QStringLiteral(SEFALU_VERSION));
        enregistrer(QStringLiteral("settings-dark-en"));

        ouvrirTiroir();
        const QList<QQuickItem *> interrupteurs = m_pilote.items(QStringLiteral("interrupteurModeSombre"));
        QCOMPARE(interrupteurs.size(), 2); // the drawer's and the tab's
        // Only the tab's switch was pressed, so the drawer's can be checked only if both follow
        // the same theme state.
        for (QQuickItem *interrupteur : interrupteurs)
            QVERIFY(interrupteur->property("checked").toBool());
        fermerTiroir();

        // Back to French and the light theme, for the test that follows in the same window.
        QVERIFY(m_pilote.cliquer(QStringLiteral("segment_fr")));
        QTRY_COMPARE(texteOnglet(0), QStringLiteral("Accueil"));
        QVERIFY(m_pilote.cliquer(QStringLiteral("interrupteurModeSombre")));
        QTRY_VERIFY(!app().themeProvider().modeSombre());
    }

    // The reminder set from the drawer shows on the settings tab.
    void rappelDepuisLeTiroir()
    {
        ouvrirTiroir();
        QSignalSpy planifie(&app().reglagesProvider(), &ReglagesProvider::rappelPlanifie);
        QVERIFY(m_pilote.cliquer(QStringLiteral("entreeRappel")));
        QVERIFY(m_pilote.ouvert(QStringLiteral("selecteurHeure")));
        enregistrer(QStringLiteral("reminder-picker"));
        // The picker opens on 07h00 with the hours in focus. Down moves 7 to 8, Tab goes to the
        // minutes and Page Down moves 0 to 10, hence the 8 and 10 expected below.
        QTest::keyClick(m_fenetre, Qt::Key_Down);
        QTest::keyClick(m_fenetre, Qt::Key_Tab);
        QTest::keyClick(m_fenetre, Qt::Key_PageDown);
        QVERIFY(m_pilote.cliquer(QStringLiteral("validerHeure")));
        QTRY_COMPARE(planifie.size(), 1);
        QCOMPARE(planifie.constFirst().at(0).toInt(), 8);
        QCOMPARE(planifie.constFirst().at(1).toInt(), 10);
        fermerTiroir();
        QVERIFY(m_pilote.cliquer(QStringLiteral("onglet4")));
        // Looked up under the settings tab, so that an item of the same name elsewhere cannot
        // answer for it.
        QTRY_COMPARE(element(QStringLiteral("texteRappel"), element(QStringLiteral("parametres")))->property("text"),
                     QVariant(QStringLiteral("08h10")));
    }
};

QTEST_MAIN(TstParametresFenetre)
#include "tst_parametresfenetre.moc"
