// The real main window, offscreen, in both themes and both languages: the frame's colours
// and labels follow the providers in place. With SEFALU_SCREENSHOTS_DIR set, each state is
// also saved as a PNG (scripts/screenshots.sh) so that anyone can look at it.
#include "app/SefaluApp.h"
#include "core/config/AppPaths.h"
#include "core/config/InstallationSettings.h"
#include "core/theme/PoliceIcones.h"
#include "providers/LocaleProvider.h"
#include "providers/ThemeProvider.h"

#include "PiloteFenetre.h"

#include <QDir>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <memory>

// A statically linked QML plugin is registered only if the executable refers to it, which this
// macro does.
Q_IMPORT_QML_PLUGIN(SefaluPlugin)

class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    // Declared first and so destroyed last: the directory is removed only after the application
    // and the engine that were given it are gone.
    QTemporaryDir m_donnees;
    std::unique_ptr<SefaluApp> m_app;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    // Belongs to the engine as its root object; not valid once cleanupTestCase() has reset
    // m_engine.
    QQuickWindow *m_fenetre = nullptr;

    // Searches the object tree and the visual tree: delegates have no object parent.
    QObject *enfant(const char *nom) const
    {
        const QString cherche = QString::fromLatin1(nom);
        // Breadth-first from the window's content item, so the match nearest the top wins. An
        // object that is both a child and a child item is queued twice, which costs time but does
        // not change the result. Gives null when nothing matches, hence the QVERIFY after most
        // calls.
        QList<QObject *> aVoir{m_fenetre->contentItem()};
        while (!aVoir.isEmpty()) {
            QObject *objet = aVoir.takeFirst();
            if (objet->objectName() == cherche)
                return objet;
            aVoir += objet->children();
            if (auto *item = qobject_cast<QQuickItem *>(objet)) {
                for (QQuickItem *fils : item->childItems())
                    aVoir += fils;
            }
        }
        return nullptr;
    }

    void enregistrer(const QImage &image, const QString &nom) const
    {
        // Unset and empty are treated alike: nothing is written.
        const QString dossier = qEnvironmentVariable("SEFALU_SCREENSHOTS_DIR");
        if (dossier.isEmpty())
            return;
        QDir().mkpath(dossier);
        // A failed QVERIFY marks the test as failed but returns only from this helper; the calling
        // test goes on.
        QVERIFY(image.save(dossier + QLatin1Char('/') + nom + QStringLiteral(".png")));
    }

    // The title bar, the page background and the navigation bar, away from any text.
    static bool couleursDuCadre(const QImage &image, QColor barreTitre, QColor fond, QColor navigation)
    {
        // rgb() gives a plain opaque value, so the comparison is exact on red, green and blue,
        // whatever the image's format. A colour still blending, even one step off, does not match.
        const auto pixel = [&](int x, int y) { return image.pixelColor(x, y).rgb(); };
        return pixel(image.width() - 6, 6) == barreTitre.rgb() && pixel(8, 200) == fond.rgb() &&
            pixel(4, image.height() - 4) == navigation.rgb();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The style has to be chosen before any QML that imports Qt Quick Controls is loaded, so
        // before demarrer().
        QQuickStyle::setStyle(QStringLiteral("Material"));
        QVERIFY(PoliceIcones::disponible());
        QVERIFY(m_donnees.isValid());
        // The temporary QSettings writes its file when it is destroyed at the end of this
        // statement, so the preference is on disk before SefaluApp is built.
        QSettings(m_donnees.filePath(QStringLiteral("preferences.ini")), QSettings::IniFormat)
            .setValue(QStringLiteral("langue_defaut"), QStringLiteral("fr"));

        m_app = std::make_unique<SefaluApp>(
            AppPaths::custom(m_donnees.path(), m_donnees.path()),
            InstallationSettings::fromValues(QUrl(QStringLiteral("http://127.0.0.1:9")), QByteArray(48, 'k')));
        m_engine = std::make_unique<QQmlApplicationEngine>();
        m_app->demarrer(*m_engine);
        // The list is empty when the QML fails to load; checking it first keeps constFirst() from
        // being called on an empty list.
        QCOMPARE(m_engine->rootObjects().size(), 1);
        m_fenetre = qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
        QVERIFY(m_fenetre);
        // Hidden until the start-up has put it back at the reader's size.
        QVERIFY(!m_fenetre->isVisible());
        QVERIFY(PiloteFenetre(m_fenetre).attendreFenetrePrete());
        QCOMPARE(m_fenetre->title(), QStringLiteral("Sefalu"));
    }

    void cleanupTestCase()
    {
        // The engine goes first, since demarrer() ran the application on it and its QML objects
        // may still use the providers while they are destroyed.
        m_engine.reset();
        m_app.reset();
    }

    void cadre_data()
    {
        QTest::addColumn<bool>("sombre");
        QTest::addColumn<QString>("langue");
        QTest::addColumn<QColor>("barreTitre");
        QTest::addColumn<QColor>("fond");
        QTest::addColumn<QColor>("navigation");
        QTest::addColumn<QString>("premierOnglet");

        // In the dark theme the title bar and the navigation bar share one colour, #1E1E1E; in the
        // light theme all three differ.
        const QColor teal(0x1B, 0x6F, 0x63), creme(0xFA, 0xF7, 0xF0), navigationClaire(0xF1, 0xEC, 0xE1);
        const QColor surfaceSombre(0x1E, 0x1E, 0x1E), fondSombre(0x12, 0x12, 0x12);
        QTest::newRow("light-fr") << false << QStringLiteral("fr") << teal << creme << navigationClaire
                                  << QStringLiteral("Accueil");
        QTest::newRow("light-en") << false << QStringLiteral("en") << teal << creme << navigationClaire
                                  << QStringLiteral("Home");
        QTest::newRow("dark-fr") << true << QStringLiteral("fr") << surfaceSombre << fondSombre << surfaceSombre
                                 << QStringLiteral("Accueil");
        QTest::newRow("dark-en") << true << QStringLiteral("en") << surfaceSombre << fondSombre << surfaceSombre
                                 << QStringLiteral("Home");
    }

    void cadre()
    {
        QFETCH(bool, sombre);
        QFETCH(QString, langue);
        QFETCH(QColor, barreTitre);
        QFETCH(QColor, fond);
        QFETCH(QColor, navigation);
        QFETCH(QString, premierOnglet);

        // One window serves every row, so each row sets both theme and language and does not
        // depend on what the row before left.
        m_app->themeProvider().definir(sombre);
        m_app->localeProvider().definir(langue);

        QObject *onglet = enfant("onglet0");
        QVERIFY(onglet);
        // Read without waiting: the label must have changed by the time definir() returns, unlike
        // the colours below.
        QCOMPARE(onglet->property("text").toString(), premierOnglet);
        // Colours blend over a short transition: wait until the frame has settled.
        QImage image;
        // Each try stores its frame in image, so after the wait it holds the last one grabbed,
        // matching or not. The PNG and the failure message both use that frame.
        const bool installe = QTest::qWaitFor(
            [&] { return couleursDuCadre(image = m_fenetre->grabWindow(), barreTitre, fond, navigation); }, 5000);
        // Saved before the check, so that a frame with wrong colours can be looked at too. The
        // row's tag names it: dark-en gives main-dark-en.png.
        enregistrer(image, QStringLiteral("main-%1").arg(QString::fromLatin1(QTest::currentDataTag())));
        QVERIFY2(installe,
                 qPrintable(QStringLiteral("title bar %1, background %2, navigation bar %3")
                                .arg(image.pixelColor(image.width() - 6, 6).name(), image.pixelColor(8, 200).name(),
                                     image.pixelColor(4, image.height() - 4).name())));
    }

    // The navigator keeps the main screen as its only page, whatever the changes above.
    void pileDeNavigationIntacte()
    {
        // Test functions run in declaration order, so this sees the window after all the rows of
        // cadre(). A page pushed by a theme or language change would make the depth 2.
        QObject *navigateur = enfant("navigateur");
        QVERIFY(navigateur);
        QCOMPARE(navigateur->property("depth").toInt(), 1);
        QCOMPARE(navigateur->property("currentItem").value<QObject *>(), enfant("mainNavigationScreen"));
    }

    // Another tab in front: its own title, the filled gear among outlined icons.
    void ongletParametres()
    {
        // The last row of cadre() leaves the window dark and in English; the title and background
        // expected below are the light French ones.
        m_app->themeProvider().definir(false);
        m_app->localeProvider().definir(Langue::fr);
        QObject *ecran = enfant("mainNavigationScreen");
        QVERIFY(ecran);
        // Tabs count from 0, so 4 is the fifth.
        ecran->setProperty("ongletSelectionne", 4);
        auto *parametres = qobject_cast<QQuickItem *>(enfant("parametres"));
        QVERIFY(parametres);
        QTRY_VERIFY(parametres->isVisible());
        QCOMPARE(parametres->findChild<QObject *>(QStringLiteral("titre"))->property("text").toString(),
                 QStringLiteral("Paramètres"));
        QImage image;
        // The assignment sits inside the condition because the macro evaluates it again on each
        // try: every try grabs a new frame, and the one that matched is saved.
        QTRY_VERIFY((image = m_fenetre->grabWindow()).pixelColor(8, 200).rgb() == QColor(0xFA, 0xF7, 0xF0).rgb());
        enregistrer(image, QStringLiteral("tab-settings-light-fr"));
        // Puts the first tab back in front for the tests that follow, which share this window.
        ecran->setProperty("ongletSelectionne", 0);
    }

    void tiroirOuvert_data()
    {
        QTest::addColumn<bool>("sombre");
        QTest::addColumn<QString>("langue");
        QTest::newRow("light-fr") << false << QStringLiteral("fr");
        QTest::newRow("dark-en") << true << QStringLiteral("en");
    }

    void tiroirOuvert()
    {
        QFETCH(bool, sombre);
        QFETCH(QString, langue);
        m_app->themeProvider().definir(sombre);
        m_app->localeProvider().definir(langue);

        QObject *ecran = enfant("mainNavigationScreen");
        QVERIFY(ecran);
        auto *tiroir = ecran->property("tiroir").value<QObject *>();
        QVERIFY(tiroir);
        // Called by name through the meta-object, so the test needs no C++ type for the drawer. On
        // a Qt Quick Controls popup, opened turns true only once the opening transition is over,
        // while visible is true from its start.
        QMetaObject::invokeMethod(tiroir, "open");
        QTRY_VERIFY(tiroir->property("opened").toBool());
        // The drawer's header is the brand colour in both themes.
        QImage image;
        QTRY_VERIFY(((image = m_fenetre->grabWindow()).pixelColor(4, 4).rgb() == QColor(0x1B, 0x6F, 0x63).rgb()));
        enregistrer(image, QStringLiteral("drawer-%1").arg(QString::fromLatin1(QTest::currentDataTag())));
        QMetaObject::invokeMethod(tiroir, "close");
        // Waits on visible, which stays true during the closing transition, so the next row starts
        // with the drawer fully gone.
        QTRY_VERIFY(!tiroir->property("visible").toBool());
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
