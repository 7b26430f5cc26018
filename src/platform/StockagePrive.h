#pragma once

#include <QString>

class AppPaths;

// The reader's data is personal: the data directory is for its owner only (0700), and so are
// the application database and the preferences (0600). New ones are created so; ones left
// open to other users by an earlier version are tightened. All blocking file work.
namespace StockagePrive {

// Creates `chemin` for its owner only when missing (its parents as the system makes them),
// or takes away the group's and others' rights. Throws StateError when it cannot be created.
void preparerDossier(const QString &chemin);
// Creates `chemin` empty for its owner only when missing, or takes away the group's and
// others' rights. Throws StateError when it cannot be created.
void preparerFichier(const QString &chemin);
// Takes away the group's and others' rights from `chemin` when it exists.
void resserrerSiPresent(const QString &chemin);

// The application database with its journal files, in a private data directory.
void preparerBaseApplication(const AppPaths &paths);
// The preferences file (and its folder when it lies outside the data directory).
void preparerPreferences(const QString &fichier);
// Everything above, at start.
void preparer(const AppPaths &paths);

} // namespace StockagePrive
