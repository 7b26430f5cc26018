// `sefalu-cli verse-of-the-day` run as a real process on a throw-away installation.
#include "BibleCanonique.h"
#include "BiblePackWriter.h"
#include "FixtureBible.h"
#include "data/database/SeedVersetsRotation.h"
#include "data/repositories/VersetDuJourRepository.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

namespace {
// Runs the command line tool as a child process and checks its exit code, its JSON on standard
// output and its message on standard error. initTestCase writes two Bible packs and an ini file
// once, all with the same key, and the tests share them. Each test then makes its own empty data
// folder and calls lancer, which packs the three results into a Sortie. The functions ending in
// _data fill the tables whose rows Qt feeds to the test of the same name.
const QByteArray kCle = QByteArrayLiteral("CliTestKeyCliTestKeyCliTestKeyCliTestKey12345678");

struct Sortie
{
    // Stays at -1 when lancer gives up and returns an empty Sortie, which matches none of the
    // expected codes 0, 1 and 2, so the calling test fails.
    int code = -1;
    QByteArray sortieStandard;
    QByteArray erreurStandard;
};
} // namespace

class TestCliVersetDuJour : public QObject
{
    Q_OBJECT

    QTemporaryDir m_racine;
    QString m_config;
    QString m_assets;

    // Blocks until the command ends. The data folder and the ini file go first on the command
    // line, before the subcommand held in `arguments`.
    Sortie lancer(const QString &donnees, const QStringList &arguments)
    {
        QProcess cli;
        QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
        environnement.insert(QStringLiteral("SEFALU_ASSETS_ROOT"), m_assets);
        // The child inherits the whole environment of the shell that started the tests, so these
        // two are taken out to keep a developer's own settings from reaching the run.
        environnement.remove(QStringLiteral("SEFALU_DATA_DIR"));
        environnement.remove(QStringLiteral("SEFALU_CONFIG"));
        cli.setProcessEnvironment(environnement);
        cli.start(QStringLiteral(SEFALU_CLI),
                  QStringList{QStringLiteral("--data-dir"), donnees, QStringLiteral("--config"), m_config} + arguments);
        // False after 60 seconds or when the program could not be started; a process still running
        // is killed when `cli` is destroyed.
        if (!cli.waitForFinished(60000))
            return {};
        return {cli.exitCode(), cli.readAllStandardOutput(), cli.readAllStandardError()};
    }

    // Gives the verse expected on a day, from the same rotation the application code computes.
    // Positions count from 1 to 91 and the list from 0, hence the minus one: position 1 reads
    // element 0.
    static const VersetRotationSeed &seedDuJour(const QDate &jour)
    {
        const int position = VersetDuJourRepository::positionRotation(VersetDuJourRepository::indexDuJour(jour), 91);
        return SeedVersetsRotation::versets()[std::size_t(position - 1)];
    }

private Q_SLOTS:
    // Runs once before the tests; if a check fails here, Qt runs none of them.
    void initTestCase()
    {
        m_assets = m_racine.filePath(QStringLiteral("root"));
        QDir().mkpath(m_assets + QStringLiteral("/assets/data"));
        // The language code given to the command is the part of the file name after "bible_", so
        // this pack answers to "fr" and the next one to "bas".
        BiblePackWriter::ecrire(BibleCanonique::texte(QStringLiteral("fr")),
                                m_assets + QStringLiteral("/assets/data/bible_fr.db"), kCle);
        // A Bible without the rotation's books.
        FixtureBible::ecrire(m_assets + QStringLiteral("/assets/data/bible_bas.db"), kCle);
        m_config = m_racine.filePath(QStringLiteral("installation.ini"));
        QFile config(m_config);
        QVERIFY(config.open(QIODevice::WriteOnly));
        // The key must be the one both packs were written with. The server address is on the
        // loopback interface, so it names this machine and no outside host.
        config.write("[server]\nbase_url=http://127.0.0.1:9\n[bible]\nkey=" + kCle + "\n");
        // Closing flushes the text to disk before any child process reads it. The file holds the
        // key, so it is then left readable and writable by its owner alone.
        config.close();
        config.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }

