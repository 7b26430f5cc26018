// Installing from a carried copy inside the whole main window: the settings' section opens its
// dialog on a folder the engine wrote (the folder set as the folder dialog would, the native
// dialog left alone), lists what it holds with its boxes ticked, and installs it with a click.
#include "FenetreDeTest.h"
#include "FichiersOpus.h"
#include "FixtureBible.h"
#include "TestEnvironment.h"

#include "app/SefaluApp.h"
#include "core/utils/AttenteSynchrone.h"
#include "data/repositories/LangueBibleRepository.h"
#include "services/copies/EcritureCopie.h"

#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(SefaluPlugin)

class TstCopiesFenetre : public QObject
{
    Q_OBJECT

private:
    FenetreDeTest m_fenetreDeTest;
    PiloteFenetre &m_pilote = m_fenetreDeTest.pilote();
    QTemporaryDir m_copie;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_copie.isValid());
        // A device with the Bible "xyz" and John's audio writes the copy.
        TestEnvironment source;
        FixtureBible::ecrire(source.dataFile(QStringLiteral("bible_xyz.db")), TestEnvironment::cle);
        LangueBibleInfo langue;
        langue.code = QStringLiteral("xyz");
        langue.label = QStringLiteral("XYZ");
        langue.nom = QStringLiteral("Langue xyz");
        langue.installee = true;
        LangueBibleRepository depot(source.databases());
        AttenteSynchrone::attendre(depot.marquerInstallee(langue));
        QVERIFY(FichiersOpus::creer(source.dataFile(QStringLiteral("audio/xyz/jo/1.opus")),
                                    std::chrono::milliseconds(600)));
        EcritureCopie ecriture(source.databases(), source.dataFile(QStringLiteral("audio")));
        SelectionCopie selection;
        selection.bibles = {QStringLiteral("xyz")};
        selection.audio = {{QStringLiteral("xyz"), QStringLiteral("jo")}};
        AttenteSynchrone::attendre(ecriture.ecrire(m_copie.path(), selection));

        m_fenetreDeTest.ouvrir(QSize(480, 900));
    }

    void cleanupTestCase() { m_fenetreDeTest.fermer(); }

    void installeDepuisLesParametres()
    {
        QVERIFY(m_pilote.cliquer(QStringLiteral("onglet4")));
        QObject *dialogue = m_fenetreDeTest.onglets()->findChild<QObject *>(QStringLiteral("dialogueCopie"));
        QVERIFY(dialogue);
        QVERIFY(QMetaObject::invokeMethod(dialogue, "ouvrirSur",
                                          Q_ARG(QString, QUrl::fromLocalFile(m_copie.path()).toString())));
        QTRY_COMPARE(dialogue->property("entrees").toList().size(), 2);
        QTRY_COMPARE(dialogue->property("nombreCoches").toInt(), 2);
        QVERIFY(m_pilote.cliquer(QStringLiteral("lancerCopie")));
        QTRY_VERIFY_WITH_TIMEOUT(!dialogue->property("visible").toBool(), 20000);

        LangueBibleRepository depot(m_fenetreDeTest.app().databaseHelper());
        QStringList codes;
        for (const LangueBibleInfo &l : AttenteSynchrone::attendre(depot.listerInstallees()))
            codes.append(l.code);
        QVERIFY(codes.contains(QStringLiteral("xyz")));
        QVERIFY(QFile::exists(
            m_fenetreDeTest.app().databaseHelper().paths().dataFile(QStringLiteral("audio/xyz/jo/1.opus"))));
        QVERIFY2(m_fenetreDeTest.avertissements().isEmpty(), qPrintable(m_fenetreDeTest.avertissements().join(u'\n')));
    }

    // Then carried on: the same dialog lists what this device holds, a tick tells the space
    // needed against the space free, and the copy lands in the folder.
    void copieVersUnDossier()
    {
        QTemporaryDir cible;
        QVERIFY(cible.isValid());
        QObject *dialogue = m_fenetreDeTest.onglets()->findChild<QObject *>(QStringLiteral("dialogueCopie"));
        QVERIFY(dialogue);
        QVERIFY(dialogue->setProperty("mode", QStringLiteral("copier")));
        QVERIFY(QMetaObject::invokeMethod(dialogue, "ouvrirSur",
                                          Q_ARG(QString, QUrl::fromLocalFile(cible.path()).toString())));
        QTRY_VERIFY(dialogue->property("entrees").toList().size() >= 2);
        QCOMPARE(dialogue->property("nombreCoches").toInt(), 0);
        QVERIFY(m_pilote.cliquer(QStringLiteral("entreeCopie0")));
        QTRY_VERIFY(dialogue->property("plan").toMap().value(QStringLiteral("suffisant")).toBool());
        QTRY_VERIFY(m_pilote.element(QStringLiteral("lancerCopie"))->isEnabled());
        QVERIFY(m_pilote.cliquer(QStringLiteral("lancerCopie")));
        QTRY_VERIFY_WITH_TIMEOUT(!dialogue->property("visible").toBool(), 20000);
        QVERIFY(QFile::exists(cible.filePath(QStringLiteral("bibles.json"))));
        QVERIFY2(m_fenetreDeTest.avertissements().isEmpty(), qPrintable(m_fenetreDeTest.avertissements().join(u'\n')));
    }
};

QTEST_MAIN(TstCopiesFenetre)
#include "tst_copiesfenetre.moc"
