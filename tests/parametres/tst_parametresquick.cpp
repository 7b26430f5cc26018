// Runs the Qt Quick tests of the settings tab and the side drawer. One reference content
// server for the whole run offers one language to download ("xyz") and publishes a new app
// version; each QML file gets its own SefaluApp and data directory, in French, on 15 January
// 2025. The test installation has no WhatsApp number, so the contact link cannot open.
#include "AppsQuickTest.h"
#include "ContenuServi.h"

#include <QFile>
#include <QQmlEngine>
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
        if (!m_contenu.demarrer())
            qFatal("The content server did not start: %s", qPrintable(m_contenu.erreurs()));
        m_apps.setServeur(m_contenu.baseUrl());
        const bool ecrit = m_contenu.ecrireCatalogue(
            QByteArrayLiteral("[{\"code\": \"xyz\", \"label\": \"XYZ\", \"nom\": \"Xyzien\", \"seulement_nt\": true, "
                              "\"db_url\": \"%BASE%/bibles/bible_xyz.db\", \"taille_mb\": 12.6}]"));
        QFile version(m_contenu.chemin(QStringLiteral("version.json")));
        if (!ecrit || !version.open(QIODevice::WriteOnly) ||
            version.write("{\"version_app\": \"9.9.9\", \"url_apk\": \"https://example.org/releases/9.9.9\"}") < 0)
            qFatal("Cannot write the served content");
    }

    void qmlEngineAvailable(QQmlEngine *engine) { m_apps.attacher(*engine); }

private:
    ContenuServi m_contenu;
    AppsQuickTest m_apps;
};

QUICK_TEST_MAIN_WITH_SETUP(parametres, Preparation)

#include "tst_parametresquick.moc"
