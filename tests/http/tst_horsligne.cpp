// The reader's "offline only" switch: with it on, no request of the app reaches a recording
// server on loopback, whatever asks (the client's own calls, the tracts, the daily image, the
// challenge sync); each call fails at once with the kind that tells the reader why. Off again,
// requests flow.
#include "ServeurHttpBrut.h"
#include "app/SefaluApp.h"
#include "core/errors/MessageLecteur.h"
#include "core/utils/AttenteSynchrone.h"
#include "providers/HorsLigneProvider.h"
#include "services/PlaquetteService.h"
#include "services/TraiteService.h"
#include "services/challenges/ChallengeSyncService.h"
#include "services/http/NetworkError.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
using namespace std::chrono_literals;

enum class Appel { Get, GetJson, PostJson, Flux };

// The kind of the failure of one call of the client, or Inconnue when it did not fail.
GenreErreur genreDe(HttpClient &http, Appel appel, const QUrl &url)
{
    try {
        switch (appel) {
        case Appel::Get:
            AttenteSynchrone::attendre(http.get(url, 5s, 1024));
            break;
        case Appel::GetJson:
            AttenteSynchrone::attendre(http.getJson(url, 5s, 1024));
            break;
        case Appel::PostJson:
            AttenteSynchrone::attendre(http.postJson(url, "{}", 5s, 1024));
            break;
        case Appel::Flux:
            http.getFlux(url);
            break;
        }
    } catch (const SefaluError &erreur) {
        return erreur.genre();
    }
    return GenreErreur::Inconnue;
}
} // namespace

Q_DECLARE_METATYPE(Appel)

class TestHorsLigne : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aucuneRequete_data()
    {
        QTest::addColumn<Appel>("appel");
        QTest::newRow("get") << Appel::Get;
        QTest::newRow("getJson") << Appel::GetJson;
        QTest::newRow("postJson") << Appel::PostJson;
        QTest::newRow("flux") << Appel::Flux;
    }

    void aucuneRequete()
    {
        QFETCH(Appel, appel);
        ServeurHttpBrut serveur;
        QVERIFY(serveur.demarrer());
        serveur.jouer({{ServeurHttpBrut::entetes(200, "application/json", 2) + "{}"}});
        QNetworkAccessManager reseau;
        HttpClient http(reseau, serveur.url({}));
        http.setHorsLigneUniquement(true);
        QCOMPARE(genreDe(http, appel, serveur.url(QStringLiteral("/version.json"))), GenreErreur::HorsLigneUniquement);
        QVERIFY(serveur.requetes().isEmpty());

        // The same call once the switch is off reaches the server.
        http.setHorsLigneUniquement(false);
        QSignalSpy recue(&serveur, &ServeurHttpBrut::requeteRecue);
        if (appel == Appel::Flux) {
            auto flux = http.getFlux(serveur.url(QStringLiteral("/version.json")));
            QVERIFY(recue.wait(5000));
        } else {
            QCOMPARE(genreDe(http, appel, serveur.url(QStringLiteral("/version.json"))), GenreErreur::Inconnue);
        }
        QCOMPARE(serveur.requetes().size(), 1);
    }

    // The app's own services, through the switch of the settings, which is kept for the next run.
    void servicesDeLApp()
    {
        ServeurHttpBrut serveur;
        QVERIFY(serveur.demarrer());
        serveur.jouer({{ServeurHttpBrut::entetes(500, "text/plain", 0)}});
        QTemporaryDir donnees;
        const auto installation = InstallationSettings::fromValues(serveur.url({}), QByteArray(48, 'k'));
        {
            SefaluApp app(AppPaths::custom(donnees.path(), donnees.path()), installation);
            QSignalSpy change(&app.horsLigneProvider(), &HorsLigneProvider::actifChanged);
            app.horsLigneProvider().setActif(true);
            QCOMPARE(change.size(), 1);
            QVERIFY(AttenteSynchrone::attendre(app.traiteService().recupererTraites()).isEmpty());
            QVERIFY(!AttenteSynchrone::attendre(app.plaquetteService().obtenirImageDuJourAsync()));
            QVERIFY(!AttenteSynchrone::attendre(app.challengeSyncService().synchroniser()));
            QVERIFY(serveur.requetes().isEmpty());
        }
        // Next run: still on, from the first request.
        SefaluApp app(AppPaths::custom(donnees.path(), donnees.path()), installation);
        QVERIFY(app.http().horsLigneUniquement());
        QVERIFY(!AttenteSynchrone::attendre(app.challengeSyncService().synchroniser()));
        QVERIFY(serveur.requetes().isEmpty());
        app.horsLigneProvider().setActif(false);
        QSignalSpy recue(&serveur, &ServeurHttpBrut::requeteRecue);
        AttenteSynchrone::attendre(app.traiteService().recupererTraites());
        QVERIFY(!serveur.requetes().isEmpty());
    }

    void messageDuLecteur()
    {
        QVERIFY(messageLecteur(GenreErreur::HorsLigneUniquement).contains(QStringLiteral("Hors ligne uniquement")));
    }
};

QTEST_MAIN(TestHorsLigne)
#include "tst_horsligne.moc"
