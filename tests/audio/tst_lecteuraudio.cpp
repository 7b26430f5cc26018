// The audio player on real Opus files, played by libmpv to its null output (real time, no
// sound): loading, playing, pausing, the end of a file, a file that is not audio, and a
// load replaced by a later one.
#include "FichiersOpus.h"

#include "core/errors/SefaluError.h"
#include "core/utils/AttenteSynchrone.h"
#include "platform/audio/LecteurAudio.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono;

class TstLecteurAudio : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dossier;
    QString m_court;
    QString m_long;

    static LecteurAudio::Options silencieux() { return {QStringLiteral("null")}; }

private Q_SLOTS:
    // The files are made once for all tests. The 1.2 s one is short enough to be played to its
    // end, and the 20 s one leaves room to seek to 15 s and still have 5 s to play.
    void initTestCase()
    {
        QVERIFY(m_dossier.isValid());
        m_court = m_dossier.filePath(QStringLiteral("court.opus"));
        m_long = m_dossier.filePath(QStringLiteral("long.opus"));
        QVERIFY(FichiersOpus::creer(m_court, milliseconds(1200)));
        QVERIFY(FichiersOpus::creer(m_long, seconds(20)));
    }

    void lectureJusquALaFin()
    {
        LecteurAudio lecteur(silencieux());
        // Connected before the load, so that the last entry read further down is the last state
        // signal of the whole run.
        QSignalSpy etats(&lecteur, &LecteurAudio::etatChange);
        AttenteSynchrone::attendre(lecteur.charger(m_court));
        QCOMPARE(lecteur.traitement(), TraitementAudio::Pret);
        QVERIFY(!lecteur.enLecture());
        QTRY_VERIFY(lecteur.duree().has_value());
        // The file lasts 1200 ms, and 100 ms of slack is allowed on each side.
        QCOMPARE_GE(lecteur.duree()->count(), 1100);
        QCOMPARE_LE(lecteur.duree()->count(), 1300);

        AttenteSynchrone::attendre(lecteur.jouer());
        QTRY_VERIFY(lecteur.enLecture());
        // It plays to its end, then stays loaded, no longer playing.
        QTRY_COMPARE_WITH_TIMEOUT(lecteur.traitement(), TraitementAudio::Termine, 5000);
        QVERIFY(!lecteur.enLecture());
        // The signal carries the playing flag, then the processing state. The final one must give
        // both together: false and Termine.
        const auto dernier = etats.constLast();
        QCOMPARE(dernier.at(0).toBool(), false);
        QCOMPARE(dernier.at(1).value<TraitementAudio>(), TraitementAudio::Termine);

        // Playing again after the end starts the file over.
        AttenteSynchrone::attendre(lecteur.jouer());
        QTRY_VERIFY(lecteur.enLecture());
        // Seeing Pret here proves that the player has left Termine. Without it, the wait on the
        // next line could succeed at once on the end of the first run.
        QCOMPARE(lecteur.traitement(), TraitementAudio::Pret);
        QTRY_COMPARE_WITH_TIMEOUT(lecteur.traitement(), TraitementAudio::Termine, 5000);
    }

    void pauseReprisePosition()
    {
        LecteurAudio lecteur(silencieux());
        AttenteSynchrone::attendre(lecteur.charger(m_long));
        AttenteSynchrone::attendre(lecteur.jouer());
        QSignalSpy positions(&lecteur, &LecteurAudio::positionChangee);
        QTRY_VERIFY(lecteur.position() >= milliseconds(400));

        lecteur.mettreEnPause();
        QTRY_VERIFY(!lecteur.enLecture());
        const milliseconds arret = lecteur.position();
        positions.clear();
        // Playing, the position moves every few tens of milliseconds.
        QVERIFY(!positions.wait(400));
        QCOMPARE(lecteur.position(), arret);

        lecteur.chercher(seconds(15));
        QTRY_VERIFY(lecteur.position() >= seconds(15));
        QTRY_VERIFY(lecteur.position() < seconds(16));
        AttenteSynchrone::attendre(lecteur.jouer());
        QTRY_VERIFY(lecteur.enLecture());
        QTRY_VERIFY(lecteur.position() >= milliseconds(15400));

        lecteur.arreter();
        QTRY_COMPARE(lecteur.traitement(), TraitementAudio::Inactif);
        QVERIFY(!lecteur.enLecture());
    }

    void fichierIllisible_data()
    {
        QTest::addColumn<QByteArray>("contenu");
        // The empty and the missing rows have the same contents, so this flag alone tells them
        // apart: it decides whether the file is written.
        QTest::addColumn<bool>("existe");
        QTest::newRow("text, not audio") << QByteArray("ceci n'est pas de l'audio\n").repeated(200) << true;
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("missing") << QByteArray() << false;
    }
    void fichierIllisible()
    {
        QFETCH(QByteArray, contenu);
        QFETCH(bool, existe);
        // The name comes from the data row, for example "illisible-text,_not_audio.opus". Each row
        // thus has its own path, and the missing row cannot find a file left by another one.
        const QString chemin = m_dossier.filePath(
            QStringLiteral("illisible-%1.opus")
                .arg(QString::fromUtf8(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'))));
        // The QFile lives only in this block, so it is closed, and its bytes flushed, before the
        // player opens the path.
        if (existe) {
            QFile fichier(chemin);
            QVERIFY(fichier.open(QIODevice::WriteOnly));
            fichier.write(contenu);
        }
        LecteurAudio lecteur(silencieux());
        QVERIFY_THROWS_EXCEPTION(StateError, AttenteSynchrone::attendre(lecteur.charger(chemin)));
        QVERIFY(!lecteur.enLecture());

        // The player is still usable afterwards.
        AttenteSynchrone::attendre(lecteur.charger(m_court));
        QCOMPARE(lecteur.traitement(), TraitementAudio::Pret);
    }

    void leDernierChargementGagne()
    {
        LecteurAudio lecteur(silencieux());
        // Preparation is finished first, so the two loads compete with each other and not with the
        // making of the player.
        AttenteSynchrone::attendre(lecteur.preparer());
        auto premier = lecteur.charger(m_long);
        auto second = lecteur.charger(m_court);
        // The replaced load must end with an error. Were it left pending, whoever waits for it
        // would never go on.
        QVERIFY_THROWS_EXCEPTION(StateError, AttenteSynchrone::attendre(std::move(premier)));
        AttenteSynchrone::attendre(std::move(second));
        QTRY_VERIFY(lecteur.duree().has_value());
        // The bound tells the two files apart: 1.2 s fits under it, 20 s does not.
        QCOMPARE_LE(lecteur.duree()->count(), 1300);
    }

    void destructionPendantLeChargement()
    {
        // Destroyed while its player is being made and a load waits: nothing is left running.
        auto lecteur = std::make_unique<LecteurAudio>(silencieux());
        auto chargement = lecteur->charger(m_court);
        lecteur.reset();
        // The load ends once the player made meanwhile is destroyed again.
        AttenteSynchrone::attendre(std::move(chargement));
    }
};

QTEST_GUILESS_MAIN(TstLecteurAudio)
#include "tst_lecteuraudio.moc"
