#pragma once

#include <QCoroTask>

// Lets `tache` run to its end with nobody waiting for it, for a start whose failure its
// caller has already shown and logged (a loading state's retry): the failure stops here.
inline void detacher(QCoro::Task<> tache)
{
    [](QCoro::Task<> enCours) -> QCoro::Task<> {
        try {
            co_await enCours;
        } catch (...) {}
    }(std::move(tache));
}
