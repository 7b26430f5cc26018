// The challenge records and their store on a real application database (SQLCipher file):
// the profile made once, creation, soft deletion, counters, pending and synced marks, the
// merge rules of what the server sends, the local leaderboard, and the records' conversions.
#include "TestEnvironment.h"
#include "core/errors/SefaluError.h"
#include "core/utils/AttenteSynchrone.h"
#include "core/utils/HorlogeFixe.h"
#include "core/utils/Identifiants.h"
#include "data/database/DatabaseHelper.h"
#include "data/models/ConversionChallenge.h"
#include "data/repositories/ChallengeRepository.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using AttenteSynchrone::attendre;

// Exercises ChallengeRepository through its public calls and reads the results back through it, or
// through raw SQL where the stored row itself matters. Each store test builds its own Banc, so no
// rows carry over from one test to the next. Time stands still unless a test advances the bench
// clock, which lets a test decide whether two changes share a date_maj. That date and sync_status
// drive most cases: local changes leave rows pending, marks settle them, and server records
// replace a row only when they are newer. The identifier and conversion tests need no database.
class TestChallengeStore : public QObject
{
    Q_OBJECT

    struct Banc
    {
        // Declaration order matters: the store is built from the environment's databases and
        // preferences and from the clock, so it must come after both, and it is destroyed before
        // them.
        TestEnvironment env;
        HorlogeFixe horloge{QDateTime(QDate(2025, 3, 9), QTime(7, 41, 5, 123), Qt::UTC)};
        ChallengeRepository store{env.databases(), env.preferences(), horloge};

        // Runs SQL directly on the application database, bypassing the repository, to check what
        // was really written. It blocks until the query is done, so it sees the effect of
        // operations already awaited.
        QList<SqlRow> lignes(const QString &sql, const QVariantList &arguments = {})
        {
            auto db = attendre(env.databases().appDb());
            return db->runBlocking([&](SqliteConnection &c) { return c.query(sql, arguments); });
        }
        // The end date stays at 10 April whatever start is passed, so a start of 1 June falls
        // after it. Tests using this helper can rely on the start date but not on a sensible
        // period.
        Challenge creer(const QString &titre, const QString &debut = u"2025-03-10T00:00:00.000"_s)
        {
            return attendre(store.creerChallenge(titre, std::nullopt, debut, u"2025-04-10T00:00:00.000"_s));
        }
        // Dates written by the store come from this clock, so without a call here two successive
        // changes carry the same date_maj.
        void avancer(int ms) { horloge.regler(horloge.maintenant().addMSecs(ms)); }
    };

    // Builds a record as if received from the server. Its status is deliberately "pending": a
    // merge that copied the field as received would leave the row waiting for a push, and the
    // checks for "synced" would fail.
    static Challenge duServeur(const QString &id, const QString &titre, const QString &dateMaj)
    {
        Challenge c;
        c.id = id;
        c.titre = titre;
        c.dateDebut = u"2025-03-01T00:00:00.000Z"_s;
        c.dateFin = u"2025-03-31T00:00:00.000Z"_s;
        c.creePar = u"autre"_s;
        c.statut = u"actif"_s;
        c.syncStatus = u"pending"_s;
        c.dateMaj = dateMaj;
        return c;
    }

private Q_SLOTS:
    void uuidVersion4()
    {
        // The fixed 4 is the version digit and [89ab] the variant digit; the hexadecimal digits
        // must be lower case.
        static const QRegularExpression forme(
            u"^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"_s);
        QSet<QString> vus;
        for (int i = 0; i < 500; ++i) {
            const QString id = genererUuid();
            QVERIFY2(forme.match(id).hasMatch(), qPrintable(id));
            vus.insert(id);
        }
        // A set drops duplicates, so a single repeated identifier would bring the size below 500.
        QCOMPARE(vus.size(), 500);
    }

