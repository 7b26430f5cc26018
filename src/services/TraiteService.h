#pragma once

#include "data/models/Traite.h"

#include <QCoroTask>
#include <QList>

#include <nlohmann/json_fwd.hpp>

#include <chrono>

class HttpClient;

// The list of tracts and books that the content server publishes.
class TraiteService
{
public:
    static constexpr std::chrono::milliseconds limiteListe{5000};

    explicit TraiteService(HttpClient &http, std::chrono::milliseconds limite = limiteListe);

    // The documents of "/traites/traites.json", in file order. Never throws: an empty list
    // stands for every failure (no network, time limit, a status other than 200, a body
    // that is not a JSON array, and any element that is not a valid document).
    QCoro::Task<QList<Traite>> recupererTraites();

    // Every element of `liste` as a document. Throws InvalidInputError when `liste` is not an
    // array or at the first bad element.
    static QList<Traite> depuisJson(const nlohmann::json &liste);

private:
    HttpClient &m_http;
    std::chrono::milliseconds m_limite;
};
