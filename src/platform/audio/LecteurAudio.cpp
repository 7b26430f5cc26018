/*
 * Drives one libmpv player from this object's thread. preparer() builds it on a worker thread,
 * then installs a wake-up callback that queues lireEvenements(), where libmpv's events become the
 * member flags, position and duration. Getters answer from those members, and annoncerEtat()
 * signals their changes. charger() and jouer() go through preparer() first, while the plain
 * setters and commands work only on a player that exists. A load is matched to its outcome by
 * playlist entry id, through m_entreeAttendue and the chargementTermine signal.
 */
#include "LecteurAudio.h"

#include "MoteurMpv.h"

#include "core/errors/SefaluError.h"
#include "core/utils/Logging.h"

#include <QCoroFuture>
#include <QCoroSignal>
#include <QtConcurrent>

#include <cmath>

namespace {
using namespace std::chrono;

// Carries the result out of the worker thread: either a player, which the receiver must keep or
// destroy, or a null handle with the reason.
struct Creation
{
    mpv_handle *mpv = nullptr;
    QString erreur;
};

// A silent-by-default audio player: nothing read from the user's configuration, no video,
// no scripts, no terminal, and the file kept open at its end so that it can be replayed.
Creation creerLecteur(const MpvApi &api, const QString &sortieAudio)
{
    mpv_handle *mpv = api.create();
    if (!mpv)
        return {nullptr, QStringLiteral("libmpv could not create a player")};
    const QByteArray sortie = sortieAudio.toUtf8();
    // These go in before initialize(), since libmpv reads several of them only while starting.
    // "idle" keeps the player alive with no file, "keep-open" makes the end of a file show as
    // eof-reached instead of an unload, and "pause" agrees with m_pause starting as true.
    const std::pair<const char *, const char *> options[] = {
        {"config", "no"},
        {"terminal", "no"},
        {"video", "no"},
        {"vo", "null"},
        {"load-scripts", "no"},
        {"ytdl", "no"},
        {"osc", "no"},
        {"input-default-bindings", "no"},
        {"load-stats-overlay", "no"},
        {"load-osd-console", "no"},
        {"load-auto-profiles", "no"},
        {"audio-display", "no"},
        {"idle", "yes"},
        {"keep-open", "yes"},
        {"pause", "yes"},
        {"audio-client-name", "Sefalu"},
    };
    for (const auto &[nom, valeur] : options)
        api.set_option_string(mpv, nom, valeur);
    if (!sortie.isEmpty())
        api.set_option_string(mpv, "ao", sortie.constData());
    if (const int rc = api.initialize(mpv); rc < 0) {
        // A handle that failed to start still has to be freed, and the caller receives only the
        // text.
        api.terminate_destroy(mpv);
        return {nullptr, QStringLiteral("libmpv could not start a player: %1").arg(api.erreur(rc))};
    }
    // The names and formats here must agree with traiterPropriete(), which tells properties apart
    // by name, the reply id being 0 for all, and casts the data according to the format.
    api.observe_property(mpv, 0, "time-pos", MPV_FORMAT_DOUBLE);
    api.observe_property(mpv, 0, "duration", MPV_FORMAT_DOUBLE);
    api.observe_property(mpv, 0, "pause", MPV_FORMAT_FLAG);
    api.observe_property(mpv, 0, "eof-reached", MPV_FORMAT_FLAG);
    api.observe_property(mpv, 0, "idle-active", MPV_FORMAT_FLAG);
    api.observe_property(mpv, 0, "paused-for-cache", MPV_FORMAT_FLAG);
    api.request_log_messages(mpv, "error");
    return {mpv, {}};
}

// Rounds to the nearest millisecond and turns negative times into zero: 1.2346 s gives 1235 ms,
// -0.02 s gives 0.
milliseconds depuisSecondes(double secondes)
{
    return milliseconds(std::llround(std::max(0.0, secondes) * 1000.0));
}

// Position changes closer than this are not announced: a slider and two clocks need no more.
constexpr milliseconds pasPosition{200};
} // namespace

LecteurAudio::LecteurAudio(Options options, QObject *parent)
    : QObject(parent),
      m_options(std::move(options))
{}

