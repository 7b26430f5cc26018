// The chapter audio of the reading screen inside the whole main window, as the app starts it,
// driven by presses and releases at window coordinates: a chapter opened from the reading
// tab, its headphones pressed (busy while the first press readies the player), the mini
// player playing, then paused with its own button.
// Then the verse being heard marked in the text as the audio passes each verse's start, and
// "Listen from here" on a verse, with the text following the audio and its "Follow the audio"
// button after the reader scrolled away.
// The chapter's Opus file and its timings are already in the app's audio folder; libmpv plays
// to its null output.
#include "FenetreDeTest.h"
#include "FichiersOpus.h"

#include "app/SefaluApp.h"
#include "providers/AudioProvider.h"
#include "providers/BibleProvider.h"
#include "services/audio/MinutageVersets.h"
#include "services/audio/TelechargementAudioService.h"

#include <QFile>

#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <chrono>

Q_IMPORT_QML_PLUGIN(SefaluPlugin)

using namespace std::chrono_literals;

class TstAudioFenetre : public QObject
{
    Q_OBJECT

private:
    FenetreDeTest m_fenetre;
    PiloteFenetre &m_pilote = m_fenetre.pilote();

    AudioProvider &audio() { return m_fenetre.app().audioProvider(); }
    QObject *onglets() const { return m_fenetre.onglets(); }

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("SEFALU_AUDIO_OUTPUT", "null");
        m_fenetre.ouvrir(QSize(480, 800));
        if (QTest::currentTestFailed())
            return;
        // Looked for when the headphones are pressed.
        QVERIFY(FichiersOpus::creer(
            m_fenetre.app().telechargementAudioService().fichierLocal(QStringLiteral("fr"), QStringLiteral("jo"), 2),
            60s));
    }

    // Verse 1 at once, 2 to 4 a second and a half apart, the chapter's last verse near the end.
    bool minuter(int chapitre, int dernier)
    {
        QList<DebutVerset> debuts{{1, 0ms}, {2, 1500ms}, {3, 3000ms}};
        debuts.append({dernier, 40000ms});
        const MinutageVersets minutage(debuts);
        QFile fichier(m_fenetre.app().telechargementAudioService().fichierMinutage(QStringLiteral("fr"),
                                                                                   QStringLiteral("jo"), chapitre));
        return fichier.open(QIODevice::WriteOnly) && fichier.write(minutage.versJson()) > 0;
    }

    // The mark of the verse heard, in the row named `verset_<n>`: shown or not.
    bool marque(int verset)
    {
        QQuickItem *ligne = m_pilote.element(QStringLiteral("verset_%1").arg(verset));
        QQuickItem *marque = ligne ? m_pilote.element(QStringLiteral("marqueAudio"), ligne) : nullptr;
        return marque && ligne->isVisible() && marque->isVisible();
    }
    // Rows of the list marked now.
    int marques()
    {
        int nombre = 0;
        for (QQuickItem *item : m_pilote.items(QStringLiteral("marqueAudio")))
            nombre += item->isVisible() && item->parentItem() && item->parentItem()->isVisible() ? 1 : 0;
        return nombre;
    }
    // The row lies wholly inside the verse list on screen.
    bool enVue(int verset)
    {
        QQuickItem *liste = m_pilote.visible(QStringLiteral("listeVersets"));
        QQuickItem *ligne = m_pilote.element(QStringLiteral("verset_%1").arg(verset));
        if (!liste || !ligne || !ligne->isVisible())
            return false;
        const QRectF cadre = ligne->mapRectToItem(liste, QRectF(0, 0, ligne->width(), ligne->height()));
        return cadre.top() >= 0 && cadre.bottom() <= liste->height();
    }

    void cleanupTestCase() { m_fenetre.fermer(); }

    // Jean 2 from the reading tab's pickers; the headphones play it in the mini player
    // under the text, whose large button pauses it.
    void ecouterPuisMettreEnPause()
    {
        QVERIFY(m_pilote.cliquer(QStringLiteral("onglet1")));
        QTRY_COMPARE(onglets()->property("ongletSelectionne").toInt(), 1);
        QVERIFY(m_pilote.cliquer(QStringLiteral("livre_jo")));
        QVERIFY(m_pilote.cliquer(QStringLiteral("chapitre_2")));
        QTRY_COMPARE(m_fenetre.bible().chapitreCourant(), 2);
        QTRY_VERIFY(m_pilote.visible(QStringLiteral("verset_1")));
        QVERIFY(!m_pilote.visible(QStringLiteral("miniLecteur")));
        QVERIFY(minuter(2, m_fenetre.bible().versets().constLast().verset));

        // The first press of the run loads the audio library and makes the player: the
        // button turns busy meanwhile, then the chapter plays.
        QQuickItem *bouton = m_pilote.visible(QStringLiteral("boutonAudio"));
        QVERIFY(bouton);
        QQuickItem *occupe = m_pilote.element(QStringLiteral("audioOccupe"), bouton);
        QVERIFY(occupe && !occupe->isVisible());
        QList<bool> vus;
        connect(occupe, &QQuickItem::visibleChanged, this, [&vus, occupe] { vus.append(occupe->isVisible()); });
        QVERIFY(m_pilote.cliquer(bouton));
        // Loading the library and starting its threads is the slow part on a loaded machine.
        QTRY_COMPARE_WITH_TIMEOUT(audio().statut(), AudioProvider::Lecture, 30000);
        disconnect(occupe, nullptr, this, nullptr);
        QCOMPARE(vus, QList<bool>({true, false}));
        QVERIFY(!bouton->property("occupe").toBool());
        QVERIFY(audio().estChapitreActif(QStringLiteral("fr"), QStringLiteral("jo"), 2));
        QQuickItem *lecteur = nullptr;
        QTRY_VERIFY((lecteur = m_pilote.visible(QStringLiteral("miniLecteur"))) != nullptr);
        QTRY_VERIFY(audio().position() > 0);
        QTRY_COMPARE(m_pilote.element(QStringLiteral("dureeTexte"), lecteur)->property("text").toString(),
                     QStringLiteral("01:00"));

        QVERIFY(m_pilote.cliquer(QStringLiteral("boutonLecturePause")));
        QTRY_COMPARE(audio().statut(), AudioProvider::Pause);
        QVERIFY(lecteur->isVisible());

        // The headphones, now a play mark, resume it.
        QVERIFY(m_pilote.cliquer(QStringLiteral("boutonAudio")));
        QTRY_COMPARE(audio().statut(), AudioProvider::Lecture);

        // Marked verse by verse as the audio moves on, the mark gone while paused.
        QTRY_VERIFY_WITH_TIMEOUT(marque(2), 10000);
        QCOMPARE(marques(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(marque(3), 10000);
        QVERIFY(!marque(2));
        QVERIFY(m_pilote.cliquer(QStringLiteral("boutonLecturePause")));
        QTRY_COMPARE(audio().statut(), AudioProvider::Pause);
        QTRY_COMPARE(marques(), 0);

        // The close button of the controls (the error bar has its own, hidden).
        QVERIFY(m_pilote.cliquer(QStringLiteral("boutonFermerAudio")));
        QTRY_COMPARE(audio().statut(), AudioProvider::Inactif);
        QTRY_VERIFY(!lecteur->isVisible());
    }

    // "Listen from here" in the menu of John 1's last verse, in a window too short for the
    // whole chapter: the audio starts there, the verse
    // marked in view; once the reader goes back to the top, the text stays there until the
    // "Follow the audio" button brings the verse back.
    void ecouterAPartirDIciEtSuivre()
    {
        QVERIFY(FichiersOpus::creer(
            m_fenetre.app().telechargementAudioService().fichierLocal(QStringLiteral("fr"), QStringLiteral("jo"), 1),
            60s));
        m_fenetre.fenetre()->resize(480, 480);
        QVERIFY(m_pilote.cliquer(QStringLiteral("boutonMenu")));
        QVERIFY(m_pilote.cliquer(QStringLiteral("chapitre_1")));
        QTRY_COMPARE(m_fenetre.bible().chapitreCourant(), 1);
        QTRY_VERIFY(m_pilote.visible(QStringLiteral("verset_1")));
        const int dernier = m_fenetre.bible().versets().constLast().verset;
        QVERIFY2(dernier >= 15, qPrintable(QString::number(dernier)));
        QVERIFY(minuter(1, dernier));

        // "Listen from here" in the last verse's menu: the audio goes there (and plays), the
        // verse marked in view.
        QQuickItem *liste = m_pilote.visible(QStringLiteral("listeVersets"));
        QVERIFY(liste);
        QMetaObject::invokeMethod(liste, "positionViewAtEnd");
        QQuickItem *ligne = nullptr;
        QTRY_VERIFY((ligne = m_pilote.visible(QStringLiteral("verset_%1").arg(dernier))) != nullptr);
        QTest::mouseClick(m_fenetre.fenetre(), Qt::RightButton, Qt::NoModifier, m_pilote.centre(ligne));
        QVERIFY(m_pilote.ouvert(QStringLiteral("menuVerset")));
        QVERIFY(m_pilote.cliquer(QStringLiteral("menuEcouter")));
        QTRY_COMPARE_WITH_TIMEOUT(audio().statut(), AudioProvider::Lecture, 30000);
        QVERIFY(audio().estChapitreActif(QStringLiteral("fr"), QStringLiteral("jo"), 1));
        QTRY_VERIFY(audio().lecteur().position().count() >= 40000);
        // At the verse (the exact start is the provider test's), not from the chapter's start.
        QVERIFY2(audio().lecteur().position().count() < 41000,
                 qPrintable(QString::number(audio().lecteur().position().count())));
        QTRY_VERIFY(marque(dernier));
        QVERIFY(enVue(dernier));

        // The reader goes back to the top: the text stays there, and the button brings the
        // verse heard back.
        QVERIFY(m_pilote.ferme(QStringLiteral("menuVerset")));
        QTest::keyClick(m_fenetre.fenetre(), Qt::Key_Home);
        QTRY_VERIFY(liste->property("atYBeginning").toBool());
        QVERIFY(!enVue(dernier));
        QQuickItem *suivre = nullptr;
        QTRY_VERIFY((suivre = m_pilote.visible(QStringLiteral("boutonSuivreAudio"))) != nullptr);
        QVERIFY(m_pilote.cliquer(suivre));
        QTRY_VERIFY(enVue(dernier));
        QTRY_VERIFY(!suivre->isVisible());

        QVERIFY(m_pilote.cliquer(QStringLiteral("boutonFermerAudio")));
        QTRY_COMPARE(audio().statut(), AudioProvider::Inactif);
        QTRY_COMPARE(marques(), 0);
    }

    // With "Continue to the next chapter" on, Psalm 1 played to its end goes on into Psalm 2,
    // and the reading screen turns to it; the setting is kept.
    void chapitresEnchaines()
    {
        for (int chapitre : {1, 2})
            QVERIFY(FichiersOpus::creer(m_fenetre.app().telechargementAudioService().fichierLocal(
                                            QStringLiteral("fr"), QStringLiteral("ps"), chapitre),
                                        1500ms));
        audio().setEnchainerChapitres(true);
        QVERIFY(m_pilote.cliquer(QStringLiteral("boutonMenu")));
        QVERIFY(m_pilote.cliquer(QStringLiteral("boutonMenu")));
        QVERIFY(m_pilote.cliquer(QStringLiteral("livre_ps")));
        QVERIFY(m_pilote.cliquer(QStringLiteral("chapitre_1")));
        QTRY_COMPARE(m_fenetre.bible().chapitreCourant(), 1);
        QTRY_VERIFY(m_pilote.visible(QStringLiteral("verset_1")));
        QVERIFY(m_pilote.cliquer(QStringLiteral("boutonAudio")));
        QTRY_COMPARE_WITH_TIMEOUT(audio().statut(), AudioProvider::Lecture, 30000);
        QVERIFY(audio().estChapitreActif(QStringLiteral("fr"), QStringLiteral("ps"), 1));

        QTRY_VERIFY_WITH_TIMEOUT(audio().estChapitreActif(QStringLiteral("fr"), QStringLiteral("ps"), 2), 10000);
        // Kept, and off again so that Psalm 2 ends there.
        QVERIFY(m_fenetre.app().preferences().getEnchainerChapitres());
        audio().setEnchainerChapitres(false);
        QTRY_COMPARE(m_fenetre.bible().chapitreCourant(), 2);
        QCOMPARE(m_fenetre.bible().livreCourant()->abreviation, QStringLiteral("ps"));
        QTRY_VERIFY(m_pilote.visible(QStringLiteral("miniLecteur")));
        QCOMPARE(audio().titreActif(), QStringLiteral("Psaumes 2"));
        QVERIFY(m_pilote.cliquer(QStringLiteral("boutonFermerAudio")));
        QTRY_COMPARE(audio().statut(), AudioProvider::Inactif);
    }
};

QTEST_MAIN(TstAudioFenetre)

#include "tst_audiofenetre.moc"
