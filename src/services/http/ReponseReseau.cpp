/*
 * Wraps a reply so that it is released on every path and its outcome can be classified. Transfer
 * failures are kept apart from HTTP error statuses, and each query tolerates a reply that has
 * already been deleted.
 */
#include "ReponseReseau.h"

ReponseReseau::ReponseReseau(QNetworkReply *reponse)
    : m_reponse(reponse)
{}

ReponseReseau::~ReponseReseau()
{
    if (!m_reponse)
        return;
    if (m_reponse->isRunning())
        m_reponse->abort();
    // Deletion waits for the event loop, since this destructor may run while the reply is still
    // emitting a signal.
    m_reponse->deleteLater();
}

int ReponseReseau::statut() const
{
    if (!m_reponse)
        return 0;
    return m_reponse->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

bool ReponseReseau::reponseComplete() const
{
    if (!m_reponse || statut() == 0)
        return false;
    // Example: a 404 sets error 203 and counts as complete, while a refused connection sets error
    // 1 and does not.
    const int erreur = m_reponse->error();
    // 2xx: content errors (403, 404…), 4xx: server errors (500…), both mapped from the status.
    return erreur == QNetworkReply::NoError || (erreur >= 200 && erreur < 300) || (erreur >= 400 && erreur < 500);
}

NetworkError ReponseReseau::erreurTransport() const
{
    if (!m_reponse)
        return NetworkError(NetworkError::Kind::Cancelled, QStringLiteral("Transfert annulé"));
    const QString adresse = m_reponse->url().toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
    // Tested first, so that a deliberate abort is reported as Cancelled and not as a network
    // failure.
    if (m_reponse->error() == QNetworkReply::OperationCanceledError)
        return NetworkError(NetworkError::Kind::Cancelled, QStringLiteral("Transfert annulé : %1").arg(adresse),
                            statut(), m_reponse->error());
    return NetworkError(NetworkError::Kind::Transport,
                        QStringLiteral("Échec réseau pour %1 : %2").arg(adresse, m_reponse->errorString()), statut(),
                        m_reponse->error());
}
