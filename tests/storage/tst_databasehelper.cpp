/*
 * Opens Bibles and the application database against real files and checks both the connection
 * obtained and what is left on disk. A test puts packs, downloads or damaged files in place, asks
 * env.databases() for a database, then waits for the task through attendre() or turns its failure
 * into plain values with echec(). Because an open database is shared between callers,
 * env.redemarrer() comes before the steps that must start again from the files. The same
 * executable has a second role: started with --tenir-verrou, it is the other process that holds
 * the write lock in the last test.
 */
#include "FichierAbime.h"
#include "FichiersDeTest.h"
#include "FixtureBible.h"
#include "MontageTemporaire.h"
#include "TestEnvironment.h"
#include "core/errors/MessageLecteur.h"
#include "core/errors/SefaluError.h"
#include "core/utils/AttenteSynchrone.h"
#include "data/database/AppDatabaseSchema.h"
#include "data/database/Database.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <iostream>
#include <string>
#include <system_error>

#include <sqlcipher/sqlite3.h>
#include <sys/stat.h>

Q_LOGGING_CATEGORY(lcTestDatabaseHelper, "sefalu.test.databasehelper")

namespace {
// Takes the task by rvalue because a QCoro task can be moved but not copied. It blocks until the
// task ends, then hands back its result or lets its exception through, which the helpers below
// rely on.
template<typename T>
T attendre(QCoro::Task<T> &&task)
{
    return AttenteSynchrone::attendre(std::move(task));
}

// Empty when the opening succeeds, so a caller that expects a failure must check the text.
// Exceptions other than SefaluError pass through and fail the test.
QString messageErreur(QCoro::Task<std::shared_ptr<Database>> &&task)
{
    try {
        attendre(std::move(task));
    } catch (const SefaluError &erreur) {
        return erreur.message();
    }
    return {};
}

// `echoue` is needed beside `genre`: an invalid language code fails with GenreErreur::Inconnue,
// which is also the default, so the kind alone cannot tell that failure from a success.
struct Echec
{
    QString message;
    GenreErreur genre = GenreErreur::Inconnue;
    bool echoue = false;
};

Echec echec(QCoro::Task<std::shared_ptr<Database>> &&task)
{
    try {
        attendre(std::move(task));
    } catch (const SefaluError &erreur) {
        return {erreur.message(), erreur.genre(), true};
    }
    return {};
}

// Besides counting, the query proves that the key fits: SQLCipher checks a key when it first reads
// a page, not when the key is set. The fixture Bible gives 4, the migrated one 1.
int nombreLivres(Database &db)
{
    return db.runBlocking(
        [](SqliteConnection &c) { return c.queryValue(QStringLiteral("SELECT count(*) FROM livres")).toInt(); });
}

// Another process's side of the lock test: takes the write lock of `chemin`, says so on
// stdout, and keeps it until a line arrives on stdin (or stdin closes).
int tenirVerrou(const QString &chemin)
{
    try {
        SqliteConnection connexion(chemin, SqliteConnection::Mode::ReadWrite);
        // IMMEDIATE takes the write lock at once. A plain BEGIN would put it off until the first
        // write, and the word below would be printed with no lock held.
        connexion.execute(QStringLiteral("BEGIN IMMEDIATE"));
        // std::endl also flushes. Standard output is a pipe here, so an unflushed word would stay
        // in the buffer while the parent waits for it.
        std::cout << "verrou" << std::endl;
        std::string ligne;
        // getline() also returns at end of input, so the process lets go of the lock if its parent
        // dies.
        std::getline(std::cin, ligne);
        connexion.execute(QStringLiteral("COMMIT"));
        return 0;
    } catch (const SefaluError &erreur) {
        std::cerr << erreur.what() << std::endl;
        return 1;
    }
}

using FichierAbime::Abimage;

// The failure of a task, as the state objects catch it.
template<typename T>
std::exception_ptr exceptionDe(QCoro::Task<T> &&task)
{
    try {
        attendre(std::move(task));
    } catch (...) {
        return std::current_exception();
    }
    return {};
}

// Identifies a file on its disk: a copy made again gets another inode, or another change time.
QString identite(const QString &chemin)
{
    struct stat infos;
    // The text is "inode:seconds.nanoseconds", using the change time, which a program cannot set
    // back as it can the modification time. A failed stat() gives an empty string, so callers must
    // check the first identity before comparing: two missing files would look the same.
    if (::stat(QFile::encodeName(chemin).constData(), &infos) != 0)
        return {};
    return QStringLiteral("%1:%2.%3").arg(infos.st_ino).arg(infos.st_ctim.tv_sec).arg(infos.st_ctim.tv_nsec);
}

bool lectureSeule(Database &db)
{
    // sqlite3_db_readonly() answers 1 for read-only, 0 for writable and -1 for an unknown database
    // name; comparing with 1 keeps -1 from counting as read-only.
    return db.runBlocking([](SqliteConnection &c) { return sqlite3_db_readonly(c.handle(), "main") == 1; });
}
} // namespace

