/*
 * Checks how BookNames finds the name of a book from its canonical number, with the names coming
 * from a built-in language or from a SWORD locale file given by its path. The first test covers
 * the lookup and its fallback, the second the locale files that must be refused with an
 * InvalidInputError.
 */
#include "core/errors/SefaluError.h"
#include "sources/BookNames.h"

#include <QTest>

class TestBookNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void noms_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("livre");
        QTest::addColumn<QString>("nom");
        const QString locale = QFINDTESTDATA("data/xx-utf8.conf");
        QTest::newRow("en") << QStringLiteral("en") << 9 << QStringLiteral("1 Samuel");
        QTest::newRow("fr") << QStringLiteral("fr") << 23 << QStringLiteral("Ésaïe");
        QTest::newRow("locale, named book") << locale << 11 << QStringLiteral("1 Reyes");
        QTest::newRow("locale, last book") << locale << 66 << QStringLiteral("Apocalipsis");
        // A book the locale does not name falls back to French instead of giving an empty name or
        // an error.
        QTest::newRow("locale silent: French") << locale << 1 << QStringLiteral("Genèse");
        QTest::newRow("abbreviations are not names") << locale << 22 << QStringLiteral("Cantique des cantiques");
    }

    void noms()
    {
        QFETCH(QString, option);
        QFETCH(int, livre);
        QFETCH(QString, nom);
        QCOMPARE(BookNames::depuisOption(option).nom(livre), nom);
    }

    void fichiersRefuses_data()
    {
        QTest::addColumn<QString>("chemin");
        QTest::addColumn<QString>("message");
        QTest::newRow("not UTF-8") << QFINDTESTDATA("data/latin1.conf") << QStringLiteral("is not UTF-8");
        QTest::newRow("missing") << QStringLiteral("/nonexistent/fr-utf8.conf") << QStringLiteral("Cannot read");
        QTest::newRow("no book") << QFINDTESTDATA("data/sample.imp") << QStringLiteral("names no Bible book");
    }

    void fichiersRefuses()
    {
        QFETCH(QString, chemin);
        QFETCH(QString, message);
        try {
            // Calls the locale loader directly, without the choice that depuisOption() makes
            // between a language code and a path.
            BookNames::depuisLocaleSword(chemin);
            // Reached only if the loader accepted the file; without it a missing exception would
            // pass as success.
            QFAIL("no error");
        } catch (const InvalidInputError &erreur) {
            QVERIFY2(erreur.message().contains(message), qPrintable(erreur.message()));
        }
    }
};

QTEST_GUILESS_MAIN(TestBookNames)
#include "tst_booknames.moc"
