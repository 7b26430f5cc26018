#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QQuickWindow>
#include <QTimer>

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

// What a child of the start-up bench prints: the instant of the window's first frame, the
// peak and the resident memory then, and the resident memory 3 s later; then it quits, or goes
// on with its steps (opening a tab, searching, going back), reading the resident memory 3 s
// after each.
namespace RapportPremiereImage {
constexpr int attenteMs = 3000;

inline long long maintenantNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

inline long picMemoireKo()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Resident pages now (not the peak), in KiB, and of them the anonymous ones (heap, stacks,
// caches); the rest are pages of mapped files (libraries, fonts).
struct Resident
{
    long rssKo = -1;
    long anonymeKo = -1;
};

inline Resident residentKo()
{
    Resident resident;
    QFile fichier(QStringLiteral("/proc/self/smaps_rollup"));
    if (!fichier.open(QIODevice::ReadOnly))
        return resident;
    // Read whole: the file reports a size of 0, so atEnd() would say there is nothing in it.
    for (const QByteArray &ligne : fichier.readAll().split('\n')) {
        const auto valeur = [&] { return ligne.mid(ligne.indexOf(':') + 1).trimmed().split(' ').value(0).toLong(); };
        if (ligne.startsWith("Rss:"))
            resident.rssKo = valeur();
        else if (ligne.startsWith("Anonymous:"))
            resident.anonymeKo = valeur();
    }
    return resident;
}

// Whether libmpv is in the process (it brings some 200 libraries with it).
inline bool libmpvChargee()
{
    QFile fichier(QStringLiteral("/proc/self/maps"));
    return fichier.open(QIODevice::ReadOnly) && fichier.readAll().contains("/libmpv.so");
}

inline void imprimerResident(const char *nom)
{
    const Resident resident = residentKo();
    std::printf("rss_%s_kb=%ld anon_%s_kb=%ld\n", nom, resident.rssKo, nom, resident.anonymeKo);
    std::fflush(stdout);
}

// A step the child takes once the reading before it is printed, and the name of the reading
// taken `attenteMs` after it.
struct Etape
{
    const char *nom;
    std::function<void()> action;
};

inline void suivreEtapes(std::shared_ptr<const std::vector<Etape>> etapes, std::size_t suivante)
{
    if (suivante >= etapes->size()) {
        QCoreApplication::quit();
        return;
    }
    etapes->at(suivante).action();
    QTimer::singleShot(attenteMs, qApp, [etapes, suivante] {
        imprimerResident(etapes->at(suivante).nom);
        suivreEtapes(etapes, suivante + 1);
    });
}

// The steps, when given, run one after the other from 3 s after the first frame, each
// followed 3 s later by its reading.
inline void suivre(QQuickWindow &fenetre, std::vector<Etape> etapesDonnees = {})
{
    auto vue = std::make_shared<std::atomic<bool>>(false);
    auto etapes = std::make_shared<const std::vector<Etape>>(std::move(etapesDonnees));
    QObject::connect(
        &fenetre, &QQuickWindow::frameSwapped, &fenetre,
        [vue, etapes] {
            if (vue->exchange(true))
                return;
            const long long instant = maintenantNs();
            const long memoire = picMemoireKo();
            const Resident resident = residentKo();
            // For profiling what comes before the first frame, and nothing after it.
            if (qEnvironmentVariableIsSet("SEFALU_BENCH_EXIT_AT_FIRST_FRAME"))
                std::_Exit(0);
            QMetaObject::invokeMethod(
                qApp,
                [instant, memoire, resident, etapes] {
                    std::printf("first_frame_ns=%lld rss_first_frame_peak_kb=%ld rss_first_frame_kb=%ld "
                                "anon_first_frame_kb=%ld\n",
                                instant, memoire, resident.rssKo, resident.anonymeKo);
                    QTimer::singleShot(attenteMs, qApp, [etapes] {
                        imprimerResident("later");
                        std::printf("libmpv_later=%d\n", libmpvChargee() ? 1 : 0);
                        suivreEtapes(etapes, 0);
                    });
                },
                Qt::QueuedConnection);
        },
        Qt::DirectConnection);
}
} // namespace RapportPremiereImage