    void profilCreeUneSeuleFois()
    {
        Banc b;
        // One open database for the whole run: every store job goes through its one connection.
        const auto premiereOuverture = attendre(b.env.databases().appDb());
        // Addresses are compared while premiereOuverture still holds the first connection, so a
        // database reopened in between could not pass by landing at the same address.
        QCOMPARE(attendre(b.env.databases().appDb()).get(), premiereOuverture.get());
        QCOMPARE(attendre(b.env.databases().appDb()).get(), premiereOuverture.get());
        QVERIFY(!b.store.pseudoDejaPersonnalise());
        // Two operations that need the profile, started together on a fresh database.
        auto premiere = b.store.getOuCreerProfil();
        // Started before the first operation is awaited. If each looked for the profile and then
        // created its own, the row count checked below would be 2 instead of 1.
        auto seconde = b.store.aRejoint(u"x"_s);
        const ProfilUtilisateur profil = attendre(std::move(premiere));
        QVERIFY(!attendre(std::move(seconde)));
        QCOMPARE(profil.pseudo, u"Lecteur"_s);
        QCOMPARE(profil.role, u"user"_s);
        QVERIFY(!profil.photoPath);
        QCOMPARE(profil.dateCreation, u"2025-03-09T07:41:05.123Z"_s);
        QCOMPARE(b.lignes(u"SELECT * FROM users_profile"_s).size(), 1);
        QCOMPARE(attendre(b.store.getOuCreerProfil()).id, profil.id);

        attendre(b.store.modifierPseudo(u"Paulo"_s));
        QCOMPARE(attendre(b.store.getOuCreerProfil()).pseudo, u"Paulo"_s);
        // Renaming must update the existing row: challenges refer to their creator by this id, so
        // a new profile would cut the reader off from them.
        QCOMPARE(attendre(b.store.getOuCreerProfil()).id, profil.id);
        QVERIFY(b.store.pseudoDejaPersonnalise());
    }

    void creationListeEtSuppression()
    {
        Banc b;
        // Both challenges are created at the same clock instant, so date_maj cannot order them.
        // The list is expected to put the later start, 1 June, before 1 January.
        const Challenge ancien = b.creer(u"Ancien"_s, u"2025-01-01T00:00:00.000"_s);
        const Challenge recent = b.creer(u"Récent"_s, u"2025-06-01T00:00:00.000"_s);
        QCOMPARE(recent.statut, u"en_attente"_s);
        QCOMPARE(recent.syncStatus, u"pending"_s);
        QCOMPARE(recent.creePar, attendre(b.store.getOuCreerProfil()).id);
        QCOMPARE(recent.dateDebut, u"2025-06-01T00:00:00.000"_s); // stored as given
        QVERIFY(!attendre(b.store.aRejoint(recent.id))); // the creator does not join by creating

        QList<Challenge> visibles = attendre(b.store.getChallengesVisibles());
        QCOMPARE(visibles.size(), 2);
        QCOMPARE(visibles.at(0).id, recent.id);
        QCOMPARE(visibles.at(1).id, ancien.id);

        // Settled first, so that the pending status seen after the deletion can only come from the
        // deletion itself.
        attendre(b.store.marquerChallengesSynced({ancien.id}));
        b.avancer(1000);
        attendre(b.store.supprimerChallenge(ancien.id));
        attendre(b.store.supprimerChallenge(u"inconnu"_s)); // nothing happens
        visibles = attendre(b.store.getChallengesVisibles());
        QCOMPARE(visibles.size(), 1);
        QCOMPARE(visibles.at(0).id, recent.id);
        const QList<Challenge> enAttente = attendre(b.store.getChallengesEnAttenteSync());
        // One is the challenge never pushed, the other the deleted one: a deletion has to stay in
        // the store and go to the server like any other change.
        QCOMPARE(enAttente.size(), 2);
        const Challenge supprime = *attendre(b.store.getChallenge(ancien.id));
        QCOMPARE(supprime.statut, u"supprime"_s);
        QCOMPARE(supprime.syncStatus, u"pending"_s);
        // The creation instant 07:41:05.123 plus the 1000 ms advance: deleting renews date_maj,
        // which the merge rules compare.
        QCOMPARE(supprime.dateMaj, u"2025-03-09T07:41:06.123Z"_s);
    }

