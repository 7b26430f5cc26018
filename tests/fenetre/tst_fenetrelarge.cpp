// The whole main window on a wide desktop screen: two Bibles side by side in the reading
// tab, and the screens that use the width. Driven by pointer events at window coordinates.
#include "BibleCanonique.h"
#include "BiblePackWriter.h"
#include "FenetreDeTest.h"
#include "app/SefaluApp.h"
#include "core/utils/AttenteSynchrone.h"
#include "core/utils/Horloge.h"
#include "data/repositories/PlanLectureRepository.h"
#include "providers/BibleProvider.h"
#include "providers/ChallengeProvider.h"
#include "providers/EtatComparaison.h"
#include "providers/PlanLectureProvider.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QWheelEvent>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(SefaluPlugin)

namespace {
constexpr int idJean = 43;

QList<int> deA(int premier, int dernier)
{
    QList<int> numeros;
    for (int numero = premier; numero <= dernier; ++numero)
        numeros.append(numero);
    return numeros;
}

QString texteVerset(const QString &code, int verset)
{
    return BibleCanonique::texteVerset(
        code, code == QLatin1String("en") ? QStringLiteral("John") : QStringLiteral("Jean"), 3, verset);
}

QRectF rectangle(QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}
} // namespace

class TestFenetreLarge : public QObject
{
    Q_OBJECT

private:
    FenetreDeTest m_fenetreDeTest;
    PiloteFenetre &m_pilote = m_fenetreDeTest.pilote();
    QQuickWindow *m_fenetre = nullptr;
    const QSize m_taille{1600, 1000};
    // The stored plans: the whole Bible, then the Psalms (the latest, listed first).
    int m_bible = 0;
    int m_psaumes = 0;

    BibleProvider &bible() { return m_fenetreDeTest.bible(); }
    QQuickItem *visible(const QString &nom) const { return m_pilote.visible(nom); }

    // The reading tab's comparison.
    EtatComparaison *comparaison() const
    {
        const auto etats = m_fenetre->findChildren<EtatComparaison *>();
        return etats.size() == 1 ? etats.constFirst() : nullptr;
    }

    // The second Bible's cell of verse `verset`, shown with its verse.
    QQuickItem *celluleSeconde(int verset) const
    {
        QQuickItem *cellule = visible(QStringLiteral("compare_%1").arg(verset));
        return cellule && cellule->property("present").toBool() ? cellule : nullptr;
    }

    void redimensionner(int largeur)
    {
        m_fenetre->resize(largeur, m_taille.height());
        QTRY_COMPARE(m_fenetre->width(), largeur);
        // The lists lay their rows out again at the next polish: a click before it lands where a
        // row was. On a loaded machine one frame's wait may end before that.
        QVERIFY(QQuickTest::qWaitForPolish(m_fenetre));
        m_pilote.attendreImage();
    }

    QString texteDe(QQuickItem *cellule, const QString &nom) const
    {
        QQuickItem *texte = m_pilote.element(nom, cellule);
        return texte ? texte->property("text").toString() : QString();
    }

    void lireJean3()
    {
        m_fenetreDeTest.allerAOnglet(1);
        m_fenetreDeTest.ouvrirChapitre(QStringLiteral("jo"), 3);
        QTRY_VERIFY(visible(QStringLiteral("verset_1")));
    }

    // The English Bible beside the French one.
    void comparer()
    {
        QVERIFY(comparaison());
        if (!comparaison()->active())
            QVERIFY(m_pilote.cliquer(QStringLiteral("boutonComparer")));
        QTRY_VERIFY(comparaison()->affichee());
        if (comparaison()->langue() != QLatin1String("en"))
            choisirSeconde(QStringLiteral("en"));
        QTRY_VERIFY(celluleSeconde(1));
    }

