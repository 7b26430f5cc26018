/*
 * Checks that three ways of searching a Bible's verses agree: the SQL query, the index held in
 * memory and the index kept on disk. Small Bibles are written with the test key into temporary
 * directories and reopened through ouvrirPack; the SQL answer is the reference, backed in two
 * tests by hand-written verse lists, and the indexes are compared with it field by field. Texts
 * with wildcards go to SQL alone. The remaining tests follow the index file through replacement,
 * damage and leftovers of killed builds, and check which texts and Bibles the indexes refuse.
 */
#include "BiblePackWriter.h"
#include "TestEnvironment.h"
#include "core/texte/CorrespondanceTexte.h"
#include "data/database/ClesDerivees.h"
#include "data/repositories/BibleRepository.h"
#include "data/repositories/IndexRecherchePersistant.h"
#include "data/repositories/IndexRechercheVersets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {
// A Bible opened as the app opens it, with its derived key (which the index on disk needs).
std::shared_ptr<SqliteConnection> ouvrirPack(const QString &chemin)
{
    return ClesDerivees::ouvrir(chemin, SqliteConnection::Mode::ReadOnly, TestEnvironment::cle, {}).connexion;
}

// Tells whether the index on disk should take the text. It looks at the form CorrespondanceTexte
// gives, not at the typed characters, so the expectation follows that class's own separators
// rather than a second list kept here. An empty form is no word.
bool unSeulMot(const QString &texte, bool ignorerAccents)
{
    const QByteArray forme = CorrespondanceTexte(ignorerAccents).forme(texte);
    return !forme.isEmpty() && std::none_of(forme.cbegin(), forme.cend(), CorrespondanceTexte::separeMots);
}
} // namespace

// The in-memory search and the index on disk must give exactly the SQL answer, row for row,
// for every text they accept.
class TestIndexRechercheVersets : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The order matters: apostrophesEquivalentes prints verse 1 with the first sign, verse 2 with
    // the second and so on, hence verses 1 to 4 in its expected lists. A fifth sign would shift «
    // dont fear » and « do not fear » from 5 and 6 to 6 and 7.
    const QStringList apostrophes{QStringLiteral("'"), QStringLiteral("’"), QStringLiteral("‘"), QStringLiteral("ʼ")};
    // Opened once in initTestCase and shared by the rows of memesReponsesQueSql; the other tests
    // open their own files. Declared after m_dir, it is released before the directory holding its
    // file is deleted.
    std::shared_ptr<SqliteConnection> m_connexion;

    // The index on disk of the connection's Bible (built on first use, then read back from its
    // file) answers one-word texts as `attendu`, and leaves the others to the caller.
    static void comparerDisque(SqliteConnection &connexion, const QString &texte, std::optional<int> livre, int page,
                               const std::optional<QString> &testament, bool ignorerAccents,
                               const ResultatRecherche &attendu)
    {
        const auto disque = IndexRecherchePersistant::ouvrirOuConstruire(connexion, ignorerAccents);
        // A failed check normally returns from this helper only: the failure is recorded, and the
        // calling test goes on with its next page or filter.
        QVERIFY(disque);
        const auto obtenu = disque->rechercher(connexion, texte, livre, page, testament);
        // No answer means that the index declines the text, which is not the same as an answer
        // whose total is 0. Checking both directions matters: an index that declined a single word
        // would otherwise slip through the early return below.
        QCOMPARE(bool(obtenu), unSeulMot(texte, ignorerAccents) && !CorrespondanceTexte::demandeSql(texte));
        if (!obtenu)
            return;
        QCOMPARE(obtenu->total, attendu.total);
        QCOMPARE(obtenu->nbPages, attendu.nbPages);
        QCOMPARE(obtenu->page, attendu.page);
        QCOMPARE(obtenu->resultats, attendu.resultats);
    }

    static BibleText bibleDifficile()
    {
        BibleText bible;
        // Two books share the Old Testament, ids out of canonical order.
        bible.livres = {{7, QStringLiteral("Éternel"), QStringLiteral("jo"), QStringLiteral("NT"), 3, 2},
                        {3, QStringLiteral("Genèse"), QStringLiteral("gn"), QStringLiteral("AT"), 1, 1},
                        {5, QStringLiteral("Psaumes"), QStringLiteral("ps"), QStringLiteral("AT"), 2, 1}};
        // The texts mix apostrophes, accented capitals, repeated matches in one verse, letters
        // outside ASCII, an empty verse and a single letter. « fin de verset » comes just before «
        // verset suivant: fin », so a search running over the end of a verse would find «
        // setverset », which no verse contains.
        const QStringList textes{
            QStringLiteral("L'Éternel est mon berger"),
            QStringLiteral("l'éternel ÉTERNEL Éternel"),
            QStringLiteral("LOVE love Love lOvE"),
            QStringLiteral("Dieu est amour, l’amour ne périt jamais"),
            QStringLiteral("ÇA ça Ça ÀÉÎÕÜ àéîõü ß ẞ"),
            QStringLiteral("日本語のテキスト、ἀγάπη"),
            QStringLiteral("fin de verset"),
            QStringLiteral("verset suivant: fin"),
            QStringLiteral(""),
            QStringLiteral("a"),
        };
        int n = 0;
        // Books and chapters are stored in the reverse of reading order, so rows returned in
        // storage order would come out wrong. The ten texts go round without restarting at each
        // chapter: chapter 2 of book 7 takes texts 0 to 9, then 0 and 1, and chapter 1 begins at
        // text 2.
        for (const auto &[livre, chapitre] : {std::pair{7, 2}, std::pair{7, 1}, std::pair{5, 1}, std::pair{3, 1}}) {
            for (int v = 1; v <= 12; ++v)
                bible.versets.append({livre, chapitre, v, textes.at(n++ % textes.size())});
        }
        // A verse whose book does not exist: the join leaves it out.
        bible.versets.append({99, 1, 1, QStringLiteral("orphelin Éternel love")});
        return bible;
    }

