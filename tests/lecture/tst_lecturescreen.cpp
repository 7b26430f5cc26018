// Runs the Qt Quick tests of the reading screen, on a real SefaluApp per engine with
// canonical French, English and Bassa Bibles and a New-Testament-only Ghomala' one.
#include "BibleCanonique.h"
#include "BiblePackWriter.h"
#include "app/SefaluApp.h"
#include "core/config/AppPaths.h"
#include "core/config/InstallationSettings.h"
#include "core/theme/PoliceIcones.h"

#include <QDir>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QSettings>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(SefaluPlugin)

namespace {
const QByteArray kCle = QByteArrayLiteral("EcranTestKeyEcranTestKeyEcranTestKey1234567890");
} // namespace

class Preparation : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        PoliceIcones::charger();
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        auto dossier = std::make_unique<QTemporaryDir>();
        const QString donnees = dossier->filePath(QStringLiteral("data"));
        const QString assets = dossier->filePath(QStringLiteral("root"));
        QDir().mkpath(assets + QStringLiteral("/assets/data"));
        const auto ecrire = [&](const QString &code, bool nouveauTestamentSeul) {
            BiblePackWriter::ecrire(BibleCanonique::texte(code, nouveauTestamentSeul),
                                    assets + QStringLiteral("/assets/data/bible_%1.db").arg(code), kCle);
        };
        ecrire(QStringLiteral("fr"), false);
        ecrire(QStringLiteral("en"), false);
        ecrire(QStringLiteral("bas"), false);
        ecrire(QStringLiteral("bbj"), true);
        QDir().mkpath(donnees);
        QSettings(donnees + QStringLiteral("/preferences.ini"), QSettings::IniFormat)
            .setValue(QStringLiteral("langue_defaut"), QStringLiteral("fr"));
        // Port 9 (discard) answers nothing: the language list stays the installed one.
        auto app = std::make_unique<SefaluApp>(AppPaths::custom(donnees, assets),
                                               InstallationSettings::fromValues(QUrl(QStringLiteral("http://127.0.0.1:9")), kCle));
        app->attacher(*engine);
        m_dossiers.push_back(std::move(dossier));
        m_apps.push_back(std::move(app));
    }

private:
    std::vector<std::unique_ptr<QTemporaryDir>> m_dossiers;
    std::vector<std::unique_ptr<SefaluApp>> m_apps;
};

QUICK_TEST_MAIN_WITH_SETUP(lecturescreen, Preparation)

#include "tst_lecturescreen.moc"
