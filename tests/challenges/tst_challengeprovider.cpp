// The challenge state object on a real database and a scripted server: the first opening
// (profile, empty list, a synchronisation), creation and its refusals, join and chapters,
// the leaderboard from the server or from the store, deletion; and the reading of challenge
// links, good and bad, and their opening, which fetches an unknown challenge.
#include "ServeurChallenges.h"
#include "TestEnvironment.h"
#include "core/errors/SefaluError.h"
#include "core/utils/AttenteSynchrone.h"
#include "core/utils/HorlogeFixe.h"
#include "data/database/DatabaseHelper.h"
#include "providers/ChallengeProvider.h"
#include "services/challenges/ChallengeSyncService.h"
#include "services/challenges/LienChallenge.h"
#include "services/http/HttpClient.h"

#include <QAbstractItemModelTester>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using AttenteSynchrone::attendre;

// Drives the challenge provider with a real database, a fixed clock and a local scripted server,
// so that dates and replies are under the test's control. Each stateful test builds its own bench,
// waits for the asynchronous calls in turn, then looks at the model, the loading states and the
// signals. A path without a scripted reply answers 404, which makes synchronisation fail until a
// test scripts the push. Link reading is tested apart, from text to identifier, before links are
// opened through the provider.
class TestChallengeProvider : public QObject
{
    Q_OBJECT

    struct Banc
    {
        Banc()
        {
            // The server must listen before its base address is read, since the HTTP client is
            // built with that address.
            serveur.demarrer();
            http = std::make_unique<HttpClient>(reseau, serveur.base());
            sync = std::make_unique<ChallengeSyncService>(env.databases(), env.preferences(), *http, horloge);
            provider = std::make_unique<ChallengeProvider>(env.databases(), env.preferences(), *sync, horloge);
        }
        // Declaration order matters: members are destroyed in reverse, so the provider goes first,
        // then the synchronisation service and the HTTP client, before the server, clock and
        // databases they were given.
        TestEnvironment env;
        HorlogeFixe horloge{QDateTime(QDate(2025, 1, 15), QTime(10, 0))};
        ServeurChallenges serveur;
        QNetworkAccessManager reseau;
        std::unique_ptr<HttpClient> http;
        std::unique_ptr<ChallengeSyncService> sync;
        std::unique_ptr<ChallengeProvider> provider;

        ChallengesModel &modele() { return *provider->modeleChallenges(); }
        // Polls while letting the event loop run, so that network replies can arrive. It returns
        // as soon as the state is not loading, whether the synchronisation succeeded, failed or
        // never started; callers check the outcome themselves.
        void attendreSynchronisation()
        {
            QTRY_VERIFY_WITH_TIMEOUT(provider->etatSynchronisation()->statut() != EtatChargement::Statut::Chargement,
                                     10000);
        }
    };

private Q_SLOTS:
    void premiereOuverture()
    {
        Banc b;
        // Watches the model for the whole test and reports a failure if its signals and contents
        // break the rules of Qt item models.
        QAbstractItemModelTester testeur(&b.modele());
        EtatChargement &synchro = *b.provider->etatSynchronisation();
        QSignalSpy changements(&synchro, &EtatChargement::changed);
        QSignalSpy echecs(b.provider.get(), &ChallengeProvider::echec);
        // Before initialisation nothing has run: the synchronisation state is ready rather than
        // loading, and there is no profile yet.
        QCOMPARE(synchro.statut(), EtatChargement::Statut::Pret);
        QVERIFY(!b.provider->profil());
        attendre(b.provider->initAsync());
        QCOMPARE(b.provider->profil()->pseudo, u"Lecteur"_s);
        QCOMPARE(b.provider->etat()->statut(), EtatChargement::Statut::Vide);
        QVERIFY(!b.provider->etat()->message().isEmpty());
        // The synchronisation runs after the list is shown, and ends quietly on a 404: its
        // state says so, no message is announced.
        QCOMPARE(synchro.statut(), EtatChargement::Statut::Chargement);
        b.attendreSynchronisation();
        QCOMPARE(synchro.statut(), EtatChargement::Statut::Echec);
        QVERIFY(!synchro.message().isEmpty());
        // Exactly two changes: ready to loading, then loading to failed. The spy was attached
        // before initialisation so that neither is missed.
        QCOMPARE(changements.size(), 2);
        QCOMPARE(echecs.size(), 0);
        QCOMPARE(b.serveur.chemins().constFirst(), "/api/sync/push");
        QCOMPARE(b.provider->etat()->statut(), EtatChargement::Statut::Vide);

        // Its retry synchronises again; a push the server takes makes it ready.
        b.serveur.repondre("/api/sync/push", {200, "{}"});
        synchro.reessayer();
        // Checked without returning to the event loop: the retry must switch the state to loading
        // at once, not when the request gets its reply.
        QCOMPARE(synchro.statut(), EtatChargement::Statut::Chargement);
        b.attendreSynchronisation();
        QCOMPARE(synchro.statut(), EtatChargement::Statut::Pret);
        QVERIFY(synchro.message().isEmpty());
    }