LecteurAudio::~LecteurAudio()
{
    if (!m_mpv)
        return;
    // The callback holds a bare pointer to this object and runs on libmpv's threads, so it is
    // removed before the player is torn down.
    m_api->set_wakeup_callback(m_mpv, nullptr, nullptr);
    m_api->terminate_destroy(m_mpv);
}

// Several calls may be suspended here at once, each building its own player. The first to resume
// keeps its player and the others destroy theirs, hence the test of m_mpv after each wait.
QCoro::Task<void> LecteurAudio::preparer()
{
    if (m_mpv)
        co_return;
    QPointer<LecteurAudio> garde(this);
    auto attenteApi = MoteurMpv::instance().api();
    std::shared_ptr<const MpvApi> api = co_await attenteApi;
    if (!garde || m_mpv)
        co_return;
    // Copied on this thread, so that the worker never touches the object, which may be destroyed
    // while it runs.
    const QString sortie = m_options.sortieAudio;
    // Built outside the co_await: GCC 12 destroys temporaries of a co_await operand twice.
    auto enCreation = QtConcurrent::run([api, sortie] { return creerLecteur(*api, sortie); });
    const Creation creation = co_await enCreation;
    if (!garde || m_mpv) {
        // Destroyed meanwhile, or another call made the player first.
        if (creation.mpv)
            api->terminate_destroy(creation.mpv);
        co_return;
    }
    if (!creation.mpv)
        throw StateError(creation.erreur);
    m_api = std::move(api);
    m_mpv = creation.mpv;
    m_api->set_wakeup_callback(
        m_mpv,
        [](void *contexte) {
            // On one of libmpv's threads: hand the reading over to this object's thread.
            auto *lecteur = static_cast<LecteurAudio *>(contexte);
            // Only the wake-up that turns the flag from false to true queues a read; later ones
            // are covered by the read already queued.
            if (!lecteur->m_lecturePrevue.exchange(true))
                QMetaObject::invokeMethod(lecteur, &LecteurAudio::lireEvenements, Qt::QueuedConnection);
        },
        this);
    // Events that came before the callback was set.
    lireEvenements();
    // Speed and volume asked for before the player existed were only remembered; they are applied
    // now unless they equal libmpv's defaults.
    if (m_vitesse != 1.0)
        changerVitesse(m_vitesse);
    if (m_volume != 1.0)
        changerVolume(m_volume);
}

QCoro::Task<void> LecteurAudio::charger(QString chemin)
{
    QPointer<LecteurAudio> garde(this);
    co_await preparer();
    if (!garde)
        co_return;
    // A load still waited for is superseded by this one.
    if (m_entreeAttendue) {
        // Cleared before the signal, so that a slot reacting to it finds no load pending. The
        // superseded charger() recognises its own id and throws.
        const quint64 ancienne = std::exchange(m_entreeAttendue, 0);
        Q_EMIT chargementTermine(ancienne, QStringLiteral("remplacé par un autre chargement"));
    }
    // The pause flag belongs to the player, not to the file, so setting it before the command
    // makes the new file open paused.
    reglerPause(true);
    const QByteArray cheminUtf8 = chemin.toUtf8();
    const char *commande[] = {"loadfile", cheminUtf8.constData(), "replace", nullptr};
    if (const int rc = m_api->command(m_mpv, commande); rc < 0)
        throw StateError(QStringLiteral("Impossible de charger %1 : %2").arg(chemin, m_api->erreur(rc)));
    // The entry just added is the last of the playlist.
    int64_t nombre = 0;
    m_api->get_property(m_mpv, "playlist-count", MPV_FORMAT_INT64, &nombre);
    int64_t entree = 0;
    // With "replace" the playlist normally holds one entry: a count of 1 gives "playlist/0/id".
    // The lower bound keeps the index at 0 if the count could not be read.
    const QByteArray cle = QByteArrayLiteral("playlist/") + QByteArray::number(std::max<int64_t>(nombre - 1, 0)) +
        QByteArrayLiteral("/id");
    m_api->get_property(m_mpv, cle.constData(), MPV_FORMAT_INT64, &entree);
    // Nothing suspends between the command and this line, and events are read on this same thread,
    // so the entry's outcome cannot be handled before its id is recorded.
    m_entreeAttendue = quint64(entree);

    QString erreur;
    // The signal serves every load, so an end bearing another id is skipped and the wait starts
    // again.
    while (true) {
        auto fin = qCoro(this, &LecteurAudio::chargementTermine);
        const auto [terminee, message] = co_await fin;
        if (!garde)
            co_return;
        if (terminee == quint64(entree)) {
            erreur = message;
            break;
        }
    }
    if (!erreur.isEmpty())
        throw StateError(QStringLiteral("Impossible de charger %1 : %2").arg(chemin, erreur));
}

