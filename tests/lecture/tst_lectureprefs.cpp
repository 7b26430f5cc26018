// Text size and font family of the reading screen, saved in a real preferences file.
#include "core/constants/FamillePolice.h"
#include "data/preferences/PreferencesService.h"
#include "providers/LecturePrefsProvider.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

// Checks that the provider of reading settings corrects what it is given, signals real changes
// only and saves them. Each test puts a LecturePrefsProvider on a PreferencesService with a new
// ini file. The provider reads the stored values when it is built and keeps its own copy, so later
// writes made straight to the service show up only after init. To prove that a value reached the
// disk, tests call sync and then open a second service on the same file.
class TestLecturePrefs : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dossier;
    // Raised before each use, so names run prefs-1.ini, prefs-2.ini and so on, and no test or
    // table row finds values left by another.
    int m_fichiers = 0;

    QString nouveauFichier() { return m_dossier.filePath(QStringLiteral("prefs-%1.ini").arg(++m_fichiers)); }

private Q_SLOTS:
    void taille_data()
    {
        QTest::addColumn<double>("demandee");
        QTest::addColumn<double>("attendue");
        QTest::newRow("minimum") << 13.0 << 13.0;
        QTest::newRow("maximum") << 26.0 << 26.0;
        QTest::newRow("dans les bornes") << 20.0 << 20.0;
        QTest::newRow("fraction") << 18.5 << 18.5;
        // Finite sizes outside 13 to 26 move to the nearest bound: 4 gives 13, 40 gives 26.
        QTest::newRow("trop petite") << 4.0 << 13.0;
        QTest::newRow("trop grande") << 40.0 << 26.0;
        QTest::newRow("négative") << -17.0 << 13.0;
        // Infinity and NaN are not brought to a bound, they fall back to the default of 17.
        QTest::newRow("infinie") << std::numeric_limits<double>::infinity() << 17.0;
        QTest::newRow("pas un nombre") << std::numeric_limits<double>::quiet_NaN() << 17.0;
    }

    void taille()
    {
        QFETCH(double, demandee);
        QFETCH(double, attendue);
        const QString fichier = nouveauFichier();
        PreferencesService preferences(fichier);
        // 22 is not an expected result in the table, so every row is a real change and must signal
        // exactly once. Starting from the default of 17, the last two rows would change nothing.
        // It is stored before the provider is built, which reads it then.
        preferences.setTaillePolice(22.0);
        LecturePrefsProvider prefs(preferences);
        QSignalSpy changements(&prefs, &LecturePrefsProvider::taillePoliceChanged);
        prefs.setTaillePolice(demandee);
        QCOMPARE(prefs.taillePolice(), attendue);
        QCOMPARE(changements.size(), 1);
        // Writes pending values to the file, which the second service on the next line reads
        // afresh.
        preferences.sync();
        QCOMPARE(PreferencesService(fichier).getTaillePolice(), attendue);
    }

    void memeTailleNeNotifiePas()
    {
        PreferencesService preferences(nouveauFichier());
        LecturePrefsProvider prefs(preferences);
        // With nothing stored yet the size is 17, so asking for 17 again is no change and must
        // stay silent.
        QCOMPARE(prefs.taillePolice(), 17.0);
        QSignalSpy changements(&prefs, &LecturePrefsProvider::taillePoliceChanged);
        prefs.setTaillePolice(17.0);
        QCOMPARE(changements.size(), 0);
    }

    void famille_data()
    {
        QTest::addColumn<QString>("cleStockee");
        QTest::addColumn<int>("famille");
        QTest::addColumn<QString>("nomPolice");
        QTest::newRow("systeme") << QStringLiteral("systeme") << int(FamillePolice::systeme) << QString();
        QTest::newRow("serif") << QStringLiteral("serif") << int(FamillePolice::serif) << QStringLiteral("serif");
        QTest::newRow("monospace") << QStringLiteral("monospace") << int(FamillePolice::monospace)
                                   << QStringLiteral("monospace");
        // An unknown key, one in the wrong case or an empty one all give the system family, whose
        // font name is empty. Keys are compared with their case: "Serif" is not "serif".
        QTest::newRow("inconnue") << QStringLiteral("cursive") << int(FamillePolice::systeme) << QString();
        QTest::newRow("casse") << QStringLiteral("Serif") << int(FamillePolice::systeme) << QString();
        QTest::newRow("vide") << QString() << int(FamillePolice::systeme) << QString();
    }

    void famille()
    {
        QFETCH(QString, cleStockee);
        QFETCH(int, famille);
        QFETCH(QString, nomPolice);
        PreferencesService preferences(nouveauFichier());
        preferences.setFamillePolice(cleStockee);
        LecturePrefsProvider prefs(preferences);
        QCOMPARE(int(prefs.famillePolice()), famille);
        QCOMPARE(prefs.nomPolice(), nomPolice);
    }

    void changerDeFamille()
    {
        const QString fichier = nouveauFichier();
        PreferencesService preferences(fichier);
        LecturePrefsProvider prefs(preferences);
        QCOMPARE(prefs.cleFamillePolice(), QStringLiteral("systeme"));
        QSignalSpy changements(&prefs, &LecturePrefsProvider::famillePoliceChanged);
        prefs.setFamillePolice(QStringLiteral("monospace"));
        QCOMPARE(prefs.famillePolice(), FamillePolice::monospace);
        // The same family again, through the overload that takes the enum value, adds no signal:
        // the count stays at 1.
        prefs.setFamillePolice(FamillePolice::monospace);
        QCOMPARE(changements.size(), 1);
        preferences.sync();
        QCOMPARE(PreferencesService(fichier).getFamillePolice(), QStringLiteral("monospace"));
        // An unknown key is not ignored: it replaces monospace with the system family, and that
        // counts as the second change.
        prefs.setFamillePolice(QStringLiteral("gothique"));
        QCOMPARE(prefs.famillePolice(), FamillePolice::systeme);
        QCOMPARE(changements.size(), 2);
    }

    void initRelitLesPreferences()
    {
        PreferencesService preferences(nouveauFichier());
        LecturePrefsProvider prefs(preferences);
        // Written behind the provider's back, after it took its copy, so only init can bring these
        // values in.
        preferences.setTaillePolice(99.0); // out of range, as a hand-edited file could hold
        preferences.setFamillePolice(QStringLiteral("serif"));
        QSignalSpy taille(&prefs, &LecturePrefsProvider::taillePoliceChanged);
        QSignalSpy famille(&prefs, &LecturePrefsProvider::famillePoliceChanged);
        prefs.init();
        QCOMPARE(prefs.taillePolice(), 26.0);
        QCOMPARE(prefs.famillePolice(), FamillePolice::serif);
        QCOMPARE(taille.size(), 1);
        QCOMPARE(famille.size(), 1);
        // Reading again gives 26 and serif, which the provider already holds, so no further signal
        // is sent.
        prefs.init();
        QCOMPARE(taille.size(), 1);
    }

    void famillesDansLOrdre()
    {
        QStringList cles, libelles;
        for (const QVariant &famille : LecturePrefsProvider::famillesPolice()) {
            cles << famille.toMap().value(QStringLiteral("cle")).toString();
            libelles << famille.toMap().value(QStringLiteral("libelle")).toString();
        }
        // Comparing whole lists fixes the order and the number of families as well as their names.
        // The keys are those the preferences store, while the labels may carry accents, as
        // "Système" does.
        QCOMPARE(cles, (QStringList{QStringLiteral("systeme"), QStringLiteral("serif"), QStringLiteral("monospace")}));
        QCOMPARE(libelles,
                 (QStringList{QStringLiteral("Système"), QStringLiteral("Serif"), QStringLiteral("Monospace")}));
    }
};

QTEST_GUILESS_MAIN(TestLecturePrefs)
#include "tst_lectureprefs.moc"
