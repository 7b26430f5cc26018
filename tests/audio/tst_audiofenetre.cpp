// The chapter audio of the reading screen inside the whole main window, as the app starts it,
// driven by presses and releases at window coordinates: a chapter opened from the reading
// tab, its headphones pressed (busy while the first press readies the player), the mini
// player playing, then paused with its own button.
// The chapter's Opus file is already in the app's audio folder; libmpv plays to its null
// output.
#include "FenetreDeTest.h"
#include "FichiersOpus.h"

#include "app/SefaluApp.h"
#include "providers/AudioProvider.h"
#include "providers/BibleProvider.h"
#include "services/audio/TelechargementAudioService.h"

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

        // The close button of the controls (the error bar has its own, hidden).
        QVERIFY(m_pilote.cliquer(QStringLiteral("boutonFermerAudio")));
        QTRY_COMPARE(audio().statut(), AudioProvider::Inactif);
        QTRY_VERIFY(!lecteur->isVisible());
    }
};

QTEST_MAIN(TstAudioFenetre)

#include "tst_audiofenetre.moc"
