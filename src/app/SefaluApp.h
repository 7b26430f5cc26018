#pragma once

#include "core/config/AppPaths.h"
#include "core/config/InstallationSettings.h"
#include "core/constants/AppConstants.h"
#include "core/utils/Horloge.h"
#include "data/database/DatabaseHelper.h"
#include "data/preferences/PreferencesService.h"
#include "l10n/AppLocalizations.h"
#include "platform/IncomingLink.h"
#include "services/http/HttpClient.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <memory>

class QQmlApplicationEngine;
class QQmlEngine;
class TelechargementAudioService;
class AudioProvider;
class ServiceMpris;
class SuiviLectureAudio;
class BibleProvider;
class ChallengeProvider;
class ChallengeSyncService;
class IncomingLinks;
class LanguesBibliqueProvider;
class LanguesBibliqueService;
class LecturePrefsProvider;
class DerniereLecture;
class DepotBible;
class DepotFavoris;
class DepotPreferences;
class PlaquetteService;
class TraiteProvider;
class NotificationService;
class PlanLectureProvider;
class TraiteService;
class TraitesGardes;
class LocaleProvider;
class ThemeProvider;
class TelechargementsAudioProvider;
class CopiesProvider;
class PartageProvider;
class IndexAudioProvider;
class MiseAJourService;
class UrlOpener;
class MiseAJourProvider;
class ReglagesProvider;
class DonneesPersonnellesProvider;
class HorsLigneProvider;

// The composition root. It owns the services, one each for the whole run, and the shared
// state objects that screens look up by type: each is created on its first lookup and
// lives until the app goes, so a change of theme or language never recreates one.
// Nothing here opens a database or touches the network: that waits for the screens.
class SefaluApp : public QObject
{
    Q_OBJECT

public:
    // `horloge` says what time it is to every state object and service of the app.
    SefaluApp(AppPaths paths, InstallationSettings installation, const Horloge &horloge = Horloge::systeme(),
              QObject *parent = nullptr);
    ~SefaluApp() override;

    // Services.
    const AppPaths &paths() const { return m_paths; }
    const AppConstants &constants() const { return m_constants; }
    PreferencesService &preferences() { return m_preferences; }
    DatabaseHelper &databaseHelper() { return m_databaseHelper; }
    // Every call to the content server and every download goes through this client.
    HttpClient &http() { return m_http; }
    QNetworkAccessManager &reseau() { return m_reseau; }
    LanguesBibliqueService &languesBibliqueService();
    TraiteService &traiteService();
    // The documents kept offline (local sharing serves their folder).
    TraitesGardes &traitesGardes();
    // The picture of the day, kept in the data directory.
    PlaquetteService &plaquetteService();
    // The reading reminder and the behind-schedule notice.
    NotificationService &notificationService();
    // Chapter audio files, under the data directory's "audio" folder.
    TelechargementAudioService &telechargementAudioService();
    // Group challenges: synchronisation with the content server, leaderboards, share links.
    ChallengeSyncService &challengeSyncService();

    // Shared state objects, in the order the screens rely on them. The reading, plan,
    // challenge, reading-preference, audio, tract and Bible-language providers join
    // this list, each with its own lazy getter and QML singleton.
    ThemeProvider &themeProvider();
    LocaleProvider &localeProvider();
    // Reloads the catalogue when created, without waiting for it.
    LanguesBibliqueProvider &languesBibliqueProvider();
    BibleProvider &bibleProvider();
    // The stores that QML hands to the screens' own state objects.
    DepotFavoris &depotFavoris();
    DepotBible &depotBible();
    DepotPreferences &depotPreferences();
    PlanLectureProvider &planLectureProvider();
    ChallengeProvider &challengeProvider();
    LecturePrefsProvider &lecturePrefsProvider();
    DerniereLecture &derniereLecture();
    TraiteProvider &traiteProvider();
    // The chapter audio and its one player (libmpv's output from SEFALU_AUDIO_OUTPUT when set).
    AudioProvider &audioProvider();
    // Offers the audio player to the desktop's media keys and widgets; once the window is up.
    void publierControlesMedia();
    // The book audio downloads of the offline audio screen, running for the whole run.
    TelechargementsAudioProvider &telechargementsAudioProvider();
    CopiesProvider &copiesProvider();
    // Sharing on the local network and installing from a nearby Sefalu.
    PartageProvider &partageProvider();
    IndexAudioProvider &indexAudioProvider();
    // The reminder time, the build's version and the support contact, for the settings and the drawer.
    ReglagesProvider &reglagesProvider();
    // New versions on the content server; the package address opens in the browser here.
    MiseAJourService &miseAJourService();
    // The desktop's opener, shared by the screens, the share dialog's mail and the updates.
    UrlOpener &urlOpener();
    MiseAJourProvider &miseAJourProvider();
    // Backups, export and import of the reader's data; the state objects read again after a
    // restore or an import.
    DonneesPersonnellesProvider &donneesPersonnellesProvider();
    // The "offline only" switch of the settings.
    HorsLigneProvider &horsLigneProvider();