    // Overlapping synchronisations: the state stays loading until the last one ends.
    void synchronisationsSuperposees()
    {
        Banc b;
        attendre(b.provider->initAsync());
        b.attendreSynchronisation();
        // Scripted only now, so the synchronisation started by the initialisation has already
        // failed on a 404 and the state starts from failed.
        b.serveur.repondre("/api/sync/push", {200, "{}"});
        EtatChargement &synchro = *b.provider->etatSynchronisation();
        QSignalSpy changements(&synchro, &EtatChargement::changed);
        // Both are requested before either is awaited, so the second is still under way when the
        // first ends. Awaiting them one after the other would not test the overlap.
        auto premiere = b.provider->synchroniserAsync();
        auto seconde = b.provider->synchroniserAsync();
        attendre(std::move(premiere));
        QCOMPARE(synchro.statut(), EtatChargement::Statut::Chargement);
        attendre(std::move(seconde));
        QCOMPARE(synchro.statut(), EtatChargement::Statut::Pret);
        QCOMPARE(changements.size(), 2); // failed → loading → ready
    }

    void creationEtRefus()
    {
        Banc b;
        attendre(b.provider->initAsync());
        b.attendreSynchronisation();
        // The fixed clock says 15 January at 10:00, so a challenge starting on the 16th is still
        // to come.
        const QDateTime debut(QDate(2025, 1, 16), QTime(0, 0));
        // Refused before anything is stored (the screens' message is checked with their tests).
        QVERIFY_THROWS_EXCEPTION(
            InvalidInputError,
            attendre(b.provider->creerChallengeAsync(debut, debut.addDays(-1), std::nullopt, u"Mauvais"_s)));
        QVERIFY_THROWS_EXCEPTION(
            InvalidInputError,
            attendre(b.provider->creerChallengeAsync(debut, debut.addDays(1), std::nullopt, u"  "_s)));
        // Covers both refusals, an end one day before the start and a name made only of spaces:
        // neither left a row behind.
        QCOMPARE(b.modele().rowCount(), 0);

        const Challenge cree =
            attendre(b.provider->creerChallengeAsync(debut, debut.addDays(30), std::nullopt, u"Psaumes"_s));
        QCOMPARE(b.modele().rowCount(), 1);
        const QModelIndex ligne = b.modele().index(0);
        QCOMPARE(ligne.data(ChallengesModel::PeriodeRole).toString(), u"a_venir"_s);
        QVERIFY(ligne.data(ChallengesModel::EstCreateurRole).toBool());
        // Read before waiting for any synchronisation: a new challenge is in the list at once,
        // marked as not yet sent.
        QVERIFY(ligne.data(ChallengesModel::EnAttenteSyncRole).toBool());
        const Challenge challenge = ligne.data(ChallengesModel::ChallengeRole).value<Challenge>();
        QCOMPARE(challenge, cree);
        // The local date-time chosen, with its offset: the same instant for every reader.
        QVERIFY2(challenge.dateDebut.startsWith(u"2025-01-16T00:00:00.000"_s), qPrintable(challenge.dateDebut));
        // 23 characters run from the year to the milliseconds, and six more hold an offset such as
        // +01:00. A bare Z would give 24, and no offset at all 23.
        QCOMPARE(challenge.dateDebut.size(), 29);
        QCOMPARE(challenge.debut(), debut);
        // Lets a synchronisation still in progress end before the clock is moved.
        b.attendreSynchronisation();

        // The challenge runs from 16 January to 15 February, 30 days later. The 20th falls inside
        // it and 1 March after it, and each reload works out the period from the clock's new time.
        b.horloge.regler(QDateTime(QDate(2025, 1, 20), QTime(10, 0)));
        attendre(b.provider->chargerChallengesAsync());
        QCOMPARE(b.modele().index(0).data(ChallengesModel::PeriodeRole).toString(), u"en_cours"_s);
        b.horloge.regler(QDateTime(QDate(2025, 3, 1), QTime(10, 0)));
        attendre(b.provider->chargerChallengesAsync());
        QCOMPARE(b.modele().index(0).data(ChallengesModel::PeriodeRole).toString(), u"termine"_s);
    }

