/*
 * Loads libmpv at run time and fills a table of its functions for the players to share. The first
 * call to chargement() starts the work on a worker thread, and later calls get the same future.
 * api() waits for it in a coroutine and turns a stored error text into a StateError. A failure is
 * kept like a success: loading is not tried again in the same process.
 */
#include "MoteurMpv.h"

#include "core/errors/SefaluError.h"
#include "core/utils/Logging.h"

#include <QCoroSignal>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QLibrary>
#include <QtConcurrent>

#include <clocale>

QString MpvApi::version() const
{
    // The major number is in the bits above the low 16, the minor in those 16: 0x20005 gives
    // "2.5".
    const unsigned long v = client_api_version();
    return QStringLiteral("%1.%2").arg(v >> 16).arg(v & 0xffff);
}

QString MpvApi::erreur(int code) const
{
    return QString::fromUtf8(error_string(code));
}

MoteurMpv &MoteurMpv::instance()
{
    static MoteurMpv moteur;
    return moteur;
}

void MoteurMpv::preparerProcessus()
{
    // The locale belongs to the whole process, so a later setlocale() on LC_NUMERIC or LC_ALL
    // would undo this.
    std::setlocale(LC_NUMERIC, "C");
}

void MoteurMpv::demarrer()
{
    chargement();
}

QFuture<MoteurMpv::Chargement> MoteurMpv::chargement()
{
    // The lock covers the test and the start together, so two threads cannot both start a load.
    // The loading itself runs outside it.
    const std::lock_guard garde(m_verrou);
    if (!m_chargement)
        m_chargement = QtConcurrent::run(&MoteurMpv::charger);
    return *m_chargement;
}

QCoro::Task<std::shared_ptr<const MpvApi>> MoteurMpv::api()
{
    // The future is shared by every caller: wait for it, then copy its result (awaiting it
    // directly would move the result out from under the other callers).
    const QFuture<Chargement> enCours = chargement();
    if (!enCours.isFinished()) {
        QFutureWatcher<Chargement> veille;
        // finished() is delivered through this thread's event loop, so it cannot be missed between
        // this line and the wait below; the calling thread must therefore run one.
        veille.setFuture(enCours);
        auto fin = qCoro(&veille, &QFutureWatcher<Chargement>::finished);
        co_await fin;
    }
    const Chargement resultat = enCours.result();
    if (const auto *erreur = std::get_if<QString>(&resultat))
        throw StateError(*erreur);
    co_return std::get<std::shared_ptr<const MpvApi>>(resultat);
}

MoteurMpv::Chargement MoteurMpv::charger()
{
    QElapsedTimer chrono;
    chrono.start();
    // The library of the client API this program was written against (libmpv.so.2); kept
    // loaded until the process ends, as the players use it up to the last moment.
    auto *bibliotheque = new QLibrary(QStringLiteral("mpv"), int(MPV_CLIENT_API_VERSION >> 16));
    bibliotheque->setLoadHints(QLibrary::PreventUnloadHint);
    if (!bibliotheque->load())
        return QStringLiteral("libmpv could not be loaded: %1").arg(bibliotheque->errorString());

    auto api = std::make_shared<MpvApi>();
    bool complet = true;
    // Takes the pointer type from the field it fills. A missing function does not stop the search,
    // so the log names every one that is lacking.
    const auto resoudre = [&](auto &fonction, const char *nom) {
        fonction = reinterpret_cast<std::remove_reference_t<decltype(fonction)>>(bibliotheque->resolve(nom));
        if (!fonction) {
            qCWarning(lcAudio) << "libmpv lacks" << nom;
            complet = false;
        }
    };
    resoudre(api->client_api_version, "mpv_client_api_version");
    resoudre(api->error_string, "mpv_error_string");
    resoudre(api->free, "mpv_free");
    resoudre(api->create, "mpv_create");
    resoudre(api->initialize, "mpv_initialize");
    resoudre(api->terminate_destroy, "mpv_terminate_destroy");
    resoudre(api->set_option_string, "mpv_set_option_string");
    resoudre(api->set_property, "mpv_set_property");
    resoudre(api->get_property, "mpv_get_property");
    resoudre(api->command, "mpv_command");
    resoudre(api->observe_property, "mpv_observe_property");
    resoudre(api->request_log_messages, "mpv_request_log_messages");
    resoudre(api->wait_event, "mpv_wait_event");
    resoudre(api->wakeup, "mpv_wakeup");
    resoudre(api->set_wakeup_callback, "mpv_set_wakeup_callback");
    // Has to come before the version check, which calls through one of these pointers.
    if (!complet)
        return QStringLiteral("libmpv at %1 lacks functions of its client API").arg(bibliotheque->fileName());

    const unsigned long version = api->client_api_version();
    // Only the major number must match, since a change there breaks compatibility. With headers of
    // major 2, a library at 2.5 passes and one at 1.109 is refused.
    if ((version >> 16) != (MPV_CLIENT_API_VERSION >> 16)) {
        return QStringLiteral("libmpv client API %1 found, %2.x expected")
            .arg(api->version())
            .arg(MPV_CLIENT_API_VERSION >> 16);
    }
    qCInfo(lcAudio) << "libmpv client API" << api->version() << "loaded in" << chrono.elapsed() << "ms";
    // Handed out as const: the table no longer changes, so threads can read it without a lock.
    return std::shared_ptr<const MpvApi>(std::move(api));
}
