// Runs the Qt Quick tests of the home, favorites and resources screens. Each QML file gets
// its own SefaluApp and data directory, with canonical French and English Bibles and a
// New-Testament-only Ghomala' one, in French.
//
// Built twice: with the reference content server serving a tract list and the daily
// pictures, and (SEFALU_HORS_LIGNE) with a base URL where nothing answers.
#include "AppsQuickTest.h"
#include "BibleCanonique.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#ifndef SEFALU_HORS_LIGNE
#include "ContentServerProcess.h"
#endif

Q_IMPORT_QML_PLUGIN(SefaluPlugin)

class Preparation : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable()
    {
        AppsQuickTest::preparerApplication();
#ifndef SEFALU_HORS_LIGNE
        QDir contenu(m_contenu.path());
        contenu.mkpath(QStringLiteral("plaquettes"));
        contenu.mkpath(QStringLiteral("traites"));
        for (int jour = 1; jour <= 121; ++jour) {
            QImage image(32, 20, QImage::Format_RGB32);
            image.fill(QColor::fromHsv((jour * 3) % 360, 120, 200));
            image.save(
                contenu.filePath(QStringLiteral("plaquettes/plaquette_%1.jpg").arg(jour, 3, 10, QLatin1Char('0'))));
        }
        if (!m_serveur.start(m_contenu.path()))
            qFatal("The content server did not start: %s", qPrintable(m_serveur.errors()));
        m_apps.setServeur(m_serveur.baseUrl());
        QFile liste(contenu.filePath(QStringLiteral("traites/traites.json")));
        if (!liste.open(QIODevice::WriteOnly))
            qFatal("Cannot write the tract list");
        liste.write(
            QStringLiteral(R"([{"id": "t1", "titre": "Bienvenue", "langue": "fr", "url": "%1/traites/bienvenue.pdf"}, )"
                           R"({"id": "l1", "titre": "Guide de lecture", "langue": "fr", "type": "livre", )"
                           R"("url": "%1/traites/guide.pdf"}, )"
                           R"({"id": "a1", "titre": "Affiche", "langue": "fr", "type": "affiche", )"
                           R"("url": "%1/traites/affiche.pdf"}])")
                .arg(m_serveur.baseUrl().toString())
                .toUtf8());
#endif
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        m_apps.attacher(*engine, [](TestEnvironment &environnement) {
            BibleCanonique::installer(environnement, QStringLiteral("fr"));
            BibleCanonique::installer(environnement, QStringLiteral("en"));
            BibleCanonique::installer(environnement, QStringLiteral("bbj"), true);
        });
    }

private:
#ifndef SEFALU_HORS_LIGNE
    QTemporaryDir m_contenu;
    ContentServerProcess m_serveur;
#endif
    // Without a server, the default address where nothing answers.
    AppsQuickTest m_apps;
};

QUICK_TEST_MAIN_WITH_SETUP(accueil, Preparation)

#include "tst_accueilquick.moc"
