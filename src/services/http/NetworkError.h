#pragma once

#include "core/errors/SefaluError.h"

#include <QNetworkReply>

// A call to the network that brought no usable answer: the address is not allowed, the
// peer cannot be reached, the time limit passed, the transfer broke or was cancelled, the
// status was not 200, or the body cannot be read.
class NetworkError : public SefaluError
{
public:
    // HorsLigne: the reader turned the network off; nothing was sent.
    enum class Kind { AddressRefused, Transport, Timeout, Cancelled, Status, Body, HorsLigne };

    NetworkError(Kind kind, QString message, int status = 0,
                 QNetworkReply::NetworkError replyError = QNetworkReply::NoError)
        : SefaluError(std::move(message)),
          m_kind(kind),
          m_status(status),
          m_replyError(replyError)
    {}

    Kind kind() const { return m_kind; }
    GenreErreur genre() const noexcept override
    {
        switch (m_kind) {
        case Kind::Cancelled:
            return GenreErreur::Annulee;
        case Kind::HorsLigne:
            return GenreErreur::HorsLigneUniquement;
        case Kind::Status:
        case Kind::Body:
            return GenreErreur::ServeurRefus;
        default:
            return GenreErreur::Reseau;
        }
    }
    // The HTTP status when one was received, else 0.
    int status() const { return m_status; }
    QNetworkReply::NetworkError replyError() const { return m_replyError; }

    void raise() const override { throw *this; }
    NetworkError *clone() const override { return new NetworkError(*this); }

private:
    Kind m_kind = Kind::Transport;
    int m_status = 0;
    QNetworkReply::NetworkError m_replyError = QNetworkReply::NoError;
};
