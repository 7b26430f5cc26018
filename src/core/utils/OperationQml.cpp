/*
 * Builds the result maps that QML callbacks read, and wraps one already known in a coroutine with
 * nothing to await.
 */
#include "OperationQml.h"

namespace OperationQml {

QVariantMap reussite(QVariant valeur)
{
    return {{QStringLiteral("ok"), true}, {QStringLiteral("valeur"), std::move(valeur)}};
}

QVariantMap echec(const QString &message)
{
    return {{QStringLiteral("ok"), false}, {QStringLiteral("message"), message}};
}

QCoro::QmlTask immediat(QVariantMap resultat)
{
    // A parameter, unlike a capture, stays in the coroutine frame once the lambda object is gone.
    return QCoro::QmlTask(
        [](QVariantMap r) -> QCoro::Task<QVariant> { co_return QVariant(std::move(r)); }(std::move(resultat)));
}

} // namespace OperationQml