QCoro::Task<void> LecteurAudio::jouer()
{
    QPointer<LecteurAudio> garde(this);
    co_await preparer();
    if (!garde || !m_charge)
        co_return;
    // The file stays open at its end, where lifting the pause alone would have nothing left to
    // play.
    if (m_finAtteinte)
        chercher(milliseconds(0));
    reglerPause(false);
}

void LecteurAudio::mettreEnPause()
{
    if (m_mpv)
        reglerPause(true);
}

// Only sends the command: m_charge falls when the END_FILE event is read. A load still awaited
// then ends with "chargement interrompu".
void LecteurAudio::arreter()
{
    if (!m_mpv)
        return;
    const char *commande[] = {"stop", nullptr};
    m_api->command(m_mpv, commande);
}

// Ignored without a loaded file. Negative targets become 0, and 1500 ms is sent as 1.5 s.
// m_position is left alone until libmpv reports the new time.
void LecteurAudio::chercher(milliseconds position)
{
    if (!m_mpv || !m_charge)
        return;
    double secondes = double(std::max<qint64>(position.count(), 0)) / 1000.0;
    m_api->set_property(m_mpv, "time-pos", MPV_FORMAT_DOUBLE, &secondes);
}

void LecteurAudio::changerVitesse(double vitesse)
{
    m_vitesse = vitesse;
    if (m_mpv)
        m_api->set_property(m_mpv, "speed", MPV_FORMAT_DOUBLE, &vitesse);
}

void LecteurAudio::changerVolume(double volume)
{
    // NaN and infinities fall back to full level, as clamp would let NaN through. For example 0.25
    // is kept as is and sent as 25 percent.
    m_volume = std::isfinite(volume) ? std::clamp(volume, 0.0, 1.0) : 1.0;
    // libmpv counts in percent of the file's level.
    double pourcent = m_volume * 100.0;
    if (m_mpv)
        m_api->set_property(m_mpv, "volume", MPV_FORMAT_DOUBLE, &pourcent);
}

// The order of the tests decides when several flags hold: loading hides everything else, and a
// file at its end reads as finished even if buffering is still flagged.
TraitementAudio LecteurAudio::traitement() const
{
    if (m_enChargement)
        return TraitementAudio::Chargement;
    if (!m_charge)
        return TraitementAudio::Inactif;
    if (m_finAtteinte)
        return TraitementAudio::Termine;
    if (m_enTampon)
        return TraitementAudio::MiseEnTampon;
    return TraitementAudio::Pret;
}

// libmpv has applied the flag when set_property returns, but its events carry only the latest
// value: a pause right after a play (or the reverse) may never be reported. The flag is taken
// as set, so that enLecture() answers for the last request and listeners hear of it now.
void LecteurAudio::reglerPause(bool pause)
{
    int drapeau = pause ? 1 : 0;
    if (m_api->set_property(m_mpv, "pause", MPV_FORMAT_FLAG, &drapeau) < 0)
        return;
    m_pause = pause;
    annoncerEtat();
}

