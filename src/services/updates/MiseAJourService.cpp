#include "MiseAJourService.h"

#include "core/errors/SefaluError.h"
#include "data/preferences/PreferencesService.h"
#include "platform/UrlOpener.h"
#include "services/http/HttpClient.h"
#include "services/http/NetworkError.h"
#include "services/http/TelechargementFichier.h"

#include <nlohmann/json.hpp>

#include <memory>

Q_LOGGING_CATEGORY(lcMisesAJour, "sefalu.updates")

namespace {
// A text key of "/version.json": absent or null gives nothing; any other type is refused.
std::optional<QString> lireTexte(const nlohmann::json &document, const char *cle)
{
    const auto trouve = document.find(cle);
    if (trouve == document.end() || trouve->is_null())
        return std::nullopt;
    if (!trouve->is_string())
        throw InvalidInputError(QStringLiteral("version.json : « %1 » n'est pas un texte").arg(QLatin1String(cle)));
    return QString::fromStdString(trouve->get<std::string>());
}

// Only an address of the web leaves the program from this file: the server does not get to
// open local files or other schemes through the browser fallback.
std::optional<QUrl> adresseWeb(const std::optional<QString> &texte)
{
    if (!texte)
        return std::nullopt;
    const QUrl url(*texte, QUrl::StrictMode);
    const bool web = url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http");
    if (!url.isValid() || !web || url.host().isEmpty()) {
        qCDebug(lcMisesAJour) << "version.json: url_apk is not a web address; ignored";
        return std::nullopt;
    }
    return url;
}

} // namespace

MiseAJourService::MiseAJourService(HttpClient &http, const PreferencesService &preferences, QString versionInstallee,
                                   UrlOpener &opener, std::optional<QString> dossierPaquet,
                                   std::chrono::milliseconds limite)
    : m_http(http),
      m_preferences(preferences),
      m_versionInstallee(std::move(versionInstallee)),
      m_opener(opener),
      m_dossierPaquet(std::move(dossierPaquet)),
      m_limite(limite)
{}

std::optional<NouveautesMiseAJour> MiseAJourService::comparer(const nlohmann::json &document,
                                                              const QString &versionInstallee,
                                                              const std::optional<QString> &versionContenu)
{
    if (!document.is_object())
        throw InvalidInputError(QStringLiteral("version.json : le document n'est pas un objet"));
    NouveautesMiseAJour nouveautes;
    nouveautes.versionContenuDistante = lireTexte(document, "version_contenu");
    nouveautes.versionAppDistante = lireTexte(document, "version_app");
    const std::optional<QString> url = lireTexte(document, "url_apk");
    nouveautes.contenuDisponible =
        nouveautes.versionContenuDistante && nouveautes.versionContenuDistante != versionContenu;
    // Versions are not ordered: any difference is news, an older one too.
    nouveautes.appDisponible = nouveautes.versionAppDistante && *nouveautes.versionAppDistante != versionInstallee;
    if (!nouveautes.contenuDisponible && !nouveautes.appDisponible)
        return std::nullopt;
    nouveautes.urlApk = adresseWeb(url);
    return nouveautes;
}

QCoro::Task<std::optional<NouveautesMiseAJour>> MiseAJourService::verifierMisesAJour()
{
    try {
        // Read before the wait: a check may outlive the service (its owner gone meanwhile),
        // and nothing of the service is touched once the answer comes.
        const QString versionInstallee = m_versionInstallee;
        const std::optional<QString> versionContenu = m_preferences.getVersionContenu();
        auto lecture = m_http.get(m_http.url(QStringLiteral("/version.json")), m_limite, LimitesCorps::documentJson);
        const ReponseHttp reponse = co_await lecture;
        if (!reponse.reussie()) {
            qCDebug(lcMisesAJour) << "version.json: status" << reponse.statut;
            co_return std::nullopt;
        }
        co_return comparer(reponse.json(), versionInstallee, versionContenu);
    } catch (const std::exception &erreur) {
        qCDebug(lcMisesAJour) << "No update check:" << erreur.what();
    } catch (...) {
        qCDebug(lcMisesAJour) << "No update check";
    }
    co_return std::nullopt;
}

QCoro::Task<QString> MiseAJourService::telechargerApk(QUrl url, std::function<void(double)> onProgres)
{
    if (!m_dossierPaquet)
        throw StateError(QStringLiteral("Pas de stockage externe sur cette plateforme : le paquet ne peut pas être "
                                        "téléchargé ici"));
    const QString chemin = *m_dossierPaquet + QLatin1Char('/') + QLatin1String(nomPaquet);

    // Through "<package>.tmp": a cut transfer is never handed to the installer as if it were
    // whole, and the next attempt resumes it.
    TelechargementFichier telechargement(m_http, std::move(url), chemin);
    if (onProgres)
        telechargement.surProgres([onProgres](qint64 recus, qint64 total) {
            if (total > 0)
                onProgres(double(recus) / double(total));
        });
    auto execution = telechargement.executer();
    co_await execution;
    co_return chemin;
}

QCoro::Task<bool> MiseAJourService::installUpdate(QString fichier)
{
    const bool ouvert = co_await m_opener.ouvrirFichier(fichier);
    if (!ouvert)
        qCDebug(lcMisesAJour) << "The package could not be opened:" << fichier;
    co_return ouvert;
}
