// The favorites screen's state against real Bible packs and a real application database:
// "fr" and "en" hold the whole canon, "bbj" the New Testament alone.
#include "BancLecture.h"
#include "BibleCanonique.h"
#include "BiblePackWriter.h"
#include "TestEnvironment.h"
#include "core/utils/AttenteSynchrone.h"
#include "core/utils/HorlogeFixe.h"
#include "data/repositories/FavoriRepository.h"
#include "providers/BibleProvider.h"
#include "providers/Depots.h"
#include "providers/ListeFavoris.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {
const QString fr = QStringLiteral("fr");
const QString en = QStringLiteral("en");
const QString bbj = QStringLiteral("bbj");
} // namespace

// A reading bench with the favorites repository added. The provider, test environment and clock
// come from BancLecture, whose constructor has finished before the two members below are
// initialized from them.
struct Banc : BancLecture
{
    BibleProvider &bible = *provider;
    DepotFavoris depot{env.databases(), horloge};

    explicit Banc(const PacksLecture &packs)
        : BancLecture(packs)
    {
        // Waits for the provider to finish initializing, so a test body can use bible at once.
        AttenteSynchrone::attendre(bible.initAsync());
    }

    // Kept one minute after the previous one, so the order is certain.
    void garder(const QString &langue, const QString &abreviation, const QString &nom, int chapitre, int verset)
    {
        // The clock stands still between calls, so it must move before the write. Three calls
        // starting at T store T+60, T+120 and T+180 seconds, and the last one heads the list.
        horloge.regler(horloge.maintenant().addSecs(60));
        AttenteSynchrone::attendre(
            FavoriRepository(env.databases(), horloge)
                .ajouterFavori(langue, abreviation, nom, chapitre, verset, QStringLiteral("texte")));
    }

    // Builds a fresh list and waits for its loading, so favorites must be kept before the call to
    // appear in it. Tests declare the result after their Banc, so it is destroyed before the
    // provider and the repository it was given.
    std::unique_ptr<ListeFavoris> liste()
    {
        auto liste = std::make_unique<ListeFavoris>(bible, depot);
        AttenteSynchrone::attendre(liste->chargerAsync());
        return liste;
    }

    // Puts the language before the reference, as in "fr Jean 3:16", so one comparison covers
    // order, language and verse.
    static QStringList references(const ListeFavoris &liste)
    {
        QStringList refs;
        for (const Favori &f : liste.favoris())
            refs << f.langue + QLatin1Char(' ') + f.reference();
        return refs;
    }
};

class TestListeFavoris : public QObject
{
    Q_OBJECT

    PacksLecture m_packs;

private Q_SLOTS:
    void listeDuPlusRecentAuPlusAncien()
    {
        Banc banc(m_packs);
        auto vide = banc.liste();
        QVERIFY(!vide->chargement());
        QVERIFY(vide->favoris().isEmpty());

        banc.garder(fr, QStringLiteral("jo"), QStringLiteral("Jean"), 3, 16);
        banc.garder(en, QStringLiteral("ps"), QStringLiteral("Psalms"), 23, 1);
        banc.garder(fr, QStringLiteral("rm"), QStringLiteral("Romains"), 8, 28);
        auto liste = banc.liste();
        QCOMPARE(Banc::references(*liste),
                 QStringList({QStringLiteral("fr Romains 8:28"), QStringLiteral("en Psalms 23:1"),
                              QStringLiteral("fr Jean 3:16")}));
    }

    // Removing the favorite from the list must also clear the favorite flag that the provider
    // holds for its verse of the day.
    void supprimerLeVersetDuJourEteintSonCoeur()
    {
        Banc banc(m_packs);
        AttenteSynchrone::attendre(banc.bible.basculerFavoriVersetDuJourAsync());
        QVERIFY(banc.bible.versetDuJourFavori());
        banc.garder(en, QStringLiteral("ps"), QStringLiteral("Psalms"), 23, 1);
        auto liste = banc.liste();
        QCOMPARE(liste->favoris().size(), 2);
        const int id = liste->favoris().last().id; // the verse of the day, kept first

        // Created after the toggle above, so the signals counted come from the deletion and not
        // from the adding.
        QSignalSpy coeur(&banc.bible, &BibleProvider::versetDuJourChanged);
        AttenteSynchrone::attendre(liste->supprimerAsync(id));
        QCOMPARE(Banc::references(*liste), QStringList{QStringLiteral("en Psalms 23:1")});
        QVERIFY(!banc.bible.versetDuJourFavori());
        QVERIFY(coeur.size() >= 1);
        // Reads through a separate repository: the row must be gone from the database, not just
        // from the list in memory.
        QCOMPARE(AttenteSynchrone::attendre(FavoriRepository(banc.env.databases()).getFavoris()).size(), 1);
    }