void LecteurAudio::lireEvenements()
{
    // Lowered before reading, not after: an event arriving during the loop can then queue another
    // read, where a late reset could lose its wake-up.
    m_lecturePrevue = false;
    QPointer<LecteurAudio> garde(this);
    // Slots called from the loop may destroy this object, so the guard is tested before each
    // event. The timeout of 0 returns at once when the queue is empty.
    while (garde && m_mpv) {
        const mpv_event *evenement = m_api->wait_event(m_mpv, 0);
        if (evenement->event_id == MPV_EVENT_NONE)
            break;
        switch (evenement->event_id) {
        case MPV_EVENT_PROPERTY_CHANGE:
            traiterPropriete(*static_cast<const mpv_event_property *>(evenement->data));
            break;
        case MPV_EVENT_START_FILE:
            m_entreeCourante = quint64(static_cast<const mpv_event_start_file *>(evenement->data)->playlist_entry_id);
            m_enChargement = true;
            m_charge = false;
            m_finAtteinte = false;
            break;
        case MPV_EVENT_FILE_LOADED:
            m_enChargement = false;
            m_charge = true;
            // The awaited id may already belong to a newer load, so only the entry libmpv is
            // really on can complete it.
            if (m_entreeAttendue && m_entreeAttendue == m_entreeCourante) {
                const quint64 entree = std::exchange(m_entreeAttendue, 0);
                annoncerEtat();
                Q_EMIT chargementTermine(entree, QString());
            }
            break;
        case MPV_EVENT_END_FILE: {
            const auto *fin = static_cast<const mpv_event_end_file *>(evenement->data);
            const auto entree = quint64(fin->playlist_entry_id);
            // An end can concern an entry other than the current one; the flags then stay as they
            // are.
            if (entree == m_entreeCourante) {
                m_charge = false;
                m_enChargement = false;
            }
            // Reached only if the entry ends before it was loaded, since FILE_LOADED clears the
            // awaited id.
            if (m_entreeAttendue && entree == m_entreeAttendue) {
                m_entreeAttendue = 0;
                const QString raison = fin->reason == MPV_END_FILE_REASON_ERROR
                    ? m_api->erreur(fin->error)
                    : QStringLiteral("chargement interrompu");
                Q_EMIT chargementTermine(entree, raison);
            }
            break;
        }
        case MPV_EVENT_LOG_MESSAGE: {
            const auto *message = static_cast<const mpv_event_log_message *>(evenement->data);
            qCDebug(lcAudio) << "libmpv:" << message->prefix << QString::fromUtf8(message->text).trimmed();
            break;
        }
        default:
            break;
        }
    }
    if (garde)
        annoncerEtat();
}

void LecteurAudio::traiterPropriete(const mpv_event_property &propriete)
{
    const QByteArrayView nom(propriete.name);
    // libmpv sends no value when a property is unavailable, as with no file open. Position then
    // becomes 0 and duration empty, while flags keep their last value.
    const bool present = propriete.format != MPV_FORMAT_NONE && propriete.data;
    if (nom == "time-pos") {
        const milliseconds position =
            present ? depuisSecondes(*static_cast<double *>(propriete.data)) : milliseconds(0);
        const milliseconds ecart = position > m_position ? position - m_position : m_position - position;
        // The gap is measured from the last announced position: after 1000 ms, 1150 is dropped and
        // 1210 announced. A return to zero is announced however small the step.
        if (ecart >= pasPosition || (position == milliseconds(0) && m_position != position)) {
            m_position = position;
            Q_EMIT positionChangee(position);
        }
    } else if (nom == "duration") {
        std::optional<milliseconds> duree;
        if (present)
            duree = depuisSecondes(*static_cast<double *>(propriete.data));
        if (duree != m_duree) {
            m_duree = duree;
            Q_EMIT dureeChangee(duree);
        }
    } else if (propriete.format == MPV_FORMAT_FLAG && propriete.data) {
        // Flags are only stored here; lireEvenements() announces the state once the queue is
        // drained, so intermediate combinations are mostly not signalled.
        const bool valeur = *static_cast<int *>(propriete.data) != 0;
        if (nom == "pause")
            m_pause = valeur;
        else if (nom == "eof-reached")
            m_finAtteinte = valeur;
        else if (nom == "idle-active")
            m_inactif = valeur;
        else if (nom == "paused-for-cache")
            m_enTampon = valeur;
    }
}

void LecteurAudio::annoncerEtat()
{
    const bool lecture = enLecture();
    const TraitementAudio etat = traitement();
    if (lecture == m_dernierEnLecture && etat == m_dernierTraitement)
        return;
    // Stored before the signal, so that a slot calling back into the player does not announce the
    // same state twice.
    m_dernierEnLecture = lecture;
    m_dernierTraitement = etat;
    Q_EMIT etatChange(lecture, etat);
}
