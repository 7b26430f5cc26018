/*
 * Connects QML names to the objects SefaluApp owns. When QML first uses one of these names, the
 * engine calls create() in the matching struct, which passes the matching SefaluApp getter to
 * depuisApp(); that getter builds the object or returns the existing one. SefaluApp::attacher()
 * must therefore have run on the engine before QML touches a name declared here. The structs hold
 * no state, and in each of them the foreign type, the QML name and the getter have to agree.
 */
#pragma once

#include "app/SefaluApp.h"
#include "platform/UrlOpener.h"
#include "providers/AudioProvider.h"
#include "providers/BibleProvider.h"
#include "providers/ChallengeProvider.h"
#include "providers/CopiesProvider.h"
#include "providers/Depots.h"
#include "providers/DerniereLecture.h"
#include "providers/DonneesPersonnellesProvider.h"
#include "providers/HorsLigneProvider.h"
#include "providers/IndexAudioProvider.h"
#include "providers/LanguesBibliqueProvider.h"
#include "providers/LecturePrefsProvider.h"
#include "providers/LocaleProvider.h"
#include "providers/MiseAJourProvider.h"
#include "providers/PartageProvider.h"
#include "providers/PlanLectureProvider.h"
#include "providers/ReglagesProvider.h"
#include "providers/TelechargementsAudioProvider.h"
#include "providers/ThemeProvider.h"
#include "providers/TraiteProvider.h"
#include "services/PlaquetteService.h"

#include <QJSEngine>
#include <QLoggingCategory>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

// QML sees the shared state objects as singletons named after their class. Each factory
// asks the engine's SefaluApp, so the object is the app's own one, created on first lookup.
namespace QmlSingletons {
// The getter is a template argument returning T&, so pairing a type with another type's getter
// fails to compile instead of giving QML the wrong object. Two engines attached to the same app
// receive the same object.
template<typename T, T &(SefaluApp::*getter)()>
T *depuisApp(QQmlEngine *engine)
{
    SefaluApp *app = SefaluApp::depuis(engine);
    // Reached when attacher() was not called on this engine. QML then gets no object for the name,
    // and the log says why.
    if (!app) {
        qCritical("No SefaluApp is attached to this QML engine");
        return nullptr;
    }
    // The getter returns a reference, so past this point the result is not null. The object lives
    // in a unique_ptr of the app, and a deletion by the engine would free it twice.
    T *objet = &(app->*getter)();
    // The app owns it: the engine must never delete it.
    QJSEngine::setObjectOwnership(objet, QJSEngine::CppOwnership);
    return objet;
}
} // namespace QmlSingletons

// Built from the preferences alone, so its first lookup brings up no other provider.
struct ThemeProviderSingleton
{
    // QML_FOREIGN makes the registration describe ThemeProvider, not this struct, while the engine
    // still takes create() from here. The structs below follow the same pattern.
    Q_GADGET
    QML_FOREIGN(ThemeProvider)
    QML_NAMED_ELEMENT(ThemeProvider)
    QML_SINGLETON

public:
    static ThemeProvider *create(QQmlEngine *engine, QJSEngine *)
    {
        return QmlSingletons::depuisApp<ThemeProvider, &SefaluApp::themeProvider>(engine);
    }
};

// Already exists when QML looks it up, since attacher() creates it to set the interface language
// before anything is shown.
struct LocaleProviderSingleton
{
    Q_GADGET
    QML_FOREIGN(LocaleProvider)
    QML_NAMED_ELEMENT(LocaleProvider)
    QML_SINGLETON

public:
    static LocaleProvider *create(QQmlEngine *engine, QJSEngine *)
    {
        return QmlSingletons::depuisApp<LocaleProvider, &SefaluApp::localeProvider>(engine);
    }
};

// A first lookup also creates the notification service and the BibleProvider if they are not there
// yet.
struct PlanLectureProviderSingleton
{
    Q_GADGET
    QML_FOREIGN(PlanLectureProvider)
    QML_NAMED_ELEMENT(PlanLectureProvider)
    QML_SINGLETON

public:
    static PlanLectureProvider *create(QQmlEngine *engine, QJSEngine *)
    {
        return QmlSingletons::depuisApp<PlanLectureProvider, &SefaluApp::planLectureProvider>(engine);
    }
};

// The same object serves DerniereLecture, the reading plan and the audio follower, so a change
// made from QML is made to the one they hold.
struct BibleProviderSingleton
{
    Q_GADGET
    QML_FOREIGN(BibleProvider)
    QML_NAMED_ELEMENT(BibleProvider)
    QML_SINGLETON

public:
    static BibleProvider *create(QQmlEngine *engine, QJSEngine *)
    {
        return QmlSingletons::depuisApp<BibleProvider, &SefaluApp::bibleProvider>(engine);
    }
};

