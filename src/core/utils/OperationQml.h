#pragma once

#include "core/errors/DescriptionErreur.h"
#include "core/errors/MessageLecteur.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QLoggingCategory>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <exception>
#include <type_traits>
#include <utility>

// An operation a reader starts from QML returns a task; QML reads its one result with
// `.then(function (r) { … })`, where `r` is
//   { ok: true,  valeur: <the operation's value, true when it has none> }
//   { ok: false, message: "<what to tell the reader, in the interface language>" }
// The failure's detail goes to the log. When the owner gives a sentence (with %1 for the
// reason), the failure is also announced by the owner's `echec(message)` signal, which the
// window shows as a brief message; an empty sentence leaves that to the screen.
namespace OperationQml {

QVariantMap reussite(QVariant valeur);
QVariantMap echec(const QString &message);

// The result of an operation that ends at once, without waiting (nothing to open, a
// refused argument).
QCoro::QmlTask immediat(QVariantMap resultat);

template<typename T>
QVariant versQml(T &&valeur)
{
    if constexpr (std::is_convertible_v<T, QVariant>)
        return QVariant(std::forward<T>(valeur));
    else
        return QVariant::fromValue(std::forward<T>(valeur));
}

} // namespace OperationQml

// Runs `tache` for QML. The owner may be destroyed while it waits (a screen closed): after
// the wait only the guard is touched, so nothing is announced on a dead object, and the
// result still reaches QML.
template<typename Proprietaire, typename T>
QCoro::QmlTask operationQml(Proprietaire *proprietaire, QCoro::Task<T> tache, QString phrase,
                            const QLoggingCategory &(*categorie)())
{
    auto execution = [](QPointer<Proprietaire> garde, QCoro::Task<T> enCours, QString phrase_,
                        const QLoggingCategory &(*categorie_)()) -> QCoro::Task<QVariant> {
        std::exception_ptr erreur;
        try {
            if constexpr (std::is_void_v<T>) {
                co_await enCours;
                co_return QVariant(OperationQml::reussite(QVariant(true)));
            } else {
                T valeur = co_await enCours;
                co_return QVariant(OperationQml::reussite(OperationQml::versQml(std::move(valeur))));
            }
        } catch (...) {
            erreur = std::current_exception();
        }
        const QString raison = messageLecteur(genreErreur(erreur));
        qCWarning(categorie_).noquote()
            << (phrase_.isEmpty() ? QStringLiteral("%1") : phrase_).arg(descriptionErreur(erreur));
        const QString message = phrase_.isEmpty() ? raison : phrase_.arg(raison);
        // An owner without `echec` (an operation that cannot fail) gives no sentence.
        if constexpr (requires { garde->echec(message); }) {
            if (garde && !phrase_.isEmpty())
                Q_EMIT garde->echec(message);
        }
        co_return QVariant(OperationQml::echec(message));
    };
    return QCoro::QmlTask(
        execution(QPointer<Proprietaire>(proprietaire), std::move(tache), std::move(phrase), categorie));
}
