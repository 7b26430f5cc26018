/*
 * Checks where the key comes from when a Bible is opened: kept in a cache file, derived afresh, or
 * the phrase itself when it does not open the pack. Each row of the main test puts the pack and
 * the cache in a given state, opens the pack once more, then examines the provenance, the
 * connection, the cache entry, the file's permissions and the captured log. A second test follows
 * three packs sharing one cache. Every case works in its own temporary folder, but the log is
 * global: it is captured for the whole run and cleared before the opening under test.
 */
#include "FixtureBible.h"
#include "TestEnvironment.h"
#include "core/errors/SefaluError.h"
#include "data/database/ClesDerivees.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

Q_DECLARE_METATYPE(ClesDerivees::Provenance)

namespace {
QStringList g_journal;

// While installed this replaces the usual output: messages go to the list and are not printed.
void capter(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_journal.append(message);
}

// Never throws: a file that cannot be opened gives null, and broken JSON gives a discarded value,
// so is_object() is false in both cases.
nlohmann::json lireJson(const QString &chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return nullptr;
    return nlohmann::json::parse(f.readAll().toStdString(), nullptr, false);
}
} // namespace

// Opening a Bible with its derived key kept between runs, on real SQLCipher packs.
class TestClesDerivees : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Turns on the debug level too, so that the search for the secret covers the most
        // talkative setting.
        QLoggingCategory::setFilterRules(QStringLiteral("sefalu.*=true"));
        qInstallMessageHandler(capter);
    }

    // A null handler restores Qt's default one.
    void cleanupTestCase() { qInstallMessageHandler(nullptr); }

    void ouverture_data()
    {
        QTest::addColumn<QString>("cas");
        QTest::addColumn<ClesDerivees::Provenance>("provenance");
        QTest::addColumn<bool>("lisible");
        QTest::addColumn<bool>("retenue"); // the cache holds a valid entry for the pack afterwards
        using P = ClesDerivees::Provenance;
        QTest::newRow("première ouverture") << "neuf" << P::Derivee << true << true;
        QTest::newRow("clé retenue") << "retenue" << P::Cache << true << true;
        QTest::newRow("Bible remplacée") << "remplacee" << P::Derivee << true << true;
        QTest::newRow("cache abîmé") << "abime" << P::Derivee << true << true;
        QTest::newRow("cache d'une autre version") << "autreVersion" << P::Derivee << true << true;
        QTest::newRow("entrée falsifiée") << "falsifiee" << P::Derivee << true << true;
        // When the phrase does not fit the pack, a connection is still returned but cannot be
        // read, and nothing may be kept in the cache.
        QTest::newRow("Bible d'une autre clé") << "etrangere" << P::Phrase << false << false;
        QTest::newRow("autre clé d'installation") << "autrePhrase" << P::Phrase << false << false;
        // An empty cache path means no cache: the Bible opens by derivation and nothing is
        // remembered.
        QTest::newRow("sans fichier de cache") << "sansCache" << P::Derivee << true << false;
    }

    void ouverture()
    {
        QFETCH(QString, cas);
        QFETCH(ClesDerivees::Provenance, provenance);
        QFETCH(bool, lisible);
        QFETCH(bool, retenue);
        QTemporaryDir dossier;
        const QString pack = dossier.filePath(QStringLiteral("bible_xx.db"));
        const QString cache =
            cas == QLatin1String("sansCache") ? QString() : dossier.filePath(QStringLiteral("cles.json"));
        QByteArray phrase = TestEnvironment::cle;
        FixtureBible::ecrire(pack, cas == QLatin1String("etrangere") ? QByteArray(48, 'z') : phrase);

        // Captures by reference, so the row that changes the phrase further down affects the
        // opening under test.
        const auto ouvrir = [&] { return ClesDerivees::ouvrir(pack, SqliteConnection::Mode::ReadOnly, phrase, cache); };
        if (cas == QLatin1String("retenue")) {
            // The first opening derives the key and fills the cache, which lets the next one
            // report Cache.
            QCOMPARE(ouvrir().provenance, ClesDerivees::Provenance::Derivee);
        } else if (cas == QLatin1String("remplacee")) {
            ouvrir();
            // Another file under the same name: another salt, the kept key no longer fits.
            QVERIFY(QFile::remove(pack));
            FixtureBible::ecrire(pack, phrase);
        } else if (cas == QLatin1String("abime") || cas == QLatin1String("autreVersion")) {
            // The cache is written by hand before any opening: either JSON cut off in the middle
            // or a well-formed file with version 99. Neither may prevent the Bible from opening,
            // and both must give way to a valid entry.
            QFile f(cache);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(cas == QLatin1String("abime") ? QByteArray("{\"version\":1,\"packs\":[{\"chemin\":")
                                                  : QByteArray("{\"version\":99,\"packs\":[]}"));
        } else if (cas == QLatin1String("falsifiee")) {
            // An entry for the right file whose key was changed: the key does not decrypt, so
            // it is derived again and the entry mended.
            ouvrir();
            nlohmann::json racine = lireJson(cache);
            racine["packs"][0]["cle"] = std::string(64, '0');
            QFile f(cache);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray::fromStdString(racine.dump()));
        } else if (cas == QLatin1String("autrePhrase")) {
            // Opened with the right phrase first, so the cache holds a key that really fits the
            // pack. With another phrase that entry must not be used, otherwise the kept key would
            // open the Bible to an installation that lacks its phrase.
            ouvrir();
            phrase = QByteArray(48, 'y');
        }

        // Drops what the preparation logged; the checks below cover only the messages from here
        // on.
        g_journal.clear();
        const ClesDerivees::Ouverture ouverture = ouvrir();
        QCOMPARE(ouverture.provenance, provenance);
        bool lu = false;
        // SQLCipher does not test a key when it is set: a wrong one shows at the first read. The
        // query therefore decides whether the Bible is readable, and 4 is the number of books
        // expected from the fixture.
        try {
            lu = ouverture.connexion->queryValue(QStringLiteral("SELECT count(*) FROM livres")).toInt() == 4;
        } catch (const SefaluError &erreur) {
            QCOMPARE(erreur.genre(), GenreErreur::BibleIllisible);
        }
        QCOMPARE(lu, lisible);

        // Read from the pack as it is now, so for a replaced Bible the lookup uses the new file's
        // identity.
        const auto identite = IdentitePack::lire(pack);
        QVERIFY(identite);
        const auto trouvee = CacheClesDerivees(cache).trouver(pack, *identite, phrase);
        QCOMPARE(bool(trouvee), retenue);
        if (!cache.isEmpty() && QFileInfo::exists(cache)) {
            // Removes the owner's read and write bits, which Qt reports under both Owner and User,
            // and requires nothing else. Mode 0600 passes; 0640 would leave ReadGroup and fail.
            QCOMPARE(QFileInfo(cache).permissions() &
                         ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
                     QFile::Permissions());
            QVERIFY(lireJson(cache).is_object());
        }
        // The secret goes to no log, in either form.
        const QString journal = g_journal.join(QLatin1Char('\n'));
        QVERIFY(!journal.contains(QString::fromLatin1(phrase)));
        if (trouvee) {
            // Hexadecimal can be written in either case, hence the insensitive search.
            QVERIFY(!journal.contains(QString::fromLatin1(trouvee->toHex()), Qt::CaseInsensitive));
            // The raw form opens the Bible by itself, with no derivation.
            SqliteConnection brute(pack, SqliteConnection::Mode::ReadOnly);
            brute.setKey(ClesDerivees::formeBrute(*trouvee, identite->sel));
            QCOMPARE(brute.queryValue(QStringLiteral("SELECT count(*) FROM livres")).toInt(), 4);
        }
    }

    // Entries of other Bibles survive a new one; those of files that are gone do not.
    void entreesDesAutresBibles()
    {
        QTemporaryDir dossier;
        const QString cache = dossier.filePath(QStringLiteral("cles.json"));
        const QString a = dossier.filePath(QStringLiteral("bible_a.db"));
        const QString b = dossier.filePath(QStringLiteral("bible_b.db"));
        const QString c = dossier.filePath(QStringLiteral("bible_c.db"));
        for (const QString &pack : {a, b, c}) {
            FixtureBible::ecrire(pack, TestEnvironment::cle);
            ClesDerivees::ouvrir(pack, SqliteConnection::Mode::ReadOnly, TestEnvironment::cle, cache);
        }
        // Rewriting b under the same name gives it another salt, so its entry is out of date while
        // that of a still fits.
        QVERIFY(QFile::remove(b));
        FixtureBible::ecrire(b, TestEnvironment::cle);
        QCOMPARE(ClesDerivees::ouvrir(a, SqliteConnection::Mode::ReadOnly, TestEnvironment::cle, cache).provenance,
                 ClesDerivees::Provenance::Cache);
        // Removed before b is opened, because that opening derives a key and rewrites the cache,
        // which is when the entry of c must go.
        QVERIFY(QFile::remove(c));
        QCOMPARE(ClesDerivees::ouvrir(b, SqliteConnection::Mode::ReadOnly, TestEnvironment::cle, cache).provenance,
                 ClesDerivees::Provenance::Derivee);
        const nlohmann::json packs = lireJson(cache)["packs"];
        // Three packs were entered; a and the renewed b remain, with no second entry for b.
        QCOMPARE(packs.size(), std::size_t(2));
        QCOMPARE(ClesDerivees::ouvrir(a, SqliteConnection::Mode::ReadOnly, TestEnvironment::cle, cache).provenance,
                 ClesDerivees::Provenance::Cache);
    }
};

QTEST_GUILESS_MAIN(TestClesDerivees)
#include "tst_clesderivees.moc"
