// Two readers and the real content server on loopback, each reader with an app of their own
// on a data directory of their own: A creates a challenge and shares its link; B opens the
// link, joins, counts three chapters and synchronises; A synchronises and sees B second on
// the leaderboard; A deletes the challenge; B's next synchronisation hides it. The server's
// share page names the challenge and its members.
#include "ContentServerProcess.h"
#include "TestEnvironment.h"
#include "app/SefaluApp.h"
#include "core/config/InstallationSettings.h"
#include "core/utils/AttenteSynchrone.h"
#include "platform/IncomingLink.h"
#include "providers/ChallengeProvider.h"
#include "providers/ChallengesModel.h"
#include "services/challenges/ChallengeSyncService.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using AttenteSynchrone::attendre;

namespace {
// One reader: an installation of their own and the app on it, on the real clock.
struct Lecteur
{
    explicit Lecteur(const QUrl &serveur)
        : app(AppPaths::custom(env.paths().dataDir(), env.paths().assetsRoot()),
              InstallationSettings::fromValues(serveur, TestEnvironment::cle))
    {}
    TestEnvironment env;
    SefaluApp app;

    ChallengeProvider &defis() { return app.challengeProvider(); }
    ChallengesModel &liste() { return *defis().modeleChallenges(); }
    QStringList titres()
    {
        QStringList titres;
        for (int i = 0; i < liste().rowCount(); ++i)
            titres << liste().index(i).data(ChallengesModel::ChallengeRole).value<Challenge>().titre;
        return titres;
    }
    // True when nothing of the reader's is left waiting for the server afterwards.
    bool synchroniser()
    {
        // What the reader's changes started in the background ends first.
        if (!QTest::qWaitFor(
                [this] { return defis().etatSynchronisation()->statut() != EtatChargement::Statut::Chargement; },
                10000))
            return false;
        attendre(defis().synchroniserAsync());
        for (int i = 0; i < liste().rowCount(); ++i)
            if (liste().index(i).data(ChallengesModel::EnAttenteSyncRole).toBool())
                return false;
        return true;
    }
};

// "pseudo chapitres" for each entry of a leaderboard, in its order.
QStringList rangs(const QVariantList &classement)
{
    QStringList rangs;
    for (const QVariant &entree : classement) {
        const QVariantMap map = entree.toMap();
        rangs << u"%1 %2"_s.arg(map.value(u"pseudo"_s).toString()).arg(map.value(u"chapitres_lus"_s).toInt());
    }
    return rangs;
}
} // namespace

class TestChallengesDeuxLecteurs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void duLienAuClassementPuisALaSuppression()
    {
        QTemporaryDir contenu;
        ContentServerProcess serveur;
        QVERIFY2(serveur.start(contenu.path()), qPrintable(serveur.errors()));
        Lecteur a(serveur.baseUrl());
        Lecteur b(serveur.baseUrl());
        attendre(a.defis().initAsync());
        attendre(b.defis().initAsync());
        attendre(a.defis().modifierPseudoAsync(u"Ana"_s));
        attendre(b.defis().modifierPseudoAsync(u"Béa"_s));

        // A creates a challenge running now, joins it, reads five chapters, and shares it.
        const QDateTime maintenant = QDateTime::currentDateTime();
        attendre(a.defis().creerChallengeAsync(maintenant.addDays(-1), maintenant.addDays(30),
                                               u"Un chapitre par jour"_s, u"Évangiles <ensemble>"_s));
        QCOMPARE(a.liste().rowCount(), 1);
        const Challenge cree = a.liste().index(0).data(ChallengesModel::ChallengeRole).value<Challenge>();
        attendre(a.defis().rejoindreChallengeAsync(cree.id));
        attendre(a.defis().ajouterProgressionAsync(cree.id, 5));
        QVERIFY(a.synchroniser());
        const QString lien = a.app.challengeSyncService().genererLienPartage(cree.id);
        QCOMPARE(lien, serveur.url(u"/challenge/"_s + cree.id).toString());

        // B opens the shared link: the app fetches the challenge it does not hold and opens it.
        QSignalSpy ouverture(&b.defis(), &ChallengeProvider::ouvertureDemandee);
        const std::optional<IncomingLink> entrant = IncomingLink::parse(lien);
        QVERIFY(entrant);
        b.defis().ouvrirLien(*entrant);
        QTRY_VERIFY_WITH_TIMEOUT(!ouverture.isEmpty(), 30000);
        QCOMPARE(ouverture.first().first().value<Challenge>().titre, u"Évangiles <ensemble>"_s);

        // B joins, counts three chapters and synchronises.
        attendre(b.defis().rejoindreChallengeAsync(cree.id));
        attendre(b.defis().ajouterProgressionAsync(cree.id, 3));
        QVERIFY(b.synchroniser());
        QCOMPARE(b.titres(), QStringList{u"Évangiles <ensemble>"_s});

        // A synchronises and sees B second.
        QVERIFY(a.synchroniser());
        QCOMPARE(rangs(attendre(a.defis().getClassementAsync(cree.id))), (QStringList{u"Ana 5"_s, u"Béa 3"_s}));

        // The share page that B's link leads to in a browser, with both members, escaped.
        QNetworkAccessManager reseau;
        std::unique_ptr<QNetworkReply> page(reseau.get(QNetworkRequest(QUrl(lien))));
        QTRY_VERIFY_WITH_TIMEOUT(page->isFinished(), 10000);
        const QString html = QString::fromUtf8(page->readAll());
        QVERIFY2(html.contains(u"Évangiles &lt;ensemble&gt;"_s), qPrintable(html));
        QVERIFY(html.contains(u"Ana"_s) && html.contains(u"Béa"_s));
        QVERIFY(html.contains(u"sefalu:/challenge/"_s + cree.id));

        // A deletes it; B's next synchronisation hides it.
        attendre(a.defis().supprimerChallengeAsync(cree.id));
        QCOMPARE(a.liste().rowCount(), 0);
        QVERIFY(a.synchroniser());
        QVERIFY(b.synchroniser());
        QCOMPARE(b.liste().rowCount(), 0);
    }
};

QTEST_MAIN(TestChallengesDeuxLecteurs)
#include "tst_challengesdeuxlecteurs.moc"