// Built on the database helper and the app's clock, without going through BibleProvider.
struct DepotFavorisSingleton
{
    Q_GADGET
    QML_FOREIGN(DepotFavoris)
    QML_NAMED_ELEMENT(DepotFavoris)
    QML_SINGLETON

public:
    static DepotFavoris *create(QQmlEngine *engine, QJSEngine *)
    {
        return QmlSingletons::depuisApp<DepotFavoris, &SefaluApp::depotFavoris>(engine);
    }
};

struct DepotBibleSingleton
{
    Q_GADGET
    QML_FOREIGN(DepotBible)
    QML_NAMED_ELEMENT(DepotBible)
    QML_SINGLETON

public:
    static DepotBible *create(QQmlEngine *engine, QJSEngine *)
    {
        return QmlSingletons::depuisApp<DepotBible, &SefaluApp::depotBible>(engine);
    }
};

// Works on the same preferences object as the other providers, not on a second copy of the file.
struct DepotPreferencesSingleton
{
    Q_GADGET
    QML_FOREIGN(DepotPreferences)
    QML_NAMED_ELEMENT(DepotPreferences)
    QML_SINGLETON

public:
    static DepotPreferences *create(QQmlEngine *engine, QJSEngine *)
    {
        return QmlSingletons::depuisApp<DepotPreferences, &SefaluApp::depotPreferences>(engine);
    }
};

struct LecturePrefsProviderSingleton
{
    Q_GADGET
    QML_FOREIGN(LecturePrefsProvider)
    QML_NAMED_ELEMENT(LecturePrefsProvider)
    QML_SINGLETON

public:
    static LecturePrefsProvider *create(QQmlEngine *engine, QJSEngine *)
    {
        return QmlSingletons::depuisApp<LecturePrefsProvider, &SefaluApp::lecturePrefsProvider>(engine);
    }
};

// Creates the BibleProvider too when this name is used first.
struct DerniereLectureSingleton
{
    Q_GADGET
    QML_FOREIGN(DerniereLecture)
    QML_NAMED_ELEMENT(DerniereLecture)
    QML_SINGLETON

public:
    static DerniereLecture *create(QQmlEngine *engine, QJSEngine *)
    {
        return QmlSingletons::depuisApp<DerniereLecture, &SefaluApp::derniereLecture>(engine);
    }
};

// The first lookup also starts a refresh of the language list.
struct LanguesBibliqueProviderSingleton
{
    Q_GADGET
    QML_FOREIGN(LanguesBibliqueProvider)
    QML_NAMED_ELEMENT(LanguesBibliqueProvider)
    QML_SINGLETON

public:
    static LanguesBibliqueProvider *create(QQmlEngine *engine, QJSEngine *)
    {
        return QmlSingletons::depuisApp<LanguesBibliqueProvider, &SefaluApp::languesBibliqueProvider>(engine);
    }
};

// Brings up the tract service, the kept tracts and the URL opener with it.
struct TraiteProviderSingleton
{
    Q_GADGET
    QML_FOREIGN(TraiteProvider)
    QML_NAMED_ELEMENT(TraiteProvider)
    QML_SINGLETON

public:
    static TraiteProvider *create(QQmlEngine *engine, QJSEngine *)
    {
        return QmlSingletons::depuisApp<TraiteProvider, &SefaluApp::traiteProvider>(engine);
    }
};

// The getter builds a DesktopUrlOpener; QML only sees the UrlOpener interface.
struct UrlOpenerSingleton
{
    Q_GADGET
    QML_FOREIGN(UrlOpener)
    QML_NAMED_ELEMENT(UrlOpener)
    QML_SINGLETON

public:
    static UrlOpener *create(QQmlEngine *engine, QJSEngine *)
    {
        return QmlSingletons::depuisApp<UrlOpener, &SefaluApp::urlOpener>(engine);
    }
};

struct PlaquetteServiceSingleton
{
    Q_GADGET
    QML_FOREIGN(PlaquetteService)
    QML_NAMED_ELEMENT(PlaquetteService)
    QML_SINGLETON

public:
    static PlaquetteService *create(QQmlEngine *engine, QJSEngine *)
    {
        return QmlSingletons::depuisApp<PlaquetteService, &SefaluApp::plaquetteService>(engine);
    }
};

// The heaviest first lookup here: it sets up downloads, the audio index, the Bible source and the
// follower that links audio to the reading screen.
struct AudioProviderSingleton
{
    Q_GADGET
    QML_FOREIGN(AudioProvider)
    QML_NAMED_ELEMENT(AudioProvider)
    QML_SINGLETON

public:
    static AudioProvider *create(QQmlEngine *engine, QJSEngine *)
    {
        return QmlSingletons::depuisApp<AudioProvider, &SefaluApp::audioProvider>(engine);
    }
};

