// The challenge detail screen's state on a real database and a scripted server (which has
// no leaderboard, so the store's is read): the first load, joined or not, and the reloads
// that follow a change; a failed first load and its retry, a failed reload that keeps what
// is shown; and the state destroyed while its reads run. Its leaderboard model, read again
// over the rows shown.
#include "ServeurChallenges.h"
#include "TestEnvironment.h"
#include "core/errors/SefaluError.h"
#include "core/utils/AttenteSynchrone.h"
#include "core/utils/HorlogeFixe.h"
#include "data/database/Database.h"
#include "data/database/DatabaseHelper.h"
#include "data/database/SqliteConnection.h"
#include "providers/ChallengeProvider.h"
#include "providers/EtatDetailChallenge.h"
#include "services/challenges/ChallengeSyncService.h"
#include "services/http/HttpClient.h"

#include <QAbstractItemModelTester>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using AttenteSynchrone::attendre;
using Statut = EtatChargement::Statut;

class TestEtatDetailChallenge : public QObject
{
    Q_OBJECT

    struct Banc
    {
        Banc()
        {
            serveur.demarrer();
            http = std::make_unique<HttpClient>(reseau, serveur.base());
            sync = std::make_unique<ChallengeSyncService>(env.databases(), env.preferences(), *http, horloge);
            provider = std::make_unique<ChallengeProvider>(env.databases(), env.preferences(), *sync, horloge);
            attendre(provider->initAsync());
            attendreSynchronisation();
            const QDateTime debut(QDate(2025, 1, 1), QTime(0, 0));
            id = attendre(provider->creerChallengeAsync(debut, debut.addDays(30), std::nullopt, u"Psaumes"_s)).id;
            attendreSynchronisation();
        }
        void attendreSynchronisation()
        {
            QTRY_VERIFY_WITH_TIMEOUT(provider->etatSynchronisation()->statut() != EtatChargement::Statut::Chargement,
                                     10000);
        }
        void executer(const QString &sql)
        {
            auto db = attendre(env.databases().appDb());
            db->runBlocking([&](SqliteConnection &c) {
                c.execute(sql, {});
                return true;
            });
        }
        // Holds the store's thread until the returned gate is opened, so that the reads asked
        // for meanwhile are still running when the test acts.
        std::shared_ptr<QSemaphore> retenirBase()
        {
            auto porte = std::make_shared<QSemaphore>();
            auto db = attendre(env.databases().appDb());
            auto tenue = db->run([porte](SqliteConnection &) {
                porte->acquire();
                return true;
            });
            Q_UNUSED(tenue);
            return porte;
        }
        static int chapitresClasses(EtatDetailChallenge &etat)
        {
            const ClassementModel &classement = *etat.classement();
            return classement.rowCount() == 0 ? -1
                                              : classement.index(0).data(ClassementModel::ChapitresLusRole).toInt();
        }

        TestEnvironment env;
        HorlogeFixe horloge{QDateTime(QDate(2025, 1, 15), QTime(10, 0))};
        ServeurChallenges serveur;
        QNetworkAccessManager reseau;
        std::unique_ptr<HttpClient> http;
        std::unique_ptr<ChallengeSyncService> sync;
        std::unique_ptr<ChallengeProvider> provider;
        QString id;
    };

private Q_SLOTS:
    // A leaderboard read again changes only what differs: rows added or removed at its end,
    // the others told of a new value; a participant without a display name has an empty one.
    void classementRelu_data()
    {
        QTest::addColumn<QVariantList>("nouveau");
        QTest::addColumn<QStringList>("lignes");
        QTest::addColumn<int>("ajoutees");
        QTest::addColumn<int>("retirees");
        QTest::addColumn<int>("changees");
        const auto entree = [](const QVariant &pseudo, const QVariant &chapitres) {
            return QVariantMap{{u"pseudo"_s, pseudo}, {u"chapitres_lus"_s, chapitres}};
        };
        const QVariantList ordre{entree(u"Ana"_s, 5), entree(u"Béa"_s, 3)};
        QTest::newRow("le même") << ordre << QStringList{u"Ana 5"_s, u"Béa 3"_s} << 0 << 0 << 0;
        QTest::newRow("un chapitre de plus") << QVariantList{entree(u"Ana"_s, 5), entree(u"Béa"_s, 4)}
                                             << QStringList{u"Ana 5"_s, u"Béa 4"_s} << 0 << 0 << 1;
        QTest::newRow("dépassée") << QVariantList{entree(u"Béa"_s, 6), entree(u"Ana"_s, 5)}
                                  << QStringList{u"Béa 6"_s, u"Ana 5"_s} << 0 << 0 << 2;
        QTest::newRow("un participant de plus, sans pseudo ni chapitre")
            << (QVariantList(ordre) << entree(QVariant(), QVariant())) << QStringList{u"Ana 5"_s, u"Béa 3"_s, u" 0"_s}
            << 1 << 0 << 0;
        QTest::newRow("un participant de moins")
            << QVariantList{entree(u"Ana"_s, 7)} << QStringList{u"Ana 7"_s} << 0 << 1 << 1;
        QTest::newRow("vide") << QVariantList() << QStringList() << 0 << 2 << 0;
    }