    void choisirSeconde(const QString &code)
    {
        QVERIFY(m_pilote.cliquer(QStringLiteral("choixSecondeBible")));
        QVERIFY(m_pilote.ouvert(QStringLiteral("menuSecondeBible")));
        // The Bible in force is marked; the first Bible is not offered.
        QQuickItem *enCours = m_pilote.element(QStringLiteral("secondeBible_") + comparaison()->langue());
        QVERIFY(enCours && enCours->property("checked").toBool());
        QVERIFY(!m_pilote.element(QStringLiteral("secondeBible_") + bible().langue()));
        QVERIFY(m_pilote.cliquer(QStringLiteral("secondeBible_") + code));
        QTRY_COMPARE(comparaison()->langue(), code);
        QVERIFY(m_pilote.ferme(QStringLiteral("menuSecondeBible")));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // John 3 in full in French; in English without verse 2 and with a verse 37.
        m_fenetreDeTest.ouvrir(m_taille, [this](TestEnvironment &environnement) {
            BibleText francais = BibleCanonique::texte(QStringLiteral("fr"));
            BibleCanonique::remplacerChapitre(francais, QStringLiteral("fr"), idJean, 3, deA(1, 36));
            BiblePackWriter::ecrire(francais, environnement.assetFile(QStringLiteral("fr")), TestEnvironment::cle);
            BibleText anglais = BibleCanonique::texte(QStringLiteral("en"));
            QList<int> versets = deA(1, 37);
            versets.removeOne(2);
            BibleCanonique::remplacerChapitre(anglais, QStringLiteral("en"), idJean, 3, versets);
            BiblePackWriter::ecrire(anglais, environnement.assetFile(QStringLiteral("en")), TestEnvironment::cle);
            BibleCanonique::installer(environnement, QStringLiteral("bbj"), true);
            PlanLectureRepository plans(environnement.databases(), Horloge::systeme());
            m_bible =
                AttenteSynchrone::attendre(plans.creerPlan(QStringLiteral("Bible en un an"), 365, 1189, std::nullopt));
            m_psaumes = AttenteSynchrone::attendre(
                plans.creerPlan(QStringLiteral("Psaumes"), 150, 150, QStringList{QStringLiteral("ps")}));
            environnement.redemarrer();
        });
        m_fenetre = m_fenetreDeTest.fenetre();
    }

    void init()
    {
        m_fenetreDeTest.revenirAuDebut();
        if (m_fenetre->size() != m_taille) {
            m_fenetre->resize(m_taille);
            QTRY_COMPARE(m_fenetre->size(), m_taille);
        }
    }

    void cleanup()
    {
        const QStringList avertissements = m_fenetreDeTest.avertissements();
        QVERIFY2(avertissements.isEmpty(), qPrintable(avertissements.join(QLatin1Char('\n'))));
    }

    void cleanupTestCase() { m_fenetreDeTest.fermer(); }

