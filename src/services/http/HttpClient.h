#pragma once

#include "FluxHttp.h"
#include "LimitesCorps.h"
#include "ReponseHttp.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>

class QNetworkAccessManager;
class QNetworkRequest;

// The one way this program speaks HTTP. Addresses must be https, or plain http to this
// machine (a local test or demo server). No cookie, credential or header of our own is
// sent, except "Content-Type: application/json" on a JSON POST and the "Range" and
// "If-Range" of a download that resumes.
class HttpClient
{
public:
    // A stream fails after this long without a byte.
    static constexpr std::chrono::milliseconds inactiviteFlux{30000};

    // `baseUrl`: the content server, scheme and host (and a path prefix, if any).
    // `inactivite`: how long a streamed response may stay silent before it fails.
    HttpClient(QNetworkAccessManager &reseau, QUrl baseUrl, std::chrono::milliseconds inactivite = inactiviteFlux);

    const QUrl &baseUrl() const { return m_baseUrl; }
    // The address of `chemin` ("/bibles.json") below the base URL.
    QUrl url(const QString &chemin, const QUrlQuery &requete = {}) const;

    // While on, no request leaves: every call fails at once with a NetworkError of kind
    // HorsLigne (the reader's "offline only" switch).
    void setHorsLigneUniquement(bool horsLigne) { m_horsLigne = horsLigne; }
    bool horsLigneUniquement() const { return m_horsLigne; }

    // For a nearby source only: plain http to a local-network address (AdressesLocales) is
    // accepted too, and no redirect is followed (a 3xx is returned as it is).
    void accepterReseauLocal() { m_reseauLocal = true; }

    // https with a host, or http to a loopback host; never user info in the address.
    static bool adresseAutorisee(const QUrl &url);

    // GET whose whole response must arrive within `limite` and hold at most `octetsMax`
    // bytes of body (a figure of LimitesCorps). Any status is returned.
    // Throws NetworkError when no whole response came (address refused, peer unreachable,
    // time limit passed, transfer broken), and of kind Body when the body is announced or
    // grows over `octetsMax`: the transfer is then cut, nothing more is read.
    QCoro::Task<ReponseHttp> get(QUrl url, std::chrono::milliseconds limite, qint64 octetsMax);

    // GET of a JSON document: as `get`, and also throws NetworkError unless the status is
    // 200 and the body is JSON.
    QCoro::Task<nlohmann::json> getJson(QUrl url, std::chrono::milliseconds limite, qint64 octetsMax);

    // POST of a JSON text, with "Content-Type: application/json". Any status is returned;
    // the answer is bounded as for `get`.
    QCoro::Task<ReponseHttp> postJson(QUrl url, QByteArray json, std::chrono::milliseconds limite, qint64 octetsMax);

    // Streamed GET without limit on its whole length, failing after the inactivity limit
    // without a byte. Throws NetworkError at once for an address refused.
    std::unique_ptr<FluxHttp> getFlux(const QUrl &url);
    // The same for the rest of a file from byte `depuis`, only while the server's copy still
    // has `validateur` (its ETag or Last-Modified): a 206 then continues it, a 200 is the
    // whole new file.
    std::unique_ptr<FluxHttp> getFlux(const QUrl &url, qint64 depuis, const QByteArray &validateur);

private:
    QNetworkRequest requete(const QUrl &url) const;
    // The one gate every request passes: the reader's switch, then the address.
    void verifierAdresse(const QUrl &url) const;
    static QCoro::Task<ReponseHttp> lireEntiere(QNetworkReply *reponse, std::chrono::milliseconds limite,
                                                qint64 octetsMax);

    QNetworkAccessManager &m_reseau;
    QUrl m_baseUrl;
    std::chrono::milliseconds m_inactivite;
    bool m_horsLigne = false;
    bool m_reseauLocal = false;
};