    void classementRelu()
    {
        QFETCH(QVariantList, nouveau);
        QFETCH(QStringList, lignes);
        QFETCH(int, ajoutees);
        QFETCH(int, retirees);
        QFETCH(int, changees);
        ClassementModel modele;
        QAbstractItemModelTester testeur(&modele);
        modele.setClassement({QVariantMap{{u"pseudo"_s, u"Ana"_s}, {u"chapitres_lus"_s, 5}},
                              QVariantMap{{u"pseudo"_s, u"Béa"_s}, {u"chapitres_lus"_s, 3}}});
        QSignalSpy ajouts(&modele, &QAbstractItemModel::rowsInserted);
        QSignalSpy retraits(&modele, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changements(&modele, &QAbstractItemModel::dataChanged);
        QSignalSpy remises(&modele, &QAbstractItemModel::modelReset);
        QSignalSpy compte(&modele, &ClassementModel::countChanged);
        modele.setClassement(nouveau);
        QStringList lues;
        for (int ligne = 0; ligne < modele.rowCount(); ++ligne) {
            const QModelIndex index = modele.index(ligne);
            lues << index.data(ClassementModel::PseudoRole).toString() + u' ' +
                    index.data(ClassementModel::ChapitresLusRole).toString();
        }
        QCOMPARE(lues, lignes);
        QCOMPARE(ajouts.size(), ajoutees ? 1 : 0);
        if (ajoutees)
            QCOMPARE(ajouts.at(0).at(2).toInt() - ajouts.at(0).at(1).toInt() + 1, ajoutees);
        QCOMPARE(retraits.size(), retirees ? 1 : 0);
        if (retirees)
            QCOMPARE(retraits.at(0).at(2).toInt() - retraits.at(0).at(1).toInt() + 1, retirees);
        QCOMPARE(changements.size(), changees);
        QCOMPARE(remises.size(), 0);
        QCOMPARE(compte.size(), ajoutees || retirees ? 1 : 0);
        QCOMPARE(modele.roleNames().value(ClassementModel::ChapitresLusRole), "chapitresLus");
    }

    void chargement_data()
    {
        QTest::addColumn<int>("chapitres"); // -1: not joined
        QTest::addColumn<Statut>("statutClassement");
        QTest::newRow("non rejoint") << -1 << Statut::Vide;
        QTest::newRow("rejoint sans chapitre") << 0 << Statut::Pret;
        QTest::newRow("rejoint avec chapitres") << 3 << Statut::Pret;
    }

    // Loading until the first answer, then the values; every change announced reloads them.
    void chargement()
    {
        QFETCH(int, chapitres);
        QFETCH(Statut, statutClassement);
        Banc b;
        if (chapitres >= 0) {
            attendre(b.provider->rejoindreChallengeAsync(b.id));
            if (chapitres > 0)
                attendre(b.provider->ajouterProgressionAsync(b.id, chapitres));
            b.attendreSynchronisation();
        }
        // Each change the provider announces starts both reads; only the last ones land, each
        // with `changed`. Counted from before the state hears the change, which it may
        // answer at once.
        int lectures = 0;
        int avantDerniereChange = 0;
        const QMetaObject::Connection ecoute =
            connect(b.provider.get(), &ChallengeProvider::changed, this, [&] { avantDerniereChange = lectures; });
        const auto finEcoute = qScopeGuard([&] { disconnect(ecoute); });
        const auto porte = b.retenirBase();
        EtatDetailChallenge etat(*b.provider, b.id);
        QAbstractItemModelTester testeur(etat.classement());
        connect(&etat, &EtatDetailChallenge::changed, this, [&] { ++lectures; });
        QCOMPARE(etat.etat()->statut(), Statut::Chargement);
        QCOMPARE(etat.etatClassement()->statut(), Statut::Chargement);
        porte->release();
        QTRY_COMPARE(etat.etat()->statut(), Statut::Pret);
        QTRY_COMPARE(etat.etatClassement()->statut(), statutClassement);
        QCOMPARE(etat.rejoint(), chapitres >= 0);
        QCOMPARE(etat.chapitresLus(), qMax(chapitres, 0));
        QCOMPARE(etat.classement()->rowCount(), chapitres >= 0 ? 1 : 0);
        QCOMPARE(b.chapitresClasses(etat), chapitres);

        // A join and chapters, as the screen makes them, reach the state through the provider.
        if (chapitres < 0)
            attendre(b.provider->rejoindreChallengeAsync(b.id));
        attendre(b.provider->ajouterProgressionAsync(b.id, 5));
        const int attendus = qMax(chapitres, 0) + 5;
        QTRY_COMPARE(etat.chapitresLus(), attendus);
        QVERIFY(etat.rejoint());
        QTRY_COMPARE(b.chapitresClasses(etat), attendus);
        QCOMPARE(etat.etat()->statut(), Statut::Pret);
        QCOMPARE(etat.etatClassement()->statut(), Statut::Pret);
        // The store goes with the bench: the reads of the last change must be over first.
        b.attendreSynchronisation();
        QTRY_VERIFY(lectures >= avantDerniereChange + 2);
    }

    // A first load that fails offers the retry; a later one keeps what is shown.
    void echecEtReessai()
    {
        Banc b;
        attendre(b.provider->rejoindreChallengeAsync(b.id));
        attendre(b.provider->ajouterProgressionAsync(b.id, 2));
        b.attendreSynchronisation();
        b.executer(u"ALTER TABLE challenge_participants RENAME TO participants_caches"_s);

        EtatDetailChallenge etat(*b.provider, b.id);
        QTRY_COMPARE(etat.etat()->statut(), Statut::Echec);
        QTRY_COMPARE(etat.etatClassement()->statut(), Statut::Echec);
        QVERIFY(!etat.etat()->message().isEmpty());
        QVERIFY(!etat.etatClassement()->message().isEmpty());
        QVERIFY(!etat.rejoint());
        QCOMPARE(etat.classement()->rowCount(), 0);

        b.executer(u"ALTER TABLE participants_caches RENAME TO challenge_participants"_s);
        const auto porte = b.retenirBase();
        etat.etat()->reessayer();
        QCOMPARE(etat.etat()->statut(), Statut::Chargement);
        porte->release();
        QTRY_COMPARE(etat.etat()->statut(), Statut::Pret);
        QVERIFY(etat.rejoint());
        QCOMPARE(etat.chapitresLus(), 2);
        // The leaderboard has its own retry.
        etat.etatClassement()->reessayer();
        QTRY_COMPARE(etat.etatClassement()->statut(), Statut::Pret);
        QCOMPARE(b.chapitresClasses(etat), 2);

        b.executer(u"ALTER TABLE challenge_participants RENAME TO participants_caches"_s);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, attendre(etat.chargerAsync()));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, attendre(etat.chargerClassementAsync()));
        QCOMPARE(etat.etat()->statut(), Statut::Pret);
        QCOMPARE(etat.etatClassement()->statut(), Statut::Pret);
        QVERIFY(etat.rejoint());
        QCOMPARE(etat.chapitresLus(), 2);
        QCOMPARE(b.chapitresClasses(etat), 2);
        b.executer(u"ALTER TABLE participants_caches RENAME TO challenge_participants"_s);
    }

    // The screen closes while the reads run: their answers land on nothing.
    void detruitPendantLeChargement()
    {
        Banc b;
        attendre(b.provider->rejoindreChallengeAsync(b.id));
        b.attendreSynchronisation();
        const auto porte = b.retenirBase();
        auto *etat = new EtatDetailChallenge(*b.provider, b.id);
        QPointer<EtatDetailChallenge> garde(etat);
        QCOMPARE(etat->etat()->statut(), Statut::Chargement);
        QCOMPARE(etat->etatClassement()->statut(), Statut::Chargement);
        delete etat;
        porte->release();
        // Reads queued after the state's: once they answer, the state's have too.
        QVERIFY(attendre(b.provider->repository().aRejoint(b.id)));
        QCOMPARE(attendre(b.provider->getClassementAsync(b.id)).size(), 1);
        QVERIFY(!garde);
        // A change announced afterwards reaches no state either.
        attendre(b.provider->ajouterProgressionAsync(b.id, 1));
        b.attendreSynchronisation();
    }
};

QTEST_MAIN(TestEtatDetailChallenge)
#include "tst_etatdetailchallenge.moc"
