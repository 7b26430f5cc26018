/*
 * Turns the signals of a QNetworkReply into awaitable steps: a reader looks at the reply's present
 * state and sleeps only when there is nothing to take. A sleep arms a one-shot timer and ends on
 * the first of headers, bytes, end or silence; the reader then looks at the reply again, as the
 * signal does not say what came. The reply may be deleted during a wait, so its pointer is tested
 * again after it.
 */
#include "FluxHttp.h"

#include <QCoroSignal>

#include <utility>

ReveilFlux::ReveilFlux(QNetworkReply *reponse, std::chrono::milliseconds inactivite)
{
    m_minuterie.setSingleShot(true);
    m_minuterie.setInterval(inactivite);
    connect(&m_minuterie, &QTimer::timeout, this, [this] { reveiller(true); });
    connect(reponse, &QNetworkReply::metaDataChanged, this, [this] { reveiller(false); });
    connect(reponse, &QIODevice::readyRead, this, [this] { reveiller(false); });
    connect(reponse, &QNetworkReply::finished, this, [this] { reveiller(false); });
}

void ReveilFlux::armer()
{
    m_arme = true;
    m_silencieux = false;
    m_minuterie.start();
}

void ReveilFlux::reveiller(bool silence)
{
    // A signal that comes while nobody waits is dropped; nothing is lost, since the reader checks
    // the reply before it arms again.
    if (!std::exchange(m_arme, false))
        return;
    m_minuterie.stop();
    m_silencieux = silence;
    // Emitted last, so that a reader resumed from inside the signal finds the outcome set and can
    // arm again.
    Q_EMIT activite();
}

FluxHttp::FluxHttp(QNetworkReply *reponse, std::chrono::milliseconds inactivite)
    : m_reponse(reponse),
      m_inactivite(inactivite),
      m_reveil(std::make_unique<ReveilFlux>(reponse, inactivite))
{}

FluxHttp::~FluxHttp() = default;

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

QByteArray FluxHttp::entete(const QByteArray &nom) const
{
    return m_reponse ? m_reponse->rawHeader(nom) : QByteArray();
}

QCoro::Task<void> FluxHttp::attendreEntetes()
{
    while (true) {
        if (!m_reponse)
            throw m_reponse.erreurTransport();
        // Tested before the end: a reply already finished with a 404 still counts as answered.
        if (m_reponse.statut() != 0)
            co_return;
        if (m_reponse->isFinished())
            throw m_reponse.erreurTransport();
        co_await attendreActivite();
    }
}

QCoro::Task<std::optional<QByteArray>> FluxHttp::morceauSuivant()
{
    while (true) {
        if (!m_reponse)
            throw m_reponse.erreurTransport();
        // Bytes go first: a finished reply can still hold unread data, which testing the end first
        // would lose.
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
        co_await attendreActivite();
    }
}

void FluxHttp::annuler()
{
    if (m_reponse && m_reponse->isRunning())
        m_reponse->abort();
}

QCoro::Task<void> FluxHttp::attendreActivite()
{
    m_reveil->armer();
    auto attente = qCoro(m_reveil.get(), &ReveilFlux::activite);
    co_await attente;
    // Data or an end that arrived after the timer fired wins over the silence.
    if (!m_reveil->silencieux() || !m_reponse || m_reponse->isFinished() || m_reponse->bytesAvailable() > 0)
        co_return;
    // Silent for the whole limit: the peer has stalled.
    const QString adresse = m_reponse->url().toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
    // The finished signal this abort causes finds the wake-up disarmed and is ignored.
    m_reponse->abort();
    throw NetworkError(NetworkError::Kind::Timeout,
                       QStringLiteral("Aucune donnée reçue depuis %1 ms : %2").arg(m_inactivite.count()).arg(adresse),
                       m_reponse.statut());
}
