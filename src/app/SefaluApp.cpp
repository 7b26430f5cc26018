/*
 * Builds the program's shared objects on demand and wires them together. The constructor prepares
 * the paths, settings, preferences, database helper and HTTP client; a getter then creates its
 * object on the first call, asking other getters for what it needs, and returns that same object
 * afterwards. demarrer() attaches this instance to the QML engine before loading the main window,
 * because the QML singleton factories find it there through depuis(). Language changes go from
 * LocaleProvider through appliquerLangue() to the translations, then to the engine.
 */
#include "SefaluApp.h"

#include "core/utils/Logging.h"
#include "core/utils/TacheDetachee.h"

#include "platform/IncomingLinks.h"

#include "core/utils/TacheDetachee.h"
#include "platform/DesktopUrlOpener.h"
#include "platform/mpris/ServiceMpris.h"
#include "providers/AudioProvider.h"
#include "providers/BibleProvider.h"
#include "providers/ChallengeProvider.h"
#include "providers/CopiesProvider.h"
#include "providers/PartageProvider.h"

#include "core/constants/LanguesEmbarquees.h"
#include "data/repositories/BibleRepository.h"
#include "providers/Depots.h"
#include "providers/DerniereLecture.h"
#include "providers/DonneesPersonnellesProvider.h"
#include "providers/HorsLigneProvider.h"
#include "providers/IndexAudioProvider.h"
#include "providers/LanguesBibliqueProvider.h"
#include "providers/LecturePrefsProvider.h"
#include "providers/LocaleProvider.h"
#include "providers/MiseAJourProvider.h"
#include "providers/PlanLectureProvider.h"
#include "providers/ReglagesProvider.h"
#include "providers/SuiviLectureAudio.h"
#include "providers/TelechargementsAudioProvider.h"
#include "providers/ThemeProvider.h"
#include "providers/TraiteProvider.h"
#include "services/LanguesBibliqueService.h"
#include "services/PlaquetteService.h"
#include "services/TraiteService.h"
#include "services/TraitesGardes.h"
#include "services/audio/TelechargementAudioService.h"
#include "services/challenges/ChallengeSyncService.h"
#include "services/notifications/NotificationService.h"
#include "services/updates/MiseAJourService.h"
#include <QDBusConnection>

#include <QQmlApplicationEngine>
#include <QStandardPaths>

namespace {
// Name of the dynamic property that carries the app on its engine: attacher() writes it and
// depuis() reads it.
constexpr char proprieteApp[] = "_sefaluApp";
}

// The database helper and the HTTP client are built from other members. C++ initialises members in
// the order the class declares them, whatever this list says, so those they use must be declared
// before them.
SefaluApp::SefaluApp(AppPaths paths, InstallationSettings installation, const Horloge &horloge, QObject *parent)
    : QObject(parent),
      m_paths(std::move(paths)),
      m_constants(std::move(installation)),
      m_horloge(horloge),
      m_preferences(m_paths.preferencesFile()),
      m_databaseHelper(m_paths, m_constants, m_preferences),
      m_http(m_reseau, m_constants.installation().serverBaseUrl())
{
    // The reader's "offline only" choice holds from the first request on.
    m_http.setHorsLigneUniquement(m_preferences.getHorsLigneUniquement());
}

// Defined in this file, where the types held by the unique_ptr members are complete, as deleting
// them requires.
SefaluApp::~SefaluApp() = default;

ThemeProvider &SefaluApp::themeProvider()
{
    if (!m_themeProvider)
        m_themeProvider = std::make_unique<ThemeProvider>(m_preferences);
    return *m_themeProvider;
}

// The first call also applies the stored language; later ones only return the object. Changes made
// afterwards arrive through langueChanged.
LocaleProvider &SefaluApp::localeProvider()
{
    if (!m_localeProvider) {
        // Assigned before appliquerLangue() runs, since that method reads the member directly.
        m_localeProvider = std::make_unique<LocaleProvider>(m_preferences);
        connect(m_localeProvider.get(), &LocaleProvider::langueChanged, this, &SefaluApp::appliquerLangue);
        appliquerLangue();
    }
    return *m_localeProvider;
}