class TestDatabaseHelper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void premierDemarrageCopieEtOuvreEnLectureSeule()
    {
        TestEnvironment env;
        auto db = attendre(env.databases().bibleDb(QStringLiteral("fr")));
        QVERIFY(QFile::exists(env.dataFile(QStringLiteral("bible_fr.db"))));
        // Opening a shipped Bible records format 2. Opening a downloaded one by itself leaves 0,
        // as langueTelechargeeOuverteEnLectureEcriture() checks.
        QCOMPARE(env.preferences().getVersionFormatBible(), 2);
        QVERIFY(lectureSeule(*db));
        QCOMPARE(db->runBlocking([](SqliteConnection &c) {
            return c.queryValue(QStringLiteral("SELECT count(*) FROM livres")).toInt();
        }),
                 4);

        // Later calls reuse the open database without touching the disk.
        QFile::remove(env.dataFile(QStringLiteral("bible_fr.db")));
        // Compares the shared pointers, not the contents: the same Database object must come back.
        // The check after it shows that the removed file was not copied again.
        QCOMPARE(attendre(env.databases().bibleDb(QStringLiteral("fr"))), db);
        QVERIFY(!QFile::exists(env.dataFile(QStringLiteral("bible_fr.db"))));
    }

    void demandesSimultaneesPartagentUneOuverture()
    {
        TestEnvironment env;
        // Both tasks are created before either is awaited, so the second request arrives while the
        // first may still be under way. Awaiting the first before asking again would test the
        // reuse of a finished opening instead.
        auto premiere = env.databases().bibleDb(QStringLiteral("en"));
        auto seconde = env.databases().bibleDb(QStringLiteral("en"));
        QCOMPARE(attendre(std::move(premiere)), attendre(std::move(seconde)));
    }

    // Quitting waits for an opening that nobody awaits any more: at the program's end the key
    // derivation would otherwise still run while the libraries it uses are unloaded.
    void quitterAttendUneOuvertureAbandonnee()
    {
        QTemporaryDir dossier;
        Database::Options options;
        options.path = dossier.filePath(QStringLiteral("bible.db"));
        FixtureBible::ecrire(options.path, TestEnvironment::cle);
        // Reads the file afresh at each call, so the same lambda gives the bytes before and after
        // the opening.
        const auto contenu = [&] { return FichiersDeTest::lire(options.path); };
        const QByteArray avant = contenu();
        options.key = TestEnvironment::cle;
        options.writeAheadLog = true; // written into the file's header once the key is derived
        {
            // Destroying the task does not stop the coroutine behind it, so the opening goes on
            // with no one to receive its result.
            auto ouverture = Database::open(options); // started, then dropped by its caller
        }
        Database::waitForAllWork();
        // The journal mode is stored in the database file, so changed bytes show that the
        // abandoned opening got past the key derivation. Without the wait above, this comparison
        // would race with the work.
        QVERIFY(contenu() != avant);
    }

    void ancienFormatRemplaceLesCopiesEmbarquees()
    {
        TestEnvironment env;
        // None of the three files is a real database. "fr" and "bas" bear the names of shipped
        // Bibles, "xx" that of a download, so the outcome depends on the name and not on the
        // content.
        QVERIFY(FichiersDeTest::ecrire(env.dataFile(QStringLiteral("bible_fr.db")), "ancien format"));
        QVERIFY(FichiersDeTest::ecrire(env.dataFile(QStringLiteral("bible_bas.db")), "ancien format"));
        QVERIFY(FichiersDeTest::ecrire(env.dataFile(QStringLiteral("bible_xx.db")), "langue téléchargée"));
        // The temporary QSettings is destroyed at the end of this statement, which writes the
        // value to disk before the restart reads the preferences.
        QSettings(env.paths().preferencesFile(), QSettings::IniFormat)
            .setValue(QStringLiteral("version_format_bible"), 1);
        env.redemarrer();

        // Asking for "en" alone must clear the old copies of the other shipped languages. They are
        // not made again here, since a copy is made when its own language is asked for; "xx" has
        // no pack to replace it and must stay.
        attendre(env.databases().bibleDb(QStringLiteral("en")));
        QVERIFY(!QFile::exists(env.dataFile(QStringLiteral("bible_fr.db"))));
        QVERIFY(!QFile::exists(env.dataFile(QStringLiteral("bible_bas.db"))));
        QVERIFY(QFile::exists(env.dataFile(QStringLiteral("bible_en.db"))));
        QVERIFY(QFile::exists(env.dataFile(QStringLiteral("bible_xx.db"))));
        QCOMPARE(env.preferences().getVersionFormatBible(), 2);
    }

    void formatAJourGardeLesCopies()
    {
        TestEnvironment env;
        attendre(env.databases().bibleDb(QStringLiteral("fr")));
        // Without a restart the open database would be handed back and the file in the data
        // directory would not be read again.
        env.redemarrer();
        // A different asset is ignored: the copy made at the first start is reused.
        FixtureBible::ecrire(env.assetFile(QStringLiteral("fr")),
                             QByteArrayLiteral("another-key-another-key-another-key-another-key!"));
        // The asset now has another key, so a fresh copy of it could not be opened. Finding the
        // four books shows that the first copy served.
        auto db = attendre(env.databases().bibleDb(QStringLiteral("fr")));
        QCOMPARE(db->runBlocking([](SqliteConnection &c) {
            return c.queryValue(QStringLiteral("SELECT count(*) FROM livres")).toInt();
        }),
                 4);
    }

    void langueTelechargeeOuverteEnLectureEcriture()
    {
        TestEnvironment env;
        // The file goes straight into the data directory, with no asset of that name, which is
        // what makes it a download. Such a Bible is opened for writing, unlike a shipped copy.
        FixtureBible::ecrire(env.dataFile(QStringLiteral("bible_es.db")), TestEnvironment::cle);
        auto db = attendre(env.databases().bibleDb(QStringLiteral("es")));
        QVERIFY(!lectureSeule(*db));
        QVERIFY(!QFile::exists(env.dataFile(QStringLiteral("bible_fr.db"))));
        QCOMPARE(env.preferences().getVersionFormatBible(), 0);
    }

    // A downloaded Bible written in SQLCipher 3's format is brought to the current one in place.
    void bibleTelechargeeAncienFormatMigree()
    {
        TestEnvironment env;
        const QString chemin = env.dataFile(QStringLiteral("bible_v3.db"));
        {
            // The braces close this connection before the Bible is opened through env.databases().
            SqliteConnection ancienne(chemin, SqliteConnection::Mode::ReadWriteCreate);
            ancienne.setKey(TestEnvironment::cle);
            // The order matters to SQLCipher: the key first, then the compatibility setting, then
            // the first access to the file. Here CREATE TABLE is that access, and it writes the
            // pages in the old format.
            ancienne.execute(QStringLiteral("PRAGMA cipher_compatibility = 3;"
                                            "CREATE TABLE livres (id INTEGER PRIMARY KEY, nom TEXT);"
                                            "INSERT INTO livres (nom) VALUES ('Jean');"));
        }
        auto db = attendre(env.databases().bibleDb(QStringLiteral("v3")));
        QCOMPARE(nombreLivres(*db), 1);
        // This connection sets the key but no compatibility level, so it can read the file only if
        // the migration changed the file itself and not just the settings of the first connection.
        SqliteConnection relue(chemin, SqliteConnection::Mode::ReadOnly);
        relue.setKey(TestEnvironment::cle);
        QCOMPARE(relue.queryValue(QStringLiteral("SELECT nom FROM livres")).toString(), QStringLiteral("Jean"));
    }

    void erreurs_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QByteArray>("contenuFichier");
        QTest::addColumn<QString>("messageAttendu");
        QTest::addColumn<GenreErreur>("genre");

        // Used as a prefix: the text ends with " : ", which is how erreurs() knows that the
        // engine's wording follows and that an exact comparison would fail.
        const QString illisible =
            QStringLiteral("Ouverture/lecture impossible pour la bible téléchargée \"es\" (fichier \"bible_es.db\"). "
                           "Erreur d'origine : ");
        QTest::newRow("absente") << QStringLiteral("zz") << QByteArray()
                                 << QStringLiteral(
                                        "Bible \"zz\" non téléchargée localement (fichier \"bible_zz.db\" introuvable)")
                                 << GenreErreur::BibleNonInstallee;
        QTest::newRow("illisible") << QStringLiteral("es") << QByteArray("pas une base SQLCipher, juste du texte")
                                   << illisible << GenreErreur::BibleIllisible;
        // The code becomes part of a file name, so a path must be refused as a code, not reported
        // as a Bible that is not installed. The two kinds differ: Inconnue here, BibleNonInstallee
        // for "zz".
        QTest::newRow("chemin") << QStringLiteral("../../etc/x") << QByteArray()
                                << QStringLiteral("Code de langue biblique invalide : \"../../etc/x\"")
                                << GenreErreur::Inconnue;
        QTest::newRow("vide") << QString() << QByteArray() << QStringLiteral("Code de langue biblique invalide : \"\"")
                              << GenreErreur::Inconnue;
        // In a regular expression `$` also matches just before a final newline, so a check written
        // that way would let "fr\n" through.
        QTest::newRow("saut de ligne final")
            << QStringLiteral("fr\n") << QByteArray() << QStringLiteral("Code de langue biblique invalide : \"fr\n\"")
            << GenreErreur::Inconnue;
    }

    void erreurs()
    {
        QFETCH(QString, code);
        QFETCH(QByteArray, contenuFichier);
        QFETCH(QString, messageAttendu);
        QFETCH(GenreErreur, genre);
        TestEnvironment env;
        // Rows with no content leave the data directory as it is; "absente" depends on the file
        // not being there.
        if (!contenuFichier.isEmpty())
            QVERIFY(FichiersDeTest::ecrire(env.dataFile(QStringLiteral("bible_%1.db").arg(code)), contenuFichier));
        // The engine's own text ends the message of an unreadable file.
        const bool avecErreurDOrigine = messageAttendu.endsWith(QStringLiteral(" : "));
        for (int essai = 0; essai < 2; ++essai) { // nothing cached: the next call fails the same way
            const Echec resultat = echec(env.databases().bibleDb(code));
            QVERIFY(resultat.echoue);
            // The size check makes sure that something follows the prefix: a message that stopped
            // at " : " would pass startsWith() while giving no cause.
            if (avecErreurDOrigine)
                QVERIFY2(resultat.message.startsWith(messageAttendu) && resultat.message.size() > messageAttendu.size(),
                         qPrintable(resultat.message));
            else
                QCOMPARE(resultat.message, messageAttendu);
            QCOMPARE(resultat.genre, genre);
        }
    }

    // A downloaded Bible that cannot be read says why in its kind, and names its file.
    void bibleTelechargeeAbimee_data()
    {
        QTest::addColumn<int>("abimage"); // -1: encrypted with another key
        QTest::addColumn<GenreErreur>("genre");
        // A wrong key and random bytes look alike to SQLCipher: neither yields a readable first
        // page. Both rows therefore expect BibleIllisible.
        QTest::newRow("autre clé") << -1 << GenreErreur::BibleIllisible;
        QTest::newRow("déchets") << int(Abimage::Dechets) << GenreErreur::BibleIllisible;
        QTest::newRow("vide") << int(Abimage::Vide) << GenreErreur::BibleIllisible;
        // The start of the file still decrypts with the right key, which proves that it was a
        // Bible; what is missing makes it damaged rather than unreadable.
        QTest::newRow("coupée en deux") << int(Abimage::CoupeEnDeux) << GenreErreur::BibleEndommagee;
        QTest::newRow("dossier") << int(Abimage::DossierVide) << GenreErreur::FichierIllisible;
    }

    void bibleTelechargeeAbimee()
    {
        QFETCH(int, abimage);
        QFETCH(GenreErreur, genre);
        TestEnvironment env;
        const QString chemin = env.dataFile(QStringLiteral("bible_es.db"));
        if (abimage < 0) {
            FichierAbime::ecrireAvecUneAutreCle(chemin);
        } else {
            FixtureBible::ecrire(chemin, TestEnvironment::cle);
            // abimer() reports whether it did the damage. Unchecked, a failure there would leave a
            // sound Bible and a misleading result below.
            QVERIFY(FichierAbime::abimer(chemin, Abimage(abimage)));
        }
        const Echec resultat = echec(env.databases().bibleDb(QStringLiteral("es")));
        QVERIFY(resultat.echoue);
        QVERIFY2(resultat.genre == genre, qPrintable(resultat.message));
        QVERIFY2(resultat.message.contains(QStringLiteral("\"bible_es.db\"")), qPrintable(resultat.message));
        // The kind already tells the cases apart, so the message must not speak of the right key,
        // even in the row where the key is the cause.
        QVERIFY2(!resultat.message.contains(QStringLiteral("clé correcte")), qPrintable(resultat.message));
    }

    // The check of a download before it is put in place tells a file cut short from one
    // that never was a Bible.
    void verificationDUnTelechargement_data()
    {
        QTest::addColumn<int>("abimage");
        QTest::addColumn<GenreErreur>("genre");
        QTest::newRow("autre clé") << -1 << GenreErreur::BibleIllisible;
        QTest::newRow("déchets") << int(Abimage::Dechets) << GenreErreur::BibleIllisible;
        QTest::newRow("coupée en deux") << int(Abimage::CoupeEnDeux) << GenreErreur::BibleEndommagee;
    }

    void verificationDUnTelechargement()
    {
        QFETCH(int, abimage);
        QFETCH(GenreErreur, genre);
        TestEnvironment env;
        // The download still has its temporary name, so the check receives the path and the
        // language code separately.
        const QString chemin = env.dataFile(QStringLiteral("bible_es.db.tmp"));
        if (abimage < 0) {
            FichierAbime::ecrireAvecUneAutreCle(chemin);
        } else {
            FixtureBible::ecrire(chemin, TestEnvironment::cle);
            QVERIFY(FichierAbime::abimer(chemin, Abimage(abimage)));
        }
        try {
            attendre(env.databases().verifierBibleTelechargee(chemin, QStringLiteral("es")));
            // Reached when the check accepts the file. QFAIL records the failure and returns
            // without throwing, so the catch below does not swallow it.
            QFAIL("a damaged download passed the check");
        } catch (const SefaluError &erreur) {
            QCOMPARE(erreur.genre(), genre);
        }
    }

    // The shipped pack is the reference: a damaged copy of it is made again on the next open.
    void copieEmbarqueeAbimeeRecopiee_data()
    {
        QTest::addColumn<int>("abimage");
        QTest::newRow("déchets") << int(Abimage::Dechets);
        QTest::newRow("vide") << int(Abimage::Vide);
        QTest::newRow("coupée en deux") << int(Abimage::CoupeEnDeux);
        QTest::newRow("dossier vide") << int(Abimage::DossierVide);
    }

    void copieEmbarqueeAbimeeRecopiee()
    {
        QFETCH(int, abimage);
        TestEnvironment env;
        const QString copie = env.dataFile(QStringLiteral("bible_fr.db"));
        attendre(env.databases().bibleDb(QStringLiteral("fr")));
        // The restart comes before the damage: otherwise the next request would get the database
        // already open and would not look at the file.
        env.redemarrer();
        QVERIFY(FichierAbime::abimer(copie, Abimage(abimage)));

        auto db = attendre(env.databases().bibleDb(QStringLiteral("fr")));
        QCOMPARE(nombreLivres(*db), 4);
        QVERIFY(lectureSeule(*db));
        // Equal bytes show a full new copy, not a repair, and that the read-only opening changed
        // nothing in it.
        QCOMPARE(FichiersDeTest::lire(copie), FichiersDeTest::lire(env.assetFile(QStringLiteral("fr"))));
    }

    void dossierNonVideALaPlaceDeLaCopieGarde()
    {
        TestEnvironment env;
        const QString copie = env.dataFile(QStringLiteral("bible_fr.db"));
        QVERIFY(QDir().mkpath(copie));
        // One file inside is enough to change the outcome. An empty folder in this place is
        // replaced by the copy, as the "dossier vide" row above expects; this one may hold the
        // reader's data, so the opening fails and leaves it alone.
        QVERIFY(FichiersDeTest::ecrire(copie + QStringLiteral("/note.txt"), "à garder"));
        const Echec resultat = echec(env.databases().bibleDb(QStringLiteral("fr")));
        QVERIFY(resultat.echoue);
        QCOMPARE(resultat.genre, GenreErreur::FichierIllisible);
        QVERIFY2(resultat.message.contains(copie), qPrintable(resultat.message));
        QCOMPARE(FichiersDeTest::lire(copie + QStringLiteral("/note.txt")), QByteArray("à garder"));
    }

    void mauvaiseCleNeFigureDansAucunMessage()
    {
        TestEnvironment env;
        FixtureBible::ecrire(env.dataFile(QStringLiteral("bible_es.db")),
                             QByteArrayLiteral("another-key-another-key-another-key-another-key!"));
        // The file is encrypted with another key, so the engine rejects the configured one. That
        // is the moment when an error text could carry the key along, and the last check looks for
        // it.
        const QString message = messageErreur(env.databases().bibleDb(QStringLiteral("es")));
        QVERIFY(message.startsWith(QStringLiteral("Ouverture/lecture impossible pour la bible téléchargée \"es\"")));
        QVERIFY(!message.contains(QString::fromUtf8(TestEnvironment::cle)));
    }

    void copieEmbarqueeInterrompueNestJamaisPriseCommeComplete()
    {
        TestEnvironment env;
        const QString asset = env.assetFile(QStringLiteral("fr"));
        // Moving the asset away makes the copy fail. The data directory must then hold no
        // bible_fr.db, since a partial file under the final name would be taken for a finished
        // copy at the next start.
        QVERIFY(QFile::rename(asset, asset + QStringLiteral(".ailleurs")));
        QVERIFY(!messageErreur(env.databases().bibleDb(QStringLiteral("fr"))).isEmpty());
        QVERIFY(!QFile::exists(env.dataFile(QStringLiteral("bible_fr.db"))));

        // Once the asset is back, the next request copies and opens it.
        QVERIFY(QFile::rename(asset + QStringLiteral(".ailleurs"), asset));
        // Uses the same environment without a restart, so the earlier failure must not have been
        // kept.
        auto db = attendre(env.databases().bibleDb(QStringLiteral("fr")));
        QCOMPARE(QFileInfo(env.dataFile(QStringLiteral("bible_fr.db"))).size(), QFileInfo(asset).size());
    }

    void baseApplicationCreeeUneFoisEtPartagee()
    {
        TestEnvironment env;
        // The first two requests are made before any wait and the third after the opening has
        // ended, which covers sharing both an opening under way and a finished one.
        auto premiere = env.databases().appDb();
        auto seconde = env.databases().appDb();
        auto db = attendre(std::move(premiere));
        QCOMPARE(attendre(std::move(seconde)), db);
        QCOMPARE(attendre(env.databases().appDb()), db);
        QCOMPARE(db->runBlocking([](SqliteConnection &c) { return c.userVersion(); }), AppDatabaseSchema::version);
        // SQLite keeps foreign key enforcement per connection and leaves it off by default, so 1
        // means that the opening turned it on for this connection.
        QCOMPARE(db->runBlocking(
                     [](SqliteConnection &c) { return c.queryValue(QStringLiteral("PRAGMA foreign_keys")).toInt(); }),
                 1);
        QVERIFY(QFile::exists(env.dataFile(QStringLiteral("app.db"))));
    }

    void baseApplicationPlusRecenteOuverteSansChangement()
    {
        TestEnvironment env;
        {
            SqliteConnection plusRecente(env.dataFile(QStringLiteral("app.db")),
                                         SqliteConnection::Mode::ReadWriteCreate);
            // user_version is the number that the schema version is compared with in the previous
            // test. The file holds one unrelated table, so anything added by the opening would
            // show.
            plusRecente.execute(QStringLiteral("CREATE TABLE future (x); PRAGMA user_version = 9;"));
        }
        auto db = attendre(env.databases().appDb());
        QCOMPARE(db->runBlocking([](SqliteConnection &c) { return c.userVersion(); }), 9);
        // Zero means that the schema creation did not run on this file; the unchanged version
        // alone would not prove it.
        QCOMPARE(db->runBlocking([](SqliteConnection &c) {
            return c.queryValue(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'plans_lecture'"))
                .toInt();
        }),
                 0);
    }

    // Only when the shipped pack itself cannot be read does the open fail, naming both files.
    void assetIndechiffrableEchoueApresUneRecopie_data()
    {
        QTest::addColumn<int>("abimage");
        QTest::addColumn<GenreErreur>("genre");
        // The same fault in a downloaded Bible gives BibleIllisible. For a shipped pack it gives
        // CleBiblesIncompatible, because the pack and the key are both part of the installation.
        QTest::newRow("autre clé") << -1 << GenreErreur::CleBiblesIncompatible;
        QTest::newRow("coupé en deux") << int(Abimage::CoupeEnDeux) << GenreErreur::BibleEndommagee;
    }

    void assetIndechiffrableEchoueApresUneRecopie()
    {
        QFETCH(int, abimage);
        QFETCH(GenreErreur, genre);
        TestEnvironment env;
        const QString asset = env.assetFile(QStringLiteral("bbj"));
        // The asset itself is damaged before any copy exists, so copying it again cannot help.
        // This is the opposite of copieEmbarqueeAbimeeRecopiee(), where the asset is sound.
        if (abimage < 0)
            FichierAbime::ecrireAvecUneAutreCle(asset);
        else
            QVERIFY(FichierAbime::abimer(asset, Abimage(abimage)));
        // The second attempt finds whatever the first one left in the data directory and must end
        // with the same kind and the same two file names.
        for (int essai = 0; essai < 2; ++essai) {
            const Echec resultat = echec(env.databases().bibleDb(QStringLiteral("bbj")));
            QVERIFY(resultat.echoue);
            QCOMPARE(resultat.genre, genre);
            QVERIFY2(resultat.message.contains(QStringLiteral("\"bible_bbj.db\"")) &&
                         resultat.message.contains(QStringLiteral("assets/data/bible_bbj.db")),
                     qPrintable(resultat.message));
        }
    }

    // A first start on a disk with no room: the reader is told the disk is full, and the log
    // line names the cause.
    void disquePleinAuPremierDemarrage_data()
    {
        QTest::addColumn<bool>("bible");
        QTest::newRow("base de l'application") << false;
        QTest::newRow("première copie d'une Bible") << true;
    }

    void disquePleinAuPremierDemarrage()
    {
        QFETCH(bool, bible);
        TestEnvironment env;
        // Two pages: less than either file needs, so the first writes fill it.
        const MontageTemporaire disque = MontageTemporaire::disqueDe(env.paths().dataDir(), 8 * 1024);
        // Where the small disk cannot be mounted the test is skipped with the reason, since an
        // ordinary disk would let both openings succeed.
        if (!disque.monte())
            QSKIP(qPrintable(disque.raison()));
        // Guards the size assumption: a fixture of 8192 bytes or less could fit on the disk, and
        // the copy would not fail.
        QVERIFY(QFileInfo(env.assetFile(QStringLiteral("fr"))).size() > 8 * 1024);

        const std::exception_ptr erreur =
            bible ? exceptionDe(env.databases().bibleDb(QStringLiteral("fr"))) : exceptionDe(env.databases().appDb());
        QVERIFY(erreur);
        QCOMPARE(genreErreur(erreur), GenreErreur::DisquePlein);
        // The system's text for ENOSPC can depend on the locale, so it is asked for at run time.
        // It is escaped below because it goes into a regular expression.
        const QString pasDePlace = QString::fromStdString(std::generic_category().message(ENOSPC));
        // Must be set before the call that logs. It also acts as a check: Qt Test fails the test
        // if no warning matches. The two alternatives cover a failed file write, with the system's
        // text, and SQLite's own "disk is full".
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^first start failed: .*(%1|disk is full)")
                                                    .arg(QRegularExpression::escape(pasDePlace))));
        // The reader gets the short sentence while the technical cause goes to the log line
        // expected above.
        QCOMPARE(messagePourLecteur(erreur, lcTestDatabaseHelper(), "first start"),
                 QStringLiteral("Espace disque insuffisant."));
        // Holds for both rows: the application database does not create this file, and a Bible
        // copy that ran out of room must not leave one under its final name.
        QVERIFY(!QFile::exists(env.dataFile(QStringLiteral("bible_fr.db"))));
    }

    // A pack that the installation's key does not open: one message that says so, and the
    // copy is not made again at every start (a shipped Bible is megabytes).
    void packDUneAutreCleCopieUneSeuleFois()
    {
        TestEnvironment env;
        FichierAbime::ecrireAvecUneAutreCle(env.assetFile(QStringLiteral("fr")));
        const QString copie = env.dataFile(QStringLiteral("bible_fr.db"));

        const Echec premier = echec(env.databases().bibleDb(QStringLiteral("fr")));
        QVERIFY(premier.echoue);
        // The failed opening still leaves the copy in place. The rest of the test depends on it,
        // since a deleted copy would have to be made again at each start.
        QCOMPARE(premier.genre, GenreErreur::CleBiblesIncompatible);
        QCOMPARE(messageLecteur(premier.genre),
                 QStringLiteral("La clé de cette installation ne correspond pas à ses Bibles. Réinstallez Sefalu."));
        const QString avant = identite(copie);
        // Without this check a missing copy would give an empty identity each time, and the
        // comparisons below would pass for nothing.
        QVERIFY(!avant.isEmpty());

        for (int demarrage = 0; demarrage < 2; ++demarrage) {
            env.redemarrer();
            const Echec suivant = echec(env.databases().bibleDb(QStringLiteral("fr")));
            QCOMPARE(suivant.genre, GenreErreur::CleBiblesIncompatible);
            // Comparing contents would not be enough: a new copy of the same pack has the same
            // bytes. The inode and the change time tell them apart.
            QCOMPARE(identite(copie), avant);
        }
        QCOMPARE(FichiersDeTest::lire(copie), FichiersDeTest::lire(env.assetFile(QStringLiteral("fr"))));
    }

    void codesDeLangue_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("valide");
        QTest::newRow("fr") << QStringLiteral("fr") << true;
        QTest::newRow("lettres, chiffres, _ et -") << QStringLiteral("Fub_2-b") << true;
        // This row and the next mark the length limit: 16 characters pass, 17 do not, though each
        // one is allowed.
        QTest::newRow("16 caractères") << QString(16, QLatin1Char('a')) << true;
        QTest::newRow("17 caractères") << QString(17, QLatin1Char('a')) << false;
        QTest::newRow("vide") << QString() << false;
        QTest::newRow("saut de ligne final") << QStringLiteral("fr\n") << false;
        QTest::newRow("saut de ligne initial") << QStringLiteral("\nfr") << false;
        QTest::newRow("retour chariot") << QStringLiteral("fr\r") << false;
        QTest::newRow("espace") << QStringLiteral("fr ") << false;
        QTest::newRow("chemin") << QStringLiteral("../fr") << false;
        // The accepted letters are the plain ASCII ones, so "é" is refused although it is a
        // letter.
        QTest::newRow("accent") << QStringLiteral("é") << false;
    }

    void codesDeLangue()
    {
        QFETCH(QString, code);
        QFETCH(bool, valide);
        QCOMPARE(estCodeLangueValide(code), valide);
    }

    // A write waits for a lock that another process holds for a second, instead of failing
    // at once with "database is locked".
    void ecritureAttendLeVerrouDUnAutreProcessus()
    {
        TestEnvironment env;
        auto db = attendre(env.databases().appDb());
        QProcess porteur;
        // Starts this same executable in its other role. A second process is needed because the
        // test is about a lock held outside this one.
        porteur.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--tenir-verrou"), env.dataFile(QStringLiteral("app.db"))});
        QVERIFY(porteur.waitForStarted());
        QVERIFY(porteur.waitForReadyRead(20000));
        // The word is printed after BEGIN IMMEDIATE has succeeded, so from here on the lock is
        // known to be held. A failure in the child would give no such line.
        QCOMPARE(porteur.readLine().trimmed(), QByteArray("verrou"));

        bool verrouRendu = false;
        // The timer fires from the event loop, so nothing after this may block the thread. With
        // runBlocking() for the write, the newline would not be sent and the write would wait for
        // a lock that is not released.
        QTimer::singleShot(1000, &porteur, [&] {
            verrouRendu = true;
            porteur.write("\n");
        });
        // run() returns a future at once and leaves this thread free for the timer. changes() is
        // read in the same job as the INSERT, so it counts that statement's row.
        auto ecriture = db->run([](SqliteConnection &c) {
            c.execute(QStringLiteral("INSERT INTO surlignages (langue, livre_abreviation, chapitre, verset, couleur) "
                                     "VALUES (?, ?, ?, ?, ?)"),
                      {QStringLiteral("fr"), QStringLiteral("jo"), 3, 16, QStringLiteral("jaune")});
            return c.changes();
        });
        QFutureWatcher<int> suivi;
        // The spy is attached before setFuture(), so the signal cannot be missed even if the write
        // has already ended.
        QSignalSpy fin(&suivi, &QFutureWatcher<int>::finished);
        suivi.setFuture(ecriture);
        QVERIFY(fin.wait(20000));
        // The flag is set just before the newline is sent. If it is still false here, the write
        // did not wait for the lock, and the test proves nothing about waiting.
        QVERIFY2(verrouRendu, "the write ended before the other process let go of its lock");
        QCOMPARE(ecriture.result(), 1);
        // waitForFinished() returns false for a process that has already ended, which can happen
        // while the event loop runs above, so the state is looked at first.
        QVERIFY(porteur.state() == QProcess::NotRunning || porteur.waitForFinished(20000));
        QCOMPARE(porteur.exitStatus(), QProcess::NormalExit);
        // tenirVerrou() returns 0 after its COMMIT and 1 on a SefaluError, so this confirms that
        // the lock was given back by a commit.
        QCOMPARE(porteur.exitCode(), 0);
    }
};

int main(int argc, char *argv[])
{
    // Checked before the test runner sees the arguments, since Qt Test would refuse the unknown
    // option. The child needs no QCoreApplication: it uses one connection and the standard
    // streams.
    if (argc == 3 && qstrcmp(argv[1], "--tenir-verrou") == 0)
        return tenirVerrou(QString::fromLocal8Bit(argv[2]));
    QCoreApplication app(argc, argv);
    TestDatabaseHelper test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_databasehelper.moc"
