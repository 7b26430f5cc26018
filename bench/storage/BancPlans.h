#pragma once

#include <QString>

class AppPaths;
class DatabaseHelper;

// Reading plans on a whole Bible: creating a plan, loading the plans with 10,000 chapters
// read, listing a plan's days and ticking one. Writes into the given (throw-away) databases.
void mesurerPlans(DatabaseHelper &databases, const AppPaths &paths, const QString &fichierPreferences,
                  const QString &code, int runs);
