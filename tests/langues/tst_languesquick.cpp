// Runs the Qt Quick tests of the Bible-language screens. One reference content server for
// the whole run offers three languages: "xyz" (a real pack), "err" (whose file is missing)
// and "lent", served by a scripted peer that sends a little and then stalls. Built with
// SEFALU_HORS_LIGNE, no server answers at all. Each QML file gets its own SefaluApp, data
// directory and fixture Bibles, in French.
#include "AppsQuickTest.h"
#include "ContenuServi.h"
#include "FixtureBible.h"
#include "ServeurHttpBrut.h"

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
#ifndef SEFALU_HORS_LIGNE
        if (!m_contenu.demarrer())
            qFatal("The content server did not start: %s", qPrintable(m_contenu.erreurs()));
        if (!m_bloque.demarrer())
            qFatal("The stalling server did not start");
        m_bloque.jouer({{ServeurHttpBrut::entetes(200, "application/octet-stream", 100000) + QByteArray(5000, 'x'), 0}},
                       false);
        m_apps.setServeur(m_contenu.baseUrl());
        const bool ecrit = m_contenu.ecrireCatalogue(
            QStringLiteral(R"([{"code": "xyz", "label": "XYZ", "nom": "Xyzien", "seulement_nt": true, )"
                           R"("db_url": "%BASE%/bibles/bible_xyz.db", "taille_mb": 12.6}, )"
                           R"({"code": "err", "nom": "Errien", "db_url": "%BASE%/bibles/absente.db", "taille_mb": 3}, )"
                           R"({"code": "lent", "nom": "Lentien", "db_url": "%1"}])")
                .arg(m_bloque.url(QStringLiteral("/bible_lent.db")).toString())
                .toUtf8());
        if (!ecrit)
            qFatal("Cannot write the catalogue");
#endif
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        m_apps.attacher(*engine);
    }

private:
    ContenuServi m_contenu;
    ServeurHttpBrut m_bloque;
    AppsQuickTest m_apps;
};

QUICK_TEST_MAIN_WITH_SETUP(langues, Preparation)

#include "tst_languesquick.moc"
