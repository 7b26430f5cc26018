// The whole main window started on plans a previous run left behind (three plans, chapters
// ticked in each over the last two days), driven by pointer events at window coordinates
// and key presses: the side drawer's figures are right before the plans tab is ever
// opened, each plan's card shows its own progress, and deleting the active plan makes the
// newest one left active, with its chapter of the day.
#include "BibleCanonique.h"
#include "FenetreDeTest.h"
#include "app/SefaluApp.h"
#include "core/utils/AttenteSynchrone.h"
#include "core/utils/HorlogeFixe.h"
#include "data/database/Database.h"
#include "data/database/DatabaseHelper.h"
#include "data/repositories/PlanLectureRepository.h"
#include "providers/LocaleProvider.h"
#include "providers/PlanLectureProvider.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(SefaluPlugin)

using namespace Qt::Literals::StringLiterals;

namespace {
QList<ChapitrePlan> chapitres(const QString &livre, int premier, int dernier)
{
    QList<ChapitrePlan> resultat;
    for (int chapitre = premier; chapitre <= dernier; ++chapitre)
        resultat.append(ChapitrePlan{livre, chapitre});
    return resultat;
}
} // namespace

class TestPlansFenetre : public QObject
{
    Q_OBJECT

    FenetreDeTest m_fenetreDeTest;
    PiloteFenetre &m_pilote = m_fenetreDeTest.pilote();
    SefaluApp *m_app = nullptr;
    QQuickWindow *m_fenetre = nullptr;

    // The stored plans, oldest first.
    int m_bibleEnUnAn = 0;
    int m_psaumes = 0;
    int m_genese = 0;

    QObject *onglets() const { return m_fenetre->findChild<QObject *>(u"mainNavigationScreen"_s); }
    QQuickItem *carte(int planId) const { return m_pilote.element(u"plan_%1"_s.arg(planId)); }
    QString texte(const QString &nom, QQuickItem *depuis) const
    {
        QQuickItem *item = m_pilote.element(nom, depuis);
        return item ? item->property("text").toString() : QString();
    }
    bool enRetard(QQuickItem *carte) const { return m_pilote.element(u"enRetard"_s, carte)->isVisible(); }
    bool actif(QQuickItem *carte) const { return m_pilote.element(u"pastilleActif"_s, carte)->isVisible(); }
    QString chiffresTiroir(const QString &carte, const QString &champ) const
    {
        return texte(champ, m_pilote.element(carte));
    }