// The one BibleProvider of the program: the last reading, the reading plan and the audio follower
// are all handed this object, so they agree on the current book and chapter.
BibleProvider &SefaluApp::bibleProvider()
{
    if (!m_bibleProvider)
        m_bibleProvider = std::make_unique<BibleProvider>(m_databaseHelper, m_preferences, m_horloge);
    return *m_bibleProvider;
}

DepotFavoris &SefaluApp::depotFavoris()
{
    if (!m_depotFavoris)
        m_depotFavoris = std::make_unique<DepotFavoris>(m_databaseHelper, m_horloge);
    return *m_depotFavoris;
}

DepotBible &SefaluApp::depotBible()
{
    if (!m_depotBible)
        m_depotBible = std::make_unique<DepotBible>(m_databaseHelper);
    return *m_depotBible;
}

DepotPreferences &SefaluApp::depotPreferences()
{
    if (!m_depotPreferences)
        m_depotPreferences = std::make_unique<DepotPreferences>(m_preferences);
    return *m_depotPreferences;
}

LecturePrefsProvider &SefaluApp::lecturePrefsProvider()
{
    if (!m_lecturePrefsProvider)
        m_lecturePrefsProvider = std::make_unique<LecturePrefsProvider>(m_preferences);
    return *m_lecturePrefsProvider;
}

// Asks for BibleProvider through its getter, so the order in which the two are first used does not
// matter.
DerniereLecture &SefaluApp::derniereLecture()
{
    if (!m_derniereLecture)
        m_derniereLecture = std::make_unique<DerniereLecture>(bibleProvider(), m_preferences);
    return *m_derniereLecture;
}

LanguesBibliqueService &SefaluApp::languesBibliqueService()
{
    if (!m_languesBibliqueService)
        m_languesBibliqueService = std::make_unique<LanguesBibliqueService>(m_databaseHelper, m_http);
    return *m_languesBibliqueService;
}

// The list is refreshed once, at creation. partageProvider() asks for another refresh when content
// arrives from a nearby source.
LanguesBibliqueProvider &SefaluApp::languesBibliqueProvider()
{
    if (!m_languesBibliqueProvider) {
        m_languesBibliqueProvider = std::make_unique<LanguesBibliqueProvider>(languesBibliqueService());
        m_languesBibliqueProvider->rafraichir();
    }
    return *m_languesBibliqueProvider;
}

TraiteService &SefaluApp::traiteService()
{
    if (!m_traiteService)
        m_traiteService = std::make_unique<TraiteService>(m_http);
    return *m_traiteService;
}

TraitesGardes &SefaluApp::traitesGardes()
{
    if (!m_traitesGardes)
        m_traitesGardes = std::make_unique<TraitesGardes>(m_http, TraitesGardes::dossierDans(m_paths.dataDir()));
    return *m_traitesGardes;
}

// The notification service and BibleProvider are created on the way if nothing has needed them
// yet.
PlanLectureProvider &SefaluApp::planLectureProvider()
{
    if (!m_planLectureProvider)
        m_planLectureProvider = std::make_unique<PlanLectureProvider>(
            m_databaseHelper, m_preferences, notificationService(), bibleProvider(), m_horloge);
    return *m_planLectureProvider;
}

ChallengeSyncService &SefaluApp::challengeSyncService()
{
    if (!m_challengeSyncService)
        m_challengeSyncService =
            std::make_unique<ChallengeSyncService>(m_databaseHelper, m_preferences, m_http, m_horloge);
    return *m_challengeSyncService;
}

// Uses the app's single sync service, so nothing else should build a second one over the same
// database and preferences.
ChallengeProvider &SefaluApp::challengeProvider()
{
    if (!m_challengeProvider)
        m_challengeProvider =
            std::make_unique<ChallengeProvider>(m_databaseHelper, m_preferences, challengeSyncService(), m_horloge);
    return *m_challengeProvider;
}

NotificationService &SefaluApp::notificationService()
{
    if (!m_notificationService) {
        const InstallationSettings &installation = m_constants.installation();
        // An empty id in the installation settings means none was chosen, and the default id is
        // used.
        const QString &idApplication = installation.notificationAppId();
        m_notificationService = std::make_unique<NotificationService>(
            m_paths, m_horloge, nullptr,
            idApplication.isEmpty() ? RappelQuotidien::idApplicationParDefaut : idApplication,
            installation.sourcePath());
    }
    return *m_notificationService;
}