    // "Compare" puts the English John 3 beside the French one, verse beside verse: the verse
    // the English lacks leaves its cell empty, the one it has more stands beside nothing.
    void deuxBiblesAlignees()
    {
        lireJean3();
        QVERIFY(!celluleSeconde(1));
        comparer();
        QCOMPARE(visible(QStringLiteral("choixSecondeBible"))->property("text").toString(), QStringLiteral("English"));

        for (int verset : {1, 3, 4}) {
            QQuickItem *premier = visible(QStringLiteral("verset_%1").arg(verset));
            QQuickItem *second = celluleSeconde(verset);
            QVERIFY(premier && second);
            QVERIFY(
                texteDe(premier, QStringLiteral("texteVerset")).contains(texteVerset(QStringLiteral("fr"), verset)));
            QVERIFY(texteDe(second, QStringLiteral("texteVersetCompare"))
                        .contains(texteVerset(QStringLiteral("en"), verset)));
            // Side by side, on the same line, each a column of its own.
            const QRectF gauche = rectangle(premier);
            const QRectF droite = rectangle(second);
            QCOMPARE(droite.top(), gauche.top() + 6);
            QVERIFY(droite.left() >= gauche.right());
            QCOMPARE(droite.width(), gauche.width());
        }
        // Verse 2: the French text, an empty English cell; verse 3 follows both.
        QVERIFY(texteDe(visible(QStringLiteral("verset_2")), QStringLiteral("texteVerset"))
                    .contains(texteVerset(QStringLiteral("fr"), 2)));
        QVERIFY(!celluleSeconde(2));
        QVERIFY(rectangle(visible(QStringLiteral("verset_3"))).top() >
                rectangle(visible(QStringLiteral("verset_2"))).bottom());

        // Verse 37, at the chapter's end: an empty French cell beside the English verse.
        QTest::keyClick(m_fenetre, Qt::Key_End);
        QQuickItem *dernier = nullptr;
        QTRY_VERIFY((dernier = celluleSeconde(37)));
        QVERIFY(texteDe(dernier, QStringLiteral("texteVersetCompare")).contains(texteVerset(QStringLiteral("en"), 37)));
        QCOMPARE(texteDe(visible(QStringLiteral("verset_37")), QStringLiteral("texteVerset")), QString());
        // A click on the empty cell selects nothing.
        QVERIFY(m_pilote.cliquer(visible(QStringLiteral("verset_37"))));
        QVERIFY(m_pilote.cliquer(visible(QStringLiteral("verset_36"))));
        QTRY_COMPARE(bible().selection(), QSet<int>{36});
        // Both columns are within the window, about the reading line each, and centred together.
        QQuickItem *liste = visible(QStringLiteral("listeVersets"));
        const QRectF lignePremiere = rectangle(visible(QStringLiteral("verset_36")));
        const QRectF ligneSeconde = rectangle(celluleSeconde(36));
        QVERIFY(qAbs((lignePremiere.left() + ligneSeconde.right()) / 2 - rectangle(liste).center().x()) <= 1);
        QVERIFY(ligneSeconde.right() <= rectangle(liste).right());
    }

    // One list holds both columns: a wheel turned over the second column scrolls both, and
    // each verse stays beside its counterpart.
    void defilementCommun()
    {
        lireJean3();
        comparer();
        QQuickItem *liste = visible(QStringLiteral("listeVersets"));
        const qreal avant = liste->property("contentY").toReal();
        QVERIFY(celluleSeconde(3));
        const QPointF point = rectangle(celluleSeconde(3)).center();
        for (int cran = 0; cran < 3; ++cran) {
            QWheelEvent roue(point, m_fenetre->mapToGlobal(point), QPoint(), QPoint(0, -120), Qt::NoButton,
                             Qt::NoModifier, Qt::NoScrollPhase, false);
            roue.setTimestamp(quint64(QDateTime::currentMSecsSinceEpoch()) + 50 * cran);
            QGuiApplication::sendEvent(m_fenetre, &roue);
        }
        QTRY_VERIFY(liste->property("contentY").toReal() > avant + 100);
        QTRY_VERIFY(!liste->property("moving").toBool());
        int alignes = 0;
        for (int verset = 3; verset <= 36; ++verset) {
            QQuickItem *premier = visible(QStringLiteral("verset_%1").arg(verset));
            QQuickItem *second = celluleSeconde(verset);
            if (!premier || !second || !rectangle(liste).contains(rectangle(premier).center()))
                continue;
            QCOMPARE(rectangle(second).top(), rectangle(premier).top() + 6);
            ++alignes;
        }
        QVERIFY(alignes >= 5);
    }

