#pragma once

#include "core/errors/DescriptionErreur.h"

#include <QCoroTask>
#include <QJSValue>
#include <QString>

#include <exception>
#include <optional>
#include <type_traits>

// What an operation started from QML hands back to its callback: its value (true for an
// operation without one), or false and the message of its failure.
struct ResultatQml
{
    QJSValue valeur{false};
    std::optional<QString> erreur;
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
        resultat.erreur = descriptionErreur(std::current_exception());
    }
    co_return resultat;
}
