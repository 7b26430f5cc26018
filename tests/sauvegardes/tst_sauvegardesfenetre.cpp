// A backup restored from the settings tab of the whole main window, with presses and releases
// at window coordinates: the reading state shows the restored highlights without a restart.
#include "FenetreDeTest.h"
#include "PiloteFenetre.h"
#include "app/SefaluApp.h"
#include "core/utils/AttenteSynchrone.h"
#include "data/sauvegardes/SauvegardesAppDb.h"
#include "providers/BibleProvider.h"
#include "providers/DonneesPersonnellesProvider.h"

#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

Q_IMPORT_QML_PLUGIN(SefaluPlugin)

class TestSauvegardesFenetre : public QObject
{
    Q_OBJECT

private:
    FenetreDeTest m_fenetreDeTest;

private Q_SLOTS:
    void initTestCase() { m_fenetreDeTest.ouvrir(QSize(1000, 800)); }
    void cleanupTestCase() { m_fenetreDeTest.fermer(); }

    void restaurerDepuisLesParametres()
    {
        PiloteFenetre &pilote = m_fenetreDeTest.pilote();
        SefaluApp &app = m_fenetreDeTest.app();
        BibleProvider &bible = m_fenetreDeTest.bible();
        m_fenetreDeTest.ouvrirChapitre(QStringLiteral("jo"), 1);
        AttenteSynchrone::attendre(bible.surlignerVersetAsync(3, QStringLiteral("jaune")));
        SauvegardesAppDb sauvegardes(app.databaseHelper(), Horloge::systeme());
        AttenteSynchrone::attendre(sauvegardes.sauvegarder());
        AttenteSynchrone::attendre(bible.retirerSurlignageAsync(3));
        QVERIFY(!bible.surlignages().contains(3));
        AttenteSynchrone::attendre(app.donneesPersonnellesProvider().listerAsync());

        m_fenetreDeTest.allerAOnglet(4);
        // The section lies at the foot of the settings page.
        QQuickItem *page = pilote.visible(QStringLiteral("page"));
        QVERIFY(page);
        QTRY_VERIFY(pilote.visible(QStringLiteral("restaurer0")));
        page->setProperty("contentY", page->property("contentHeight").toReal() - page->height());
        pilote.attendreImage();
        QVERIFY(pilote.cliquer(QStringLiteral("restaurer0")));
        QVERIFY(pilote.ouvert(QStringLiteral("confirmationRestauration")));
        const QList<QQuickItem *> ok = pilote.items([](QQuickItem *item) {
            return item->inherits("QQuickAbstractButton") && item->isVisible() &&
                item->property("text").toString() == QLatin1String("OK");
        });
        QCOMPARE(ok.size(), 1);
        QVERIFY(pilote.cliquer(ok.first()));

        // The reading state read the restored data again: the highlight is back on screen.
        QTRY_VERIFY_WITH_TIMEOUT(bible.surlignages().value(3) == QLatin1String("jaune"), 10000);
        // The settings tab tells it in its own brief message.
        QQuickItem *message = pilote.element(QStringLiteral("message"), page->parentItem());
        QVERIFY(message);
        QTRY_COMPARE(message->property("texte").toString(), QStringLiteral("Sauvegarde restaurée."));
    }

    // The export button opens the file dialog (the desktop's, or Qt Quick's own where there
    // is none: that one needs its folder model installed, or the app stops here).
    void exporterOuvreLeChoixDuFichier()
    {
        PiloteFenetre &pilote = m_fenetreDeTest.pilote();
        m_fenetreDeTest.allerAOnglet(4);
        QTRY_VERIFY(pilote.visible(QStringLiteral("exporterDonnees")));
        // The brief message of an earlier case lies over the foot of the page until it goes.
        QTRY_VERIFY_WITH_TIMEOUT(!pilote.visible(QStringLiteral("message")), 15000);
        QQuickItem *page = pilote.visible(QStringLiteral("page"));
        QVERIFY(page);
        page->setProperty("contentY", page->property("contentHeight").toReal() - page->height());
        pilote.attendreImage();
        QVERIFY(pilote.cliquer(QStringLiteral("exporterDonnees")));
        QObject *dialogue = pilote.fenetre()->findChild<QObject *>(QStringLiteral("choixExport"));
        QVERIFY(dialogue);
        QTRY_VERIFY(dialogue->property("visible").toBool());
        QMetaObject::invokeMethod(dialogue, "reject");
        QTRY_VERIFY(!dialogue->property("visible").toBool());
    }
};

QTEST_MAIN(TestSauvegardesFenetre)
#include "tst_sauvegardesfenetre.moc"
