#pragma once

#include "core/utils/Horloge.h"
#include "data/repositories/BibleRepository.h"
#include "data/repositories/FavoriRepository.h"

#include <QObject>

class DatabaseHelper;
class PreferencesService;

// The stores that the screens' own state objects read and write. The app owns one of each
// for the whole run and QML hands them on, as it hands on the reading state:
//   ListeFavoris { bible: BibleProvider; depot: DepotFavoris }
//   EtatTelechargementsAudio { depotBible: DepotBible; … }
// so that a state object never reaches for the databases or the preferences itself, and a
// test gives it stores of its own. Each outlives every screen, so a task that a closed
// screen left running still has its store.

// The reader's favorite verses (the application database).
class DepotFavoris : public QObject
{
    Q_OBJECT

public:
    // `horloge` dates the additions.
    explicit DepotFavoris(DatabaseHelper &databases, const Horloge &horloge = Horloge::systeme(),
                          QObject *parent = nullptr);

    FavoriRepository &repository() { return m_repository; }

private:
    FavoriRepository m_repository;
};

// The Bible databases: books, chapters and the word search.
class DepotBible : public QObject
{
    Q_OBJECT

public:
    explicit DepotBible(DatabaseHelper &databases, QObject *parent = nullptr);

    BibleRepository &repository() { return m_repository; }

private:
    BibleRepository m_repository;
};

// The reader's settings.
class DepotPreferences : public QObject
{
    Q_OBJECT

public:
    explicit DepotPreferences(PreferencesService &preferences, QObject *parent = nullptr);

    PreferencesService &preferences() { return m_preferences; }

private:
    PreferencesService &m_preferences;
};