    void compteurEtClassementLocal()
    {
        Banc b;
        const Challenge c = b.creer(u"Psaumes"_s);
        QVERIFY(attendre(b.store.getClassementLocal(c.id)).isEmpty());
        attendre(b.store.rejoindreChallenge(c.id));
        QVERIFY(attendre(b.store.aRejoint(c.id)));
        // Joining is not idempotent: a second join of the same challenge fails, so callers must
        // check aRejoint first or handle the error.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, attendre(b.store.rejoindreChallenge(c.id)));
        QVariantList classement = attendre(b.store.getClassementLocal(c.id));
        QCOMPARE(classement.size(), 1);
        QCOMPARE(classement.at(0).toMap().value(u"pseudo"_s).toString(), u"Lecteur"_s);
        // No progress has been recorded yet, and a member without any still appears, with a count
        // of 0.
        QCOMPARE(classement.at(0).toMap().value(u"chapitres_lus"_s).toLongLong(), qint64(0));

        QCOMPARE(attendre(b.store.getProgressionUtilisateur(c.id)), qint64(0));
        // Two additions started together both count.
        auto une = b.store.ajouterProgression(c.id, 1);
        // Launched before the first addition is awaited. If both read 0 and then wrote their own
        // total, the result would be 1 or 5 instead of 6.
        auto cinq = b.store.ajouterProgression(c.id, 5);
        attendre(std::move(une));
        attendre(std::move(cinq));
        QCOMPARE(attendre(b.store.getProgressionUtilisateur(c.id)), qint64(6));
        const QList<ProgressionChallenge> enAttente = attendre(b.store.getProgressionsEnAttenteSync());
        // Both additions went into a single row per reader and challenge, so the push carries the
        // total 6 and not two increments.
        QCOMPARE(enAttente.size(), 1);
        QCOMPARE(enAttente.at(0).chapitresLus, qint64(6));
        QCOMPARE(enAttente.at(0).syncStatus, u"pending"_s);
        classement = attendre(b.store.getClassementLocal(c.id));
        QCOMPARE(classement.at(0).toMap().value(u"chapitres_lus"_s).toLongLong(), qint64(6));
    }

    void marquesSynced()
    {
        Banc b;
        attendre(b.store.marquerChallengesSynced({})); // nothing, not even an open
        const Challenge a = b.creer(u"A"_s), c = b.creer(u"C"_s), d = b.creer(u"D"_s), e = b.creer(u"E"_s);
        // An id that matches no row is passed over without failing the rest: of the four pending
        // challenges, only the last two remain.
        attendre(b.store.marquerChallengesSynced({a.id, c.id, u"absent"_s}));
        QCOMPARE(attendre(b.store.getChallengesEnAttenteSync()).size(), 2);

        // Only rows still as pushed: `e` was deleted after the push collected it.
        const QList<Challenge> pousses = attendre(b.store.getChallengesEnAttenteSync());
        // The deletion must carry another date_maj than the collected copy, here 5 ms later, as it
        // would on a running clock.
        b.avancer(5);
        attendre(b.store.supprimerChallenge(e.id));
        // Takes the records as collected, not just ids, so each row can be compared with what was
        // sent. The untouched one is settled; the deleted one stays pending, otherwise its
        // deletion would never be pushed.
        attendre(b.store.marquerChallengesSyncedSiInchanges(pousses));
        const QList<Challenge> restants = attendre(b.store.getChallengesEnAttenteSync());
        QCOMPARE(restants.size(), 1);
        QCOMPARE(restants.at(0).id, e.id);
        QCOMPARE(restants.at(0).statut, u"supprime"_s);
        Q_UNUSED(d);

        attendre(b.store.ajouterProgression(a.id, 1));
        const QList<ProgressionChallenge> poussees = attendre(b.store.getProgressionsEnAttenteSync());
        attendre(b.store.ajouterProgression(a.id, 1)); // same instant, another total
        // The collected copy says 1 while the row now says 2, both with the same date_maj because
        // the clock has not moved. Comparing dates alone would settle the row and lose the second
        // chapter for the server.
        attendre(b.store.marquerProgressionsSyncedSiInchangees(poussees));
        QCOMPARE(attendre(b.store.getProgressionsEnAttenteSync()).size(), 1);
        // Marking by id compares nothing, so it settles the row even though its total differs from
        // the collected one.
        attendre(b.store.marquerProgressionsSynced({poussees.at(0).id}));
        QVERIFY(attendre(b.store.getProgressionsEnAttenteSync()).isEmpty());
    }

