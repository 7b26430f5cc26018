#pragma once

#include "ReponseReseau.h"

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>

// Wakes a reader of a stream once after `armer`: on the first sign of life of its reply
// (headers, bytes or the end), or when the reply has stayed silent for the inactivity
// limit. One signal per wait, however many the reply sends at once.
class ReveilFlux : public QObject
{
    Q_OBJECT

public:
    ReveilFlux(QNetworkReply *reponse, std::chrono::milliseconds inactivite);

    void armer();
    // The last wait ended because the reply stayed silent.
    bool silencieux() const { return m_silencieux; }

Q_SIGNALS:
    void activite();

private:
    void reveiller(bool silence);

    QTimer m_minuterie;
    bool m_arme = false;
    bool m_silencieux = false;
};

// A streamed GET: the status and the announced length once the headers are in, then the
// body chunk by chunk as it arrives, never held whole. Destroying it cancels the transfer.
// A peer that sends nothing for `inactivite` (no headers, no byte) fails the stream; a slow
// stream that keeps moving goes on as long as it takes.
class FluxHttp
{
public:
    // Takes the reply over.
    FluxHttp(QNetworkReply *reponse, std::chrono::milliseconds inactivite);
    ~FluxHttp();
    FluxHttp(const FluxHttp &) = delete;
    FluxHttp &operator=(const FluxHttp &) = delete;

    // Completes once the status is known. Throws NetworkError when no response came
    // (peer unreachable, silent for the inactivity limit, transfer broken or cancelled).
    QCoro::Task<void> attendreEntetes();
    // 0 before the headers are in.
    int statut() const;
    // The Content-Length, when the response gives one.
    std::optional<qint64> longueurAnnoncee() const;
    // A header of the response as received ("ETag", "Content-Range"), empty when absent.
    QByteArray entete(const QByteArray &nom) const;

    // The next bytes of the body, or nothing at its end. Throws NetworkError when the
    // transfer breaks, stalls for the inactivity limit (Timeout) or was cancelled. A peer
    // that closes the connection before the announced length ends the body early: the
    // caller compares what it received.
    QCoro::Task<std::optional<QByteArray>> morceauSuivant();

    // Stops the transfer; the next read throws (Cancelled).
    void annuler();

private:
    QCoro::Task<void> attendreActivite();

    ReponseReseau m_reponse;
    std::chrono::milliseconds m_inactivite;
    std::unique_ptr<ReveilFlux> m_reveil;
};
