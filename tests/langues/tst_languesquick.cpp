// Runs the Qt Quick tests of the Bible-language screens. One reference content server for
// the whole run offers two languages: "xyz" (a real pack) and "err" (whose file is missing).
// Each QML file gets its own SefaluApp, data directory and fixture Bibles, in French.
#include "AppsQuickTest.h"
#include "ContentServerProcess.h"
#include "FixtureBible.h"

#include <QDir>
#include <QFile>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(SefaluPlugin)

class Preparation : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable()
    {
        AppsQuickTest::preparerApplication();

        QDir(m_contenu.path()).mkpath(QStringLiteral("bibles"));
        FixtureBible::ecrire(m_contenu.filePath(QStringLiteral("bibles/bible_xyz.db")), TestEnvironment::cle);
        if (!m_serveur.start(m_contenu.path()))
            qFatal("The content server did not start: %s", qPrintable(m_serveur.errors()));
        m_apps.setServeur(m_serveur.baseUrl());
        const QString base = m_serveur.baseUrl().toString();
        QFile catalogue(m_contenu.filePath(QStringLiteral("bibles.json")));
        if (!catalogue.open(QIODevice::WriteOnly))
            qFatal("Cannot write the catalogue");
        catalogue.write(
            QStringLiteral(R"([{"code": "xyz", "label": "XYZ", "nom": "Xyzien", "seulement_nt": true, )"
                           R"("db_url": "%1/bibles/bible_xyz.db", "taille_mb": 12.6}, )"
                           R"({"code": "err", "nom": "Errien", "db_url": "%1/bibles/absente.db", "taille_mb": 3}])")
                .arg(base)
                .toUtf8());
    }

    void qmlEngineAvailable(QQmlEngine *engine) { m_apps.attacher(*engine); }

private:
    QTemporaryDir m_contenu;
    ContentServerProcess m_serveur;
    AppsQuickTest m_apps;
};

QUICK_TEST_MAIN_WITH_SETUP(langues, Preparation)

#include "tst_languesquick.moc"
