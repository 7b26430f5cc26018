// The theme and language providers, the text sets and the composition root.
#include "app/SefaluApp.h"
#include "core/config/AppPaths.h"
#include "core/config/InstallationSettings.h"
#include "data/preferences/PreferencesService.h"
#include "l10n/AppLocalizations.h"
#include "providers/LocaleProvider.h"
#include "providers/ThemeProvider.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

Q_DECLARE_METATYPE(Langue)

namespace {
// Settings made from literal values, a loopback address and a 48-byte key, so the test of the
// composition root does not depend on an installation file.
InstallationSettings installationDeTest()
{
    return InstallationSettings::fromValues(QUrl(QStringLiteral("http://127.0.0.1:9")), QByteArray(48, 'k'));
}
} // namespace

class TestShellProviders : public QObject
{
    Q_OBJECT

private:
    // Shared by all the cases and deleted with the test object; the numbered names keep the cases
    // apart.
    QTemporaryDir m_dossier;
    // Incremented before use and never reset, so the first file is prefs1.ini and no row sees what
    // an earlier one stored.
    int m_numero = 0;
    AppLocalizations m_localisations;

    // A fresh preferences file for each case.
    QString nouveauFichier() { return m_dossier.filePath(QStringLiteral("prefs%1.ini").arg(++m_numero)); }

    // Looks for the key itself rather than its value: a preference read through the service cannot
    // tell "never stored" from "stored with the default value".
    static bool cleStockee(const QString &fichier, const QString &cle)
    {
        return QSettings(fichier, QSettings::IniFormat).contains(cle);
    }

private Q_SLOTS:
    // A failure here makes QtTest skip the whole class, so no case runs without a folder to write
    // in.
    void initTestCase() { QVERIFY(m_dossier.isValid()); }

    // An invalid QVariant stands for a preference that was never stored, which must give the light
    // theme.
    void themeSuitLaPreferenceStockee_data()
    {
        QTest::addColumn<QVariant>("stocke");
        QTest::addColumn<bool>("sombre");
        QTest::newRow("premier lancement") << QVariant() << false;
        QTest::newRow("sombre") << QVariant(true) << true;
        QTest::newRow("clair") << QVariant(false) << false;
    }
    void themeSuitLaPreferenceStockee()
    {
        QFETCH(QVariant, stocke);
        QFETCH(bool, sombre);
        const QString fichier = nouveauFichier();
        // On the first-launch row nothing is written and the file does not exist. Otherwise the
        // temporary QSettings writes its value out when destroyed at the end of the statement,
        // before the service opens the file.
        if (stocke.isValid())
            QSettings(fichier, QSettings::IniFormat).setValue(QStringLiteral("mode_sombre"), stocke);
        PreferencesService preferences(fichier);
        ThemeProvider theme(preferences);
        QCOMPARE(theme.modeSombre(), sombre);
    }

    // The last two rows ask for the theme already in place. They expect a signal and a stored
    // value all the same, unlike the language provider, which stays silent when nothing changes.
    void themeDefinirNotifieEtStockeMemeSansChangement_data()
    {
        QTest::addColumn<bool>("initial");
        QTest::addColumn<bool>("demande");
        QTest::newRow("clair -> sombre") << false << true;
        QTest::newRow("sombre -> clair") << true << false;
        QTest::newRow("clair -> clair") << false << false;
        QTest::newRow("sombre -> sombre") << true << true;
    }
    void themeDefinirNotifieEtStockeMemeSansChangement()
    {
        QFETCH(bool, initial);
        QFETCH(bool, demande);
        const QString fichier = nouveauFichier();
        PreferencesService preferences(fichier);
        // A light start is left unstored. On the row "clair -> clair" the key can therefore only
        // come from definir, which must write it even though it equals the default.
        if (initial)
            preferences.setModeSombre(true);
        ThemeProvider theme(preferences);
        QCOMPARE(theme.modeSombre(), initial);

        // Listeners hear of the change before it is stored.
        std::optional<bool> stockeALaNotification;
        // The connection is direct, so the lambda runs inside definir and sees the preference as
        // it is at that moment. On "clair -> sombre" it records false, though the theme ends up
        // true. Had no signal come, the optional would be empty and match neither value.
        connect(&theme, &ThemeProvider::modeSombreChanged, this,
                [&] { stockeALaNotification = preferences.getModeSombre(); });
        QSignalSpy spy(&theme, &ThemeProvider::modeSombreChanged);
        theme.definir(demande);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(theme.modeSombre(), demande);
        QCOMPARE(stockeALaNotification, std::optional<bool>(initial));
        // Flushes the service's pending writes before the file is looked at from outside.
        preferences.sync();
        QVERIFY(cleStockee(fichier, QStringLiteral("mode_sombre")));
        // A second service on the same file must read the choice back, as the next launch would.
        QCOMPARE(PreferencesService(fichier).getModeSombre(), demande);
    }

