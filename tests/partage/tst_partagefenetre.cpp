// Sharing inside the whole main window, under pointer events: the settings' switch starts the
// server on loopback and the local addresses (what it serves and refuses checked with raw
// requests), and stops it; the Bible languages screen's "Nearby" installs Español and John's
// audio from a typed address of another installation sharing on 127.0.0.1.
#include "FenetreDeTest.h"
#include "FichiersOpus.h"
#include "FixtureBible.h"
#include "RawHttp.h"
#include "TestEnvironment.h"

#include "app/SefaluApp.h"
#include "core/utils/AttenteSynchrone.h"
#include "data/repositories/LangueBibleRepository.h"
#include "providers/LanguesBibliqueProvider.h"
#include "providers/PartageProvider.h"
#include "services/partage/PartageService.h"

#include <QFile>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(SefaluPlugin)

class TstPartageFenetre : public QObject
{
    Q_OBJECT

private:
    FenetreDeTest m_fenetreDeTest;
    PiloteFenetre &m_pilote = m_fenetreDeTest.pilote();

    // Scrolls the settings page until `nom` is in the middle of it.
    QQuickItem *montrer(const QString &nom)
    {
        QQuickItem *page = m_pilote.visible(QStringLiteral("page"));
        QQuickItem *item = m_pilote.element(nom);
        if (!page || !item)
            return nullptr;
        auto *contenu = page->property("contentItem").value<QQuickItem *>();
        const qreal y = item->mapToItem(contenu, QPointF(0, 0)).y();
        page->setProperty("contentY", std::max<qreal>(0, y - page->height() / 2));
        m_pilote.attendreImage();
        return item;
    }

private Q_SLOTS:
    void initTestCase() { m_fenetreDeTest.ouvrir(QSize(480, 900)); }

    void cleanupTestCase() { m_fenetreDeTest.fermer(); }

    void init() { m_fenetreDeTest.revenirAuDebut(); }

    // On with a click: the address to type shows, the catalogue is served and app.db is not;
    // off with a second click, and nothing answers any more.
    void interrupteur()
    {
        PartageProvider &partage = m_fenetreDeTest.app().partageProvider();
        m_fenetreDeTest.allerAOnglet(4);
        QTRY_VERIFY(m_pilote.visible(QStringLiteral("interrupteurPartage")));
        QVERIFY(m_pilote.cliquer(montrer(QStringLiteral("interrupteurPartage"))));
        QTRY_VERIFY_WITH_TIMEOUT(partage.actif(), 10000);
        QQuickItem *adresse = m_pilote.element(QStringLiteral("adressePartage"));
        QVERIFY(adresse);
        QTRY_VERIFY(adresse->isVisible());
        const QUrl url(adresse->property("text").toString());
        QCOMPARE(url.scheme(), QStringLiteral("http"));
        const auto port = quint16(url.port());
        QVERIFY(port > 0);
        QCOMPARE(RawHttp::send(port, RawHttp::request("GET", "/bibles.json")).status, 200);
        QCOMPARE(RawHttp::send(port, RawHttp::request("GET", "/app.db")).status, 404);

        QVERIFY(m_pilote.cliquer(montrer(QStringLiteral("interrupteurPartage"))));
        QTRY_VERIFY_WITH_TIMEOUT(!partage.actif() && !partage.enCours(), 10000);
        QTRY_VERIFY(!adresse->isVisible());
        QCOMPARE(RawHttp::send(port, RawHttp::request("GET", "/bibles.json")).status, 0);
        QVERIFY2(m_fenetreDeTest.avertissements().isEmpty(), qPrintable(m_fenetreDeTest.avertissements().join(u'\n')));
    }

    // Another installation shares Español and John's audio; this one types its address in
    // "Nearby", sees its catalogue, and installs both with a click.
    void installationParAdresseTapee()
    {
        TestEnvironment source;
        FixtureBible::ecrire(source.dataFile(QStringLiteral("bible_es.db")), TestEnvironment::cle);
        LangueBibleInfo langue;
        langue.code = QStringLiteral("es");
        langue.label = QStringLiteral("ES");
        langue.nom = QStringLiteral("Español");
        langue.installee = true;
        LangueBibleRepository depotSource(source.databases());
        AttenteSynchrone::attendre(depotSource.marquerInstallee(langue));
        QVERIFY(
            FichiersOpus::creer(source.dataFile(QStringLiteral("audio/es/jo/1.opus")), std::chrono::milliseconds(600)));
        PartageService partage(source.databases(), source.dataFile(QStringLiteral("audio")));
        const int port = AttenteSynchrone::attendre(partage.demarrer(0, {QHostAddress(QHostAddress::LocalHost)}));
        QVERIFY(port > 0);

        m_fenetreDeTest.allerAOnglet(4);
        QTRY_VERIFY_WITH_TIMEOUT(m_pilote.visible(QStringLiteral("autresBibles")), 10000);
        QVERIFY(m_pilote.cliquer(montrer(QStringLiteral("autresBibles"))));
        // Once the Bible languages screen has slid into place.
        QTRY_VERIFY(m_fenetreDeTest.profondeur() == 2 && !m_fenetreDeTest.navigateur()->property("busy").toBool());
        QVERIFY(m_pilote.cliquer(QStringLiteral("ouvrirPresDeVous")));
        QVERIFY(m_pilote.ouvert(QStringLiteral("dialogueSourceProche")));
        QVERIFY(m_pilote.cliquer(QStringLiteral("champAdresseSource")));
        m_pilote.taper(QStringLiteral("http://127.0.0.1:%1").arg(port));
        QVERIFY(m_pilote.cliquer(QStringLiteral("lireSource")));
        QObject *dialogue = m_fenetreDeTest.navigateur()->findChild<QObject *>(QStringLiteral("dialogueSourceProche"));
        if (!dialogue)
            dialogue = m_pilote.element(QStringLiteral("dialogueSourceProche"));
        QVERIFY(dialogue);
        // The Bible and the book of audio, ticked; the shipped Bibles listed as installed.
        QTRY_COMPARE_WITH_TIMEOUT(dialogue->property("nombreCoches").toInt(), 2, 10000);
        QVERIFY(m_pilote.cliquer(QStringLiteral("installerSource")));
        QTRY_VERIFY_WITH_TIMEOUT(!dialogue->property("visible").toBool(), 20000);

        SefaluApp &app = m_fenetreDeTest.app();
        LangueBibleRepository depot(app.databaseHelper());
        QStringList codes;
        for (const LangueBibleInfo &l : AttenteSynchrone::attendre(depot.listerInstallees()))
            codes.append(l.code);
        QVERIFY(codes.contains(QStringLiteral("es")));
        // The Bible lists read the installation again.
        const auto espagnolListe = [&app] {
            const QList<LangueBibleInfo> liste = app.languesBibliqueProvider().languesInstallees();
            return std::any_of(liste.cbegin(), liste.cend(),
                               [](const LangueBibleInfo &l) { return l.code == QLatin1String("es"); });
        };
        QTRY_VERIFY_WITH_TIMEOUT(espagnolListe(), 10000);
        QVERIFY(QFile::exists(app.databaseHelper().paths().dataFile(QStringLiteral("audio/es/jo/1.opus"))));
        QVERIFY2(m_fenetreDeTest.avertissements().isEmpty(), qPrintable(m_fenetreDeTest.avertissements().join(u'\n')));
        AttenteSynchrone::attendre(partage.arreter());
    }
};

QTEST_MAIN(TstPartageFenetre)
#include "tst_partagefenetre.moc"