    void fusionChallengeServeur()
    {
        Banc b;
        const Challenge local = b.creer(u"Local"_s);
        // Same date_maj: the local row and its pending status stay.
        attendre(b.store.upsertChallengeDepuisServeur(duServeur(local.id, u"Serveur"_s, local.dateMaj)));
        // Compares the whole record, so an equal date must change neither the title nor the
        // pending status: on a tie the local version is kept.
        QCOMPARE(*attendre(b.store.getChallenge(local.id)), local);
        // Older: ignored too; a later fraction of a millisecond wins.
        attendre(b.store.upsertChallengeDepuisServeur(duServeur(local.id, u"Vieux"_s, u"2025-03-09T07:41:05.122Z"_s)));
        QCOMPARE(attendre(b.store.getChallenge(local.id))->titre, u"Local"_s);
        // Needs a comparison finer than milliseconds, where .123456 and .123 would tie. Comparing
        // the texts would fail too: after "123" comes "4" in one and "Z" in the other, and "4"
        // sorts first, making the newer date look older.
        attendre(
            b.store.upsertChallengeDepuisServeur(duServeur(local.id, u"Serveur"_s, u"2025-03-09T07:41:05.123456Z"_s)));
        const Challenge remplace = *attendre(b.store.getChallenge(local.id));
        QCOMPARE(remplace.titre, u"Serveur"_s);
        QCOMPARE(remplace.syncStatus, u"synced"_s);
        QCOMPARE(remplace.dateMaj, u"2025-03-09T07:41:05.123456Z"_s); // stored unchanged
        // An unknown one is inserted as synced; a deleted one is hidden.
        attendre(b.store.upsertChallengeDepuisServeur(duServeur(u"neuf"_s, u"Neuf"_s, u"2025-03-01T00:00:00Z"_s)));
        Challenge supprime = duServeur(u"parti"_s, u"Parti"_s, u"2025-03-01T00:00:00Z"_s);
        supprime.statut = u"supprime"_s;
        attendre(b.store.upsertChallengeDepuisServeur(supprime));
        // The replaced local challenge and the new one; the third was stored as deleted and does
        // not count.
        QCOMPARE(attendre(b.store.getChallengesVisibles()).size(), 2);
        QCOMPARE(attendre(b.store.getChallengesEnAttenteSync()).size(), 0);
    }