    // The list as the screen sees it: a model whose deletion removes one row, and a state
    // that goes from loading to ready or empty, or to a failure that a retry mends.
    void modeleEtEtats()
    {
        Banc banc(m_packs);
        banc.garder(fr, QStringLiteral("jo"), QStringLiteral("Jean"), 3, 16);
        banc.garder(en, QStringLiteral("ps"), QStringLiteral("Psalms"), 23, 1);
        // With the table renamed, reading the favorites fails while the two rows stay intact for
        // the retry.
        banc.executer(QStringLiteral("ALTER TABLE favoris RENAME TO favoris_ailleurs"));

        ListeFavoris liste(banc.bible, banc.depot);
        EtatChargement *etat = liste.etat();
        // Nothing is awaited explicitly here, so the macro runs the event loop until the status
        // arrives or its timeout expires.
        QTRY_COMPARE(etat->statut(), EtatChargement::Statut::Echec);
        QVERIFY(!etat->message().isEmpty());
        // The message is meant for the reader, so the table name from a database error must not
        // show through.
        QVERIFY(!etat->message().contains(QStringLiteral("favoris")));

        banc.executer(QStringLiteral("ALTER TABLE favoris_ailleurs RENAME TO favoris"));
        etat->reessayer();
        QTRY_COMPARE(etat->statut(), EtatChargement::Statut::Pret);
        FavorisModel *modele = liste.modele();
        // Attached once the rows are loaded, it checks the model's consistency through both
        // deletions and reports any breach as a test failure.
        QAbstractItemModelTester testeur(modele, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(modele->rowCount(), 2);
        QCOMPARE(modele->data(modele->index(0), FavorisModel::ReferenceRole).toString(), QStringLiteral("Psalms 23:1"));

        // One removal and no reset means that a view keeps its other rows in place instead of
        // rebuilding them all.
        QSignalSpy retraits(modele, &QAbstractItemModel::rowsRemoved);
        QSignalSpy remises(modele, &QAbstractItemModel::modelReset);
        AttenteSynchrone::attendre(liste.supprimerAsync(liste.favoris().first().id));
        QCOMPARE(retraits.size(), 1);
        QCOMPARE(remises.size(), 0);
        QCOMPARE(modele->rowCount(), 1);
        QCOMPARE(etat->statut(), EtatChargement::Statut::Pret);
        // Deleting the last row must move the state to empty without a new load.
        AttenteSynchrone::attendre(liste.supprimerAsync(liste.favoris().first().id));
        QCOMPARE(etat->statut(), EtatChargement::Statut::Vide);
    }

    void ouvrir_data()
    {
        QTest::addColumn<QString>("langueCourante");
        QTest::addColumn<QString>("langue");
        QTest::addColumn<QString>("abreviation");
        QTest::addColumn<bool>("ouvert");
        QTest::addColumn<QString>("titre"); // the open chapter afterwards, or empty

        QTest::newRow("same language") << fr << fr << QStringLiteral("jo") << true << QStringLiteral("Jean 3");
        QTest::newRow("kept in another language")
            << fr << en << QStringLiteral("jo") << true << QStringLiteral("John 3");
        // "bbj" has no Old Testament, so Genesis cannot be opened there and no book is open
        // afterwards.
        QTest::newRow("book missing from its Bible") << fr << bbj << QStringLiteral("gn") << false << QString();
    }

    void ouvrir()
    {
        QFETCH(QString, langueCourante);
        QFETCH(QString, langue);
        QFETCH(QString, abreviation);
        QFETCH(bool, ouvert);
        QFETCH(QString, titre);

        Banc banc(m_packs);
        AttenteSynchrone::attendre(banc.bible.changerLangueAsync(langueCourante));
        // The stored name "Livre" is deliberately not a real one: the expected "Jean 3" or "John
        // 3" can then come only from the Bible pack.
        banc.garder(langue, abreviation, QStringLiteral("Livre"), 3, 2);
        auto liste = banc.liste();
        QCOMPARE(AttenteSynchrone::attendre(liste->ouvrirAsync(liste->favoris().first())), ouvert);
        // The language stays switched, opened or not.
        QCOMPARE(banc.bible.langue(), langue);
        QCOMPARE(banc.env.preferences().getLangueBiblique(), langue);
        // No current book gives an empty title, which is what the missing book's row expects.
        const QString ouvertTitre = banc.bible.livreCourant()
            ? banc.bible.livreCourant()->nom + QLatin1Char(' ') + QString::number(banc.bible.chapitreCourant())
            : QString();
        QCOMPARE(ouvertTitre, titre);
    }

    // The screen can be closed while its list is read or an item deleted.
    void laListePeutPartirPendantUnTravail()
    {
        Banc banc(m_packs);
        banc.garder(fr, QStringLiteral("jo"), QStringLiteral("Jean"), 3, 16);
        auto liste = std::make_unique<ListeFavoris>(banc.bible, banc.depot);
        auto lecture = liste->chargerAsync();
        // Destroys the list while its task is still held, then lets the task finish. There is no
        // assertion, as the test is that this ends without a crash.
        liste.reset();
        AttenteSynchrone::attendre(std::move(lecture));

        auto autre = banc.liste();
        // The id is copied out first, since the list and its favorites are gone before the
        // deletion is awaited. The deletion must still reach the database.
        const int id = autre->favoris().first().id;
        auto suppression = autre->supprimerAsync(id);
        autre.reset();
        AttenteSynchrone::attendre(std::move(suppression));
        QVERIFY(AttenteSynchrone::attendre(FavoriRepository(banc.env.databases()).getFavoris()).isEmpty());
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc include must follow
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestListeFavoris)
#include "tst_listefavoris.moc"
