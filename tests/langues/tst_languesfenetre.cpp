// The whole main window, loaded as the app loads it (every tab alive, the settings tab
// with its Bible-language selector among them), driven by pointer clicks sent to the
// window at the mapped centre of what a reader would click. The content server offers one
// language to download.
#include "ContenuServi.h"
#include "FenetreDeTest.h"

#include "app/SefaluApp.h"
#include "providers/BibleProvider.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(SefaluPlugin)

class TstLanguesFenetre : public QObject
{
    Q_OBJECT

private:
    ContenuServi m_contenu;
    FenetreDeTest m_fenetreDeTest;
    PiloteFenetre &m_pilote = m_fenetreDeTest.pilote();
    SefaluApp *m_app = nullptr;
    QQuickWindow *m_fenetre = nullptr;

    QQuickItem *element(const QString &nom, QQuickItem *depuis = nullptr) const
    {
        return m_pilote.element(nom, depuis);
    }

    void cliquer(QQuickItem *item) const { QVERIFY(m_pilote.cliquer(item)); }

    void ongletParametres(bool afficher)
    {
        QQuickItem *ecran = element(QStringLiteral("mainNavigationScreen"));
        QVERIFY(ecran);
        ecran->setProperty("ongletSelectionne", afficher ? 4 : 0);
        QTRY_VERIFY(element(QStringLiteral("parametres"))->isVisible() == afficher);
    }

    // With SEFALU_SCREENSHOTS_DIR set, the window as it stands, for a look by eye.
    void enregistrer(const QString &nom) const
    {
        const QString dossier = qEnvironmentVariable("SEFALU_SCREENSHOTS_DIR");
        if (dossier.isEmpty())
            return;
        QDir().mkpath(dossier);
        QVERIFY(m_fenetre->grabWindow().save(dossier + QLatin1Char('/') + nom + QStringLiteral(".png")));
    }