    // What a reader did on the 10th, 12th, 13th and 14th of January; the app starts on the 15th.
    void stockerLesPlans(TestEnvironment &environnement)
    {
        HorlogeFixe horloge(QDateTime(QDate(2025, 1, 10), QTime(10, 0)));
        PlanLectureRepository plans(environnement.databases(), horloge);
        m_bibleEnUnAn = AttenteSynchrone::attendre(plans.creerPlan(u"Bible en un an"_s, 365, 1189, std::nullopt));
        horloge.regler(QDateTime(QDate(2025, 1, 12), QTime(10, 0)));
        m_psaumes = AttenteSynchrone::attendre(plans.creerPlan(u"Psaumes"_s, 150, 150, QStringList{u"ps"_s}));
        horloge.regler(QDateTime(QDate(2025, 1, 13), QTime(18, 0)));
        AttenteSynchrone::attendre(plans.marquerChapitresLus(m_bibleEnUnAn, chapitres(u"gn"_s, 1, 10)));
        horloge.regler(QDateTime(QDate(2025, 1, 14), QTime(10, 0)));
        m_genese = AttenteSynchrone::attendre(plans.creerPlan(u"Genèse"_s, 10, 50, QStringList{u"gn"_s}));
        AttenteSynchrone::attendre(plans.marquerChapitresLus(m_bibleEnUnAn, chapitres(u"gn"_s, 11, 20)));
        AttenteSynchrone::attendre(plans.marquerChapitresLus(m_genese, chapitres(u"gn"_s, 1, 3)));
        // A store that refuses one name, so that a creation fails as a full disk would.
        AttenteSynchrone::attendre(environnement.databases().appDb())->runBlocking([](SqliteConnection &c) {
            c.execute(u"CREATE TRIGGER refus BEFORE INSERT ON plans_lecture WHEN NEW.nom = 'Refus' "
                      "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
            return true;
        });
        // As after a restart: the app opens the files anew.
        environnement.redemarrer();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_fenetreDeTest.ouvrir(QSize(480, 800), [this](TestEnvironment &environnement) {
            BibleCanonique::installer(environnement, u"fr"_s);
            stockerLesPlans(environnement);
        });
        if (QTest::currentTestFailed())
            return;
        m_app = &m_fenetreDeTest.app();
        m_fenetre = m_fenetreDeTest.fenetre();
    }

    void cleanup()
    {
        const QStringList avertissements = m_fenetreDeTest.avertissements();
        QVERIFY2(avertissements.isEmpty(), qPrintable(avertissements.join(u'\n')));
    }

    void cleanupTestCase() { m_fenetreDeTest.fermer(); }

    // The reader opens the drawer on the home tab: 23 chapters read, a streak of 2 (yesterday
    // and the day before), in French and in English. The plans tab was never shown.
    void tiroirAuDemarrage()
    {
        QCOMPARE(onglets()->property("ongletSelectionne").toInt(), 0);
        // Loaded in the background after the first frame, with no help from the reader.
        QTRY_VERIFY_WITH_TIMEOUT(m_app->planLectureProvider().etat()->statut() == EtatChargement::Statut::Pret, 10000);
        QVERIFY(!m_pilote.visible(u"plans"_s));

        QVERIFY(m_pilote.cliquer(u"boutonMenu"_s));
        QVERIFY(m_pilote.ouvert(u"tiroir"_s));
        QCOMPARE(chiffresTiroir(u"carteSerie"_s, u"nombre"_s), u"2"_s);
        QCOMPARE(chiffresTiroir(u"carteSerie"_s, u"legende"_s), u"2 jours de suite"_s);
        QCOMPARE(chiffresTiroir(u"carteChapitres"_s, u"nombre"_s), u"23"_s);
        QCOMPARE(chiffresTiroir(u"carteChapitres"_s, u"legende"_s), u"23 chapitres lus"_s);

        m_app->localeProvider().definir(u"en"_s);
        QTRY_COMPARE(chiffresTiroir(u"carteSerie"_s, u"legende"_s), u"2 day streak"_s);
        QCOMPARE(chiffresTiroir(u"carteChapitres"_s, u"legende"_s), u"23 chapters read"_s);
        m_app->localeProvider().definir(u"fr"_s);

        QTest::keyClick(m_fenetre, Qt::Key_Escape);
        QVERIFY(m_pilote.ferme(u"tiroir"_s));
    }

    // On the 15th at 10:00: Genèse (active, 10 due) is behind with 3; Psaumes (4 due) is
    // behind with none; the year's plan (19 due) is ahead with 20, though inactive.
    void chaqueCarteSesChiffres()
    {
        QVERIFY(m_pilote.cliquer(u"onglet2"_s));
        QTRY_VERIFY(m_pilote.visible(u"listePlans"_s));
        QTRY_VERIFY(carte(m_genese) && carte(m_psaumes) && carte(m_bibleEnUnAn));

        QVERIFY(actif(carte(m_genese)));
        QCOMPARE(texte(u"chiffres"_s, carte(m_genese)), u"6% • 3/50 chapitres"_s);
        QVERIFY(enRetard(carte(m_genese)));
        QVERIFY(!actif(carte(m_psaumes)));
        QCOMPARE(texte(u"chiffres"_s, carte(m_psaumes)), u"0% • 0/150 chapitres"_s);
        QVERIFY(enRetard(carte(m_psaumes)));
        QVERIFY(!actif(carte(m_bibleEnUnAn)));
        QCOMPARE(texte(u"chiffres"_s, carte(m_bibleEnUnAn)), u"2% • 20/1189 chapitres"_s);
        QVERIFY(!enRetard(carte(m_bibleEnUnAn)));
        QCOMPARE(texte(u"referenceDuJour"_s, nullptr), u"Genèse 4"_s);
    }

    // The active plan deleted from its card: Psaumes, the newest left, is active and gives
    // the chapter of the day; the year's plan keeps its own figures.
    void supprimerLePlanActif()
    {
        QQuickItem *liste = m_pilote.visible(u"listePlans"_s);
        QVERIFY(liste);
        // The card in the middle of the list, clear of the "+" button.
        QMetaObject::invokeMethod(liste, "positionViewAtIndex", Q_ARG(int, 0), Q_ARG(int, 1));
        QVERIFY(m_pilote.cliquer(m_pilote.element(u"supprimer"_s, carte(m_genese))));
        QVERIFY(m_pilote.ouvert(u"dialogueSuppression"_s));
        QVERIFY(m_pilote.cliquer(u"confirmerSuppression"_s));
        QVERIFY(m_pilote.ferme(u"dialogueSuppression"_s));

        QTRY_VERIFY(!carte(m_genese));
        QTRY_VERIFY(carte(m_psaumes) && actif(carte(m_psaumes)));
        QVERIFY(!actif(carte(m_bibleEnUnAn)));
        QCOMPARE(texte(u"chiffres"_s, carte(m_bibleEnUnAn)), u"2% • 20/1189 chapitres"_s);
        QTRY_VERIFY(m_pilote.visible(u"carteChapitreDuJour"_s));
        QCOMPARE(texte(u"referenceDuJour"_s, nullptr), u"Psaumes 1"_s);
        QCOMPARE(m_app->planLectureProvider().totalChapitresLus(), 20);
    }

    // A plan the store refuses: the form stays, with the failure in red, and nothing is added.
    void creationRefusee()
    {
        QObject *navigateur = m_fenetre->findChild<QObject *>(u"navigateur"_s);
        QVERIFY(navigateur);
        const int avant = int(m_app->planLectureProvider().plans().size());
        QVERIFY(m_pilote.cliquer(u"boutonAjouter"_s));
        QTRY_COMPARE(navigateur->property("depth").toInt(), 2);
        QTRY_VERIFY(!navigateur->property("busy").toBool());
        QVERIFY(m_pilote.cliquer(u"champNom"_s));
        m_pilote.taper(u"Refus"_s);
        QVERIFY(m_pilote.cliquer(u"creer"_s));
        QQuickItem *erreur = nullptr;
        QTRY_VERIFY((erreur = m_pilote.visible(u"erreurCreation"_s)) != nullptr);
        QVERIFY(erreur->property("text").toString().startsWith(u"Impossible de créer le plan : "_s));
        QVERIFY(m_pilote.visible(u"creer"_s)->isEnabled());
        QCOMPARE(navigateur->property("depth").toInt(), 2);
        QCOMPARE(int(m_app->planLectureProvider().plans().size()), avant);
        QTest::keyClick(m_fenetre, Qt::Key_Escape);
        QTRY_COMPARE(navigateur->property("depth").toInt(), 1);
    }
};

QTEST_MAIN(TestPlansFenetre)

#include "tst_plansfenetre.moc"