    // Two toggles from the light default: false, true, then false again, each stored at once and
    // each announced by one signal.
    void themeBasculerAlterneEtStocke()
    {
        const QString fichier = nouveauFichier();
        PreferencesService preferences(fichier);
        ThemeProvider theme(preferences);
        QSignalSpy spy(&theme, &ThemeProvider::modeSombreChanged);
        theme.basculer();
        QVERIFY(theme.modeSombre());
        QVERIFY(preferences.getModeSombre());
        theme.basculer();
        QVERIFY(!theme.modeSombre());
        QVERIFY(!preferences.getModeSombre());
        QCOMPARE(spy.count(), 2);
    }

    void themeInitRelitLaPreference()
    {
        PreferencesService preferences(nouveauFichier());
        ThemeProvider theme(preferences);
        QSignalSpy spy(&theme, &ThemeProvider::modeSombreChanged);
        // The constructor has already read the preference, so reading it again finds the same
        // value and stays silent.
        theme.init();
        QCOMPARE(spy.count(), 0); // nothing new
        // The preference is changed behind the provider's back; it is the following init that
        // picks it up and notifies.
        preferences.setModeSombre(true);
        theme.init();
        QCOMPARE(spy.count(), 1);
        QVERIFY(theme.modeSombre());
    }

    // Only the language part counts: en_GB and en_US both give English. Anything that is neither
    // English nor French, such as de_DE or the C locale, falls back to French.
    void langueAuPremierLancementSuitLeSysteme_data()
    {
        QTest::addColumn<QString>("systeme");
        QTest::addColumn<QString>("attendue");
        QTest::newRow("en_GB") << QStringLiteral("en_GB") << QStringLiteral("en");
        QTest::newRow("en_US") << QStringLiteral("en_US") << QStringLiteral("en");
        QTest::newRow("fr_CM") << QStringLiteral("fr_CM") << QStringLiteral("fr");
        QTest::newRow("de_DE") << QStringLiteral("de_DE") << QStringLiteral("fr");
        QTest::newRow("C") << QStringLiteral("C") << QStringLiteral("fr");
    }
    void langueAuPremierLancementSuitLeSysteme()
    {
        QFETCH(QString, systeme);
        QFETCH(QString, attendue);
        const QString fichier = nouveauFichier();
        // The second argument stands in for the system's locale, which keeps the result
        // independent of the machine running the test.
        PreferencesService preferences(fichier, QLocale(systeme));
        LocaleProvider locale(preferences);
        QCOMPARE(locale.codeLangue(), attendue);
        // With the region kept, the first row would give "en-GB" here.
        QCOMPARE(locale.locale().bcp47Name(), attendue); // the language alone, no region
        // A first run derives the language without storing it.
        preferences.sync();
        QVERIFY(!cleStockee(fichier, QStringLiteral("langue_defaut")));
    }

    void langueStockeePrimeSurLeSysteme()
    {
        const QString fichier = nouveauFichier();
        // The preference is kept as a language code, not as the enum's number.
        QSettings(fichier, QSettings::IniFormat).setValue(QStringLiteral("langue_defaut"), QStringLiteral("en"));
        // A German system alone would give French, so English can only come from the stored value.
        PreferencesService preferences(fichier, QLocale(QStringLiteral("de_DE")));
        QCOMPARE(LocaleProvider(preferences).langue(), Langue::en);
    }

    void langueDefinirLaMemeNeNotifieNiNEcrit()
    {
        const QString fichier = nouveauFichier();
        PreferencesService preferences(fichier, QLocale(QStringLiteral("fr_FR")));
        LocaleProvider locale(preferences);
        QSignalSpy spy(&locale, &LocaleProvider::langueChanged);
        // Both overloads are tried, the enum and the code. French is already in force through the
        // system locale, so neither call is a change, and the derived language must stay unstored.
        locale.definir(Langue::fr);
        locale.definir(QStringLiteral("fr"));
        QCOMPARE(spy.count(), 0);
        preferences.sync();
        QVERIFY(!cleStockee(fichier, QStringLiteral("langue_defaut")));
    }

    void langueDefinirUneAutreNotifiePuisStocke()
    {
        const QString fichier = nouveauFichier();
        PreferencesService preferences(fichier, QLocale(QStringLiteral("fr_FR")));
        LocaleProvider locale(preferences);
        QSignalSpy spy(&locale, &LocaleProvider::langueChanged);
        // Starts at the value that would be wrong: if the signal never came, or came after
        // storing, this would be English and the comparison with French below would fail.
        Langue stockeeALaNotification = Langue::en;
        connect(&locale, &LocaleProvider::langueChanged, this,
                [&] { stockeeALaNotification = preferences.getLangueDefaut(); });

        locale.definir(QStringLiteral("en"));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(locale.langue(), Langue::en);
        QCOMPARE(stockeeALaNotification, Langue::fr); // notified before storing
        preferences.sync();
        // Read straight from the file's settings, to pin the key and the code written rather than
        // what the service makes of them.
        QCOMPARE(QSettings(fichier, QSettings::IniFormat).value(QStringLiteral("langue_defaut")).toString(),
                 QStringLiteral("en"));

        // Back again through the enum overload: French is now an explicit choice and is stored,
        // though it is also what the system would give.
        locale.definir(Langue::fr);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(preferences.getLangueDefaut(), Langue::fr);
    }