// Shares its download service with AudioProvider, so both work through one object.
struct TelechargementsAudioProviderSingleton
{
    Q_GADGET
    QML_FOREIGN(TelechargementsAudioProvider)
    QML_NAMED_ELEMENT(TelechargementsAudioProvider)
    QML_SINGLETON

public:
    static TelechargementsAudioProvider *create(QQmlEngine *engine, QJSEngine *)
    {
        return QmlSingletons::depuisApp<TelechargementsAudioProvider, &SefaluApp::telechargementsAudioProvider>(engine);
    }
};

struct CopiesProviderSingleton
{
    Q_GADGET
    QML_FOREIGN(CopiesProvider)
    QML_NAMED_ELEMENT(CopiesProvider)
    QML_SINGLETON

public:
    static CopiesProvider *create(QQmlEngine *engine, QJSEngine *)
    {
        return QmlSingletons::depuisApp<CopiesProvider, &SefaluApp::copiesProvider>(engine);
    }
};

// Creates CopiesProvider as well, whichever of the two names QML uses first.
struct PartageProviderSingleton
{
    Q_GADGET
    QML_FOREIGN(PartageProvider)
    QML_NAMED_ELEMENT(PartageProvider)
    QML_SINGLETON

public:
    static PartageProvider *create(QQmlEngine *engine, QJSEngine *)
    {
        return QmlSingletons::depuisApp<PartageProvider, &SefaluApp::partageProvider>(engine);
    }
};

struct IndexAudioProviderSingleton
{
    Q_GADGET
    QML_FOREIGN(IndexAudioProvider)
    QML_NAMED_ELEMENT(IndexAudioProvider)
    QML_SINGLETON

public:
    static IndexAudioProvider *create(QQmlEngine *engine, QJSEngine *)
    {
        return QmlSingletons::depuisApp<IndexAudioProvider, &SefaluApp::indexAudioProvider>(engine);
    }
};

// Reaches the notification service, the same one the reading plan uses.
struct ReglagesProviderSingleton
{
    Q_GADGET
    QML_FOREIGN(ReglagesProvider)
    QML_NAMED_ELEMENT(ReglagesProvider)
    QML_SINGLETON

public:
    static ReglagesProvider *create(QQmlEngine *engine, QJSEngine *)
    {
        return QmlSingletons::depuisApp<ReglagesProvider, &SefaluApp::reglagesProvider>(engine);
    }
};

// Its first lookup also installs the reload that follows a replacement of app.db's content.
struct DonneesPersonnellesProviderSingleton
{
    Q_GADGET
    QML_FOREIGN(DonneesPersonnellesProvider)
    QML_NAMED_ELEMENT(DonneesPersonnellesProvider)
    QML_SINGLETON

public:
    static DonneesPersonnellesProvider *create(QQmlEngine *engine, QJSEngine *)
    {
        return QmlSingletons::depuisApp<DonneesPersonnellesProvider, &SefaluApp::donneesPersonnellesProvider>(engine);
    }
};

struct HorsLigneProviderSingleton
{
    Q_GADGET
    QML_FOREIGN(HorsLigneProvider)
    QML_NAMED_ELEMENT(HorsLigneProvider)
    QML_SINGLETON

public:
    static HorsLigneProvider *create(QQmlEngine *engine, QJSEngine *)
    {
        return QmlSingletons::depuisApp<HorsLigneProvider, &SefaluApp::horsLigneProvider>(engine);
    }
};

// Creates the update service behind it, which has no QML name of its own here.
struct MiseAJourProviderSingleton
{
    Q_GADGET
    QML_FOREIGN(MiseAJourProvider)
    QML_NAMED_ELEMENT(MiseAJourProvider)
    QML_SINGLETON

public:
    static MiseAJourProvider *create(QQmlEngine *engine, QJSEngine *)
    {
        return QmlSingletons::depuisApp<MiseAJourProvider, &SefaluApp::miseAJourProvider>(engine);
    }
};

// Can exist before QML asks for it, because SefaluApp::ecouterLiensEntrants() creates it to
// receive links.
struct ChallengeProviderSingleton
{
    Q_GADGET
    QML_FOREIGN(ChallengeProvider)
    QML_NAMED_ELEMENT(ChallengeProvider)
    QML_SINGLETON

public:
    static ChallengeProvider *create(QQmlEngine *engine, QJSEngine *)
    {
        return QmlSingletons::depuisApp<ChallengeProvider, &SefaluApp::challengeProvider>(engine);
    }
};
