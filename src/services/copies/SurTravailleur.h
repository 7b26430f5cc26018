#pragma once

#include <QCoroFuture>
#include <QtConcurrent>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

// Blocking file work for the shared worker pool, to be awaited where it is started:
//
//   const T valeur = resultatDe(co_await surTravailleur([…] { return …; }));
//
// What the work throws comes back as it was thrown (resultatDe rethrows it). Not a coroutine
// itself: the work is moved straight into the pool's task, never kept in a coroutine frame.
template<typename T>
using IssueTravail = std::pair<std::optional<T>, std::exception_ptr>;

template<typename F>
auto surTravailleur(F travail)
{
    using T = std::invoke_result_t<F>;
    if constexpr (std::is_void_v<T>) {
        return QtConcurrent::run([travail = std::move(travail)]() mutable -> std::exception_ptr {
            try {
                travail();
                return nullptr;
            } catch (...) {
                return std::current_exception();
            }
        });
    } else {
        return QtConcurrent::run([travail = std::move(travail)]() mutable -> IssueTravail<T> {
            try {
                return {travail(), nullptr};
            } catch (...) {
                return {std::nullopt, std::current_exception()};
            }
        });
    }
}

inline void resultatDe(const std::exception_ptr &erreur)
{
    if (erreur)
        std::rethrow_exception(erreur);
}

template<typename T>
T resultatDe(IssueTravail<T> issue)
{
    if (issue.second)
        std::rethrow_exception(issue.second);
    return std::move(*issue.first);
}