    QObject *tiroir() const
    {
        return element(QStringLiteral("mainNavigationScreen"))->property("tiroir").value<QObject *>();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_contenu.demarrer(), qPrintable(m_contenu.erreurs()));
        QVERIFY(m_contenu.ecrireCatalogue(R"([{"code": "xyz", "label": "XYZ", "nom": "Xyzien", )"
                                          R"("db_url": "%BASE%/bibles/bible_xyz.db", "taille_mb": 1}])"));
        // The window's own size at start.
        m_fenetreDeTest.ouvrir(QSize(420, 780), {}, m_contenu.baseUrl());
        if (QTest::currentTestFailed())
            return;
        m_app = &m_fenetreDeTest.app();
        m_fenetre = m_fenetreDeTest.fenetre();
        // A tab is built the first time it is shown: the settings tab and its selector live
        // from then on.
        QVERIFY(!element(QStringLiteral("parametres")));
        ongletParametres(true);
        QVERIFY(element(QStringLiteral("selecteurLangueBiblique")));
        ongletParametres(false);
    }

    void cleanupTestCase() { m_fenetreDeTest.fermer(); }

    // The side drawer opened with its button, a click on its entry (inside a pop-up of the
    // window) does what it says: the drawer closes and the tracts and books screen opens;
    // its back button brings the tabs back.
    void entreeDuTiroir()
    {
        QObject *leTiroir = tiroir();
        QVERIFY(leTiroir);
        cliquer(element(QStringLiteral("boutonMenu"), element(QStringLiteral("accueil"))));
        QTRY_VERIFY(leTiroir->property("opened").toBool());
        cliquer(element(QStringLiteral("entreeRessources")));
        QQuickItem *navigateur = element(QStringLiteral("navigateur"));
        QVERIFY(navigateur);
        QTRY_COMPARE(navigateur->property("depth").toInt(), 2);
        QTRY_VERIFY(!leTiroir->property("visible").toBool());
        auto *page = navigateur->property("currentItem").value<QQuickItem *>();
        QTRY_VERIFY(!navigateur->property("busy").toBool());
        cliquer(element(QStringLiteral("boutonMenu"), page));
        QTRY_COMPARE(navigateur->property("depth").toInt(), 1);
        QTRY_VERIFY(!navigateur->property("busy").toBool());
    }

    // The selector opens and closes under the pointer, a press elsewhere closes it, and
    // the window's pop-ups keep their clicks afterwards.
    void selecteurALaSouris()
    {
        ongletParametres(true);
        QQuickItem *selecteur = element(QStringLiteral("selecteurLangueBiblique"));
        cliquer(element(QStringLiteral("ligneCourante"), selecteur));
        QTRY_VERIFY(selecteur->property("ouvert").toBool());
        cliquer(element(QStringLiteral("ligneCourante"), selecteur));
        QTRY_VERIFY(!selecteur->property("ouvert").toBool());

        cliquer(element(QStringLiteral("ligneCourante"), selecteur));
        QTRY_VERIFY(selecteur->property("ouvert").toBool());
        // The settings title, far from the list.
        cliquer(element(QStringLiteral("titre"), element(QStringLiteral("parametres"))));
        QTRY_VERIFY(!selecteur->property("ouvert").toBool());

        ongletParametres(false);
        entreeDuTiroir();
    }

    // A language downloaded from the selector becomes the one read and shows in the list,
    // ticked and in view, past the five shipped languages.
    void langueTelechargeeDansLeSelecteur()
    {
        ongletParametres(true);
        QQuickItem *selecteur = element(QStringLiteral("selecteurLangueBiblique"));
        QObject *telechargeables = selecteur->property("telechargeables").value<QObject *>();
        QVERIFY(telechargeables);
        QTRY_COMPARE_WITH_TIMEOUT(telechargeables->property("count").toInt(), 1, 10000);
        cliquer(element(QStringLiteral("ligneCourante"), selecteur));
        QTRY_VERIFY(selecteur->property("ouvert").toBool());
        enregistrer(QStringLiteral("settings-bible-language-download"));
        QQuickItem *liste = element(QStringLiteral("liste"), selecteur);
        QVERIFY(liste);
        QQuickItem *ligne = element(QStringLiteral("telechargeable_xyz"), liste);
        QVERIFY(ligne);
        liste->setProperty("contentY", liste->property("contentHeight").toReal() - liste->height());
        cliquer(ligne);
        QObject *bible = &m_app->bibleProvider();
        QTRY_COMPARE_WITH_TIMEOUT(bible->property("langue").toString(), QStringLiteral("xyz"), 10000);
        QTRY_COMPARE(element(QStringLiteral("libelleCourant"), selecteur)->property("text").toString(),
                     QStringLiteral("XYZ"));

        if (selecteur->property("ouvert").toBool())
            cliquer(element(QStringLiteral("ligneCourante"), selecteur));
        QTRY_VERIFY(!selecteur->property("ouvert").toBool());
        cliquer(element(QStringLiteral("ligneCourante"), selecteur));
        QTRY_VERIFY(selecteur->property("ouvert").toBool());
        QQuickItem *installee = element(QStringLiteral("installee_xyz"), liste);
        QVERIFY(installee);
        QVERIFY(element(QStringLiteral("coche"), installee)->isVisible());
        QTRY_COMPARE(liste->property("moving").toBool(), false);
        enregistrer(QStringLiteral("settings-bible-language-open"));
        const qreal haut = installee->mapToItem(liste, QPointF()).y();
        QVERIFY2(haut >= 0 && haut + installee->height() <= liste->height() + 0.5,
                 qPrintable(QStringLiteral("row at %1 in a list %2 high").arg(haut).arg(liste->height())));
        // Under the pointer, it is the row that answers.
        cliquer(installee);
        QTRY_VERIFY(!selecteur->property("ouvert").toBool());
        ongletParametres(false);
    }
};

QTEST_MAIN(TstLanguesFenetre)

#include "tst_languesfenetre.moc"
