#pragma once

#include "CorpsReponse.h"

#include <QByteArray>
#include <QString>

// A complete HTTP response. Only status 200 is a success; the caller decides what any
// other status means for its call.
struct ReponseHttp
{
    int statut = 0;
    QByteArray typeContenu; // the Content-Type header as received, empty when absent
    QByteArray corps;

    bool reussie() const { return statut == 200; }
    QString texte() const { return CorpsReponse::texte(corps, typeContenu); }
    nlohmann::json json() const { return CorpsReponse::json(corps, typeContenu); }
};
