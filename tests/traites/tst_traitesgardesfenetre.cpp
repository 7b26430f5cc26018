// A document kept offline inside the whole main window, against the reference content
// server: kept from its row, listed with its size, then, with no network, still listed and
// opened from the kept file; removed from its row. With the "offline only" switch on, the
// quiet screens say why and the server hears nothing.
#include "ContenuServi.h"
#include "FenetreDeTest.h"
#include "OuvreurFactice.h"

#include "app/SefaluApp.h"
#include "core/errors/SefaluError.h"
#include "core/utils/AttenteSynchrone.h"
#include "providers/HorsLigneProvider.h"
#include "providers/TraiteProvider.h"
#include "services/TraitesGardes.h"
#include "services/http/HttpClient.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(SefaluPlugin)

class TstTraitesGardesFenetre : public QObject
{
    Q_OBJECT

private:
    ContenuServi m_contenu;
    FenetreDeTest m_fenetre;
    PiloteFenetre &m_pilote = m_fenetre.pilote();

    QQuickItem *element(const QString &nom, QQuickItem *depuis = nullptr) const
    {
        return m_pilote.element(nom, depuis);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_contenu.demarrer(), qPrintable(m_contenu.erreurs()));
        QVERIFY(QDir().mkpath(m_contenu.chemin(QStringLiteral("traites"))));
        QFile liste(m_contenu.chemin(QStringLiteral("traites/traites.json")));
        QVERIFY(liste.open(QIODevice::WriteOnly));
        liste.write("[{\"id\": \"guide\", \"titre\": \"Guide de lecture\", \"langue\": \"fr\", \"type\": \"livre\", "
                    "\"url\": \"" +
                    m_contenu.url(QStringLiteral("/traites/guide.pdf")).toEncoded() + "\"}]");
        liste.close();
        QFile document(m_contenu.chemin(QStringLiteral("traites/guide.pdf")));
        QVERIFY(document.open(QIODevice::WriteOnly));
        document.write("%PDF-1.4\n" + QByteArray(2400, 'x') + "\n%%EOF\n");
        document.close();
        m_fenetre.ouvrir(QSize(480, 800), {}, m_contenu.baseUrl());
    }

    void init() { m_fenetre.revenirAuDebut(); }
    void cleanupTestCase() { m_fenetre.fermer(); }

    void garderPuisLireSansReseau()
    {
        QVERIFY(m_pilote.cliquer(QStringLiteral("boutonMenu")));
        QVERIFY(m_pilote.ouvert(QStringLiteral("tiroir")));
        QVERIFY(m_pilote.cliquer(QStringLiteral("entreeRessources")));
        QVERIFY(m_pilote.ferme(QStringLiteral("tiroir")));
        QTRY_VERIFY_WITH_TIMEOUT(m_pilote.visible(QStringLiteral("document_guide")), 10000);
        QQuickItem *ligne = m_pilote.visible(QStringLiteral("document_guide"));
        QQuickItem *etatGarde = element(QStringLiteral("etatGarde"), ligne);
        QVERIFY(etatGarde && !etatGarde->isVisible());

        QVERIFY(m_pilote.cliquer(element(QStringLiteral("garder"), ligne)));
        QTRY_VERIFY_WITH_TIMEOUT(etatGarde->isVisible(), 10000);
        QCOMPARE(etatGarde->property("text").toString(), QStringLiteral("Gardé hors ligne · 2 ko"));
        const QString garde =
            QDir(TraitesGardes::dossierDans(m_fenetre.app().paths().dataDir())).filePath(QStringLiteral("guide.pdf"));
        QVERIFY(QFile::exists(garde));

        // No network now: a refresh gets nothing from the server, the kept document stays and
        // opens from its file.
        m_fenetre.app().http().setHorsLigneUniquement(true);
        TraiteProvider &traites = m_fenetre.app().traiteProvider();
        QVERIFY(m_pilote.cliquer(QStringLiteral("boutonRafraichir")));
        QTRY_VERIFY(traites.etat()->statut() != EtatChargement::Statut::Chargement);
        QVERIFY(traites.traites().isEmpty());
        QTRY_VERIFY(m_pilote.visible(QStringLiteral("document_guide")));
        ligne = m_pilote.visible(QStringLiteral("document_guide"));
        OuvreurFactice::commun().effacer();
        OuvreurFactice::commun().setStatut(0);
        QVERIFY(m_pilote.cliquer(ligne));
        QTRY_COMPARE(OuvreurFactice::commun().adresses(),
                     QStringList{QUrl::fromLocalFile(garde).toString(QUrl::FullyEncoded)});
        OuvreurFactice::commun().setStatut(3);

        QVERIFY(m_pilote.cliquer(element(QStringLiteral("supprimerGarde"), ligne)));
        QTRY_VERIFY(!QFile::exists(garde));
        // Nothing left to show: the empty state, with its retry.
        QTRY_VERIFY(m_pilote.visible(QStringLiteral("reessayer")));
        QVERIFY(!m_pilote.visible(QStringLiteral("document_guide")));
        m_fenetre.app().http().setHorsLigneUniquement(false);
        QVERIFY2(m_fenetre.avertissements().isEmpty(), qPrintable(m_fenetre.avertissements().join(u'\n')));
    }

    // With the "offline only" switch on, the screens that would ask the server say so in a
    // line, and the server hears nothing while the reader walks through them.
    void ecransSilencieuxLeDisent()
    {
        m_fenetre.app().horsLigneProvider().setActif(true);
        // Marks in the server's log, asked by a client of the test's own: whatever the app asks
        // between them is logged between them.
        QNetworkAccessManager reseau;
        HttpClient direct(reseau, m_contenu.baseUrl());
        const auto marquer = [&](const QString &marque) {
            try {
                AttenteSynchrone::attendre(direct.get(m_contenu.url(marque), std::chrono::seconds(5), 1024));
            } catch (const SefaluError &) {}
            return QTest::qWaitFor([&] { return m_contenu.serveur().outputLines().join(u'\n').contains(marque); });
        };
        QVERIFY(marquer(QStringLiteral("/marque-debut")));
        const qsizetype debut = m_contenu.serveur().outputLines().size();
        for (const QString &entree : {QStringLiteral("entreeRessources"), QStringLiteral("entreeAudioHorsLigne")}) {
            QVERIFY(m_pilote.cliquer(QStringLiteral("boutonMenu")));
            QVERIFY(m_pilote.ouvert(QStringLiteral("tiroir")));
            QVERIFY(m_pilote.cliquer(entree));
            QVERIFY(m_pilote.ferme(QStringLiteral("tiroir")));
            QTRY_VERIFY(m_pilote.visible(QStringLiteral("ligneHorsLigne")));
            QCOMPARE(m_pilote.visible(QStringLiteral("ligneHorsLigne"))->property("text").toString(),
                     QStringLiteral("Hors ligne uniquement : rien n'est demandé au réseau."));
            if (entree == u"entreeRessources")
                QVERIFY(m_pilote.cliquer(QStringLiteral("boutonRafraichir")));
            m_fenetre.revenirAuDebut();
        }
        QVERIFY(marquer(QStringLiteral("/marque-fin")));
        const QStringList entendues = m_contenu.serveur().outputLines().mid(debut).filter(QStringLiteral("\"GET "));
        QVERIFY2(entendues.size() == 1 && entendues.first().contains(QStringLiteral("/marque-fin")),
                 qPrintable(entendues.join(u'\n')));
        m_fenetre.app().horsLigneProvider().setActif(false);
        QVERIFY(!m_pilote.visible(QStringLiteral("ligneHorsLigne")));
        QVERIFY2(m_fenetre.avertissements().isEmpty(), qPrintable(m_fenetre.avertissements().join(u'\n')));
    }
};

QTEST_MAIN(TstTraitesGardesFenetre)
#include "tst_traitesgardesfenetre.moc"
