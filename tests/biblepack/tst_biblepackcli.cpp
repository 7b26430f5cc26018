/*
 * Runs the Bible pack commands in process, through BiblePackCli::executer, and checks the exit
 * code and the text sent to each of the two streams. A small pack written once under the first key
 * serves as the model for the specimen command and as the input of failing verifications. Two
 * settings files, each with its own key, decide whether a pack can be opened. All of it is made in
 * initTestCase, in a temporary folder the tests share.
 */
#include "BibleTextBuilder.h"
#include "cli/BiblePackCli.h"
#include "core/constants/LivresCanoniques.h"
#include "pack/BiblePackWriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QByteArray kCle = QByteArrayLiteral("cli-test-key-0123456789-abcdefghijklmnopqrstuvwx");
// Same length as the first key, so the wrong key case depends on the contents of the key and not
// on its size.
const QByteArray kAutreCle = QByteArrayLiteral("cli-other-key-0123456789-abcdefghijklmnopqrstuvw");

struct Resultat
{
    int code;
    QString sortie;
    QString erreurs;
};

Resultat executer(const QStringList &arguments)
{
    QString sortie;
    QString erreurs;
    QTextStream fluxSortie(&sortie);
    QTextStream fluxErreurs(&erreurs);
    const int code = BiblePackCli::executer(arguments, fluxSortie, fluxErreurs);
    // QTextStream buffers what it is given. Without the flushes, the strings copied into the
    // result could lack the end of the output.
    fluxSortie.flush();
    fluxErreurs.flush();
    return {code, sortie, erreurs};
}
} // namespace