    void rejoindreCompterClasserSupprimer()
    {
        Banc b;
        attendre(b.provider->initAsync());
        // From 1 to 31 January, so the challenge is in progress at the fixed time of 15 January.
        const QDateTime debut(QDate(2025, 1, 1), QTime(0, 0));
        attendre(b.provider->creerChallengeAsync(debut, debut.addDays(30), u"Lire"_s, u"Psaumes"_s));
        const QString id = b.modele().challenges().at(0).id;
        // Attached after the creation, so the count below covers only what follows: the new
        // pseudonym, joining and adding chapters. It asks for at least three because other work
        // may signal changes as well.
        QSignalSpy change(b.provider.get(), &ChallengeProvider::changed);

        // The server has no leaderboard: the store's, empty before joining.
        QVERIFY(attendre(b.provider->getClassementAsync(id)).isEmpty());
        // Renamed before joining, so the leaderboard entry must carry the new name and not the
        // default one.
        attendre(b.provider->modifierPseudoAsync(u"Paulo"_s));
        QCOMPARE(b.provider->profil()->pseudo, u"Paulo"_s);
        attendre(b.provider->rejoindreChallengeAsync(id));
        attendre(b.provider->ajouterProgressionAsync(id, 5));
        QVERIFY(change.size() >= 3);
        QVariantList classement = attendre(b.provider->getClassementAsync(id));
        QCOMPARE(classement.size(), 1);
        QCOMPARE(classement.at(0).toMap().value(u"pseudo"_s).toString(), u"Paulo"_s);
        QCOMPARE(classement.at(0).toMap().value(u"chapitres_lus"_s).toInt(), 5);
        // An empty list from the server is shown as it is.
        b.serveur.repondre("/api/challenges/" + id.toUtf8() + "/leaderboard", {200, "[]"});
        // The store still holds Paulo's five chapters, so an empty result shows that a successful
        // reply takes precedence. The store is used when the server gives no leaderboard, not when
        // it gives an empty one.
        QVERIFY(attendre(b.provider->getClassementAsync(id)).isEmpty());

        const Challenge c = b.modele().challenges().at(0);
        // The link is the server's base address followed by /challenge/ and the identifier, the
        // same path that the link tests below read back.
        QCOMPARE(b.provider->texteInvitation(QVariant::fromValue(c)),
                 u"Rejoins-moi sur le défi \"Psaumes\" dans Sefalu ! "_s + b.serveur.base().toString() +
                     u"/challenge/"_s + id);
        QCOMPARE(b.provider->sujetInvitation(QVariant::fromValue(c)), u"Défi biblique — Psaumes"_s);

        attendre(b.provider->supprimerChallengeAsync(id));
        // The row goes as soon as the deletion completes, without waiting for the server.
        QCOMPARE(b.modele().rowCount(), 0);
        // No synchronisation should still be running when the bench and its server are destroyed.
        b.attendreSynchronisation();
    }

