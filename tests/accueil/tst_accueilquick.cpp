// Runs the Qt Quick tests of the home, favorites and resources screens. Each QML file gets
// its own SefaluApp and data directory, with canonical French and English Bibles and a
// New-Testament-only Ghomala' one, in French.
//
// Built twice: with the reference content server serving a tract list and the daily
// pictures, and (SEFALU_HORS_LIGNE) with a base URL where nothing answers.
#include "BibleCanonique.h"
#include "TestEnvironment.h"

#include "app/SefaluApp.h"
#include "core/theme/PoliceIcones.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QSettings>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#ifndef SEFALU_HORS_LIGNE
#include "ContentServerProcess.h"
#endif

#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(SefaluPlugin)

class Preparation : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        PoliceIcones::charger();
#ifdef SEFALU_HORS_LIGNE
        // The discard port: nothing listens there.
        m_base = QUrl(QStringLiteral("http://127.0.0.1:9"));
#else
        QDir contenu(m_contenu.path());
        contenu.mkpath(QStringLiteral("plaquettes"));
        contenu.mkpath(QStringLiteral("traites"));
        for (int jour = 1; jour <= 121; ++jour) {
            QImage image(32, 20, QImage::Format_RGB32);
            image.fill(QColor::fromHsv((jour * 3) % 360, 120, 200));
            image.save(contenu.filePath(QStringLiteral("plaquettes/plaquette_%1.jpg").arg(jour, 3, 10, QLatin1Char('0'))));
        }
        if (!m_serveur.start(m_contenu.path()))
            qFatal("The content server did not start: %s", qPrintable(m_serveur.errors()));
        m_base = m_serveur.baseUrl();
        QFile liste(contenu.filePath(QStringLiteral("traites/traites.json")));
        if (!liste.open(QIODevice::WriteOnly))
            qFatal("Cannot write the tract list");
        liste.write(QStringLiteral(R"([{"id": "t1", "titre": "Bienvenue", "langue": "fr", "url": "%1/traites/bienvenue.pdf"}, )"
                                   R"({"id": "l1", "titre": "Guide de lecture", "langue": "fr", "type": "livre", )"
                                   R"("url": "%1/traites/guide.pdf"}, )"
                                   R"({"id": "a1", "titre": "Affiche", "langue": "fr", "type": "affiche", )"
                                   R"("url": "%1/traites/affiche.pdf"}])")
                        .arg(m_base.toString())
                        .toUtf8());
#endif
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        auto environnement = std::make_unique<TestEnvironment>();
        BibleCanonique::installer(*environnement, QStringLiteral("fr"));
        BibleCanonique::installer(*environnement, QStringLiteral("en"));
        BibleCanonique::installer(*environnement, QStringLiteral("bbj"), true);
        QSettings(environnement->paths().preferencesFile(), QSettings::IniFormat)
            .setValue(QStringLiteral("langue_defaut"), QStringLiteral("fr"));
        auto app = std::make_unique<SefaluApp>(
            AppPaths::custom(environnement->paths().dataDir(), environnement->paths().assetsRoot()),
            InstallationSettings::fromValues(m_base, TestEnvironment::cle));
        app->attacher(*engine);
        m_environnements.push_back(std::move(environnement));
        m_apps.push_back(std::move(app));
    }

private:
    QUrl m_base;
#ifndef SEFALU_HORS_LIGNE
    QTemporaryDir m_contenu;
    ContentServerProcess m_serveur;
#endif
    std::vector<std::unique_ptr<TestEnvironment>> m_environnements;
    std::vector<std::unique_ptr<SefaluApp>> m_apps;
};

QUICK_TEST_MAIN_WITH_SETUP(accueil, Preparation)

#include "tst_accueilquick.moc"