    void fusionProgressionEtParticipationServeur()
    {
        Banc b;
        const Challenge c = b.creer(u"C"_s);
        attendre(b.store.ajouterProgression(c.id, 3));
        ProgressionChallenge locale = attendre(b.store.getProgressionsEnAttenteSync()).at(0);
        // The copy keeps the row's id but is dated 05.000, before the local 05.123, so its count
        // of 1 must not overwrite 3.
        attendre(b.store.upsertProgressionDepuisServeur(
            locale.copyWith(1, u"2025-03-09T07:41:05.000Z"_s, u"pending"_s))); // older: ignored
        QCOMPARE(attendre(b.store.getProgressionUtilisateur(c.id)), qint64(3));
        attendre(
            b.store.upsertProgressionDepuisServeur(locale.copyWith(9, u"2025-03-09T08:00:00.000Z"_s, std::nullopt)));
        QCOMPARE(attendre(b.store.getProgressionUtilisateur(c.id)), qint64(9));
        // Taking the server's version also ends the pending state; otherwise the reader would push
        // back what they just received.
        QVERIFY(attendre(b.store.getProgressionsEnAttenteSync()).isEmpty());

        const ProgressionChallenge autre{u"p2"_s, c.id, u"u2"_s, 4, u"2025-03-01T00:00:00.000Z"_s, u"pending"_s};
        attendre(b.store.upsertProgressionDepuisServeur(autre));
        QCOMPARE(
            b.lignes(u"SELECT sync_status FROM challenge_progression WHERE id = 'p2'"_s).at(0).value(u"sync_status"_s),
            QVariant(u"synced"_s));

        const ParticipationChallenge p{c.id, u"u2"_s, u"2025-03-01T00:00:00.000Z"_s};
        attendre(b.store.upsertParticipationDepuisServeur(p));
        attendre(b.store.upsertParticipationDepuisServeur(
            ParticipationChallenge{c.id, u"u2"_s, u"2025-03-05T00:00:00.000Z"_s})); // the pair exists: unchanged
        const QList<ParticipationChallenge> toutes = attendre(b.store.getToutesLesParticipations());
        QCOMPARE(toutes.size(), 1);
        // Equality with the first record shows that the original joining date, 1 March, survived
        // the second one of 5 March.
        QCOMPARE(toutes.at(0), p);
        // Members whose profile is not stored here are not in the local leaderboard.
        QVERIFY(attendre(b.store.getClassementLocal(c.id)).isEmpty());
    }

    void conversions_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("valide");
        // The fields common to the rows, without braces or sync_status, so that each row built on
        // it varies only the count.
        const QByteArray base = R"("id":"p","challenge_id":"c","user_id":"u","date_maj":"2025-03-09T07:41:05.123Z")";
        QTest::newRow("entier") << "{" + base + R"(,"chapitres_lus":3})" << true;
        QTest::newRow("réel 3.0") << "{" + base + R"(,"chapitres_lus":3.0})" << false;
        QTest::newRow("texte") << "{" + base + R"(,"chapitres_lus":"3"})" << false;
        QTest::newRow("absent") << "{" + base + "}" << false;
        QTest::newRow("date illisible")
            << QByteArray(R"({"id":"p","challenge_id":"c","user_id":"u","date_maj":"hier","chapitres_lus":3})")
            << false;
        QTest::newRow("pas un objet") << QByteArray("[1]") << false;
    }

    void conversions()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, valide);
        // Every row is well-formed JSON, so parsing succeeds and the InvalidInputError expected
        // below must come from the conversion. Being a lambda, it runs inside the macro that
        // catches the exception.
        const auto lire = [&] {
            return ProgressionChallenge::fromMap(
                ChampsChallenge::mapDepuisJson(nlohmann::json::parse(json.toStdString()), "test"));
        };
        if (!valide) {
            QVERIFY_THROWS_EXCEPTION(InvalidInputError, lire());
            return;
        }
        const ProgressionChallenge p = lire();
        QCOMPARE(p.chapitresLus, qint64(3));
        QCOMPARE(p.syncStatus, u"synced"_s); // absent reads as synced
        // Written back with every key, in table order, the count as a JSON integer.
        QCOMPARE(
            QByteArray::fromStdString(ChampsChallenge::jsonDepuisMap(p.toMap(), ProgressionChallenge::cles()).dump()),
            QByteArray(R"({"id":"p","challenge_id":"c","user_id":"u","chapitres_lus":3,)"
                       R"("date_maj":"2025-03-09T07:41:05.123Z","sync_status":"synced"})"));
        Challenge c = duServeur(u"c"_s, u"T"_s, u"2025-03-09T07:41:05.123Z"_s);
        QVERIFY(ChampsChallenge::jsonDepuisMap(c.toMap(), Challenge::cles())["description"].is_null());
        // A round trip through the map must lose nothing, including the description that was never
        // set.
        QCOMPARE(Challenge::fromMap(c.toMap()), c);
    }
};

QTEST_GUILESS_MAIN(TestChallengeStore)

#include "tst_challengestore.moc"