    void jourDonne_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("reference");
        QTest::newRow("1er janvier") << QStringLiteral("2025-01-01") << QStringLiteral("Jean 3:16");
        QTest::newRow("2 janvier") << QStringLiteral("2025-01-02") << QStringLiteral("Philippiens 4:13");
        // 364 days after 1 January, which is four full turns of 91, so the rotation is back on the
        // verse of the first row.
        QTest::newRow("31 décembre") << QStringLiteral("2025-12-31") << QStringLiteral("Jean 3:16");
    }

    void jourDonne()
    {
        QFETCH(QString, date);
        QFETCH(QString, reference);
        QTemporaryDir donnees;
        const Sortie sortie = lancer(
            donnees.path(), {QStringLiteral("verse-of-the-day"), QStringLiteral("fr"), QStringLiteral("--date"), date});
        QCOMPARE(sortie.code, 0);
        // ordered_json keeps the keys as the command printed them. The plain json type would sort
        // them by name, and the comparison of the key order below would fail.
        const auto json = nlohmann::ordered_json::parse(sortie.sortieStandard.toStdString());
        std::vector<std::string> cles;
        for (const auto &element : json.items())
            cles.push_back(element.key());
        QCOMPARE(
            cles,
            (std::vector<std::string>{"reference", "texte", "livreNom", "livreAbreviation", "chapitre", "verset"}));
        QCOMPARE(QString::fromStdString(json["reference"].get<std::string>()), reference);
        // The canonical test Bible writes each verse as its language code and its reference, here
        // "[fr] Jean 3:16", so the text also proves which pack and verse were read.
        QCOMPARE(QString::fromStdString(json["texte"].get<std::string>()), QStringLiteral("[fr] ") + reference);
        QVERIFY(json["chapitre"].is_number_integer());
        // The application database was created as the app creates it.
        QVERIFY(QFile::exists(donnees.filePath(QStringLiteral("app.db"))));
    }

    void aujourdhuiParDefaut()
    {
        QTemporaryDir donnees;
        // Taken before the command starts and compared after it ends: if midnight passed in
        // between, the command may have used either day, and the test is skipped rather than
        // failed by chance.
        const QDate avant = QDate::currentDate();
        const Sortie sortie = lancer(donnees.path(), {QStringLiteral("verse-of-the-day"), QStringLiteral("fr")});
        if (QDate::currentDate() != avant)
            QSKIP("the day changed while the command ran");
        QCOMPARE(sortie.code, 0);
        const auto json = nlohmann::ordered_json::parse(sortie.sortieStandard.toStdString());
        const VersetRotationSeed &seed = seedDuJour(avant);
        QCOMPARE(json["livreAbreviation"].get<std::string>(), std::string(seed.livreAbreviation));
        QCOMPARE(json["chapitre"].get<int>(), seed.chapitre);
        QCOMPARE(json["verset"].get<int>(), seed.verset);
    }

    // A verse absent from an installed Bible is a valid answer, JSON null with code 0, unlike a
    // Bible whose file is absent, which ends with code 1 in the error table.
    void nullQuandLaBibleNALePasLeVerset()
    {
        QTemporaryDir donnees;
        const Sortie sortie = lancer(donnees.path(),
                                     {QStringLiteral("verse-of-the-day"), QStringLiteral("bas"),
                                      QStringLiteral("--date"), QStringLiteral("2025-01-01")});
        QCOMPARE(sortie.code, 0);
        QCOMPARE(sortie.sortieStandard.trimmed(), QByteArray("null"));
    }

    // Code 2 goes with arguments the command refuses and code 1 with a Bible that is not
    // installed. The message column holds only a part of the expected text, as erreurs looks for
    // it with contains.
    void erreurs_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("mois impossible") << QStringList{QStringLiteral("fr"), QStringLiteral("--date"),
                                                        QStringLiteral("2025-13-01")}
                                         << 2 << QStringLiteral("--date must be a date written YYYY-MM-DD");
        QTest::newRow("pas une date") << QStringList{QStringLiteral("fr"), QStringLiteral("--date"),
                                                     QStringLiteral("demain")}
                                      << 2 << QStringLiteral("--date");
        QTest::newRow("sans langue") << QStringList{} << 2 << QStringLiteral("usage: sefalu-cli verse-of-the-day");
        // The code becomes part of a file name, so one with path separators is refused as an
        // argument, before it counts as a missing Bible.
        QTest::newRow("code de langue invalide")
            << QStringList{QStringLiteral("../fr")} << 2 << QStringLiteral("invalide");
        QTest::newRow("Bible absente") << QStringList{QStringLiteral("zz")} << 1 << QStringLiteral("bible_zz.db");
    }

    void erreurs()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, message);
        QTemporaryDir donnees;
        const Sortie sortie = lancer(donnees.path(), QStringList{QStringLiteral("verse-of-the-day")} + arguments);
        QCOMPARE(sortie.code, code);
        // Errors leave standard output empty, so a script that parses it never takes a message for
        // a result. The next check prints the real error text if it fails.
        QVERIFY(sortie.sortieStandard.isEmpty());
        QVERIFY2(QString::fromUtf8(sortie.erreurStandard).contains(message), sortie.erreurStandard.constData());
    }

    // `search --ignore-accents`: "genese" finds "Genèse" only with the option.
    void rechercheSansAccents_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("trouve");
        QTest::newRow("accents comptés") << QStringList{} << false;
        QTest::newRow("accents ignorés") << QStringList{QStringLiteral("--ignore-accents")} << true;
    }

    void rechercheSansAccents()
    {
        QFETCH(QStringList, options);
        QFETCH(bool, trouve);
        QTemporaryDir donnees;
        const Sortie sortie =
            lancer(donnees.path(),
                   QStringList{QStringLiteral("search"), QStringLiteral("fr"), QStringLiteral("genese 1:1")} + options);
        QCOMPARE(sortie.code, 0);
        const auto json = nlohmann::json::parse(sortie.sortieStandard.toStdString());
        // Both rows expect code 0: a search without a match is a success whose total is 0.
        QCOMPARE(json.at("total").get<int>() > 0, trouve);
    }
};

QTEST_GUILESS_MAIN(TestCliVersetDuJour)
#include "tst_cliversetdujour.moc"
