// The whole main window with a challenge link: the app receives "sefalu:/challenge/<id>"
// for a challenge it does not hold, fetches it from the content server (scripted on
// loopback), opens it, and the reader joins it, names themself and counts a chapter with
// the mouse at window coordinates and the keyboard. The share link of the same challenge
// then opens it again from the store; a participation that cannot be read is offered again.
#include "FenetreDeTest.h"
#include "ServeurChallenges.h"
#include "app/SefaluApp.h"
#include "core/utils/AttenteSynchrone.h"
#include "data/database/Database.h"
#include "data/database/SqliteConnection.h"
#include "platform/IncomingLink.h"
#include "platform/IncomingLinks.h"
#include "providers/ChallengeProvider.h"

#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(SefaluPlugin)

using namespace Qt::Literals::StringLiterals;

class TestChallengesFenetre : public QObject
{
    Q_OBJECT

    ServeurChallenges m_serveur;
    FenetreDeTest m_fenetreDeTest;
    PiloteFenetre &m_pilote = m_fenetreDeTest.pilote();
    // The source the app listens to, as at start-up.
    IncomingLinks m_liens;

    SefaluApp &app() const { return m_fenetreDeTest.app(); }
    QObject *navigateur() const { return m_fenetreDeTest.navigateur(); }
    int profondeur() const { return m_fenetreDeTest.profondeur(); }
    QQuickItem *dessus() const { return m_fenetreDeTest.dessus(); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_serveur.demarrer());
        m_serveur.repondre(
            "/api/challenges",
            {200,
             R"([{"id":"c11e0000-0000-4000-8000-000000000001","titre":"Évangiles en 40 jours","description":"Matthieu à Jean",)"
             R"("date_debut":"2025-01-10T00:00:00.000","date_fin":"2025-02-19T00:00:00.000",)"
             R"("cree_par":"a1111111-0000-4000-8000-000000000002","statut":"en_attente","sync_status":"synced",)"
             R"("date_maj":"2025-01-09T18:00:00.000Z"}])"});
        m_serveur.repondre("/api/challenges/c11e0000-0000-4000-8000-000000000001/leaderboard",
                           {200, R"([{"pseudo":"Ana","chapitres_lus":12},{"pseudo":null,"chapitres_lus":null}])"});
        m_fenetreDeTest.ouvrir(QSize(480, 800), {}, m_serveur.base());
        app().ecouterLiensEntrants(m_liens);
    }

    void cleanupTestCase() { m_fenetreDeTest.fermer(); }

    void ouvrirUnLienPuisRejoindre()
    {
        const auto lien = IncomingLink::parse(u"sefalu:/challenge/c11e0000-0000-4000-8000-000000000001"_s);
        QVERIFY(lien);
        m_liens.receive(*lien);
        QTRY_COMPARE_WITH_TIMEOUT(profondeur(), 2, 10000);
        QTRY_VERIFY(!navigateur()->property("busy").toBool());
        QCOMPARE(dessus()->property("challenge").value<Challenge>().titre, u"Évangiles en 40 jours"_s);
        // Opened through a link before the list: no delete button, whoever made it.
        QVERIFY(!m_pilote.visible(u"boutonSupprimer"_s));
        // The server's leaderboard, a member without name or count shown as "Lecteur", 0.
        QTRY_COMPARE(m_pilote.items(u"ligneClassement"_s).size(), 2);
        {
            // One under the other, each as wide as the page's column.
            const QList<QQuickItem *> lignes = m_pilote.items(u"ligneClassement"_s);
            QTRY_VERIFY(lignes[0]->width() > 200 && lignes[0]->height() > 0);
            QCOMPARE(lignes[1]->width(), lignes[0]->width());
            QVERIFY(lignes[1]->mapToScene({0, 0}).y() >= lignes[0]->mapToScene({0, lignes[0]->height()}).y());
        }

        QVERIFY(m_pilote.cliquer(u"boutonRejoindre"_s));
        QVERIFY(m_pilote.ouvert(u"dialoguePseudo"_s));
        QQuickItem *confirmer = m_pilote.element(u"confirmerPseudo"_s);
        QVERIFY(confirmer);
        m_pilote.taper(u"P"_s);
        QVERIFY(!confirmer->isEnabled());
        m_pilote.taper(u"aulo"_s);
        QTRY_VERIFY(confirmer->isEnabled());
        QVERIFY(m_pilote.cliquer(confirmer));
        QVERIFY(m_pilote.ferme(u"dialoguePseudo"_s));

        QTRY_VERIFY(m_pilote.visible(u"blocProgression"_s));
        QVERIFY(m_pilote.cliquer(u"plusUn"_s));
        QTRY_COMPARE(m_pilote.visible(u"texteProgression"_s)->property("text").toString(),
                     u"Ta progression : 1 chapitre lu"_s);
        QCOMPARE(app().challengeProvider().profil()->pseudo, u"Paulo"_s);
        // The join and the chapter go to the server with the next push.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const ServeurChallenges::Requete &requete : m_serveur.requetes()) {
                    if (requete.cible == "/api/sync/push" &&
                        requete.corps.contains(R"("challenge_id":"c11e0000-0000-4000-8000-000000000001")") &&
                        requete.corps.contains(R"("chapitres_lus":1)"))
                        return true;
                }
                return false;
            }(),
            10000);
    }

    void lienDePartageDuChallengeStocke()
    {
        QQmlExpression retour(qmlContext(navigateur()), navigateur(), u"pop(null, StackView.Immediate)"_s);
        retour.evaluate();
        QTRY_COMPARE(profondeur(), 1);
        // Offline now: the stored challenge still opens.
        m_serveur.repondre("/api/challenges", {500, "[]"});
        const auto lien =
            IncomingLink::parse(m_serveur.base().toString() + u"/challenge/c11e0000-0000-4000-8000-000000000001"_s);
        QVERIFY(lien);
        m_liens.receive(*lien);
        QTRY_COMPARE_WITH_TIMEOUT(profondeur(), 2, 10000);
        QTRY_VERIFY(m_pilote.visible(u"blocProgression"_s)); // already joined
        // A link with an id that is not a plain one is refused: nothing opens.
        QVERIFY(!AttenteSynchrone::attendre(
            app().challengeProvider().ouvrirLienAsync(*IncomingLink::parse(u"sefalu:/challenge/..%2Fx"_s))));
        QCOMPARE(profondeur(), 2);
    }

    // The reader's participation cannot be read: the screen says so with its retry, which
    // the reader clicks once the store answers again.
    void lectureQuiEchoueEtReessai()
    {
        QQmlExpression retour(qmlContext(navigateur()), navigateur(), u"pop(null, StackView.Immediate)"_s);
        retour.evaluate();
        QTRY_COMPARE(profondeur(), 1);
        executer(u"ALTER TABLE challenge_participants RENAME TO participants_caches"_s);
        const auto lien = IncomingLink::parse(u"sefalu:/challenge/c11e0000-0000-4000-8000-000000000001"_s);
        QVERIFY(lien);
        m_liens.receive(*lien);
        QTRY_COMPARE_WITH_TIMEOUT(profondeur(), 2, 10000);
        QTRY_VERIFY(!navigateur()->property("busy").toBool());
        const QList<QQuickItem *> vues = m_pilote.items(u"etatDetail"_s, dessus());
        QCOMPARE(vues.size(), 1);
        const QList<QQuickItem *> boutons = m_pilote.items(u"reessayer"_s, vues.constFirst());
        QCOMPARE(boutons.size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(boutons.constFirst()->isVisible(), 10000);
        QVERIFY(!m_pilote.visible(u"blocProgression"_s));
        QVERIFY(!m_pilote.visible(u"boutonRejoindre"_s));
        // The server's leaderboard is shown all the same.
        QTRY_COMPARE(m_pilote.items(u"ligneClassement"_s).size(), 2);

        executer(u"ALTER TABLE participants_caches RENAME TO challenge_participants"_s);
        QVERIFY(m_pilote.cliquer(boutons.constFirst()));
        QTRY_VERIFY(m_pilote.visible(u"blocProgression"_s)); // joined by the first test
        QVERIFY(!vues.constFirst()->isVisible());
    }

private:
    void executer(const QString &sql)
    {
        auto db = AttenteSynchrone::attendre(app().databaseHelper().appDb());
        db->runBlocking([&](SqliteConnection &c) {
            c.execute(sql, {});
            return true;
        });
    }
};

QTEST_MAIN(TestChallengesFenetre)

#include "tst_challengesfenetre.moc"
