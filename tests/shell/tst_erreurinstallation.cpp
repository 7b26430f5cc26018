// The window a reader sees when the installation settings cannot be had, in either language.
#include "app/ErreurInstallation.h"
#include "l10n/AppLocalizations.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

// Registers the enum with Qt's meta-type system, which the data table relies on to carry it from
// addColumn and newRow to QFETCH.
Q_DECLARE_METATYPE(Langue)
Q_DECLARE_METATYPE(InstallationSettingsError::Kind)

class TestErreurInstallation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void laFenetreExpliqueDansLaLangue_data()
    {
        QTest::addColumn<InstallationSettingsError::Kind>("genre");
        QTest::addColumn<Langue>("langue");
        QTest::addColumn<QString>("titre");
        using Kind = InstallationSettingsError::Kind;
        QTest::newRow("introuvables fr") << Kind::Missing << Langue::fr
                                         << QStringLiteral("Les réglages de l'installation sont introuvables.");
        QTest::newRow("introuvables en") << Kind::Missing << Langue::en
                                         << QStringLiteral("The installation settings cannot be found.");
        QTest::newRow("illisible fr") << Kind::Unreadable << Langue::fr
                                      << QStringLiteral(
                                             "Le fichier des réglages de l'installation ne peut pas être lu.");
        QTest::newRow("illisible en") << Kind::Unreadable << Langue::en
                                      << QStringLiteral("The installation settings file cannot be read.");
        QTest::newRow("incomplets en") << Kind::Invalid << Langue::en
                                       << QStringLiteral("The installation settings are incomplete.");
    }
    void laFenetreExpliqueDansLaLangue()
    {
        QFETCH(InstallationSettingsError::Kind, genre);
        QFETCH(Langue, langue);
        QFETCH(QString, titre);
        // The language is applied before the window exists, so the title is checked as first
        // built, not after a later switch.
        AppLocalizations textes;
        textes.appliquer(langue);
        const QStringList chemins{QStringLiteral("/home/lecteur/.config/sefalu/installation.ini"),
                                  QStringLiteral("/etc/xdg/sefalu/installation.ini")};
        // The first argument is the developer's text. It has to contain the word "detail", because
        // the last check searches the explanation for that word.
        const InstallationSettingsError erreur(QStringLiteral("detail for the log"), genre, chemins);

        QQmlEngine engine;
        QQmlComponent composant(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Sefalu/app/FenetreErreurInstallation.qml")));
        // Initial properties are set before creation completes, so bindings never run without
        // them. The caller owns the result, and as it is declared after the engine it is destroyed
        // first.
        std::unique_ptr<QObject> fenetre(composant.createWithInitialProperties(ErreurInstallation::proprietes(erreur)));
        QVERIFY2(fenetre, qPrintable(composant.errorString()));
        // The root has to be a window of its own: a plain item would load just as well but show
        // nothing by itself.
        QVERIFY(qobject_cast<QQuickWindow *>(fenetre.get()));
        // A property missing from the QML reads as an invalid QVariant, hence an empty string, so
        // renaming it there fails here too.
        QCOMPARE(fenetre->property("titre").toString(), titre);
        QVERIFY(!fenetre->property("explication").toString().isEmpty());
        QCOMPARE(fenetre->property("chemins").toStringList(), chemins);
        // The developer's detail stays in the log.
        QVERIFY(!fenetre->property("explication").toString().contains(QStringLiteral("detail")));
    }
};

QTEST_MAIN(TestErreurInstallation)
#include "tst_erreurinstallation.moc"
