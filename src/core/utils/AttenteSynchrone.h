#pragma once

#include <QCoroTask>
#include <QEventLoop>

#include <exception>
#include <optional>

// Runs a task to completion in a nested event loop and returns its result, rethrowing its
// exception. For command-line programs and tests only: never on the UI thread of the app.
// (QCoro::waitFor would wait forever on a task that throws.)
namespace AttenteSynchrone {
namespace detail {
template<typename T>
QCoro::Task<> executer(QCoro::Task<T> &task, std::optional<T> &resultat, std::exception_ptr &erreur, bool &fini,
                       QEventLoop &boucle)
{
    try {
        resultat.emplace(co_await task);
    } catch (...) {
        erreur = std::current_exception();
    }
    fini = true;
    boucle.quit();
}

inline QCoro::Task<> executer(QCoro::Task<> &task, std::exception_ptr &erreur, bool &fini, QEventLoop &boucle)
{
    try {
        co_await task;
    } catch (...) {
        erreur = std::current_exception();
    }
    fini = true;
    boucle.quit();
}
} // namespace detail

template<typename T>
T attendre(QCoro::Task<T> &&task)
{
    QEventLoop boucle;
    std::exception_ptr erreur;
    bool fini = false;
    if constexpr (std::is_void_v<T>) {
        auto execution = detail::executer(task, erreur, fini, boucle);
        if (!fini)
            boucle.exec();
        if (erreur)
            std::rethrow_exception(erreur);
    } else {
        std::optional<T> resultat;
        auto execution = detail::executer(task, resultat, erreur, fini, boucle);
        if (!fini)
            boucle.exec();
        if (erreur)
            std::rethrow_exception(erreur);
        return std::move(*resultat);
    }
}
} // namespace AttenteSynchrone
