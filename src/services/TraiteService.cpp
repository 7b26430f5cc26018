/*
 * Fetches the server's list of tracts and turns it into Traite objects. recupererTraites()
 * downloads the JSON and hands it to depuisJson(), which throws on bad input; the caller sees an
 * empty list instead of the error.
 */
#include "TraiteService.h"

#include "core/utils/Logging.h"

#include "core/errors/SefaluError.h"
#include "services/http/HttpClient.h"

#include <nlohmann/json.hpp>

TraiteService::TraiteService(HttpClient &http, std::chrono::milliseconds limite)
    : m_http(http),
      m_limite(limite)
{}

QList<Traite> TraiteService::depuisJson(const nlohmann::json &liste)
{
    // Tested first because iterating over a JSON object would visit its values as if they were
    // list elements.
    if (!liste.is_array())
        throw InvalidInputError(QStringLiteral("Liste des traités : le document n'est pas un tableau"));
    QList<Traite> traites;
    traites.reserve(qsizetype(liste.size()));
    for (const nlohmann::json &element : liste)
        traites.append(Traite::fromJson(element));
    return traites;
}

QCoro::Task<QList<Traite>> TraiteService::recupererTraites()
{
    try {
        auto lecture =
            m_http.getJson(m_http.url(QStringLiteral("/traites/traites.json")), m_limite, LimitesCorps::documentJson);
        const nlohmann::json liste = co_await lecture;
        // Converted inside the try, so one bad element empties the whole list rather than
        // shortening it.
        co_return depuisJson(liste);
    } catch (const std::exception &erreur) {
        qCDebug(lcTraites) << "No list of tracts:" << erreur.what();
    } catch (...) {
        qCDebug(lcTraites) << "No list of tracts";
    }
    co_return QList<Traite>();
}
