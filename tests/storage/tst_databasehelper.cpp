#include "FixtureBible.h"
#include "TestEnvironment.h"
#include "core/errors/SefaluError.h"
#include "core/utils/AttenteSynchrone.h"

#include <QCoroTask>
#include <QFile>
#include <QTest>

#include <sqlcipher/sqlite3.h>

namespace {
template<typename T>
T attendre(QCoro::Task<T> &&task)
{
    return AttenteSynchrone::attendre(std::move(task));
}

QString messageErreur(QCoro::Task<std::shared_ptr<Database>> &&task)
{
    try {
        attendre(std::move(task));
    } catch (const SefaluError &erreur) {
        return erreur.message();
    }
    return {};
}

void ecrireFichier(const QString &chemin, const QByteArray &contenu)
{
    QFile fichier(chemin);
    QVERIFY(fichier.open(QIODevice::WriteOnly));
    fichier.write(contenu);
}

bool lectureSeule(Database &db)
{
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
        QCOMPARE(env.preferences().getVersionFormatBible(), 2);
        QVERIFY(lectureSeule(*db));
        QCOMPARE(db->runBlocking([](SqliteConnection &c) {
            return c.queryValue(QStringLiteral("SELECT count(*) FROM livres")).toInt();
        }),
                 4);

        // Later calls reuse the open database without touching the disk.
        QFile::remove(env.dataFile(QStringLiteral("bible_fr.db")));
        QCOMPARE(attendre(env.databases().bibleDb(QStringLiteral("fr"))), db);
        QVERIFY(!QFile::exists(env.dataFile(QStringLiteral("bible_fr.db"))));
    }

    void demandesSimultaneesPartagentUneOuverture()
    {
        TestEnvironment env;
        auto premiere = env.databases().bibleDb(QStringLiteral("en"));
        auto seconde = env.databases().bibleDb(QStringLiteral("en"));
        QCOMPARE(attendre(std::move(premiere)), attendre(std::move(seconde)));
    }

    void ancienFormatRemplaceLesCopiesEmbarquees()
    {
        TestEnvironment env;
        ecrireFichier(env.dataFile(QStringLiteral("bible_fr.db")), "ancien format");
        ecrireFichier(env.dataFile(QStringLiteral("bible_bas.db")), "ancien format");
        ecrireFichier(env.dataFile(QStringLiteral("bible_xx.db")), "langue téléchargée");
        QSettings(env.paths().preferencesFile(), QSettings::IniFormat)
            .setValue(QStringLiteral("version_format_bible"), 1);
        env.redemarrer();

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
        env.redemarrer();
        // A different asset is ignored: the copy made at the first start is reused.
        FixtureBible::ecrire(env.assetFile(QStringLiteral("fr")),
                             QByteArrayLiteral("another-key-another-key-another-key-another-key!"));
        auto db = attendre(env.databases().bibleDb(QStringLiteral("fr")));
        QCOMPARE(db->runBlocking([](SqliteConnection &c) {
            return c.queryValue(QStringLiteral("SELECT count(*) FROM livres")).toInt();
        }),
                 4);
    }

    void langueTelechargeeOuverteEnLectureEcriture()
    {
        TestEnvironment env;
        FixtureBible::ecrire(env.dataFile(QStringLiteral("bible_es.db")), TestEnvironment::cle);
        auto db = attendre(env.databases().bibleDb(QStringLiteral("es")));
        QVERIFY(!lectureSeule(*db));
        QVERIFY(!QFile::exists(env.dataFile(QStringLiteral("bible_fr.db"))));
        QCOMPARE(env.preferences().getVersionFormatBible(), 0);
    }

    void erreurs_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QByteArray>("contenuFichier");
        QTest::addColumn<QString>("messageAttendu");

