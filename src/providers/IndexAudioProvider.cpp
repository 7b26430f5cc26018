/*
 * Fetches a language's audio index over HTTP and answers from memory once one is known. A result
 * has three states: an index with chapters, an empty index meaning no audio, and nothing when no
 * usable answer came. `aDeLAudio` goes through `index`, so its first call for a language may wait
 * for the network.
 */
#include "IndexAudioProvider.h"

#include "core/constants/AppConstants.h"
#include "core/utils/CodeSimple.h"
#include "core/utils/Logging.h"
#include "services/http/HttpClient.h"
#include "services/http/NetworkError.h"

#include <QPointer>

IndexAudioProvider::IndexAudioProvider(HttpClient &http, std::chrono::milliseconds limite, QObject *parent)
    : QObject(parent),
      m_http(http),
      m_limite(limite)
{}

QString IndexAudioProvider::chemin(const QString &langue)
{
    return QStringLiteral("/audio/%1/%2").arg(langue, QLatin1String(IndexAudio::nomFichier));
}

QCoro::Task<std::optional<IndexAudio>> IndexAudioProvider::index(QString langue)
{
    if (const auto lu = m_lus.constFind(langue); lu != m_lus.cend())
        co_return *lu;
    // Checked before the code becomes part of the request path; a refused code sends nothing.
    if (!estCodeLangueValide(langue))
        co_return std::nullopt;
    QPointer<IndexAudioProvider> garde(this);
    std::optional<IndexAudio> trouve;
    try {
        auto lecture = m_http.getJson(m_http.url(chemin(langue)), m_limite, LimitesCorps::documentJson);
        const nlohmann::json document = co_await lecture;
        trouve = IndexAudio::depuisJson(document);
        if (!trouve)
            qCWarning(lcAudio) << "The audio index of" << langue << "is not one; every chapter is offered";
    } catch (const NetworkError &erreur) {
        // A server that publishes indexes and has none for this language has no audio for it
        // (a Bible shipped without recordings): nothing is offered that would fail.
        if (erreur.kind() == NetworkError::Kind::Status && erreur.status() == 404 && m_serveurAvecIndex) {
            qCInfo(lcAudio) << "No audio for" << langue << "on a server that publishes audio indexes";
            // Empty rather than absent: `aDeLAudio` then answers false instead of nothing, and the
            // language is not asked for again.
            trouve = IndexAudio();
        } else {
            qCDebug(lcAudio) << "No audio index for" << langue << ":" << erreur.what();
        }
    } catch (const std::exception &erreur) {
        qCDebug(lcAudio) << "No audio index for" << langue << ":" << erreur.what();
    }
    // The empty index set after a 404 does not count here; only real chapters prove that the
    // server publishes indexes.
    if (garde && trouve && !trouve->chapitres().isEmpty())
        m_serveurAvecIndex = true;
    // Failures are not kept, so the next call asks the server again.
    if (garde && trouve)
        m_lus.insert(langue, *trouve);
    co_return trouve;
}

QCoro::Task<std::optional<bool>> IndexAudioProvider::aDeLAudio(QString langue, QString livre, int chapitre)
{
    auto lecture = index(langue);
    const std::optional<IndexAudio> connu = co_await lecture;
    if (!connu)
        co_return std::nullopt;
    co_return connu->chapitre(livre, chapitre) != nullptr;
}