class TestBiblePackCli : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dossier.isValid());
        m_config = ecrireConfig(QStringLiteral("installation.ini"), kCle);
        m_autreConfig = ecrireConfig(QStringLiteral("other.ini"), kAutreCle);
        BibleTextBuilder constructeur(BookNames::anglais());
        for (const LivreCanonique &livre : LivresCanoniques::tous())
            constructeur.ajouter(livre.id, 1, 1, QStringLiteral("text"));
        // Adds chapter 3 to a book that so far has only chapter 1. Chapter 2 stays without a
        // verse, which is the gap that verify later warns about.
        constructeur.ajouter(43, 3, 16, QStringLiteral("For God so loved the world"));
        m_modele = m_dossier.filePath(QStringLiteral("bible_en.db"));
        // Written with the key of installation.ini, so that m_config opens the model and other.ini
        // does not.
        BiblePackWriter::ecrire(constructeur.construire(), m_modele, kCle);
    }

    // No row gives a settings file or a file that exists, so each error has to come from reading
    // the arguments. The last row also shows that a key cannot be passed on the command line.
    void mauvaisUsage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing") << QStringList{} << QStringLiteral("no command given");
        QTest::newRow("unknown command") << QStringList{QStringLiteral("pack")} << QStringLiteral("unknown command");
        QTest::newRow("missing file") << QStringList{QStringLiteral("from-sword"), QStringLiteral("engWEB2015eb")}
                                      << QStringLiteral("takes 2 file arguments");
        QTest::newRow("option of another command")
            << QStringList{QStringLiteral("verify"), QStringLiteral("x.db"), QStringLiteral("--nt-only")}
            << QStringLiteral("--nt-only does not apply to verify");
        QTest::newRow("specimen without model") << QStringList{QStringLiteral("specimen"), QStringLiteral("x.db")}
                                                << QStringLiteral("needs --versification");
        QTest::newRow("unknown option") << QStringList{QStringLiteral("verify"), QStringLiteral("x.db"),
                                                       QStringLiteral("--key=abc")}
                                        << QStringLiteral("Unknown option");
    }

    void mauvaisUsage()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Resultat resultat = executer(arguments);
        // Wrong usage has its own exit code, distinct in name from the Echec expected when a
        // well-formed command fails, and it comes with the usage text.
        QCOMPARE(resultat.code, int(BiblePackCli::MauvaisUsage));
        QVERIFY2(resultat.erreurs.contains(message), qPrintable(resultat.erreurs));
        QVERIFY(resultat.erreurs.contains(QLatin1String("Usage:")));
    }

    void specimenPuisVerification()
    {
        // Nothing has created the data folder, so the command has to make it for the specimen to
        // be written.
        const QString sortie = m_dossier.filePath(QStringLiteral("data/bible_bbj.db"));
        Resultat resultat = executer({QStringLiteral("specimen"), sortie, QStringLiteral("--versification"), m_modele,
                                      QStringLiteral("--nt-only"), QStringLiteral("--names"), QStringLiteral("fr"),
                                      QStringLiteral("--language-name"), QStringLiteral("ghomala'"),
                                      QStringLiteral("--config"), m_config});
        QVERIFY2(resultat.code == 0, qPrintable(resultat.erreurs));
        // The model has one verse in chapter 1 of each book, and --nt-only keeps 27 books, hence
        // 27 chapters and 27 verses. The extra verse in chapter 3 of book 43 brings both to 28.
        QVERIFY2(resultat.sortie.contains(QLatin1String("books=27 chapters=28 verses=28")),
                 qPrintable(resultat.sortie));

        resultat = executer({QStringLiteral("verify"), sortie, QStringLiteral("--config"), m_config});
        QCOMPARE(resultat.code, 0);
        QCOMPARE(resultat.sortie, QStringLiteral("books=27 chapters=28 verses=28\n"));
        // The empty chapter is only a warning: it goes to the error stream, the exit code stays 0
        // and the standard output holds nothing but the line of counts.
        QVERIFY(resultat.erreurs.contains(QLatin1String("warning: book 43: 1 of its 3 chapters have no verse")));
    }

    void echecsClairsSansLaCle_data()
    {
        QTest::addColumn<QString>("config");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong key") << QStringLiteral("other.ini")
                                   << QStringLiteral("wrong key, or not a Sefalu Bible pack");
        // No test writes missing.ini, so this row fails on the settings and the other one on the
        // key.
        QTest::newRow("no settings") << QStringLiteral("missing.ini")
                                     << QStringLiteral("Installation settings not found");
    }

    void echecsClairsSansLaCle()
    {
        QFETCH(QString, config);
        QFETCH(QString, message);
        const Resultat resultat =
            executer({QStringLiteral("verify"), m_modele, QStringLiteral("--config"), m_dossier.filePath(config)});
        QCOMPARE(resultat.code, int(BiblePackCli::Echec));
        QVERIFY2(resultat.erreurs.contains(message), qPrintable(resultat.erreurs));
        // Neither key may appear in either stream, whichever settings were used, so that error
        // messages can be shown or logged without giving a key away.
        for (const QByteArray &cle : {kCle, kAutreCle})
            QVERIFY(!resultat.erreurs.contains(QString::fromLatin1(cle)) &&
                    !resultat.sortie.contains(QString::fromLatin1(cle)));
    }

private:
    QString ecrireConfig(const QString &nom, const QByteArray &cle)
    {
        const QString chemin = m_dossier.filePath(nom);
        QFile fichier(chemin);
        // QVERIFY returns without a value, which a method returning a QString cannot do, so a
        // failure here stops the whole run instead.
        if (!fichier.open(QIODevice::WriteOnly))
            qFatal("cannot write the settings");
        fichier.write("[server]\nbase_url=http://127.0.0.1:1/\n[bible]\nkey=" + cle + "\n");
        fichier.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        // The file is closed as the method returns, so its contents are written out before a
        // caller uses the path.
        return chemin;
    }

    QTemporaryDir m_dossier;
    QString m_config;
    QString m_autreConfig;
    QString m_modele;
};

QTEST_GUILESS_MAIN(TestBiblePackCli)
#include "tst_biblepackcli.moc"
