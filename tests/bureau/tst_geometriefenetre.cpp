// The main window comes back at its size and place, fitted onto today's screens.
#include "app/GeometrieFenetre.h"
#include "data/preferences/PreferencesService.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

// Checks how a saved window rectangle is fitted onto the screens present, and how it travels from
// a window through a preferences file into another window. The fitting is tested as a pure
// calculation on made-up screens. The other tests work on real windows, each with its own
// temporary preferences file. They place a window, let its geometry be stored, by an explicit call
// or once the window is still, then read the result through a separate preferences object or a new
// window.
class TestGeometrieFenetre : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dansLesEcrans_data()
    {
        QTest::addColumn<QRect>("enregistree");
        QTest::addColumn<QList<QRect>>("ecrans");
        QTest::addColumn<QRect>("attendue");
        // Two screens side by side: the second starts at x = 1920, where the first ends, so a
        // saved x of 2000 lies on the second one only.
        const QRect gauche(0, 0, 1920, 1080);
        const QRect droite(1920, 0, 1280, 1024);
        QTest::newRow("on its screen: unchanged")
            << QRect(100, 80, 1100, 800) << QList<QRect>{gauche} << QRect(100, 80, 1100, 800);
        QTest::newRow("on the second screen: stays there")
            << QRect(2000, 50, 1000, 700) << QList<QRect>{gauche, droite} << QRect(2000, 50, 1000, 700);
        // The width fits but the place is gone: x is pulled back to 1920 - 1000 = 920, while y =
        // 50 was already valid and stays.
        QTest::newRow("second screen unplugged: back on the first")
            << QRect(2000, 50, 1000, 700) << QList<QRect>{gauche} << QRect(920, 50, 1000, 700);
        QTest::newRow("larger than the screen: shrunk and inside")
            << QRect(-50, -40, 2500, 1400) << QList<QRect>{gauche} << QRect(0, 0, 1920, 1080);
        QTest::newRow("title bar above the screen: moved down")
            << QRect(300, -200, 800, 600) << QList<QRect>{gauche} << QRect(300, 0, 800, 600);
        // The minimum wins over the screen: 200x200 grows to 380x520 although the screen offers
        // only 300x400, so the result may overflow it.
        QTest::newRow("smaller screen than the minimum: the minimum")
            << QRect(0, 0, 200, 200) << QList<QRect>{QRect(0, 0, 300, 400)} << QRect(0, 0, 380, 520);
    }

    void dansLesEcrans()
    {
        QFETCH(QRect, enregistree);
        QFETCH(QList<QRect>, ecrans);
        QFETCH(QRect, attendue);
        QCOMPARE(GeometrieFenetre::dansLesEcrans(enregistree, ecrans, QSize(380, 520)), attendue);
    }

    // Written on quitting, read at the next start: size, place and maximised state.
    void allerRetourParLesPreferences()
    {
        QTemporaryDir dossier;
        const QString fichier = dossier.filePath(QStringLiteral("preferences.ini"));
        const QRect disponible = QGuiApplication::primaryScreen()->availableGeometry();
        // Built from the available area so that fitting has nothing to correct: on an 800x600
        // screen it ends at 520 across and 590 down.
        const QRect voulue(disponible.topLeft() + QPoint(20, 30), QSize(500, 560));
        {
            // This inner scope ends the first run: the window and its preferences are destroyed
            // before the file is read again.
            PreferencesService preferences(fichier);
            QWindow fenetre;
            fenetre.setMinimumSize(QSize(380, 520));
            GeometrieFenetre geometrie(fenetre, preferences);
            fenetre.setGeometry(voulue);
            geometrie.enregistrer();
        }
        PreferencesService relues(fichier);
        QCOMPARE(relues.getGeometrieFenetre(), std::optional<QRect>(voulue));
        QCOMPARE(relues.getFenetreMaximisee(), false);

        QWindow nouvelle;
        nouvelle.setMinimumSize(QSize(380, 520));
        // A size other than the stored 500x560, so that the comparison below can pass only if
        // restoring really moved and resized the window.
        nouvelle.resize(420, 780);
        GeometrieFenetre geometrie(nouvelle, relues);
        geometrie.restaurer();
        QCOMPARE(nouvelle.geometry(), voulue);

        // Maximised: the normal geometry is kept with the state.
        relues.setGeometrieFenetre(voulue, true);
        QWindow maximisee;
        GeometrieFenetre autre(maximisee, relues);
        autre.restaurer();
        QVERIFY(maximisee.windowStates().testFlag(Qt::WindowMaximized));
    }

    // A move or a resize reaches the file once the window holds still, with no quitting:
    // a session that ends without it keeps them.
    void enregistreeQuandLaFenetreSArrete()
    {
        QTemporaryDir dossier;
        const QString fichier = dossier.filePath(QStringLiteral("preferences.ini"));
        const QRect disponible = QGuiApplication::primaryScreen()->availableGeometry();
        PreferencesService preferences(fichier);
        QWindow fenetre;
        fenetre.setMinimumSize(QSize(380, 520));
        GeometrieFenetre geometrie(fenetre, preferences);
        geometrie.restaurer();
        // The first rectangle changes size and place; the second keeps 520x560 and only moves, so
        // a move alone must be stored too.
        for (const QRect &voulue : {QRect(disponible.topLeft() + QPoint(40, 20), QSize(520, 560)),
                                    QRect(disponible.topLeft() + QPoint(10, 30), QSize(520, 560))}) {
            fenetre.setGeometry(voulue);
            // Each attempt opens the file through a new preferences object, which shows that the
            // value was written and not merely held by the one in use.
            QTRY_COMPARE(PreferencesService(fichier).getGeometrieFenetre(), std::optional<QRect>(voulue));
        }
    }

    void sansPreferenceLaTailleDeLaFenetreReste()
    {
        QTemporaryDir dossier;
        PreferencesService preferences(dossier.filePath(QStringLiteral("preferences.ini")));
        QCOMPARE(preferences.getGeometrieFenetre(), std::nullopt);
        QWindow fenetre;
        fenetre.resize(420, 780);
        GeometrieFenetre geometrie(fenetre, preferences);
        geometrie.restaurer();
        // The offscreen screen (800×600) has no room for the desktop size.
        const QSize disponible = QGuiApplication::primaryScreen()->availableGeometry().size();
        // With too little width, the size set before restoring must stay, even the height of 780
        // that exceeds a 600-pixel screen: without a stored geometry it is not shrunk.
        if (disponible.width() < GeometrieFenetre::tailleInitiale.width() + 80)
            QCOMPARE(fenetre.size(), QSize(420, 780));
        else
            QCOMPARE(fenetre.size(), GeometrieFenetre::tailleInitiale);
    }
};

// Windows and the primary screen need a GUI application, so the variant without one would not do
// here.
QTEST_MAIN(TestGeometrieFenetre)
#include "tst_geometriefenetre.moc"