    void langueInconnueRefusee()
    {
        PreferencesService preferences(nouveauFichier(), QLocale(QStringLiteral("fr_FR")));
        LocaleProvider locale(preferences);
        QSignalSpy spy(&locale, &LocaleProvider::langueChanged);
        // Has to be announced before the call that warns. It also makes the warning compulsory:
        // QtTest fails the case if the message never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Unsupported interface language")));
        locale.definir(QStringLiteral("de"));
        QCOMPARE(spy.count(), 0);
        QCOMPARE(locale.langue(), Langue::fr);
    }

    // Our texts and the toolkit's dialog buttons switch together, and so does the default locale.
    void textesDeLInterface_data()
    {
        QTest::addColumn<Langue>("langue");
        QTest::addColumn<QString>("onglet");
        QTest::addColumn<QString>("annuler");
        QTest::addColumn<QLocale::Language>("locale");
        QTest::newRow("en") << Langue::en << QStringLiteral("Home") << QStringLiteral("Cancel") << QLocale::English;
        QTest::newRow("fr") << Langue::fr << QStringLiteral("Accueil") << QStringLiteral("Annuler") << QLocale::French;
        // Row order matters: this return to English comes after French, so a French catalogue left
        // installed would show up here.
        QTest::newRow("en again") << Langue::en << QStringLiteral("Home") << QStringLiteral("Cancel")
                                  << QLocale::English;
    }
    void textesDeLInterface()
    {
        QFETCH(Langue, langue);
        QFETCH(QString, onglet);
        QFETCH(QString, annuler);
        QFETCH(QLocale::Language, locale);
        // One set across rows: switching must not leave stale catalogues behind.
        m_localisations.appliquer(langue);
        // The source texts are French, so on the French row the expected text is the source
        // itself. The context and the source must match those of the QML, or the English row gets
        // the French text back.
        QCOMPARE(QCoreApplication::translate("MainNavigationScreen", "Accueil"), onglet);
        QCOMPARE(QCoreApplication::translate("MainNavigationScreen", "Paramètres"),
                 langue == Langue::en ? QStringLiteral("Settings") : QStringLiteral("Paramètres"));
        // The toolkit works the other way round: its source is English, so here it is the French
        // row that proves a catalogue is loaded.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), annuler);
        // A default-constructed QLocale is a copy of the application-wide default.
        QCOMPARE(QLocale().language(), locale);
    }

    void appCreeChaqueEtatUneFoisSansOuvrirDeBase()
    {
        // Declared first, so the folder outlives the app and the engine that use it; the engine in
        // turn goes before the app whose objects it hands to QML.
        QTemporaryDir donnees;
        SefaluApp app(AppPaths::custom(donnees.path(), donnees.path()), installationDeTest());
        QQmlEngine engine;
        // Must come before any QML is created on this engine, since the lookups below expect to
        // find this app through it.
        app.attacher(engine);
        QCOMPARE(SefaluApp::depuis(&engine), &app);

        // QML looks them up by type and gets the app's own objects.
        QQmlComponent composant(&engine);
        // Naming a type as a value only works for a QML singleton. The URL serves as the base
        // address and in error messages; the source is the text given here.
        composant.setData("import QtQml\nimport Sefalu\nQtObject {\n"
                          "    property QtObject theme: ThemeProvider\n"
                          "    property QtObject locale: LocaleProvider\n}",
                          QUrl(QStringLiteral("qrc:/tst/Recherche.qml")));
        const std::unique_ptr<QObject> objet(composant.create());
        QVERIFY2(objet, qPrintable(composant.errorString()));
        // Addresses are compared, because a provider the engine had created for itself would have
        // the right type and still be a different object.
        QCOMPARE(objet->property("theme").value<QObject *>(), &app.themeProvider());
        QCOMPARE(objet->property("locale").value<QObject *>(), &app.localeProvider());
        // Two calls must return the same object, not a new one each time.
        QCOMPARE(&app.themeProvider(), &app.themeProvider());

        // Building the frame's state opens no database.
        QVERIFY(QDir(donnees.path()).entryList({QStringLiteral("*.db")}, QDir::Files).isEmpty());
    }
};

QTEST_MAIN(TestShellProviders)
#include "tst_shellproviders.moc"