// The service is built first and given its index check afterwards. The check calls
// indexAudioProvider() only when it runs, so creating this service does not create the index
// provider.
TelechargementAudioService &SefaluApp::telechargementAudioService()
{
    if (!m_telechargementAudioService) {
        m_telechargementAudioService =
            std::make_unique<TelechargementAudioService>(m_http, m_paths.dataFile(QStringLiteral("audio")));
        // Chapters are checked against the server's audio index when it has one.
        m_telechargementAudioService->verifierAvecIndex(
            [this](QString langue, QString livre, int chapitre) -> QCoro::Task<std::optional<ChapitreAudioIndexe>> {
                auto lecture = indexAudioProvider().index(langue);
                const std::optional<IndexAudio> index = co_await lecture;
                // Without an index, or when the index lacks this chapter, the pointer is null and
                // the check answers with an empty optional.
                const ChapitreAudioIndexe *entree = index ? index->chapitre(livre, chapitre) : nullptr;
                // The pointer leads into the local index, so the entry is copied out before the
                // coroutine ends and the index goes with it.
                co_return entree ? std::optional(*entree) : std::nullopt;
            });
    }
    return *m_telechargementAudioService;
}

// Builds the player, then gives it what it needs from outside: the audio index, a way to read the
// Bible's books and verses, and an image for the media display. The follower comes last because it
// takes the finished player by reference.
AudioProvider &SefaluApp::audioProvider()
{
    if (!m_audioProvider) {
        LecteurAudio::Options options;
        // An unset variable gives an empty string, which is passed on as it is.
        options.sortieAudio = qEnvironmentVariable("SEFALU_AUDIO_OUTPUT");
        m_audioProvider = std::make_unique<AudioProvider>(telechargementAudioService(), m_preferences, options);
        m_audioProvider->setIndexAudio(&indexAudioProvider());
        AudioProvider::SourceBible source;
        // These lambdas are coroutines, and their captured this stays in the lambda object, not in
        // the coroutine's frame. The source that holds them must therefore live as long as a read
        // they started.
        source.livres = [this](QString langue) -> QCoro::Task<QList<Livre>> {
            // A local of the coroutine, so the repository stays alive while the read is suspended.
            BibleRepository bible(m_databaseHelper);
            auto livres = bible.getLivres(std::move(langue));
            co_return co_await livres;
        };
        source.versets = [this](QString langue, int livreId, int chapitre) -> QCoro::Task<QList<int>> {
            BibleRepository bible(m_databaseHelper);
            auto lecture = bible.getChapitre(std::move(langue), livreId, chapitre);
            const QList<Verset> versets = co_await lecture;
            // Keeps only the verse numbers, in the order the repository gave them; a chapter
            // without verses gives an empty list.
            QList<int> numeros;
            for (const Verset &verset : versets)
                numeros.append(verset.verset);
            co_return numeros;
        };
        // Looks for a language's name in three places: the installed languages, then the embedded
        // table, then the code itself. A code found in neither list is thus shown as it is, never
        // as an empty name.
        source.nom = [this](const QString &langue) {
            for (const LangueBibleInfo &info : languesBibliqueProvider().languesInstallees()) {
                if (info.code == langue)
                    return info.nom;
            }
            const LangueEmbarquee *embarquee = langueEmbarquee(langue);
            return embarquee ? embarquee->nom : langue;
        };
        m_audioProvider->setSourceBible(std::move(source));
        const QString icone = QStandardPaths::locate(
            QStandardPaths::GenericDataLocation, QStringLiteral("icons/hicolor/scalable/apps/org.sefalu.Sefalu.svg"));
        // locate() returns an empty path when the icon is in none of the data folders, as in a run
        // without installation; the player then keeps no image from here.
        if (!icone.isEmpty())
            m_audioProvider->setImageMedia(QUrl::fromLocalFile(icone));
        // The reading screen follows the audio when it goes on into another chapter.
        m_suiviLectureAudio = std::make_unique<SuiviLectureAudio>(*m_audioProvider, bibleProvider());
    }
    return *m_audioProvider;
}