    void liens_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("id"); // empty: refused
        const QString uuid = u"3f2a9c1e-07b4-4d21-9a6e-5c0b8e7f1d23"_s;
        QTest::newRow("sefalu:/") << u"sefalu:/challenge/"_s + uuid << uuid;
        QTest::newRow("sefalu://") << u"sefalu://challenge/"_s + uuid << uuid;
        QTest::newRow("share link") << u"https://contenu.example/challenge/"_s + uuid << uuid;
        // Only the segment right after "challenge" is the identifier; later segments and the query
        // are ignored. It need not be a UUID: letters, digits and an underscore pass.
        QTest::newRow("further segments and query") << u"https://h.example/challenge/abc_1/x?y=2"_s << u"abc_1"_s;
        QTest::newRow("only challenge") << u"sefalu:/challenge"_s << QString();
        QTest::newRow("other first segment") << u"https://h.example/plan/abc"_s << QString();
        // %2F decodes to a slash, so the segment would read "../x". It must be refused whole,
        // neither split into two segments nor passed on as an identifier.
        QTest::newRow("dot dot") << u"sefalu:/challenge/..%2Fx"_s << QString();
        QTest::newRow("../x encoded slash") << u"https://h.example/challenge/..%2Fx"_s << QString();
        QTest::newRow("space") << u"sefalu:/challenge/a%20b"_s << QString();
        QTest::newRow("a b") << u"https://h.example/challenge/a b"_s << QString();
        QTest::newRow("quote") << u"sefalu:/challenge/a%27b"_s << QString();
        // One character past the limit: 65 are refused, and the next row shows that 64 are
        // accepted.
        QTest::newRow("too long") << u"sefalu:/challenge/"_s + QString(65, u'a') << QString();
        QTest::newRow("longest") << u"sefalu:/challenge/"_s + QString(64, u'a') << QString(64, u'a');
        QTest::newRow("other scheme") << u"file:/challenge/abc"_s << QString();
    }

    void liens()
    {
        QFETCH(QString, texte);
        QFETCH(QString, id);
        const std::optional<IncomingLink> lien = IncomingLink::parse(texte);
        // A text that is no link at all and a link that names no challenge both end as an empty
        // string, so a refused row does not tell which step refused it.
        const std::optional<QString> lu = lien ? LienChallenge::idDepuisLien(*lien) : std::nullopt;
        QCOMPARE(lu.value_or(QString()), id);
    }

    void ouvertureDUnLien()
    {
        Banc b;
        QSignalSpy ouverture(b.provider.get(), &ChallengeProvider::ouvertureDemandee);
        const QString id = u"51000000-0000-4000-8000-000000000001"_s;
        // Dereferences the result without a check, so it is only for texts that parse as links,
        // even when they do not lead to a challenge.
        const auto lien = [](const QString &texte) { return *IncomingLink::parse(texte); };
        // The bench is not initialised here, so the store starts without this challenge and the
        // first opening has to fetch it from the server's list.
        b.serveur.repondre(
            "/api/challenges",
            {200,
             R"([{"id":"51000000-0000-4000-8000-000000000001","titre":"Distant","date_debut":"2025-01-01T00:00:00Z",)"
             R"("date_fin":"2025-02-01T00:00:00Z","cree_par":"0a000000-0000-4000-8000-0000000000a9","statut":"actif",)"
             R"("sync_status":"pending","date_maj":"2025-01-01T00:00:00.000Z"}])"});
        std::optional<Challenge> trouve = attendre(b.provider->ouvrirLienAsync(lien(u"sefalu:/challenge/"_s + id)));
        QVERIFY(trouve);
        QCOMPARE(trouve->titre, u"Distant"_s);
        // The server's copy says "pending", but a challenge that came from the server has nothing
        // left to send, so it is marked as synced.
        QCOMPARE(trouve->syncStatus, u"synced"_s);
        QCOMPARE(ouverture.size(), 1);
        QCOMPARE(ouverture.at(0).at(0).value<Challenge>(), *trouve);
        // Stored: found again without the server, and the list is not reloaded for it.
        b.serveur.repondre("/api/challenges", {500, "[]"});
        // The server now answers 500, so only the stored copy can satisfy this opening. The link
        // also has the other form, https instead of sefalu, with the same identifier.
        QVERIFY(attendre(b.provider->ouvrirLienAsync(lien(u"https://contenu.example/challenge/"_s + id))));
        QCOMPARE(ouverture.size(), 2);
        QCOMPARE(b.modele().rowCount(), 0);
        // Found nowhere, or not a challenge link: nothing is opened.
        QVERIFY(!attendre(b.provider->ouvrirLienAsync(lien(u"sefalu:/challenge/absent"_s))));
        // The identifier is the one already stored, so the refusal can come only from the first
        // segment, "plan" instead of "challenge".
        QVERIFY(!attendre(b.provider->ouvrirLienAsync(lien(u"sefalu:/plan/"_s + id))));
        // Still the two openings from before: neither refused link emitted the signal.
        QCOMPARE(ouverture.size(), 2);
    }
};

QTEST_MAIN(TestChallengeProvider)

#include "tst_challengeprovider.moc"
