/*
 * Reports a failed start twice over: a line on stderr, then, on a display someone can see, a QML
 * window given the same failure's kind and paths.
 */
#include "ErreurInstallation.h"

#include "core/config/AppPaths.h"
#include "data/preferences/PreferencesService.h"
#include "l10n/AppLocalizations.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QUrl>

#include <cstdio>

namespace ErreurInstallation {
QVariantMap proprietes(const InstallationSettingsError &erreur)
{
    return {{QStringLiteral("genre"), static_cast<int>(erreur.kind())}, {QStringLiteral("chemins"), erreur.paths()}};
}

int signaler(const InstallationSettingsError &erreur, const AppPaths &chemins)
{
    std::fprintf(stderr, "Sefalu cannot start: installation settings: %s\n", erreur.what());
    const QString plateforme = QGuiApplication::platformName();
    if (plateforme == QLatin1String("offscreen") || plateforme == QLatin1String("minimal"))
        return 1;

    // The reader's chosen language if there is one, else the system's.
    const PreferencesService preferences(chemins.preferencesFile());
    AppLocalizations textes;
    textes.appliquer(preferences.getLangueDefaut());
    QQmlApplicationEngine engine;
    // Set before load(), since initial properties only reach root objects created afterwards.
    engine.setInitialProperties(proprietes(erreur));
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Sefalu/app/FenetreErreurInstallation.qml")));
    // A QML file that fails to load leaves no root object; exec() would then wait with no window
    // whose closing could end it.
    if (engine.rootObjects().isEmpty())
        return 1;
    QGuiApplication::exec();
    return 1;
}
} // namespace ErreurInstallation
