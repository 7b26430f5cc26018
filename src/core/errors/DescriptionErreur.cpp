/*
 * Turns a stored exception into text by rethrowing it and letting the catch clauses match from
 * specific to general.
 */
#include "DescriptionErreur.h"

#include "SefaluError.h"

QString descriptionErreur(const std::exception_ptr &erreur)
{
    try {
        // `erreur` must not be null: rethrowing an empty pointer is undefined behaviour.
        std::rethrow_exception(erreur);
    } catch (const SefaluError &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("erreur inconnue");
    }
}
