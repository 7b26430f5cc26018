#pragma once

#include <QCoroTask>
#include <QJSValue>

#include <exception>
#include <type_traits>

// What an operation started from QML hands back to its callback: its value (true for an
// operation without one), or false and its failure, for the caller to log and to turn
// into a message for the reader.
struct ResultatQml
{
    QJSValue valeur{false};
    std::exception_ptr erreur;
};

template<typename T>
QCoro::Task<ResultatQml> resultatPourQml(QCoro::Task<T> tache)
{
    ResultatQml resultat;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await tache;
            resultat.valeur = QJSValue(true);
        } else {
            const T valeur = co_await tache;
            resultat.valeur = QJSValue(valeur);
        }
    } catch (...) {
        resultat.erreur = std::current_exception();
    }
    co_return resultat;
}
