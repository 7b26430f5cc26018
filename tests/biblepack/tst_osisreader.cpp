/*
 * Feeds OSIS XML to OsisReader and checks the verses that come out. One test reads a sample file
 * that mixes verses written as containers with verses marked by start and end milestones; the
 * others give short faulty inputs, or a path that does not exist, and expect an InvalidInputError.
 * Faulty XML goes through the local lire() helper, which reads from memory, while the sample goes
 * through lireFichier().
 */
#include "core/errors/SefaluError.h"
#include "sources/OsisReader.h"

#include <QBuffer>
#include <QTest>

namespace {
// Stands in for a verse the reader did not find, so that a failed comparison shows "<absent>" and
// cannot be confused with an empty text.
const QString kAbsent = QStringLiteral("<absent>");

OsisImport lire(const QByteArray &xml)
{
    // The data must be set before the buffer is opened, because QBuffer ignores setData() while it
    // is open.
    QBuffer tampon;
    tampon.setData(xml);
    tampon.open(QIODevice::ReadOnly);
    return OsisReader::lire(tampon, BookNames::francais(), PorteeImport::BibleEntiere);
}
} // namespace

class TestOsisReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void conteneursEtJalons()
    {
        const OsisImport import = OsisReader::lireFichier(QFINDTESTDATA("data/sample.osis.xml"), BookNames::francais(),
                                                          PorteeImport::BibleEntiere);
        const BibleText &bible = import.bible;
        QCOMPARE(bible.livres.size(), 3);
        QCOMPARE(bible.livres.at(0).nom, QStringLiteral("Genèse"));
        // The chapter count is the number of the last chapter seen, not how many were seen: the
        // psalm verses checked below are all in chapter 3.
        QCOMPARE(bible.livres.at(1).nbChapitres, 3);
        // The six verses are the ones compared below. The empty verse and the one outside the
        // canon are only counted, in the two fields that follow.
        QCOMPARE(bible.versets.size(), 6);
        QCOMPARE(import.versetsHorsCanon, 1);
        QCOMPARE(import.versetsVides, 1);

        QCOMPARE(bible.texte(1, 1, 1).value_or(kAbsent),
                 QStringLiteral("Au commencement, Dieu créa les cieux et la terre."));
        QCOMPARE(bible.texte(1, 1, 2).value_or(kAbsent),
                 QStringLiteral("La terre était informe et vide ; les ténèbres couvraient l’abîme."));
        // The psalm's title stands before its first verse milestone.
        QCOMPARE(bible.texte(19, 3, 1).value_or(kAbsent),
                 QStringLiteral("Psaume de David. À l’occasion de sa fuite devant Absalom. Éternel, que mes ennemis "
                                "sont nombreux ! Quelle multitude se lève contre moi !"));
        QCOMPARE(bible.texte(19, 3, 2).value_or(kAbsent),
                 QStringLiteral("Combien disent à mon sujet\u00a0: Plus de salut pour lui& rien d’autre !"));
        // A milestone verse may span paragraphs; a work prefix in the id is allowed.
        QCOMPARE(bible.texte(43, 3, 16).value_or(kAbsent),
                 QStringLiteral("Car Dieu a tant aimé le monde qu’il a donné son Fils unique, "
                                "afin que quiconque croit en lui ne périsse point."));
        // A milestone verse without its end mark stops at the chapter's end.
        QCOMPARE(bible.texte(43, 3, 17).value_or(kAbsent), QStringLiteral("Dieu, en effet, n’a pas envoyé son Fils"));
    }

    void erreurs_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("message");
        // The osis end tag arrives while verse is still open, which the XML parser itself rejects.
        // The message must give the line so that the source can be corrected.
        QTest::newRow("malformed") << QByteArray("<osis><verse osisID=\"John.3.16\">Car</osis>")
                                   << QStringLiteral("Malformed XML at line 1");
        QTest::newRow("unknown book") << QByteArray("<osis><verse osisID=\"Hez.1.1\">x</verse></osis>")
                                      << QStringLiteral("Unknown book \"Hez\"");
        // An id needs book, chapter and verse; "John.3" stops at the chapter.
        QTest::newRow("bad id") << QByteArray("<osis><verse osisID=\"John.3\">x</verse></osis>")
                                << QStringLiteral("\"John.3\" is not a verse id");
        // A repeated verse is an error even though each of the two is well formed: keeping either
        // text would silently lose the other.
        QTest::newRow("twice") << QByteArray("<osis><verse osisID=\"John.3.16\">a</verse><verse osisID=\"John.3.16\">"
                                             "b</verse></osis>")
                               << QStringLiteral("John 3:16 appears twice");
    }

    void erreurs()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, message);
        try {
            lire(xml);
            QFAIL("no error");
        } catch (const InvalidInputError &erreur) {
            QVERIFY2(erreur.message().contains(message), qPrintable(erreur.message()));
        }
    }

    void fichierIllisible()
    {
        QVERIFY_THROWS_EXCEPTION(InvalidInputError,
                                 OsisReader::lireFichier(QStringLiteral("/nonexistent/x.xml"), BookNames::francais(),
                                                         PorteeImport::BibleEntiere));
    }
};

QTEST_GUILESS_MAIN(TestOsisReader)
#include "tst_osisreader.moc"
