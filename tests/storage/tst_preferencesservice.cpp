/*
 * Checks the preferences kept in an INI file: the values read when nothing is stored, the choice
 * of default language from the system locale, and what is read back after a write. Each case works
 * on a new file. Tests of persistence write through one PreferencesService, call sync and let it
 * go, then read through a second object, so that the values must come from the file and not from
 * memory.
 */
#include "data/preferences/PreferencesService.h"

#include <QTemporaryDir>
#include <QTest>

// Lets Langue be a column of the test table, written by addColumn and read by QFETCH.
Q_DECLARE_METATYPE(Langue)

class TestPreferencesService : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_compteur = 0;

    // The counter gives each call its own name, prefs1.ini, then prefs2.ini, so no test or table
    // row sees what another has stored.
    QString nouveauFichier() { return m_dir.filePath(QStringLiteral("prefs%1.ini").arg(++m_compteur)); }

private Q_SLOTS:
    void valeursParDefaut()
    {
        // The locale is passed explicitly, so the language expected below does not depend on the
        // machine.
        const PreferencesService prefs(nouveauFichier(), QLocale(QLocale::French, QLocale::Cameroon));
        QCOMPARE(prefs.getLangueDefaut(), Langue::fr);
        QCOMPARE(prefs.getLangueBiblique(), QStringLiteral("fr"));
        QCOMPARE(prefs.getModeSombre(), false);
        QCOMPARE(prefs.getTaillePolice(), 17.0);
        QCOMPARE(prefs.getFamillePolice(), QStringLiteral("systeme"));
        QCOMPARE(prefs.getHeureRappel(), 7);
        QCOMPARE(prefs.getMinuteRappel(), 0);
        QCOMPARE(prefs.getVersionFormatBible(), 0);
        QCOMPARE(prefs.getDerniereSyncChallenges(), QStringLiteral("1970-01-01T00:00:00.000Z"));
        QCOMPARE(prefs.getPseudoPersonnalise(), false);
        // A value never stored is nullopt, which callers can tell from an empty text.
        QCOMPARE(prefs.getCheminImagePlaquette(), std::nullopt);
        QCOMPARE(prefs.getDateDernierePlaquette(), std::nullopt);
        QCOMPARE(prefs.getVersionContenu(), std::nullopt);
    }

    void langueParDefautSelonLeSysteme_data()
    {
        QTest::addColumn<QLocale>("systeme");
        QTest::addColumn<Langue>("langue");
        QTest::addColumn<QString>("bible");
        QTest::newRow("anglais US") << QLocale(QLocale::English, QLocale::UnitedStates) << Langue::en
                                    << QStringLiteral("en");
        QTest::newRow("anglais Cameroun")
            << QLocale(QLocale::English, QLocale::Cameroon) << Langue::en << QStringLiteral("en");
        // English gives en whatever the country; a language that is neither English nor French
        // falls back to fr.
        QTest::newRow("allemand") << QLocale(QLocale::German, QLocale::Germany) << Langue::fr << QStringLiteral("fr");
        QTest::newRow("français") << QLocale(QLocale::French, QLocale::France) << Langue::fr << QStringLiteral("fr");
    }

    void langueParDefautSelonLeSysteme()
    {
        QFETCH(QLocale, systeme);
        QFETCH(Langue, langue);
        QFETCH(QString, bible);
        const PreferencesService prefs(nouveauFichier(), systeme);
        QCOMPARE(prefs.getLangueDefaut(), langue);
        QCOMPARE(prefs.getLangueBiblique(), bible);
    }

    void choixStockeIndependantDuSysteme()
    {
        const QString fichier = nouveauFichier();
        {
            PreferencesService prefs(fichier, QLocale(QLocale::French));
            prefs.setLangueDefaut(Langue::en);
            prefs.sync();
        }
        // Read without the service, this fixes the stored format itself: the key langue_defaut and
        // the text « en ».
        QCOMPARE(QSettings(fichier, QSettings::IniFormat).value(QStringLiteral("langue_defaut")).toString(),
                 QStringLiteral("en"));
        const PreferencesService apres(fichier, QLocale(QLocale::German));
        QCOMPARE(apres.getLangueDefaut(), Langue::en);
    }

    void valeurStockeeAutreQueEnLueCommeFrancais()
    {
        const QString fichier = nouveauFichier();
        // The temporary QSettings writes the file when it is destroyed, at the end of this
        // statement, so the service created next finds the value. The English locale shows that a
        // stored value, even an unknown one, wins over the system.
        QSettings(fichier, QSettings::IniFormat).setValue(QStringLiteral("langue_defaut"), QStringLiteral("de"));
        QCOMPARE(PreferencesService(fichier, QLocale(QLocale::English)).getLangueDefaut(), Langue::fr);
    }

    void langueBibliqueStockeeRendueTelleQuelle()
    {
        PreferencesService prefs(nouveauFichier(), QLocale(QLocale::English));
        // Unlike the interface language, this code is not reduced to fr or en.
        prefs.setLangueBiblique(QStringLiteral("bbj"));
        QCOMPARE(prefs.getLangueBiblique(), QStringLiteral("bbj"));
    }

    void ecrituresRelues()
    {
        const QString fichier = nouveauFichier();
        {
            PreferencesService prefs(fichier);
            prefs.setHeureEtMinuteRappel(21, 5);
            prefs.setTaillePolice(22.5);
            prefs.setModeSombre(true);
            // Called without an argument, it stores 2, as checked below; a file without the key
            // gives 0.
            prefs.setVersionFormatBible();
            prefs.setPseudoPersonnalise();
            prefs.setCheminImagePlaquette(QStringLiteral("/tmp/plaquette_jour.jpg"));
            prefs.setDateDernierePlaquette(QStringLiteral("2026-12-15"));
            prefs.sync();
        }
        const PreferencesService relu(fichier);
        QCOMPARE(relu.getHeureRappel(), 21);
        QCOMPARE(relu.getMinuteRappel(), 5);
        QCOMPARE(relu.getTaillePolice(), 22.5);
        QCOMPARE(relu.getModeSombre(), true);
        QCOMPARE(relu.getVersionFormatBible(), 2);
        QCOMPARE(relu.getPseudoPersonnalise(), true);
        QCOMPARE(relu.getCheminImagePlaquette(), QStringLiteral("/tmp/plaquette_jour.jpg"));
        QCOMPARE(relu.getDateDernierePlaquette(), QStringLiteral("2026-12-15"));
    }
};

QTEST_GUILESS_MAIN(TestPreferencesService)
#include "tst_preferencesservice.moc"
