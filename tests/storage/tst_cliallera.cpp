// `sefalu-cli goto LANG REFERENCE` run as a real process: a typed reference, read with the
// Bible's own book names, prints the passage and its verses; what does not parse is named on
// the error output with status 2.
#include "BiblePackWriter.h"
#include "TestEnvironment.h"

#include <QProcess>
#include <QTest>

#include <nlohmann/json.hpp>

namespace {
// The default status of -1 is what a run that never finished returns; it matches neither the 0 nor
// the 2 the tests expect.
struct Sortie
{
    int statut = -1;
    QByteArray sortie;
    QString erreur;
};

// Runs the tool to its end and collects its status and both outputs. `installation` is the path
// given to --config.
Sortie lancer(const TestEnvironment &env, const QString &installation, const QStringList &arguments)
{
    QProcess cli;
    // Starts from the real environment so the program can still be loaded, then removes the
    // variables that could compete with the options below. The logging rules go as well, since
    // extra lines on the error output would break the exact comparison in refus.
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("SEFALU_ASSETS_ROOT"), env.assetsRoot());
    environnement.remove(QStringLiteral("SEFALU_DATA_DIR"));
    environnement.remove(QStringLiteral("SEFALU_CONFIG"));
    environnement.remove(QStringLiteral("QT_LOGGING_RULES"));
    cli.setProcessEnvironment(environnement);
    cli.start(
        QStringLiteral(SEFALU_CLI),
        QStringList{QStringLiteral("--data-dir"), env.paths().dataDir(), QStringLiteral("--config"), installation} +
            arguments);
    // Also false when the program could not be started. After a kill the second wait lets the
    // process end before QProcess is destroyed.
    if (!cli.waitForFinished(30000)) {
        cli.kill();
        cli.waitForFinished(5000);
        return {};
    }
    return {cli.exitCode(), cli.readAllStandardOutput(), QString::fromUtf8(cli.readAllStandardError()).trimmed()};
}

// A New Testament that names its books in its own language.
void ecrireBibleMinoritaire(const TestEnvironment &env)
{
    // Only chapter 3 of John has verses, 1 to 20, and Jude has the single verse 1:5. Each text
    // ends with its own verse number, which passage uses to check that number and text belong
    // together.
    BibleText bible;
    bible.livres = {{43, QStringLiteral("Yòhanɛ̀s"), QStringLiteral("jo"), QStringLiteral("NT"), 43, 3},
                    {65, QStringLiteral("Yudà"), QStringLiteral("jd"), QStringLiteral("NT"), 65, 1}};
    for (int verset = 1; verset <= 20; ++verset)
        bible.versets.append({43, 3, verset, QStringLiteral("Yòhanɛ̀s 3:%1").arg(verset)});
    bible.versets.append({65, 1, 5, QStringLiteral("Yudà 1:5")});
    // Stored under the code "bas", the same one the tests give to goto.
    BiblePackWriter::ecrire(bible, env.assetFile(QStringLiteral("bas")), TestEnvironment::cle);
}
} // namespace

class TestCliAllerA : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void passage_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QList<int>>("versets");
        // Typed in lower case and without the tone marks; the answer uses the name as the Bible
        // writes it.
        QTest::newRow("own name, run") << QStringLiteral("yohanɛs 3:16-18") << QStringLiteral("Yòhanɛ̀s 3:16-18")
                                       << QList<int>{16, 17, 18};
        // A full stop may separate chapter and verse, and the comma picks verses 2 and 20 without
        // those between.
        QTest::newRow("English name, verses apart")
            << QStringLiteral("John 3.2,20") << QStringLiteral("Yòhanɛ̀s 3:2,20") << QList<int>{2, 20};
        // An empty list stands for the whole chapter; passage expands it to all 20 verses.
        QTest::newRow("French abbreviation, whole chapter")
            << QStringLiteral("Jn 3") << QStringLiteral("Yòhanɛ̀s 3") << QList<int>{};
        // In a book of one chapter the lone number is a verse: "Jude 5" is 1:5, not chapter 5.
        QTest::newRow("one chapter book") << QStringLiteral("Jude 5") << QStringLiteral("Yudà 1:5") << QList<int>{5};
    }
    void passage()
    {
        QFETCH(QString, texte);
        QFETCH(QString, reference);
        QFETCH(QList<int>, versets);
        TestEnvironment env;
        ecrireBibleMinoritaire(env);
        const Sortie sortie =
            lancer(env, env.ecrireInstallation(), {QStringLiteral("goto"), QStringLiteral("bas"), texte});
        QVERIFY2(sortie.statut == 0, qPrintable(sortie.erreur));
        const nlohmann::json json = nlohmann::json::parse(sortie.sortie.toStdString());
        QCOMPARE(QString::fromStdString(json["reference"].get<std::string>()), reference);
        QCOMPARE(json["livre"]["id"].get<int>(), reference.startsWith(QStringLiteral("Yudà")) ? 65 : 43);
        QList<int> lus;
        for (const auto &verset : json["versets"]) {
            lus.append(verset["verset"].get<int>());
            // The colon is part of the match, so verse 2 is not satisfied by a text ending in
            // ":12".
            QVERIFY(QString::fromStdString(verset["texte"].get<std::string>())
                        .endsWith(QStringLiteral(":%1").arg(lus.constLast())));
        }
        // A whole chapter: every verse of it.
        QList<int> attendus = versets;
        // The condition on versets is in the loop itself: with verses listed it does not run even
        // once.
        for (int v = 1; versets.isEmpty() && v <= 20; ++v)
            attendus.append(v);
        QCOMPARE(lus, attendus);
    }

    void refus_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("erreur");
        QTest::newRow("unknown book") << QStringLiteral("Jaen 3:16")
                                      << QStringLiteral("sefalu-cli: No book is called \"Jaen\".");
        // The book is recognised by its French name, then named in English, the tool's language,
        // as this Bible has no name for it.
        QTest::newRow("book the Bible lacks")
            << QStringLiteral("Genèse 1") << QStringLiteral("sefalu-cli: Genesis is not in this Bible.");
        QTest::newRow("backwards run") << QStringLiteral("Jn 3:18-16")
                                       << QStringLiteral("sefalu-cli: The run 18-16 goes backwards: write 16-18.");
        // Chapter 3 exists but stops at verse 20. The message uses the Bible's own book name, not
        // the abbreviation typed.
        QTest::newRow("no such verse") << QStringLiteral("Jn 3:99")
                                       << QStringLiteral("sefalu-cli: Yòhanɛ̀s 3:99 has no such verse in this Bible");
    }
    void refus()
    {
        QFETCH(QString, texte);
        QFETCH(QString, erreur);
        TestEnvironment env;
        ecrireBibleMinoritaire(env);
        const Sortie sortie =
            lancer(env, env.ecrireInstallation(), {QStringLiteral("goto"), QStringLiteral("bas"), texte});
        QCOMPARE(sortie.statut, 2);
        // Nothing may reach the standard output on a refusal, so a caller reading JSON there never
        // gets half an answer.
        QVERIFY(sortie.sortie.isEmpty());
        // The whole error output is compared, apart from surrounding white space, so a stray log
        // line would fail the row too.
        QCOMPARE(sortie.erreur, erreur);
    }
};

QTEST_GUILESS_MAIN(TestCliAllerA)
#include "tst_cliallera.moc"
