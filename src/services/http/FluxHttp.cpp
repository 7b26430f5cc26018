#include "FluxHttp.h"

#include <QCoroNetworkReply>

FluxHttp::FluxHttp(QNetworkReply *reponse)
    : m_reponse(reponse)
{}

int FluxHttp::statut() const
{
    return m_reponse.statut();
}

std::optional<qint64> FluxHttp::longueurAnnoncee() const
{
    if (!m_reponse)
        return std::nullopt;
    const QVariant longueur = m_reponse->header(QNetworkRequest::ContentLengthHeader);
    if (!longueur.isValid())
        return std::nullopt;
    return longueur.toLongLong();
}

QCoro::Task<void> FluxHttp::attendreEntetes()
{
    while (true) {
        if (!m_reponse)
            throw m_reponse.erreurTransport();
        if (m_reponse.statut() != 0)
            co_return;
        if (m_reponse->isFinished())
            throw m_reponse.erreurTransport();
        co_await attendreDonnees();
    }
}

QCoro::Task<std::optional<QByteArray>> FluxHttp::morceauSuivant()
{
    while (true) {
        if (!m_reponse)
            throw m_reponse.erreurTransport();
        if (m_reponse->bytesAvailable() > 0)
            co_return m_reponse->readAll();
        if (m_reponse->isFinished()) {
            if (m_reponse.reponseComplete())
                co_return std::nullopt;
            // Closed before the announced length: the body ends here, short.
            if (m_reponse->error() == QNetworkReply::RemoteHostClosedError && longueurAnnoncee() &&
                m_reponse.statut() != 0)
                co_return std::nullopt;
            throw m_reponse.erreurTransport();
        }
        co_await attendreDonnees();
    }
}

void FluxHttp::annuler()
{
    if (m_reponse && m_reponse->isRunning())
        m_reponse->abort();
}

QCoro::Task<void> FluxHttp::attendreDonnees()
{
    // Wakes on new bytes, an error or the end of the reply.
    auto appareil = qCoro(m_reponse.get());
    auto attente = appareil.waitForReadyRead(std::chrono::milliseconds(-1));
    co_await attente;
}
