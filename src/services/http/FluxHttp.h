#pragma once

#include "ReponseReseau.h"

#include <QByteArray>
#include <QCoroTask>

#include <optional>

// A streamed GET: the status and the announced length once the headers are in, then the
// body chunk by chunk as it arrives, never held whole. Destroying it cancels the transfer.
class FluxHttp
{
public:
    // Takes the reply over.
    explicit FluxHttp(QNetworkReply *reponse);
    FluxHttp(const FluxHttp &) = delete;
    FluxHttp &operator=(const FluxHttp &) = delete;

    // Completes once the status is known. Throws NetworkError when no response came
    // (peer unreachable, transfer broken or cancelled).
    QCoro::Task<void> attendreEntetes();
    // 0 before the headers are in.
    int statut() const;
    // The Content-Length, when the response gives one.
    std::optional<qint64> longueurAnnoncee() const;

    // The next bytes of the body, or nothing at its end. Throws NetworkError when the
    // transfer breaks or was cancelled. A peer that closes the connection before the
    // announced length ends the body early: the caller compares what it received.
    QCoro::Task<std::optional<QByteArray>> morceauSuivant();

    // Stops the transfer; the next read throws.
    void annuler();

private:
    QCoro::Task<void> attendreDonnees();

    ReponseReseau m_reponse;
};
