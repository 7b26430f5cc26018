#include "HttpClient.h"

#include "services/partage/AdressesLocales.h"

#include "core/utils/Logging.h"

#include "ReponseReseau.h"

#include <QCoroNetworkReply>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkRequest>

namespace {
bool hoteLocal(const QString &hote)
{
    if (hote.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress adresse(hote);
    return !adresse.isNull() && adresse.isLoopback();
}

QString pourLeJournal(const QUrl &url)
{
    return url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
}

// Bytes a whole-body reply may hold before this side has read them.
constexpr qint64 tamponLecture = 256 * 1024;

// The body of a whole-body call, taken from the reply as it arrives so that the reply's
// own buffer holds one chunk at a time, and refused once it passes its figure.
struct CorpsBorne
{
    qint64 octetsMax = 0;
    QByteArray octets;
    bool depasse = false;

    // Reads what the reply holds; false (and nothing kept) once the body is over the figure.
    bool lire(QNetworkReply &reponse)
    {
        if (depasse) {
            reponse.skip(reponse.bytesAvailable());
            return false;
        }
        if (octets.size() + reponse.bytesAvailable() > octetsMax) {
            depasse = true;
            octets = QByteArray();
            reponse.skip(reponse.bytesAvailable());
            return false;
        }
        octets += reponse.readAll();
        return true;
    }

    // False when the headers announce a body over the figure.
    bool annonceAcceptable(const QNetworkReply &reponse)
    {
        bool lu = false;
        const qlonglong annonce = reponse.header(QNetworkRequest::ContentLengthHeader).toLongLong(&lu);
        if (lu && annonce > octetsMax)
            depasse = true;
        return !depasse;
    }
};

// Cut a transfer from inside one of its own signals: the abort is posted, so that the
// waiting coroutine resumes after the signal, not in the middle of it.
void couper(QNetworkReply *reponse)
{
    QMetaObject::invokeMethod(reponse, &QNetworkReply::abort, Qt::QueuedConnection);
}
} // namespace

HttpClient::HttpClient(QNetworkAccessManager &reseau, QUrl baseUrl, std::chrono::milliseconds inactivite)
    : m_reseau(reseau),
      m_baseUrl(std::move(baseUrl)),
      m_inactivite(inactivite)
{}

QUrl HttpClient::url(const QString &chemin, const QUrlQuery &requete) const
{
    QUrl resultat(m_baseUrl.toString(QUrl::StripTrailingSlash) + chemin);
    if (!requete.isEmpty())
        resultat.setQuery(requete);
    return resultat;
}

bool HttpClient::adresseAutorisee(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    const QString schema = url.scheme().toLower();
    return schema == QLatin1String("https") || (schema == QLatin1String("http") && hoteLocal(url.host()));
}

void HttpClient::verifierAdresse(const QUrl &url) const
{
    if (m_horsLigne) {
        qCInfo(lcHttp) << "Offline only: no request for" << pourLeJournal(url);
        throw NetworkError(NetworkError::Kind::HorsLigne,
                           QStringLiteral("Hors ligne uniquement : pas de requête pour %1").arg(pourLeJournal(url)));
    }
    const bool voisin = m_reseauLocal && url.isValid() && url.scheme() == QLatin1String("http") &&
        url.userInfo().isEmpty() && AdressesLocales::estLocale(QHostAddress(url.host()));
    if (!voisin && !adresseAutorisee(url)) {
        qCWarning(lcHttp) << "Address refused (https, or http to this machine only):" << pourLeJournal(url);
        throw NetworkError(NetworkError::Kind::AddressRefused,
                           QStringLiteral("Adresse refusée : %1").arg(pourLeJournal(url)));
    }
}

QNetworkRequest HttpClient::requete(const QUrl &url) const
{
    QNetworkRequest requete(url);
    // Nothing of an earlier exchange goes back to the server.
    requete.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    requete.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    requete.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    // Redirects are followed, never from https down to http.
    requete.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         m_reseauLocal ? QNetworkRequest::ManualRedirectPolicy
                                       : QNetworkRequest::NoLessSafeRedirectPolicy);
    return requete;
}

