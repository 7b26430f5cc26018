/*
 * Runs an encrypted Bible pack through its whole life: a small text built in memory is written by
 * BiblePackWriter, then BiblePackVerifier judges the file and BiblePackReader loads it back. The
 * failure tests spoil the file, the key or the tables and look for a fragment of the message
 * carried by the thrown SefaluError. The tests share one temporary folder and one path, and init()
 * deletes the pack at that path before each test and each data row, so a case starts without the
 * file of the one before.
 */
#include "BibleTextBuilder.h"
#include "core/errors/SefaluError.h"
#include "data/database/SqliteConnection.h"
#include "pack/BiblePackReader.h"
#include "pack/BiblePackVerifier.h"
#include "pack/BiblePackWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QByteArray kCle = QByteArrayLiteral("k3y-for-tests-only-0123456789-abcdefghijklmnopqr");
// Must differ from kCle: the "wrong key" row opens with this key a pack that was written with the
// other.
const QByteArray kAutreCle = QByteArrayLiteral("another-key-for-tests-0123456789-abcdefghijklmno");

// Enough verses to fill many pages, so that damage can hit a page that is not the first.
BibleText fixture()
{
    BibleTextBuilder constructeur(BookNames::francais());
    for (int chapitre = 1; chapitre <= 3; ++chapitre) {
        for (int verset = 1; verset <= 40; ++verset)
            constructeur.ajouter(1, chapitre, verset,
                                 QStringLiteral("Genèse %1:%2 — ").arg(chapitre).arg(verset) + QString(200, u'x'));
    }
    // Psalms gets verses in chapters 1 and 2, John in chapter 3 alone. With Genesis that makes 3 *
    // 40 + 3 = 123 verses, a number the tests below spell out, so a change here must be carried
    // over to them.
    constructeur.ajouter(19, 1, 1, QStringLiteral("Heureux l’homme"));
    constructeur.ajouter(19, 2, 2, QString()); // empty: left out
    constructeur.ajouter(19, 2, 3, QStringLiteral("Psaume 2:3"));
    constructeur.ajouter(43, 3, 16, QStringLiteral("Car Dieu a tant aimé le monde"));
    return constructeur.construire();
}

// Turns a thrown SefaluError into its message, so that a test can go on after the failure and look
// at the files. If nothing is thrown the result is "<no error>", which contains none of the
// expected fragments and so fails the check with a readable text. Exceptions of other types pass
// through.
QString messageDe(const std::function<void()> &action)
{
    try {
        action();
    } catch (const SefaluError &erreur) {
        return erreur.message();
    }
    return QStringLiteral("<no error>");
}
} // namespace

class TestBiblePackWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_dossier.isValid());
        // The "data" subfolder is not created here. allerRetour() calls the writer straight away,
        // so ecrire() has to create the missing folder itself.
        m_chemin = m_dossier.filePath(QStringLiteral("data/bible_xx.db"));
        QFile::remove(m_chemin);
    }

    void allerRetour()
    {
        const BibleText bible = fixture();
        BiblePackWriter::ecrire(bible, m_chemin, kCle);

        const BiblePackCounts comptes = BiblePackVerifier::verifier(m_chemin, kCle);
        // Counts chapters that hold a verse, not the chapters the books announce: 3 in Genesis, 2
        // in Psalms and 1 in John give 6, where the announced numbers would give 3 + 2 + 3 = 8.
        QCOMPARE(comptes.resume(), QStringLiteral("books=3 chapters=6 verses=123"));
        // John's chapter count comes from its last verse, 3:16, so chapters 1 and 2 are empty.
        // That is a warning and not an error, since a text may be partial.
        QCOMPARE(comptes.avertissements, QStringList{QStringLiteral("book 43: 2 of its 3 chapters have no verse")});
        // The writer works on a ".tmp" neighbour of the pack, which must be gone once the write
        // has succeeded.
        QVERIFY(!QFile::exists(m_chemin + QLatin1String(".tmp")));

        const BibleText relu = BiblePackReader::lire(m_chemin, kCle);
        QCOMPARE(relu.livres.size(), 3);
        QCOMPARE(relu.livres.at(1).nom, QStringLiteral("Psaumes"));
        QCOMPARE(relu.livres.at(1).nbChapitres, 2);
        QCOMPARE(relu.livres.at(2).abreviation, QStringLiteral("jo"));
        QCOMPARE(relu.livres.at(2).testament, QStringLiteral("NT"));
        QCOMPARE(relu.versets.size(), bible.versets.size());
        QCOMPARE(relu.versets.constLast().texte, QStringLiteral("Car Dieu a tant aimé le monde"));

        // Encrypted from the first byte: no SQLite header, no text in the clear.
        QFile fichier(m_chemin);
        QVERIFY(fichier.open(QIODevice::ReadOnly));
        const QByteArray octets = fichier.readAll();
        QVERIFY(!octets.startsWith("SQLite format 3"));
        QVERIFY(!octets.contains("Heureux"));
    }

    void echecDEcritureGardeLAncienPack()
    {
        BiblePackWriter::ecrire(fixture(), m_chemin, kCle);
        BibleText casse = fixture();
        casse.versets.append(casse.versets.constFirst()); // the same verse twice
        // The lambda captures by reference and runs at once inside messageDe(), so the locals it
        // uses are still alive.
        const QString message = messageDe([&] { BiblePackWriter::ecrire(casse, m_chemin, kCle); });
        QVERIFY2(message.contains(QLatin1String("Cannot write")), qPrintable(message));

        // Counting 123 verses with the first key shows that the earlier pack is still whole: the
        // failed text had 124 entries.
        QCOMPARE(BiblePackVerifier::verifier(m_chemin, kCle).versets, 123);
        QVERIFY(!QFile::exists(m_chemin + QLatin1String(".tmp")));
        // SQLite keeps a rollback journal beside the database it writes, so a failed write has two
        // files to clear away.
        QVERIFY(!QFile::exists(m_chemin + QLatin1String(".tmp-journal")));
    }

    void refuseUneCleVide()
    {
        const QString message = messageDe([&] { BiblePackWriter::ecrire(fixture(), m_chemin, QByteArray()); });
        QVERIFY2(message.contains(QLatin1String("unencrypted")), qPrintable(message));
        // The refusal must come before anything appears at the final path, otherwise a readable
        // pack could be left behind.
        QVERIFY(!QFile::exists(m_chemin));
    }

    void packIllisible_data()
    {
        QTest::addColumn<QString>("cas");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong key") << QStringLiteral("cle") << QStringLiteral("wrong key, or not a Sefalu Bible pack");
        // SQLite cannot tell a wrong key from a file that was never encrypted, as both give an
        // unreadable header. The two rows therefore expect the same message.
        QTest::newRow("plain SQLite file")
            << QStringLiteral("clair") << QStringLiteral("wrong key, or not a Sefalu Bible pack");
        QTest::newRow("truncated") << QStringLiteral("tronque") << QStringLiteral("is damaged");
        QTest::newRow("flipped bytes") << QStringLiteral("altere") << QStringLiteral("is damaged");
        QTest::newRow("empty file") << QStringLiteral("vide") << QStringLiteral("not a Sefalu Bible pack");
        QTest::newRow("missing file") << QStringLiteral("absent") << QStringLiteral("no such file");
    }

    void packIllisible()
    {
        QFETCH(QString, cas);
        QFETCH(QString, message);
        QByteArray cle = kCle;
        if (cas == QLatin1String("clair")) {
            // This branch opens the database without the writer, so it has to create the folder on
            // its own.
            QDir().mkpath(QFileInfo(m_chemin).absolutePath());
            SqliteConnection clair(m_chemin, SqliteConnection::Mode::ReadWriteCreate);
            clair.execute(QStringLiteral("CREATE TABLE livres (id INTEGER); CREATE TABLE versets (livre_id INTEGER)"));
        } else if (cas != QLatin1String("absent")) {
            // The remaining cases start from a good pack and spoil one thing. The file object
            // lives in this block, so its buffered bytes are flushed and the file closed before
            // the verifier opens it.
            BiblePackWriter::ecrire(fixture(), m_chemin, kCle);
            QFile fichier(m_chemin);
            QVERIFY(fichier.open(QIODevice::ReadWrite));
            const qint64 taille = fichier.size();
            // Makes sure the pack is longer than eight 4096-byte pages, so that the offsets below
            // fall well beyond the first page.
            QVERIFY(taille > 8 * 4096);
            if (cas == QLatin1String("cle")) {
                cle = kAutreCle;
            } else if (cas == QLatin1String("tronque")) {
                QVERIFY(fichier.resize(taille / 2));
            } else if (cas == QLatin1String("altere")) {
                // With more than 32768 bytes the offset is above 16384 + 100, far from the first
                // page. The key is thus still accepted, and the message has to speak of damage
                // instead of a wrong key.
                fichier.seek(taille / 2 + 100);
                fichier.write(QByteArray(16, '\xA5'));
            } else if (cas == QLatin1String("vide")) {
                QVERIFY(fichier.resize(0));
            }
        }
        const QString verification = messageDe([&] { BiblePackVerifier::verifier(m_chemin, cle); });
        QVERIFY2(verification.contains(message), qPrintable(verification));
        // An error text may end up in a log or on a screen, so it must not carry the key.
        QVERIFY(!verification.contains(QString::fromLatin1(cle)));
        const QString lecture = messageDe([&] { BiblePackReader::lire(m_chemin, cle); });
        if (cas != QLatin1String("altere") && cas != QLatin1String("tronque")) // reading need not touch the damage
            QVERIFY2(lecture.contains(message), qPrintable(lecture));
        QVERIFY(!lecture.contains(QString::fromLatin1(cle)));
    }

    void tablesIncoherentes_data()
    {
        QTest::addColumn<int>("cas");
        QTest::addColumn<QString>("message");
        QTest::newRow("chapter count") << 0 << QStringLiteral("announces 5 chapters but its last is 3");
        QTest::newRow("abbreviation") << 1 << QStringLiteral("book 1 has a wrong abbreviation");
        QTest::newRow("empty verse") << 2 << QStringLiteral("1 verses with an empty text");
        QTest::newRow("verse of no book")
            << 3 << QStringLiteral("1 verses with an empty text, a bad number or an unknown book");
        QTest::newRow("book without verses") << 4 << QStringLiteral("book 66 has no verse");
    }

    void tablesIncoherentes()
    {
        QFETCH(int, cas);
        QFETCH(QString, message);
        BibleText bible = fixture();
        // Each case breaks one rule between the two tables and leaves the rest of the fixture as
        // it was, so the expected message can only come from that rule.
        switch (cas) {
        case 0:
            bible.livres[0].nbChapitres = 5;
            break;
        case 1:
            bible.livres[0].abreviation = QStringLiteral("ge");
            break;
        case 2:
            bible.versets[0].texte = QStringLiteral("  ");
            break;
        case 3:
            // The fixture has no book 2, so this verse points to a book missing from the book
            // table.
            bible.versets.append(VersetPack{2, 1, 1, QStringLiteral("Exode")});
            break;
        case 4:
            // A chapter without verses only earns a warning, as John shows in allerRetour(), but a
            // whole book without verses is an error.
            bible.livres.append(
                LivrePack{66, QStringLiteral("Apocalypse"), QStringLiteral("ap"), QStringLiteral("NT"), 66, 22});
            break;
        }
        // Stands outside messageDe() on purpose: the writer must accept these tables, as finding
        // the contradiction is the verifier's task. A throw here would fail the test.
        BiblePackWriter::ecrire(bible, m_chemin, kCle);
        const QString verification = messageDe([&] { BiblePackVerifier::verifier(m_chemin, kCle); });
        QVERIFY2(verification.contains(QLatin1String("is not a valid Sefalu Bible pack")), qPrintable(verification));
        QVERIFY2(verification.contains(message), qPrintable(verification));
    }

private:
    QTemporaryDir m_dossier;
    QString m_chemin;
};

QTEST_GUILESS_MAIN(TestBiblePackWriter)
#include "tst_biblepackwriter.moc"