    // Makes this app's state objects the QML singletons of `engine`, and keeps the
    // engine's texts in the interface language from now on.
    void attacher(QQmlEngine &engine);
    // The app attached to `engine`, for the QML singleton factories.
    static SefaluApp *depuis(const QQmlEngine *engine);

    // Attaches to `engine` and loads the main window into it.
    void demarrer(QQmlApplicationEngine &engine);

    // Hands the link the app was launched with, then every link received while it runs, to
    // the challenge state, which opens the challenge a link names.
    void ecouterLiensEntrants(IncomingLinks &liens);

private:
    void appliquerLangue();

    AppPaths m_paths;
    AppConstants m_constants;
    const Horloge &m_horloge;
    PreferencesService m_preferences;
    DatabaseHelper m_databaseHelper;
    AppLocalizations m_localisations;
    QNetworkAccessManager m_reseau;
    HttpClient m_http;
    std::unique_ptr<LanguesBibliqueService> m_languesBibliqueService;
    std::unique_ptr<TraiteService> m_traiteService;
    std::unique_ptr<TraitesGardes> m_traitesGardes;
    std::unique_ptr<PlaquetteService> m_plaquetteService;
    std::unique_ptr<NotificationService> m_notificationService;
    std::unique_ptr<TelechargementAudioService> m_telechargementAudioService;
    std::unique_ptr<ChallengeSyncService> m_challengeSyncService;

    std::unique_ptr<ThemeProvider> m_themeProvider;
    std::unique_ptr<LocaleProvider> m_localeProvider;
    std::unique_ptr<LanguesBibliqueProvider> m_languesBibliqueProvider;
    std::unique_ptr<BibleProvider> m_bibleProvider;
    std::unique_ptr<DepotFavoris> m_depotFavoris;
    std::unique_ptr<DepotBible> m_depotBible;
    std::unique_ptr<DepotPreferences> m_depotPreferences;
    std::unique_ptr<PlanLectureProvider> m_planLectureProvider;
    std::unique_ptr<ChallengeProvider> m_challengeProvider;
    std::unique_ptr<LecturePrefsProvider> m_lecturePrefsProvider;
    std::unique_ptr<DerniereLecture> m_derniereLecture;
    std::unique_ptr<TraiteProvider> m_traiteProvider;
    std::unique_ptr<AudioProvider> m_audioProvider;
    std::unique_ptr<ServiceMpris> m_controlesMedia;
    std::unique_ptr<SuiviLectureAudio> m_suiviLectureAudio;
    std::unique_ptr<TelechargementsAudioProvider> m_telechargementsAudioProvider;
    std::unique_ptr<CopiesProvider> m_copiesProvider;
    std::unique_ptr<PartageProvider> m_partageProvider; // before the copies it shows through
    std::unique_ptr<IndexAudioProvider> m_indexAudioProvider;
    std::unique_ptr<ReglagesProvider> m_reglagesProvider;
    std::unique_ptr<UrlOpener> m_urlOpener;
    std::unique_ptr<MiseAJourService> m_miseAJourService;
    std::unique_ptr<MiseAJourProvider> m_miseAJourProvider;
    std::unique_ptr<DonneesPersonnellesProvider> m_donneesPersonnellesProvider;
    std::unique_ptr<HorsLigneProvider> m_horsLigneProvider;

    QPointer<QQmlEngine> m_engine;
};