QCoro::Task<ReponseHttp> HttpClient::lireEntiere(QNetworkReply *brute, std::chrono::milliseconds limite,
                                                 qint64 octetsMax)
{
    ReponseReseau reponse(brute);
    // The network thread reads no further ahead than this, so that a body cut at its figure
    // stops being received at once rather than after what the socket had already brought.
    brute->setReadBufferSize(std::min<qint64>(octetsMax + 1, tamponLecture));
    const auto corps = std::make_shared<CorpsBorne>();
    corps->octetsMax = octetsMax;
    QObject::connect(brute, &QNetworkReply::metaDataChanged, brute, [brute, corps] {
        if (!corps->annonceAcceptable(*brute))
            couper(brute);
    });
    QObject::connect(brute, &QNetworkReply::readyRead, brute, [brute, corps] {
        if (!corps->lire(*brute))
            couper(brute);
    });
    auto appareil = qCoro(brute);
    auto attente = appareil.waitForFinished(limite);
    const bool fini = co_await attente;
    if (!reponse)
        throw reponse.erreurTransport();
    if (fini && !corps->depasse)
        corps->lire(*reponse.get());
    if (corps->depasse) {
        reponse->abort();
        qCDebug(lcHttp) << "Body over" << octetsMax << "bytes refused:" << pourLeJournal(reponse->url());
        throw NetworkError(NetworkError::Kind::Body,
                           QStringLiteral("Réponse de plus de %1 octets refusée : %2")
                               .arg(octetsMax)
                               .arg(pourLeJournal(reponse->url())));
    }
    if (!fini) {
        reponse->abort();
        qCDebug(lcHttp) << "Time limit of" << limite.count() << "ms passed:" << pourLeJournal(reponse->url());
        throw NetworkError(
            NetworkError::Kind::Timeout,
            QStringLiteral("Délai de %1 ms dépassé : %2").arg(limite.count()).arg(pourLeJournal(reponse->url())));
    }
    // A response cut short (of its announced length, of its chunks) is no whole response.
    if (!reponse.reponseComplete())
        throw reponse.erreurTransport();
    ReponseHttp resultat;
    resultat.statut = reponse.statut();
    resultat.typeContenu = reponse->rawHeader("Content-Type");
    resultat.corps = std::move(corps->octets);
    co_return resultat;
}

QCoro::Task<ReponseHttp> HttpClient::get(QUrl url, std::chrono::milliseconds limite, qint64 octetsMax)
{
    verifierAdresse(url);
    auto lecture = lireEntiere(m_reseau.get(requete(url)), limite, octetsMax);
    co_return co_await lecture;
}

QCoro::Task<nlohmann::json> HttpClient::getJson(QUrl url, std::chrono::milliseconds limite, qint64 octetsMax)
{
    auto lecture = get(url, limite, octetsMax);
    const ReponseHttp reponse = co_await lecture;
    if (!reponse.reussie()) {
        throw NetworkError(NetworkError::Kind::Status,
                           QStringLiteral("Statut %1 pour %2").arg(reponse.statut).arg(pourLeJournal(url)),
                           reponse.statut);
    }
    co_return reponse.json();
}

QCoro::Task<ReponseHttp> HttpClient::postJson(QUrl url, QByteArray json, std::chrono::milliseconds limite,
                                              qint64 octetsMax)
{
    verifierAdresse(url);
    QNetworkRequest envoi = requete(url);
    envoi.setRawHeader("Content-Type", "application/json");
    auto lecture = lireEntiere(m_reseau.post(envoi, json), limite, octetsMax);
    co_return co_await lecture;
}

// A plain function, not a coroutine: a refused address throws from the call itself, before a
// request is sent.
std::unique_ptr<FluxHttp> HttpClient::getFlux(const QUrl &url)
{
    verifierAdresse(url);
    return std::make_unique<FluxHttp>(m_reseau.get(requete(url)), m_inactivite);
}

std::unique_ptr<FluxHttp> HttpClient::getFlux(const QUrl &url, qint64 depuis, const QByteArray &validateur)
{
    verifierAdresse(url);
    QNetworkRequest demande = requete(url);
    demande.setRawHeader("Range", "bytes=" + QByteArray::number(depuis) + '-');
    demande.setRawHeader("If-Range", validateur);
    return std::make_unique<FluxHttp>(m_reseau.get(demande), m_inactivite);
}