// Publishes the media controls on the session bus, creating the audio provider if needed. Calling
// it again does nothing.
void SefaluApp::publierControlesMedia()
{
    if (m_controlesMedia)
        return;
    m_controlesMedia =
        std::make_unique<ServiceMpris>(QDBusConnection::sessionBus(), audioProvider(),
                                       QStringLiteral("org.sefalu.Sefalu"), AppConstants::nomApplication);
    // The object is kept after a failure, so the guard above also stops later calls from trying
    // again. Nothing is connected in that case, and audio works without the controls.
    if (!m_controlesMedia->publier())
        return;
    // State, speed and volume have separate signals; all three lead to the same slot, so a change
    // of any of them reaches the bus object.
    connect(&audioProvider(), &AudioProvider::changed, m_controlesMedia.get(), &ServiceMpris::etatChange);
    connect(&audioProvider(), &AudioProvider::vitesseChanged, m_controlesMedia.get(), &ServiceMpris::etatChange);
    connect(&audioProvider(), &AudioProvider::volumeChanged, m_controlesMedia.get(), &ServiceMpris::etatChange);
}

IndexAudioProvider &SefaluApp::indexAudioProvider()
{
    if (!m_indexAudioProvider)
        m_indexAudioProvider = std::make_unique<IndexAudioProvider>(m_http);
    return *m_indexAudioProvider;
}

TraiteProvider &SefaluApp::traiteProvider()
{
    if (!m_traiteProvider)
        m_traiteProvider = std::make_unique<TraiteProvider>(traiteService(), traitesGardes(), urlOpener(), m_horloge);
    return *m_traiteProvider;
}

// The queue's file sits inside the "audio" folder that telechargementAudioService() downloads to.
// demarrer() calls this getter at each start to take up the queue again.
TelechargementsAudioProvider &SefaluApp::telechargementsAudioProvider()
{
    if (!m_telechargementsAudioProvider)
        m_telechargementsAudioProvider = std::make_unique<TelechargementsAudioProvider>(
            telechargementAudioService(), m_paths.dataFile(QStringLiteral("audio/file-attente.json")));
    return *m_telechargementsAudioProvider;
}

// The folder must stay the one given to the download service and to PartageProvider: the three
// getters each spell out "audio", so a change in one has to be made in the others.
CopiesProvider &SefaluApp::copiesProvider()
{
    if (!m_copiesProvider)
        m_copiesProvider =
            std::make_unique<CopiesProvider>(m_databaseHelper, m_paths.dataFile(QStringLiteral("audio")));
    return *m_copiesProvider;
}

PartageProvider &SefaluApp::partageProvider()
{
    if (!m_partageProvider) {
        // Uses the system bus, unlike the media controls, which live on the session bus.
        m_partageProvider =
            std::make_unique<PartageProvider>(m_databaseHelper, m_preferences, m_reseau, copiesProvider(),
                                              m_paths.dataFile(QStringLiteral("audio")), QDBusConnection::systemBus());
        // The Bible lists show what came from a nearby source.
        QObject::connect(m_partageProvider.get(), &PartageProvider::contenuInstalle, m_partageProvider.get(),
                         [this] { languesBibliqueProvider().rafraichir(); });
    }
    return *m_partageProvider;
}

PlaquetteService &SefaluApp::plaquetteService()
{
    if (!m_plaquetteService)
        m_plaquetteService = std::make_unique<PlaquetteService>(m_http, m_preferences, m_paths.dataDir(), m_horloge);
    return *m_plaquetteService;
}

// The version shown comes from the same build constant that miseAJourService() receives.
ReglagesProvider &SefaluApp::reglagesProvider()
{
    if (!m_reglagesProvider)
        m_reglagesProvider = std::make_unique<ReglagesProvider>(m_preferences, notificationService(), m_horloge,
                                                                QStringLiteral(SEFALU_VERSION),
                                                                m_constants.installation().whatsappNumber());
    return *m_reglagesProvider;
}

