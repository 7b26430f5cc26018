#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <functional>

// The median of some figures.
inline double mediane(QList<double> mesures)
{
    std::sort(mesures.begin(), mesures.end());
    return mesures.at(mesures.size() / 2);
}

// The median of `repetitions` runs of `travail`, in milliseconds.
inline double medianeMs(int repetitions, const std::function<void()> &travail)
{
    QList<double> mesures;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer chrono;
        chrono.start();
        travail();
        mesures.append(double(chrono.nsecsElapsed()) / 1e6);
    }
    return mediane(mesures);
}

// One figure of the report.
inline void ligne(const char *nom, double ms, const QString &detail = {})
{
    std::printf("  %-44s %9.2f ms  %s\n", nom, ms, qPrintable(detail));
}
