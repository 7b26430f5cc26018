#pragma once

#include <QString>

// Creates `chemin` and its missing parents. Throws a StateError whose kind says why it could
// not: a full disk, a read-only file system, or a path that cannot be used (a file in the way,
// permissions).
void creerDossier(const QString &chemin);
