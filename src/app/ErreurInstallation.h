#pragma once

#include "core/config/InstallationSettings.h"

#include <QVariantMap>

class AppPaths;

// A start without usable installation settings: said on the error output and, where a reader
// can see a window, in one that explains it in the interface language.
namespace ErreurInstallation {
// The window's initial properties for this failure.
QVariantMap proprietes(const InstallationSettingsError &erreur);
// Prints the failure, shows the window until it is closed (not on a display nobody sees:
// offscreen, minimal), and returns the exit code of a failed start.
int signaler(const InstallationSettingsError &erreur, const AppPaths &chemins);
} // namespace ErreurInstallation
