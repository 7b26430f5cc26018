// Audio from a carried copy on the offline audio screen, inside the whole main window: the
// screen's own entry opens the copy's dialog (on a folder the test wrote, the folder dialog
// left alone), and the book counts as downloaded once it is installed, with no server.
#include "FenetreDeTest.h"
#include "FichiersOpus.h"

#include "app/SefaluApp.h"
#include "services/audio/IndexAudio.h"

#include <QQuickItem>
#include <QTemporaryDir>
#include <QUrl>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(SefaluPlugin)

class TstCopiesAudioFenetre : public QObject
{
    Q_OBJECT

private:
    FenetreDeTest m_fenetre;
    PiloteFenetre &m_pilote = m_fenetre.pilote();
    QTemporaryDir m_copie;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_copie.isValid());
        const QString langue = m_copie.filePath(QStringLiteral("audio/fr"));
        for (int chapitre = 1; chapitre <= 2; ++chapitre)
            QVERIFY(FichiersOpus::creer(QStringLiteral("%1/jo/%2.opus").arg(langue).arg(chapitre),
                                        std::chrono::milliseconds(400)));
        QVERIFY(!IndexAudio::construire(langue).ecrireDans(langue));
        m_fenetre.ouvrir(QSize(480, 900));
    }

    void cleanupTestCase() { m_fenetre.fermer(); }

    void installerDepuisLEcranAudio()
    {
        QVERIFY(m_pilote.cliquer(QStringLiteral("boutonMenu")));
        QVERIFY(m_pilote.ouvert(QStringLiteral("tiroir")));
        QVERIFY(m_pilote.cliquer(QStringLiteral("entreeAudioHorsLigne")));
        QVERIFY(m_pilote.ferme(QStringLiteral("tiroir")));
        QTRY_VERIFY(m_pilote.visible(QStringLiteral("installerAudioDepuisDossier")));
        QVERIFY(m_pilote.cliquer(QStringLiteral("puce_fr")));
        QTRY_VERIFY(m_pilote.visible(QStringLiteral("livre_jo")));
        // The card is drawn again when the screen counts again: looked up each time.
        const auto statut = [this] {
            QQuickItem *carte = m_pilote.visible(QStringLiteral("livre_jo"));
            QQuickItem *ligne = carte ? m_pilote.element(QStringLiteral("statut"), carte) : nullptr;
            return ligne ? ligne->property("text").toString() : QString();
        };
        QTRY_COMPARE(statut(), QStringLiteral("0/2 chapitres téléchargés"));

        QObject *dialogue = m_fenetre.dessus()->findChild<QObject *>(QStringLiteral("dialogueCopieAudio"));
        QVERIFY(dialogue);
        QVERIFY(QMetaObject::invokeMethod(dialogue, "ouvrirSur",
                                          Q_ARG(QString, QUrl::fromLocalFile(m_copie.path()).toString())));
        QTRY_COMPARE(dialogue->property("entrees").toList().size(), 1);
        QTRY_COMPARE(dialogue->property("nombreCoches").toInt(), 1);
        QVERIFY(m_pilote.cliquer(QStringLiteral("lancerCopie")));
        QTRY_VERIFY_WITH_TIMEOUT(!dialogue->property("visible").toBool(), 20000);
        QTRY_COMPARE(statut(), QStringLiteral("Livre téléchargé"));
        QVERIFY2(m_fenetre.avertissements().isEmpty(), qPrintable(m_fenetre.avertissements().join(u'\n')));
    }
};

QTEST_MAIN(TstCopiesAudioFenetre)
#include "tst_copiesaudiofenetre.moc"