private Q_SLOTS:
    // Qt Test runs this once, before the first test. The pack must be written in full before it is
    // opened, since the connection is read-only.
    void initTestCase()
    {
        const QString chemin = m_dir.filePath(QStringLiteral("bible.db"));
        BiblePackWriter::ecrire(bibleDifficile(), chemin, TestEnvironment::cle);
        m_connexion = ouvrirPack(chemin);
    }

    void memesReponsesQueSql_data()
    {
        QTest::addColumn<QString>("texte");
        // Several texts are here to find nothing: « setverset » exists only across two verses, «
        // fin de verset suivant » takes its words from two neighbours, « orphelin » is only in the
        // verse without a book, and « introuvable » is nowhere.
        const QStringList textes{
            QStringLiteral("love"),      QStringLiteral("LOVE"),     QStringLiteral("Éternel"),
            QStringLiteral("éternel"),   QStringLiteral("ÉTERNEL"),  QStringLiteral("eternel"),
            QStringLiteral("l'"),        QStringLiteral("l’amour"),  QStringLiteral("l'amour"),
            QStringLiteral("Lʼamour"),   QStringLiteral("‘"),        QStringLiteral("'"),
            QStringLiteral("ça"),        QStringLiteral("Ça"),       QStringLiteral("àéîõü"),
            QStringLiteral("ÀÉÎÕÜ"),     QStringLiteral("ß"),        QStringLiteral("ss"),
            QStringLiteral("ἀγάπη"),     QStringLiteral("テキスト"), QStringLiteral("a"),
            QStringLiteral("A"),         QStringLiteral(" "),        QStringLiteral("fin de verset suivant"),
            QStringLiteral("setverset"), QStringLiteral("orphelin"), QStringLiteral("introuvable"),
        };
        for (const QString &texte : textes)
            QTest::newRow(qPrintable(texte)) << texte;
    }

    void memesReponsesQueSql()
    {
        QFETCH(QString, texte);
        // The in-memory index is called below without asking demandeSql first, as the other tests
        // do, so a text with a wildcard added to the list must fail here.
        QVERIFY(!CorrespondanceTexte::demandeSql(texte));
        const auto index = IndexRechercheVersets::construire(*m_connexion);
        QVERIFY(index);
        using Filtre = std::pair<std::optional<QString>, std::optional<int>>;
        // The accent rule is fixed when an index is built, so each rule needs its own; the SQL
        // query takes it with each search instead.
        const auto sansAccents = IndexRechercheVersets::construire(*m_connexion, true);
        QVERIFY(sansAccents);
        for (const bool ignorerAccents : {false, true}) {
            // No filter, a testament, a book, or both. Two cases are contradictory on purpose: NT
            // with book 3, which belongs to the Old Testament, and book 99, which has a verse but
            // no entry among the books. The indexes must answer them as the query does.
            for (const auto &[testament, livre] :
                 {Filtre{}, Filtre{QStringLiteral("AT"), {}}, Filtre{QStringLiteral("NT"), {}}, Filtre{{}, 5},
                  Filtre{QStringLiteral("AT"), 3}, Filtre{QStringLiteral("NT"), 3}, Filtre{{}, 99}}) {
                // Four pages are asked whatever the total, so pages past the last one are compared
                // too: « introuvable » matches no verse and still gets four requests for each
                // filter.
                for (int page = 1; page <= 4; ++page) {
                    const ResultatRecherche attendu =
                        BibleRepository::rechercherParSql(*m_connexion, texte, livre, page, testament, ignorerAccents);
                    const ResultatRecherche obtenu =
                        (ignorerAccents ? *sansAccents : *index).rechercher(texte, livre, page, testament);
                    QCOMPARE(obtenu.total, attendu.total);
                    QCOMPARE(obtenu.nbPages, attendu.nbPages);
                    QCOMPARE(obtenu.page, attendu.page);
                    QCOMPARE(obtenu.resultats, attendu.resultats);
                    comparerDisque(*m_connexion, texte, livre, page, testament, ignorerAccents, attendu);
                }
            }
        }
    }

    // Each apostrophe finds the words printed with any of the others, on both paths; other
    // words answer as the plain LIKE query does.
    void apostrophesEquivalentes_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QList<int>>("versets");
        const QList<int> tousLesDont{1, 2, 3, 4};
        for (const QString &apostrophe : apostrophes)
            QTest::addRow("don%st U+%04X", qPrintable(apostrophe), unsigned(apostrophe.at(0).unicode()))
                << QStringLiteral("don%1t").arg(apostrophe) << tousLesDont;
        for (const QString &apostrophe : apostrophes)
            QTest::addRow("seule U+%04X", unsigned(apostrophe.at(0).unicode())) << apostrophe << tousLesDont;
        // The underscore stands for the o of « Don », so this row is checked through SQL alone. It
        // shows that the signs stay equivalent inside a wildcard pattern.
        QTest::newRow("joker et ’") << QStringLiteral("d_n’t") << tousLesDont;
        // Leaving the apostrophe out is not the same as typing another one: only verse 5, « dont
        // fear », answers. Likewise the double quote in the last row is no apostrophe and finds
        // nothing.
        QTest::newRow("sans apostrophe") << QStringLiteral("dont") << QList<int>{5};
        QTest::newRow("mot commun") << QStringLiteral("FEAR") << QList<int>{1, 2, 3, 4, 5, 6};
        QTest::newRow("absent") << QStringLiteral("don\"t") << QList<int>{};
    }

    void apostrophesEquivalentes()
    {
        QFETCH(QString, texte);
        QFETCH(QList<int>, versets);
        const QString chemin = m_dir.filePath(QStringLiteral("apostrophes.db"));
        // The first row to run writes the Bible and the later ones reuse it, as m_dir lasts as
        // long as the test object. Any row can therefore be run on its own.
        if (!QFile::exists(chemin)) {
            BibleText bible;
            bible.livres = {{1, QStringLiteral("Genèse"), QStringLiteral("gn"), QStringLiteral("AT"), 1, 1}};
            int verset = 0;
            for (const QString &apostrophe : apostrophes)
                bible.versets.append({1, 1, ++verset, QStringLiteral("Don%1t fear, they said").arg(apostrophe)});
            bible.versets.append({1, 1, ++verset, QStringLiteral("dont fear")});
            bible.versets.append({1, 1, ++verset, QStringLiteral("do not fear")});
            BiblePackWriter::ecrire(bible, chemin, TestEnvironment::cle);
        }
        const auto pack = ouvrirPack(chemin);
        SqliteConnection &connexion = *pack;

        const ResultatRecherche sql = BibleRepository::rechercherParSql(connexion, texte, {}, 1, {});
        QList<int> trouves;
        for (const SqlRow &ligne : sql.resultats)
            trouves.append(ligne.value(QStringLiteral("verset")).toInt());
        // Lists are compared in order, so the rows must also come in verse order. The Bible's six
        // verses fit on one page, hence a page count of 1, or 0 when nothing is found.
        QCOMPARE(trouves, versets);
        QCOMPARE(sql.total, versets.size());
        QCOMPARE(sql.nbPages, versets.isEmpty() ? 0 : 1);
        if (!CorrespondanceTexte::demandeSql(texte)) {
            const auto index = IndexRechercheVersets::construire(connexion);
            QVERIFY(index);
            const ResultatRecherche memoire = index->rechercher(texte, {}, 1, {});
            QCOMPARE(memoire.total, sql.total);
            QCOMPARE(memoire.resultats, sql.resultats);
            comparerDisque(connexion, texte, {}, 1, {}, false, sql);
        }
        // Without an apostrophe in the text, the equivalence must change nothing, so the count is
        // taken again with a bare LIKE. Reading versets alone is enough: all six verses belong to
        // book 1, so the join drops none.
        if (std::none_of(apostrophes.cbegin(), apostrophes.cend(),
                         [&](const QString &a) { return texte.contains(a); })) {
            const QVariant simple =
                connexion.queryValue(QStringLiteral("SELECT COUNT(*) FROM versets WHERE texte LIKE ?"),
                                     {QString(QLatin1Char('%') + texte + QLatin1Char('%'))});
            QCOMPARE(simple.toInt(), sql.total);
        }
    }

    // Accents ignored: letters match whatever their marks, letters of their own stay apart;
    // off, accented letters match only themselves. Both paths agree.
    void accentsIgnores_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<bool>("ignorer");
        QTest::addColumn<QList<int>>("versets");
        // Verse 6 is written with e and a combining mark. With accents kept, the mark stands
        // between e and t and only verse 3 matches; with accents ignored it no longer counts, and
        // verse 6 joins 1, 2 and 3.
        QTest::newRow("eternel, sans") << QStringLiteral("eternel") << false << QList<int>{3};
        QTest::newRow("eternel, avec") << QStringLiteral("eternel") << true << QList<int>{1, 2, 3, 6};
        // With accents kept, É finds verse 1 but not the é of verse 2, whereas plain letters match
        // in either case, as « FEAR » does in apostrophesEquivalentes.
        QTest::newRow("Éternel, sans") << QStringLiteral("Éternel") << false << QList<int>{1};
        QTest::newRow("ÉTERNEL, avec") << QStringLiteral("ÉTERNEL") << true << QList<int>{1, 2, 3, 6};
        // Both equivalences at once: verse 1 is printed with ’ and verses 2 and 6 with the
        // straight sign. Verse 3 has no article, so it drops out.
        QTest::newRow("l'eternel, avec") << QStringLiteral("l'eternel") << true << QList<int>{1, 2, 6};
        QTest::newRow("tons tapés sans marques") << QStringLiteral("nyambɛ") << true << QList<int>{4};
        QTest::newRow("tons, sans") << QStringLiteral("nyambɛ") << false << QList<int>{};
        QTest::newRow("ɛ n'est pas e") << QStringLiteral("nyambe") << true << QList<int>{};
        QTest::newRow("ɓ ɗ ne sont pas b d") << QStringLiteral("bada") << true << QList<int>{};
        QTest::newRow("ɓ ɗ eux-mêmes") << QStringLiteral("ɓaɗa") << true << QList<int>{5};
        QTest::newRow("joker, avec") << QStringLiteral("_tern_l") << true << QList<int>{1, 2, 3, 6};
        QTest::newRow("mot simple, avec") << QStringLiteral("bon") << true << QList<int>{1};
    }

    void accentsIgnores()
    {
        QFETCH(QString, texte);
        QFETCH(bool, ignorer);
        QFETCH(QList<int>, versets);
        const QString chemin = m_dir.filePath(QStringLiteral("accents.db"));
        if (!QFile::exists(chemin)) {
            BibleText bible;
            bible.livres = {{1, QStringLiteral("Genèse"), QStringLiteral("gn"), QStringLiteral("AT"), 1, 1}};
            const QStringList textes{
                QStringLiteral("L’Éternel est bon"),
                QStringLiteral("l'éternel règne"),
                QStringLiteral("eternel"),
                QStringLiteral("Nyàmbɛ̂ à ŋ́kɛ̀"),
                QStringLiteral("ɓàɗà"),
                // "é" written as e and a combining acute.
                QStringLiteral("l'e\u0301ternel"),
            };
            for (int v = 0; v < textes.size(); ++v)
                bible.versets.append({1, 1, v + 1, textes.at(v)});
            BiblePackWriter::ecrire(bible, chemin, TestEnvironment::cle);
        }
        const auto pack = ouvrirPack(chemin);
        SqliteConnection &connexion = *pack;

        const ResultatRecherche sql = BibleRepository::rechercherParSql(connexion, texte, {}, 1, {}, ignorer);
        QList<int> trouves;
        for (const SqlRow &ligne : sql.resultats)
            trouves.append(ligne.value(QStringLiteral("verset")).toInt());
        QCOMPARE(trouves, versets);
        QCOMPARE(sql.total, versets.size());
        if (!CorrespondanceTexte::demandeSql(texte)) {
            const auto index = IndexRechercheVersets::construire(connexion, ignorer);
            QVERIFY(index);
            const ResultatRecherche memoire = index->rechercher(texte, {}, 1, {});
            QCOMPARE(memoire.total, sql.total);
            QCOMPARE(memoire.resultats, sql.resultats);
            comparerDisque(connexion, texte, {}, 1, {}, ignorer, sql);
        }
    }

    // The index on disk keeps no plain text, follows its Bible when the file is replaced, is
    // built again when damaged, and is not used on a connection without the derived key.
    void indexSurDisqueRenouvele()
    {
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath(QStringLiteral("bible_xx.db"));
        BibleText bible;
        bible.livres = {{1, QStringLiteral("Genèse"), QStringLiteral("gn"), QStringLiteral("AT"), 1, 1}};
        bible.versets = {{1, 1, 1, QStringLiteral("premier verset mélchisédek")}};
        BiblePackWriter::ecrire(bible, chemin, TestEnvironment::cle);
        const QString fichierIndex = IndexRecherchePersistant::cheminPour(chemin, false);
        {
            // The block closes the index and the Bible before their files are read and replaced
            // below. « chisé » lies in the middle of « mélchisédek », so a match inside a word
            // counts. It must be a single word, as the answer is dereferenced without being
            // tested.
            const auto pack = ouvrirPack(chemin);
            const auto index = IndexRecherchePersistant::ouvrirOuConstruire(*pack, false);
            QVERIFY(index);
            QCOMPARE(index->rechercher(*pack, QStringLiteral("chisé"), {}, 1, {})->total, 1);
        }
        QFile lu(fichierIndex);
        QVERIFY(lu.open(QIODevice::ReadOnly));
        const QByteArray octets = lu.readAll();
        lu.close();
        // The indexed verse contains « verset », so finding it in the raw bytes would mean
        // readable text on disk. « SQLite format » begins the header of an unencrypted SQLite
        // file.
        QVERIFY(!octets.contains("verset"));
        QVERIFY(!octets.contains("SQLite format"));
        QCOMPARE(QFileInfo(fichierIndex).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());

        // Another Bible under the same name.
        bible.versets = {{1, 1, 1, QStringLiteral("autre texte")}, {1, 1, 2, QStringLiteral("second verset")}};
        QVERIFY(QFile::remove(chemin));
        BiblePackWriter::ecrire(bible, chemin, TestEnvironment::cle);
        {
            const auto pack = ouvrirPack(chemin);
            // The new Bible has the same path, hence the same index path. ouvrir must give nothing
            // for the index of the former Bible, and ouvrirOuConstruire must replace it: « verset
            // » is then found in one verse and « chisé » in none.
            QVERIFY(!IndexRecherchePersistant::ouvrir(*pack, false));
            const auto index = IndexRecherchePersistant::ouvrirOuConstruire(*pack, false);
            QVERIFY(index);
            QCOMPARE(index->rechercher(*pack, QStringLiteral("verset"), {}, 1, {})->total, 1);
            QCOMPARE(index->rechercher(*pack, QStringLiteral("chisé"), {}, 1, {})->total, 0);
        }
        // Damaged: built again.
        QVERIFY(lu.open(QIODevice::ReadWrite));
        // ReadWrite does not truncate the file: its first 4096 bytes are overwritten and whatever
        // follows them stays, so the index looks present but is unreadable from its start.
        lu.write(QByteArray(4096, 'x'));
        lu.close();
        {
            const auto pack = ouvrirPack(chemin);
            const auto index = IndexRecherchePersistant::ouvrirOuConstruire(*pack, false);
            QVERIFY(index);
            QCOMPARE(index->rechercher(*pack, QStringLiteral("texte"), {}, 1, {})->total, 1);
        }
        // Opened with the pass phrase alone, there is no key for the index.
        SqliteConnection phrase(chemin, SqliteConnection::Mode::ReadOnly);
        // The key is the one the Bible was written with, so the refusal comes from the way the
        // connection was opened and not from a wrong key.
        phrase.setKey(TestEnvironment::cle);
        QVERIFY(!IndexRecherchePersistant::ouvrirOuConstruire(phrase, false));
    }

    // A build killed mid-way leaves its temporary file (and journal) beside the index: the next
    // build removes them, but never those of a build still running in another process.
    void restesDeConstructionBalayes()
    {
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath(QStringLiteral("bible_xx.db"));
        BibleText bible;
        bible.livres = {{1, QStringLiteral("Genèse"), QStringLiteral("gn"), QStringLiteral("AT"), 1, 1}};
        bible.versets = {{1, 1, 1, QStringLiteral("au commencement")}};
        BiblePackWriter::ecrire(bible, chemin, TestEnvironment::cle);
        const QString fichierIndex = IndexRecherchePersistant::cheminPour(chemin, false);
        const QString autreIndex = IndexRecherchePersistant::cheminPour(chemin, true);
        // No index has been built yet, so its directory may not exist when the leftovers are put
        // there.
        QVERIFY(QDir().mkpath(QFileInfo(fichierIndex).absolutePath()));
        const QStringList restes{fichierIndex + QStringLiteral(".0123456789abcdef.tmp"),
                                 fichierIndex + QStringLiteral(".0123456789abcdef.tmp-journal")};
        const QString resteAutre = autreIndex + QStringLiteral(".fedcba9876543210.tmp");
        for (const QString &reste : restes + QStringList{resteAutre}) {
            QFile fichier(reste);
            QVERIFY(fichier.open(QIODevice::WriteOnly));
            fichier.write(QByteArray(4096, 'x'));
        }
        const auto pack = ouvrirPack(chemin);

        // Another build holds the lock: its files may be the ones lying there.
        {
            // tryLock(0) does not wait. While the lock is held, ouvrirOuConstruire must still give
            // an index but remove none of the leftovers. The end of the block releases the lock.
            QLockFile autreConstruction(fichierIndex + QStringLiteral(".lock"));
            QVERIFY(autreConstruction.tryLock(0));
            QVERIFY(IndexRecherchePersistant::ouvrirOuConstruire(*pack, false));
            for (const QString &reste : restes)
                QVERIFY2(QFileInfo::exists(reste), qPrintable(reste));
        }
        // The leftovers are removed by a build, so the index must go first, or the next call could
        // simply open it. The removal also proves that the call made under the other lock did
        // write its file.
        QVERIFY(QFile::remove(fichierIndex));
        const auto index = IndexRecherchePersistant::ouvrirOuConstruire(*pack, false);
        QVERIFY(index);
        QCOMPARE(index->rechercher(*pack, QStringLiteral("commencement"), {}, 1, {})->total, 1);
        for (const QString &reste : restes)
            QVERIFY2(!QFileInfo::exists(reste), qPrintable(reste));
        // The other accent rule's index is another build's business; the lock is gone with the build.
        QVERIFY(QFileInfo::exists(resteAutre));
        QVERIFY(!QFileInfo::exists(fichierIndex + QStringLiteral(".lock")));
        // Listing the whole directory, hidden files included, catches any file the checks above do
        // not name. Both lists are sorted so that the order of the listing does not matter.
        QStringList laisses = QDir(QFileInfo(fichierIndex).absolutePath()).entryList(QDir::Files | QDir::Hidden);
        laisses.sort();
        QStringList attendus{QFileInfo(fichierIndex).fileName(), QFileInfo(resteAutre).fileName()};
        attendus.sort();
        QCOMPARE(laisses, attendus);
    }

    void jokersLaissesASql_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<bool>("accepte");
        QTest::newRow("mot") << QStringLiteral("amour") << true;
        QTest::newRow("pourcent") << QStringLiteral("100%") << false;
        QTest::newRow("souligné") << QStringLiteral("l_amour") << false;
        QTest::newRow("NUL") << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b")) << false;
    }

    void jokersLaissesASql()
    {
        QFETCH(QString, texte);
        QFETCH(bool, accepte);
        // demandeSql is the test made above before an index is asked. It must hold back the two
        // wildcards of LIKE, % and _, and a text with a NUL inside.
        QCOMPARE(!CorrespondanceTexte::demandeSql(texte), accepte);
    }

    void bibleMalTypeeResteEnSql()
    {
        const QString chemin = m_dir.filePath(QStringLiteral("mal.db"));
        SqliteConnection connexion(chemin, SqliteConnection::Mode::ReadWriteCreate);
        // SQLite column types are only affinities: 'un' cannot become a number, so the INTEGER
        // column chapitre keeps it as text. construire must then return nothing rather than an
        // index with a wrong chapter.
        connexion.execute(
            QStringLiteral("CREATE TABLE livres (id INTEGER, nom TEXT, abreviation TEXT, testament TEXT, ordre "
                           "INTEGER, nb_chapitres INTEGER);"
                           "CREATE TABLE versets (livre_id INTEGER, chapitre INTEGER, verset INTEGER, texte TEXT);"
                           "INSERT INTO livres VALUES (1, 'Genèse', 'gn', 'AT', 1, 1);"
                           "INSERT INTO versets VALUES (1, 'un', 1, 'au commencement');"));
        QVERIFY(!IndexRechercheVersets::construire(connexion));
    }
};

QTEST_GUILESS_MAIN(TestIndexRechercheVersets)
#include "tst_indexrechercheversets.moc"