    // A Bible without the open book says so in its column; the choice is kept for the next start.
    void livreAbsentDeLaSeconde()
    {
        lireJean3();
        comparer();
        choisirSeconde(QStringLiteral("bbj"));
        QTRY_VERIFY(celluleSeconde(1));
        m_fenetreDeTest.ouvrirChapitre(QStringLiteral("gn"), 1);
        QQuickItem *avis = nullptr;
        QTRY_VERIFY((avis = visible(QStringLiteral("livreIndisponibleCompare"))));
        QQuickItem *texte =
            m_pilote.items([](QQuickItem *item) { return item->property("textFormat").isValid(); }, avis).value(0);
        QVERIFY(texte);
        QCOMPARE(texte->property("text").toString(), QStringLiteral("Genèse n'est pas disponible en Ghomala'."));
        // The first Bible's text stands in its column; the second's cells are empty.
        QTRY_VERIFY(visible(QStringLiteral("verset_1")));
        QVERIFY(!celluleSeconde(1));
        QVERIFY(rectangle(avis).left() >= rectangle(visible(QStringLiteral("verset_1"))).right());

        PreferencesService &preferences = m_fenetreDeTest.app().preferences();
        QCOMPARE(preferences.getLangueComparaison(), QStringLiteral("bbj"));
        QVERIFY(preferences.getComparaisonActive());
        choisirSeconde(QStringLiteral("en"));
        QTRY_VERIFY(!visible(QStringLiteral("livreIndisponibleCompare")));
        QCOMPARE(preferences.getLangueComparaison(), QStringLiteral("en"));
    }

    // The choices follow the first Bible: reading another one, the menu offers the others and
    // marks the one in force.
    void choixSuitLaPremiereBible()
    {
        lireJean3();
        comparer();
        AttenteSynchrone::attendre(bible().changerLangueAsync(QStringLiteral("bbj")));
        QTRY_VERIFY(celluleSeconde(1));
        choisirSeconde(QStringLiteral("fr"));
        QTRY_VERIFY(celluleSeconde(1) &&
                    celluleSeconde(1)->property("texte").toString() == texteVerset(QStringLiteral("fr"), 1));
        choisirSeconde(QStringLiteral("en"));
    }

    // On a narrower window the second column gives way to the single column, as it was, and
    // comes back when the window widens.
    void etroitPuisLarge()
    {
        lireJean3();
        comparer();
        m_fenetre->resize(1000, 1000);
        QTRY_COMPARE(m_fenetre->width(), 1000);
        QTRY_VERIFY(!visible(QStringLiteral("boutonComparer")));
        QTRY_VERIFY(!celluleSeconde(1));
        QVERIFY(!visible(QStringLiteral("enteteComparaison")));
        QVERIFY(comparaison()->active());
        // The single column: centred in the list, one reading line wide.
        QQuickItem *liste = visible(QStringLiteral("listeVersets"));
        QQuickItem *premier = visible(QStringLiteral("verset_1"));
        QVERIFY(qAbs(rectangle(premier).center().x() - rectangle(liste).center().x()) <= 1);
        QCOMPARE(premier->width(), visible(QStringLiteral("afficheChapitre"))->property("largeurLigne").toReal());
        // No row for the verse only the English has.
        QTest::keyClick(m_fenetre, Qt::Key_End);
        QTRY_VERIFY(visible(QStringLiteral("verset_36")));
        QVERIFY(!visible(QStringLiteral("verset_37")));

        m_fenetre->resize(m_taille);
        QTRY_COMPARE(m_fenetre->size(), m_taille);
        QTRY_VERIFY(visible(QStringLiteral("boutonComparer")));
        QTRY_VERIFY(celluleSeconde(36));
        QTRY_VERIFY(celluleSeconde(37));
    }

