/*
 * Each constructor hands its object to the Qt parent and sets up its store from references owned
 * elsewhere, which must outlive it.
 */
#include "providers/Depots.h"

DepotFavoris::DepotFavoris(DatabaseHelper &databases, const Horloge &horloge, QObject *parent)
    : QObject(parent),
      m_repository(databases, horloge)
{}

DepotBible::DepotBible(DatabaseHelper &databases, QObject *parent)
    : QObject(parent),
      m_repository(databases)
{}

DepotPreferences::DepotPreferences(PreferencesService &preferences, QObject *parent)
    : QObject(parent),
      m_preferences(preferences)
{}