        QTest::newRow("absente")
            << QStringLiteral("zz") << QByteArray()
            << QStringLiteral("Bible \"zz\" non téléchargée localement (fichier \"bible_zz.db\" introuvable) — "
                              "vérifier estInstallee avant d'appeler bibleDb().");
        QTest::newRow("illisible")
            << QStringLiteral("es") << QByteArray("pas une base SQLCipher, juste du texte")
            << QStringLiteral(
                   "Ouverture/lecture impossible pour la bible téléchargée \"es\" (fichier \"bible_es.db\") — "
                   "clé correcte mais échec de lecture réelle des données. Vérifier les réglages SQLCipher "
                   "utilisés par le script d'encodage côté VPS pour cette langue (kdf_iter / page_size / "
                   "cipher_compatibility) par rapport à ceux des 5 bases embarquées. Erreur d'origine : ");
        QTest::newRow("chemin") << QStringLiteral("../../etc/x") << QByteArray()
                                << QStringLiteral("Code de langue biblique invalide : \"../../etc/x\"");
        QTest::newRow("vide") << QString() << QByteArray() << QStringLiteral("Code de langue biblique invalide : \"\"");
    }

    void erreurs()
    {
        QFETCH(QString, code);
        QFETCH(QByteArray, contenuFichier);
        QFETCH(QString, messageAttendu);
        TestEnvironment env;
        if (!contenuFichier.isEmpty())
            ecrireFichier(env.dataFile(QStringLiteral("bible_%1.db").arg(code)), contenuFichier);
        // The engine's own text ends the message of an unreadable file.
        const bool avecErreurDOrigine = messageAttendu.endsWith(QStringLiteral(" : "));
        for (int essai = 0; essai < 2; ++essai) { // nothing cached: the next call fails the same way
            const QString message = messageErreur(env.databases().bibleDb(code));
            if (avecErreurDOrigine)
                QVERIFY2(message.startsWith(messageAttendu) && message.size() > messageAttendu.size(),
                         qPrintable(message));
            else
                QCOMPARE(message, messageAttendu);
        }
    }

    void mauvaiseCleNeFigureDansAucunMessage()
    {
        TestEnvironment env;
        FixtureBible::ecrire(env.dataFile(QStringLiteral("bible_es.db")),
                             QByteArrayLiteral("another-key-another-key-another-key-another-key!"));
        const QString message = messageErreur(env.databases().bibleDb(QStringLiteral("es")));
        QVERIFY(message.startsWith(QStringLiteral("Ouverture/lecture impossible pour la bible téléchargée \"es\"")));
        QVERIFY(!message.contains(QString::fromUtf8(TestEnvironment::cle)));
    }

    void copieEmbarqueeInterrompueNestJamaisPriseCommeComplete()
    {
        TestEnvironment env;
        const QString asset = env.assetFile(QStringLiteral("fr"));
        QVERIFY(QFile::rename(asset, asset + QStringLiteral(".ailleurs")));
        QVERIFY(!messageErreur(env.databases().bibleDb(QStringLiteral("fr"))).isEmpty());
        QVERIFY(!QFile::exists(env.dataFile(QStringLiteral("bible_fr.db"))));

        // Once the asset is back, the next request copies and opens it.
        QVERIFY(QFile::rename(asset + QStringLiteral(".ailleurs"), asset));
        auto db = attendre(env.databases().bibleDb(QStringLiteral("fr")));
        QCOMPARE(QFileInfo(env.dataFile(QStringLiteral("bible_fr.db"))).size(), QFileInfo(asset).size());
    }

    void baseApplicationCreeeUneFoisEtPartagee()
    {
        TestEnvironment env;
        auto premiere = env.databases().appDb();
        auto seconde = env.databases().appDb();
        auto db = attendre(std::move(premiere));
        QCOMPARE(attendre(std::move(seconde)), db);
        QCOMPARE(attendre(env.databases().appDb()), db);
        QCOMPARE(db->runBlocking([](SqliteConnection &c) { return c.userVersion(); }), 7);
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
            plusRecente.execute(QStringLiteral("CREATE TABLE future (x); PRAGMA user_version = 9;"));
        }
        auto db = attendre(env.databases().appDb());
        QCOMPARE(db->runBlocking([](SqliteConnection &c) { return c.userVersion(); }), 9);
        QCOMPARE(db->runBlocking([](SqliteConnection &c) {
            return c.queryValue(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'plans_lecture'"))
                .toInt();
        }),
                 0);
    }

    void copieEmbarqueeIndechiffrableEchoueAvecLErreurDuMoteur()
    {
        TestEnvironment env;
        FixtureBible::ecrire(env.assetFile(QStringLiteral("bbj")),
                             QByteArrayLiteral("another-key-another-key-another-key-another-key!"));
        QCOMPARE(messageErreur(env.databases().bibleDb(QStringLiteral("bbj"))),
                 QStringLiteral("file is not a database"));
    }
};

QTEST_GUILESS_MAIN(TestDatabaseHelper)
#include "tst_databasehelper.moc"
