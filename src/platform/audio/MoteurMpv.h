#pragma once

#include "MpvApi.h"

#include <QCoroTask>
#include <QFuture>
#include <QString>

#include <memory>
#include <mutex>
#include <variant>

// libmpv for the whole process: loaded once, on a worker thread, the first time it is asked
// for. Loading it maps most of the shared libraries the program would otherwise load at
// start, so the start-up only sets the process up for it and leaves the loading to later.
class MoteurMpv
{
public:
    // The library, or why it cannot be used.
    using Chargement = std::variant<std::shared_ptr<const MpvApi>, QString>;

    static MoteurMpv &instance();

    // On the main thread before any player exists: libmpv refuses a numeric locale other
    // than "C", and the toolkit set the user's when it started.
    static void preparerProcessus();

    // Starts loading on a worker thread, once; returns at once.
    void demarrer();
    // The loading (started if it was not): ready or failed, never throws.
    QFuture<Chargement> chargement();
    // Waits for the loading; throws StateError when libmpv cannot be used.
    QCoro::Task<std::shared_ptr<const MpvApi>> api();

private:
    MoteurMpv() = default;
    static Chargement charger();

    std::mutex m_verrou;
    std::optional<QFuture<Chargement>> m_chargement;
};