    // "Copy both": the selected French verses, then the same English verses with their reference.
    void copierLesDeux()
    {
        lireJean3();
        comparer();
        QVERIFY(m_pilote.cliquer(QStringLiteral("verset_3")));
        QVERIFY(m_pilote.cliquer(QStringLiteral("verset_4")));
        QTRY_COMPARE(bible().selection().size(), 2);
        QGuiApplication::clipboard()->clear();
        QVERIFY(m_pilote.cliquer(QStringLiteral("boutonCopierLesDeux")));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(),
                     texteVerset(QStringLiteral("fr"), 3) + QLatin1Char(' ') + texteVerset(QStringLiteral("fr"), 4) +
                         QStringLiteral("\n\n— Jean 3:3-4\n\n") + texteVerset(QStringLiteral("en"), 3) +
                         QLatin1Char(' ') + texteVerset(QStringLiteral("en"), 4) + QStringLiteral("\n\n— John 3:3-4"));
        QVERIFY(bible().selection().isEmpty());
        // The same from a verse's menu, for that verse alone.
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(m_fenetre, Qt::RightButton, Qt::NoModifier,
                          m_pilote.centre(visible(QStringLiteral("verset_1"))));
        QVERIFY(m_pilote.ouvert(QStringLiteral("menuVerset")));
        QVERIFY(m_pilote.cliquer(QStringLiteral("menuCopierLesDeux")));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(),
                     texteVerset(QStringLiteral("fr"), 1) + QStringLiteral("\n\n— Jean 3:1\n\n") +
                         texteVerset(QStringLiteral("en"), 1) + QStringLiteral("\n\n— John 3:1"));
        QVERIFY(m_pilote.ferme(QStringLiteral("menuVerset")));
        // "Compare" again: one Bible, and no "Copy both".
        QVERIFY(m_pilote.cliquer(QStringLiteral("boutonComparer")));
        QTRY_VERIFY(!comparaison()->affichee());
        QVERIFY(m_pilote.cliquer(QStringLiteral("verset_3")));
        QTRY_VERIFY(visible(QStringLiteral("boutonCopier")));
        QVERIFY(!visible(QStringLiteral("boutonCopierLesDeux")));
    }

    // From 1280 px on, the home screen stands in two columns, each no wider than the narrow
    // window's: the verse of the day and the tract, then the testaments and the plan's
    // chapter of the day. Narrower, the one column stays as it was.
    void accueilEnDeuxColonnes_data()
    {
        QTest::addColumn<int>("largeur");
        QTest::addColumn<bool>("deuxColonnes");
        QTest::newRow("1600") << 1600 << true;
        QTest::newRow("1280") << 1280 << true;
        QTest::newRow("1100") << 1100 << false;
        QTest::newRow("480") << 480 << false;
    }

    void accueilEnDeuxColonnes()
    {
        QFETCH(int, largeur);
        QFETCH(bool, deuxColonnes);
        redimensionner(largeur);
        QQuickItem *verset = nullptr;
        QQuickItem *ancien = nullptr;
        QTRY_VERIFY((verset = visible(QStringLiteral("carteVerset"))) &&
                    (ancien = visible(QStringLiteral("carteAncienTestament"))));
        QTRY_VERIFY(!m_fenetreDeTest.app().planLectureProvider().property("chapitreDuJour").isNull());
        m_pilote.attendreImage();
        const QRectF carte = rectangle(verset);
        const QRectF testament = rectangle(ancien);
        QVERIFY(carte.width() <= 720 - 32);
        QQuickItem *jour = visible(QStringLiteral("carteChapitreDuJourAccueil"));
        if (deuxColonnes) {
            QVERIFY2(testament.left() > carte.right() && testament.top() < carte.bottom(),
                     qPrintable(QStringLiteral("card %1,%2 to %3; testament at %4,%5")
                                    .arg(carte.left())
                                    .arg(carte.top())
                                    .arg(carte.right())
                                    .arg(testament.left())
                                    .arg(testament.top())));
            QVERIFY(jour);
            QVERIFY(rectangle(jour).top() > testament.bottom());
            QCOMPARE(rectangle(jour).left(), testament.left());
        } else {
            QVERIFY(testament.top() > carte.bottom());
            QCOMPARE(testament.left(), carte.left());
            QCOMPARE(carte.width(), std::min<qreal>(rectangle(visible(QStringLiteral("page"))).width(), 720) - 32);
            QVERIFY(!jour);
        }
    }

    // The plans tab from 1280 px on: the list, and the chosen plan's days beside it; a click
    // on a card shows that plan there, with nothing pushed. Narrower, the card opens its screen.
    void plansListeEtDetail()
    {
        m_fenetreDeTest.allerAOnglet(2);
        QQuickItem *detail = nullptr;
        QTRY_VERIFY((detail = visible(QStringLiteral("detailPlan"))));
        QQuickItem *nom = visible(QStringLiteral("nomPlanChoisi"));
        QTRY_COMPARE(nom->property("text").toString(), QStringLiteral("Psaumes"));
        QTRY_VERIFY(m_pilote.element(QStringLiteral("jour_1"), detail));
        QQuickItem *carte = m_pilote.element(QStringLiteral("plan_%1").arg(m_bible));
        QVERIFY(carte);
        QVERIFY(rectangle(detail).left() >= rectangle(carte).right());
        QVERIFY(m_pilote.cliquer(m_pilote.element(QStringLiteral("iconePlan"), carte)));
        QTRY_COMPARE(nom->property("text").toString(), QStringLiteral("Bible en un an"));
        QCOMPARE(m_fenetreDeTest.profondeur(), 1);

        redimensionner(1000);
        QTRY_VERIFY(!visible(QStringLiteral("detailPlan")));
        carte = m_pilote.element(QStringLiteral("plan_%1").arg(m_psaumes));
        QVERIFY(m_pilote.cliquer(m_pilote.element(QStringLiteral("iconePlan"), carte)));
        QTRY_COMPARE(m_fenetreDeTest.profondeur(), 2);
    }

    // The challenges from 1280 px on: the chosen one beside the list (the first until one is
    // clicked), with nothing pushed over the list.
    void challengesListeEtDetail()
    {
        ChallengeProvider &challenges = m_fenetreDeTest.app().challengeProvider();
        const QDateTime debut = QDateTime::currentDateTime();
        for (const QString &titre : {QStringLiteral("Évangiles"), QStringLiteral("Psaumes en été")})
            AttenteSynchrone::attendre(challenges.creerChallengeAsync(debut, debut.addDays(30), std::nullopt, titre));
        QVERIFY(m_pilote.cliquer(QStringLiteral("boutonMenu")));
        QVERIFY(m_pilote.ouvert(QStringLiteral("tiroir")));
        QVERIFY(m_pilote.cliquer(QStringLiteral("entreeChallenges")));
        QTRY_COMPARE(m_fenetreDeTest.profondeur(), 2);
        QVERIFY(m_pilote.ferme(QStringLiteral("tiroir")));
        QQuickItem *detail = nullptr;
        QTRY_VERIFY((detail = visible(QStringLiteral("detailChallenge"))));
        const QString premier = detail->property("challenge").value<Challenge>().titre;
        QList<QQuickItem *> cartes;
        QTRY_COMPARE((cartes = m_pilote.items(QStringLiteral("carteChallenge"))).size(), 2);
        QQuickItem *autre = nullptr;
        for (QQuickItem *carte : cartes) {
            if (texteDe(carte, QStringLiteral("titreChallenge")) != premier)
                autre = carte;
            QVERIFY(rectangle(carte).right() <= rectangle(detail).left());
        }
        QVERIFY(autre);
        const QString titreAutre = texteDe(autre, QStringLiteral("titreChallenge"));
        QVERIFY(m_pilote.cliquer(m_pilote.element(QStringLiteral("etatPeriode"), autre)));
        QTRY_VERIFY((detail = visible(QStringLiteral("detailChallenge"))) &&
                    detail->property("challenge").value<Challenge>().titre == titreAutre);
        QCOMPARE(m_fenetreDeTest.profondeur(), 2);
        // Narrower, a card opens its screen.
        redimensionner(1000);
        QTRY_VERIFY(!visible(QStringLiteral("detailChallenge")));
        QVERIFY(m_pilote.cliquer(m_pilote.element(QStringLiteral("etatPeriode"), autre)));
        QTRY_COMPARE(m_fenetreDeTest.profondeur(), 3);
    }
};

QTEST_MAIN(TestFenetreLarge)
#include "tst_fenetrelarge.moc"
