/*
 * Checks how BibleRepository lists books, reads chapters and searches verses in the small fixture
 * Bible that TestEnvironment supplies. One environment and one repository, made in initTestCase,
 * serve the whole class, and the tests only read through them. The repository's calls are
 * asynchronous, so AttenteSynchrone::attendre waits for each and hands back its value or lets its
 * exception through. Searches pass through chercher, which fixes the language and fills in the
 * filters left out. The test that needs a malformed database builds an environment of its own,
 * which keeps the shared one intact.
 */
#include "FixtureBible.h"
#include "TestEnvironment.h"
#include "core/errors/SefaluError.h"
#include "core/utils/AttenteSynchrone.h"
#include "data/repositories/BibleRepository.h"

#include <QCoroTask>
#include <QTest>

// The two optional types are columns of filtres_data, where an empty optional means "no filter".
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(std::optional<QString>)

class TestBibleRepository : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_env;
    // Declared after m_env so that it is destroyed first: it works on the databases that the
    // environment owns.
    std::unique_ptr<BibleRepository> m_bible;
    const QString fr = QStringLiteral("fr");

    // Waits for one search to end. By default it covers every book and both testaments and asks
    // for page 1, the first page.
    ResultatRecherche chercher(const QString &texte, std::optional<int> livre = {}, int page = 1,
                               std::optional<QString> testament = {})
    {
        return AttenteSynchrone::attendre(m_bible->rechercherVersets(fr, texte, livre, page, testament));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_env = std::make_unique<TestEnvironment>();
        m_bible = std::make_unique<BibleRepository>(m_env->databases());
    }

    void livresDansLOrdreCanonique()
    {
        const QList<Livre> livres = AttenteSynchrone::attendre(m_bible->getLivres(fr));
        QStringList noms;
        for (const Livre &livre : livres)
            noms << livre.nom;
        // This is the order of the Bible and not of the alphabet, which would put "Apocalypse"
        // first.
        QCOMPARE(noms,
                 (QStringList{QStringLiteral("Genèse"), QStringLiteral("Psaumes"), QStringLiteral("Jean"),
                              QStringLiteral("Apocalypse")}));
        QCOMPARE(
            livres.at(2),
            (Livre{FixtureBible::idJean, QStringLiteral("Jean"), QStringLiteral("jo"), QStringLiteral("NT"), 3, 2}));
        QCOMPARE(livres.at(2).toString(), QStringLiteral("Jean (jo)"));
    }

    void livreParId()
    {
        const auto psaumes = AttenteSynchrone::attendre(m_bible->getLivreParId(fr, FixtureBible::idPsaumes));
        QVERIFY(psaumes);
        QCOMPARE(psaumes->abreviation, QStringLiteral("ps"));
        // An unknown id is an ordinary answer, an empty result, and not an error.
        QVERIFY(!AttenteSynchrone::attendre(m_bible->getLivreParId(fr, 99)));
    }

    void chapitre()
    {
        const QList<Verset> versets = AttenteSynchrone::attendre(m_bible->getChapitre(fr, FixtureBible::idJean, 1));
        QCOMPARE(versets.size(), 20);
        // Verse numbers start at 1 and must come in order without a gap: index 0 holds verse 1,
        // index 19 holds verse 20.
        for (int i = 0; i < versets.size(); ++i)
            QCOMPARE(versets.at(i).verset, i + 1);
        QCOMPARE(versets.first().texte, QStringLiteral("Verset 1 : que la lumière soit (1:1)."));
        // A chapter past the end of the book and a book that does not exist both give an empty
        // list without throwing.
        QVERIFY(AttenteSynchrone::attendre(m_bible->getChapitre(fr, FixtureBible::idJean, 3)).isEmpty());
        QVERIFY(AttenteSynchrone::attendre(m_bible->getChapitre(fr, 99, 1)).isEmpty());
    }

    void pagination_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("lignes");
        QTest::newRow("page 1") << 1 << 20;
        QTest::newRow("page 2") << 2 << 20;
        QTest::newRow("page 3") << 3 << 1;
        QTest::newRow("page 4, au-delà") << 4 << 0;
    }

    void pagination()
    {
        QFETCH(int, page);
        QFETCH(int, lignes);
        // The word is found 41 times. At 20 rows a page that makes 20 + 20 + 1, so 3 pages. Page 4
        // lies past the end: it has no rows, yet the totals stay right and the page number comes
        // back as it was asked.
        const ResultatRecherche resultat = chercher(QStringLiteral("lumière"), {}, page);
        QCOMPARE(resultat.total, 41);
        QCOMPARE(resultat.nbPages, 3);
        QCOMPARE(resultat.page, page);
        QCOMPARE(resultat.resultats.size(), lignes);
        const QVariantMap map = resultat.toMap();
        // A QVariantMap sorts its keys, so the expected names are in alphabetical order.
        QCOMPARE(map.keys(),
                 (QStringList{QStringLiteral("nbPages"), QStringLiteral("page"), QStringLiteral("parPage"),
                              QStringLiteral("resultats"), QStringLiteral("total")}));
        QCOMPARE(map.value(QStringLiteral("parPage")).toInt(), 20);
    }

    void ordreCanoniqueSurToutesLesPages()
    {
        QList<std::tuple<int, qint64, qint64>> vus; // (book order, chapter, verse)
        // Gives each book id its rank, so the test does not assume that ids grow in the order of
        // the books.
        const QHash<qint64, int> ordre{{FixtureBible::idGenese, 1},
                                       {FixtureBible::idPsaumes, 2},
                                       {FixtureBible::idJean, 3},
                                       {FixtureBible::idApocalypse, 4}};
        for (int page = 1; page <= 3; ++page) {
            for (const SqlRow &ligne : chercher(QStringLiteral("lumière"), {}, page).resultats) {
                QCOMPARE(ligne.keys(),
                         (QStringList{QStringLiteral("chapitre"), QStringLiteral("livre_id"),
                                      QStringLiteral("livre_nom"), QStringLiteral("texte"), QStringLiteral("verset")}));
                vus.append({ordre.value(ligne.value(QStringLiteral("livre_id")).toLongLong()),
                            ligne.value(QStringLiteral("chapitre")).toLongLong(),
                            ligne.value(QStringLiteral("verset")).toLongLong()});
            }
        }
        QCOMPARE(vus.size(), 41);
        // Tuples compare by book, then chapter, then verse. The three pages were appended one
        // after the other, so a break in the order between two pages is caught as well.
        QVERIFY(std::is_sorted(vus.begin(), vus.end()));
        const SqlRow premiere = chercher(QStringLiteral("lumière")).resultats.first();
        QCOMPARE(premiere.value(QStringLiteral("livre_nom")).toString(), QStringLiteral("Genèse"));
        // The driver hands SQLite integers over as 64-bit values, which is why the rows are read
        // with toLongLong.
        QCOMPARE(premiere.value(QStringLiteral("chapitre")).typeId(), QMetaType::LongLong);
    }

    void filtres_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<std::optional<QString>>("testament");
        QTest::addColumn<std::optional<int>>("livre");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("nbPages");

        // No match means 0 pages, not one empty page.
        QTest::newRow("rien") << QStringLiteral("introuvable") << std::optional<QString>() << std::optional<int>() << 0
                              << 0;
        // The two testaments add up to the 41 matches of the unfiltered search: 21 here, which
        // needs a second page, and 20 in the next row.
        QTest::newRow("AT") << QStringLiteral("lumière") << std::optional(QStringLiteral("AT")) << std::optional<int>()
                            << 21 << 2;
        QTest::newRow("NT") << QStringLiteral("lumière") << std::optional(QStringLiteral("NT")) << std::optional<int>()
                            << 20 << 1;
        QTest::newRow("livre") << QStringLiteral("lumière") << std::optional<QString>()
                               << std::optional(FixtureBible::idJean) << 15 << 1;
        // Both filters apply together. The 20 matches of the New Testament split into 15 in John
        // and these 5.
        QTest::newRow("testament et livre") << QStringLiteral("lumière") << std::optional(QStringLiteral("NT"))
                                            << std::optional(FixtureBible::idApocalypse) << 5 << 1;
        // John is not in the Old Testament, so the two conditions exclude each other and nothing
        // is left.
        QTest::newRow("livre d'un autre testament") << QStringLiteral("lumière") << std::optional(QStringLiteral("AT"))
                                                    << std::optional(FixtureBible::idJean) << 0 << 0;
        // LIKE folds case for ASCII letters only: "LUMI" matches "lumière" and "LUMIÈRE" ...
        QTest::newRow("casse ASCII") << QStringLiteral("LUMI") << std::optional<QString>() << std::optional<int>() << 42
                                     << 3;
        // ... but "È" matches only itself.
        QTest::newRow("casse accentuée") << QStringLiteral("LUMIÈRE") << std::optional<QString>()
                                         << std::optional<int>() << 1 << 1;
        // "%" and "_" keep their pattern meaning.
        QTest::newRow("joker %") << QStringLiteral("Verset 1_ : que%soit") << std::optional<QString>()
                                 << std::optional<int>() << 7 << 1;
        // The final "%" is a wildcard here too, so the search amounts to "contains 100"; one verse
        // of the fixture does.
        QTest::newRow("pourcent littéral")
            << QStringLiteral("100%") << std::optional<QString>() << std::optional<int>() << 1 << 1;
    }

    void filtres()
    {
        QFETCH(QString, texte);
        QFETCH(std::optional<QString>, testament);
        QFETCH(std::optional<int>, livre);
        QFETCH(int, total);
        QFETCH(int, nbPages);
        const ResultatRecherche resultat = chercher(texte, livre, 1, testament);
        QCOMPARE(resultat.total, total);
        QCOMPARE(resultat.nbPages, nbPages);
        // The first page holds at most 20 rows: a total of 21 gives 20 rows, a total of 5 gives 5.
        QCOMPARE(resultat.resultats.size(), qMin(total, 20));
    }

    void ligneMalTypeeFaitEchouerLAppel()
    {
        TestEnvironment env;
        const QString chemin = env.dataFile(QStringLiteral("bible_xx.db"));
        {
            // The inner scope closes this connection before the repository opens the same file.
            SqliteConnection connexion(chemin, SqliteConnection::Mode::ReadWriteCreate);
            // SQLCipher needs the key before the first statement that touches the file, or the
            // database would not be encrypted with it.
            connexion.setKey(TestEnvironment::cle);
            // The column "ordre" is declared INTEGER, but SQLite keeps a text that is no number as
            // text. 'premier' is therefore stored without complaint, and the wrong type shows only
            // when the row is read.
            connexion.execute(QStringLiteral("CREATE TABLE livres (id INTEGER, nom TEXT, abreviation TEXT, testament "
                                             "TEXT, ordre INTEGER, nb_chapitres INTEGER);"
                                             "INSERT INTO livres VALUES (1, 'Genèse', 'gn', 'AT', 'premier', 50);"));
        }
        BibleRepository bible(env.databases());
        // One bad row fails the whole call: it is neither skipped nor read as 0.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, AttenteSynchrone::attendre(bible.getLivres(QStringLiteral("xx"))));
    }

    void langueAbsente()
    {
        // No file exists for "zz". That is a StateError, distinct from the DatabaseError of a file
        // whose content is wrong.
        QVERIFY_THROWS_EXCEPTION(StateError, AttenteSynchrone::attendre(m_bible->getLivres(QStringLiteral("zz"))));
    }
};

QTEST_GUILESS_MAIN(TestBibleRepository)
#include "tst_biblerepository.moc"