DonneesPersonnellesProvider &SefaluApp::donneesPersonnellesProvider()
{
    if (!m_donneesPersonnellesProvider) {
        m_donneesPersonnellesProvider =
            std::make_unique<DonneesPersonnellesProvider>(m_databaseHelper, m_horloge, urlOpener());
        // app.db's content was replaced: what the state objects show is read again.
        connect(m_donneesPersonnellesProvider.get(), &DonneesPersonnellesProvider::donneesRemplacees, this, [this] {
            // The members are tested instead of calling the getters, so a provider nobody has used
            // is not created just to be reloaded. The lambda captures nothing and takes the
            // provider as a parameter: the lambda object is gone at the end of this statement,
            // while parameters live on in the coroutine's frame.
            if (m_bibleProvider)
                detacher([](BibleProvider &bible) -> QCoro::Task<> {
                    // Initialised first, so that the current book and chapter are read from the
                    // new data. Without a current book there is no chapter to load.
                    co_await bible.initAsync();
                    if (const auto livre = bible.livreCourant())
                        co_await bible.chargerChapitreAsync(*livre, bible.chapitreCourant());
                }(*m_bibleProvider));
            // Detached like the reload above: nothing here waits for one to finish before the next
            // starts, so they must not depend on each other's order.
            if (m_planLectureProvider)
                detacher(m_planLectureProvider->initAsync());
            if (m_challengeProvider)
                detacher(m_challengeProvider->initAsync());
        });
    }
    return *m_donneesPersonnellesProvider;
}

HorsLigneProvider &SefaluApp::horsLigneProvider()
{
    if (!m_horsLigneProvider)
        m_horsLigneProvider = std::make_unique<HorsLigneProvider>(m_preferences, m_http);
    return *m_horsLigneProvider;
}

MiseAJourService &SefaluApp::miseAJourService()
{
    if (!m_miseAJourService) {
        // No external storage on the desktop: no package directory, so the browser takes the package's address.
        m_miseAJourService =
            std::make_unique<MiseAJourService>(m_http, m_preferences, QStringLiteral(SEFALU_VERSION), urlOpener());
    }
    return *m_miseAJourService;
}

// One opener for the tracts, the personal data, the updates and QML. Another way to open links
// only has to be put in place here.
UrlOpener &SefaluApp::urlOpener()
{
    if (!m_urlOpener)
        m_urlOpener = std::make_unique<DesktopUrlOpener>();
    return *m_urlOpener;
}

MiseAJourProvider &SefaluApp::miseAJourProvider()
{
    if (!m_miseAJourProvider) {
        m_miseAJourProvider = std::make_unique<MiseAJourProvider>(miseAJourService(), urlOpener());
    }
    return *m_miseAJourProvider;
}

// Must run before the engine loads any QML that uses the app's singletons.
void SefaluApp::attacher(QQmlEngine &engine)
{
    // Stored as a plain QObject pointer, the type depuis() asks the variant for; another type here
    // would make that lookup return null.
    engine.setProperty(proprieteApp, QVariant::fromValue(static_cast<QObject *>(this)));
    // Where the Sefalu module's QML files live in the resources.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // Set before localeProvider(), whose first call applies the language and then retranslates
    // this engine.
    m_engine = &engine;
    // The frame needs the interface language before its first text is shown.
    localeProvider();
}

// An engine that was never attached has no such property: the empty variant yields a null pointer,
// and qobject_cast passes null through. Callers must expect null.
SefaluApp *SefaluApp::depuis(const QQmlEngine *engine)
{
    if (!engine)
        return nullptr;
    return qobject_cast<SefaluApp *>(engine->property(proprieteApp).value<QObject *>());
}

// Attaching comes first because loading Main.qml can already create singletons. Downloads resume
// after the load and are detached, so the method returns without waiting for them.
void SefaluApp::demarrer(QQmlApplicationEngine &engine)
{
    attacher(engine);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Sefalu/app/Main.qml")));
    // Book audio downloads that had not ended when the program last stopped go on.
    detacher(telechargementsAudioProvider().reprendre());
}

void SefaluApp::ecouterLiensEntrants(IncomingLinks &liens)
{
    // Links that arrive while the program runs and the one it was launched with end in the same
    // ouvrirLien(). This creates the ChallengeProvider, even if no screen has asked for it.
    connect(&liens, &IncomingLinks::linkReceived, &challengeProvider(), &ChallengeProvider::ouvrirLien);
    if (const auto lancement = liens.launchLink())
        challengeProvider().ouvrirLien(*lancement);
}

// Needs m_localeProvider to be set, which holds for both ways in: the direct call and the signal
// connected in localeProvider().
void SefaluApp::appliquerLangue()
{
    // The new translations must be in place before the engine re-evaluates its texts, or they
    // would be read again in the old language. Without an engine, only the translations change.
    m_localisations.appliquer(m_localeProvider->langue());
    // Re-evaluates every translated binding in place: windows, tabs and stacks stay as they are.
    if (m_engine)
        m_engine->retranslate();
}
