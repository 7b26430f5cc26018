#pragma once

#include <QCoreApplication>
#include <QQuickWindow>
#include <QTimer>

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

// What a child of the start-up bench prints: the instant of the window's first frame and
// the peak memory then, and the peak a second later; then it quits.
namespace RapportPremiereImage {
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

inline void suivre(QQuickWindow &fenetre)
{
    auto vue = std::make_shared<std::atomic<bool>>(false);
    QObject::connect(
        &fenetre, &QQuickWindow::frameSwapped, &fenetre,
        [vue] {
            if (vue->exchange(true))
                return;
            const long long instant = maintenantNs();
            const long memoire = picMemoireKo();
            // For profiling what comes before the first frame, and nothing after it.
            if (qEnvironmentVariableIsSet("SEFALU_BENCH_EXIT_AT_FIRST_FRAME"))
                std::_Exit(0);
            QMetaObject::invokeMethod(
                qApp,
                [instant, memoire] {
                    std::printf("first_frame_ns=%lld rss_first_frame_kb=%ld\n", instant, memoire);
                    QTimer::singleShot(1000, qApp, [] {
                        std::printf("rss_peak_kb=%ld\n", picMemoireKo());
                        std::fflush(stdout);
                        QCoreApplication::quit();
                    });
                },
                Qt::QueuedConnection);
        },
        Qt::DirectConnection);
}
} // namespace RapportPremiereImage
