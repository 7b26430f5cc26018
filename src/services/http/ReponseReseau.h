#pragma once

#include "NetworkError.h"

#include <QNetworkReply>
#include <QPointer>

// Owns a QNetworkReply for the time of one call: on destruction a transfer still running
// is aborted and the reply deleted later. The manager may delete it first at shutdown.
class ReponseReseau
{
public:
    explicit ReponseReseau(QNetworkReply *reponse);
    ~ReponseReseau();
    ReponseReseau(const ReponseReseau &) = delete;
    ReponseReseau &operator=(const ReponseReseau &) = delete;

    QNetworkReply *get() const { return m_reponse.data(); }
    QNetworkReply *operator->() const { return m_reponse.data(); }
    explicit operator bool() const { return !m_reponse.isNull(); }

    // The HTTP status, 0 until the headers are in (or when none came).
    int statut() const;
    // For a finished reply: the whole response came, its status whatever it is (Qt also
    // reports a status other than 2xx as an error, which is not a failure of the transfer).
    bool reponseComplete() const;
    // Why a finished reply brought no response: a cancelled or broken transfer.
    NetworkError erreurTransport() const;

private:
    QPointer<QNetworkReply> m_reponse;
};
