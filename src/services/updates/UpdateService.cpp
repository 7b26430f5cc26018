/*
 * Compares the versions published by the content server with the local ones, and streams the
 * installation package to disk. verifierMisesAJour fetches the JSON document and leaves the
 * decision to comparer, turning every exception into "nothing new"; the download lets its errors
 * reach the caller. The address found by a check can be given to telechargerApk, and the path that
 * returns to installUpdate. Package bytes pass one chunk at a time from the network stream to
 * FichierPaquet, which replaces the earlier package only at the end.
 */
#include "UpdateService.h"

#include "core/errors/SefaluError.h"
#include "data/preferences/PreferencesService.h"
#include "platform/UrlOpener.h"
#include "services/http/HttpClient.h"
#include "services/http/NetworkError.h"

#include <QCoroFuture>
#include <QDir>
#include <QSaveFile>
#include <QThreadPool>
#include <QtConcurrent>

#include <nlohmann/json.hpp>

#include <memory>

Q_LOGGING_CATEGORY(lcMisesAJour, "sefalu.updates")

namespace {
// A text key of "/version.json": absent or null gives nothing; any other type is refused.
std::optional<QString> lireTexte(const nlohmann::json &document, const char *cle)
{
    // On a value that is not an object, find gives end and every key would look absent; comparer
    // therefore checks the document's type first.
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
    // Strict mode makes a malformed address invalid instead of repairing it. The scheme comes back
    // in lower case, so "HTTPS" passes too.
    const QUrl url(*texte, QUrl::StrictMode);
    const bool web = url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http");
    if (!url.isValid() || !web || url.host().isEmpty()) {
        qCDebug(lcMisesAJour) << "version.json: url_apk is not a web address; ignored";
        return std::nullopt;
    }
    return url;
}

// The package written on a file thread of its own, committed whole or not at all.
class FichierPaquet
{
public:
    explicit FichierPaquet(const QString &chemin)
        : m_fichier(chemin)
    {}
    void ouvrir()
    {
        // QSaveFile does not create missing folders; without this the first download into a new
        // folder would fail at open.
        QDir().mkpath(QFileInfo(m_fichier.fileName()).absolutePath());
        if (!m_fichier.open(QIODevice::WriteOnly))
            throw StateError(
                QStringLiteral("Impossible d'écrire %1 : %2").arg(m_fichier.fileName(), m_fichier.errorString()),
                GenreErreur::FichierIllisible);
    }
    void ecrire(const QByteArray &octets)
    {
        // A short write counts as a failure too, not only the -1 of an error.
        if (m_fichier.write(octets) != octets.size())
            throw StateError(QStringLiteral("Écriture de %1 : %2").arg(m_fichier.fileName(), m_fichier.errorString()),
                             GenreErreur::DisquePlein);
    }
    void valider()
    {
        // Until this commit the bytes sit in a temporary file and an earlier package keeps its
        // content.
        if (!m_fichier.commit())
            throw StateError(QStringLiteral("Écriture de %1 : %2").arg(m_fichier.fileName(), m_fichier.errorString()),
                             GenreErreur::DisquePlein);
    }

private:
    // Destroyed without a commit, it discards its temporary file; that is how an abandoned
    // download leaves no partial package.
    QSaveFile m_fichier;
};
} // namespace

// The client, the preferences and the opener are kept by reference and must outlive the service.
UpdateService::UpdateService(HttpClient &http, const PreferencesService &preferences, QString versionInstallee,
                             UrlOpener &opener, std::optional<QString> dossierPaquet, std::chrono::milliseconds limite)
    : m_http(http),
      m_preferences(preferences),
      m_versionInstallee(std::move(versionInstallee)),
      m_opener(opener),
      m_dossierPaquet(std::move(dossierPaquet)),
      m_limite(limite)
{}

std::optional<NouveautesMiseAJour> UpdateService::comparer(const nlohmann::json &document,
                                                           const QString &versionInstallee,
                                                           const std::optional<QString> &versionContenu)
{
    if (!document.is_object())
        throw InvalidInputError(QStringLiteral("version.json : le document n'est pas un objet"));
    NouveautesMiseAJour nouveautes;
    nouveautes.versionContenuDistante = lireTexte(document, "version_contenu");
    nouveautes.versionAppDistante = lireTexte(document, "version_app");
    // Read before the comparison, so a url_apk of the wrong type refuses the document even when no
    // version has changed.
    const std::optional<QString> url = lireTexte(document, "url_apk");
    // Two optionals are compared: with no stored version, any published one is new. Published "12"
    // against stored "12" gives false, against "11" or nothing gives true.
    nouveautes.contenuDisponible =
        nouveautes.versionContenuDistante && nouveautes.versionContenuDistante != versionContenu;
    // Versions are not ordered: any difference is news, an older one too.
    nouveautes.appDisponible = nouveautes.versionAppDistante && *nouveautes.versionAppDistante != versionInstallee;
    if (!nouveautes.contenuDisponible && !nouveautes.appDisponible)
        return std::nullopt;
    // Examined only when there is news, so an unusable address is not logged at each check that
    // finds nothing.
    nouveautes.urlApk = adresseWeb(url);
    return nouveautes;
}

QCoro::Task<std::optional<NouveautesMiseAJour>> UpdateService::verifierMisesAJour()
{
    // The exceptions of comparer are raised inside this block as well, so a caller cannot tell a
    // failed check from one that found nothing; only the debug log can.
    try {
        auto lecture = m_http.get(m_http.url(QStringLiteral("/version.json")), m_limite, LimitesCorps::documentJson);
        const ReponseHttp reponse = co_await lecture;
        // An error page is not parsed as a version document.
        if (!reponse.reussie()) {
            qCDebug(lcMisesAJour) << "version.json: status" << reponse.statut;
            co_return std::nullopt;
        }
        co_return comparer(reponse.json(), m_versionInstallee, m_preferences.getVersionContenu());
    } catch (const std::exception &erreur) {
        qCDebug(lcMisesAJour) << "No update check:" << erreur.what();
    } catch (...) {
        qCDebug(lcMisesAJour) << "No update check";
    }
    co_return std::nullopt;
}

QCoro::Task<QString> UpdateService::telechargerApk(QUrl url, std::function<void(double)> onProgres)
{
    // Checked before any request, so a platform without a package folder causes no traffic.
    if (!m_dossierPaquet)
        throw StateError(QStringLiteral("Pas de stockage externe sur cette plateforme : le paquet ne peut pas être "
                                        "téléchargé ici"));
    const QString chemin = *m_dossierPaquet + QLatin1Char('/') + QLatin1String(nomPaquet);

    const auto flux = m_http.getFlux(url);
    auto entetes = flux->attendreEntetes();
    co_await entetes;
    // Exactly 200: another success status, such as 206 for a partial body, is refused too. The
    // file is not open yet, so an error page never gets written as a package.
    if (flux->statut() != 200)
        throw NetworkError(NetworkError::Kind::Status,
                           QStringLiteral("Échec du téléchargement (%1)").arg(flux->statut()), flux->statut());
    // Zero stands for a length that was not announced; progress reports and the completeness check
    // below are then both skipped.
    const qint64 attendu = flux->longueurAnnoncee().value_or(0);

    // One file thread, so that the writes keep their order; both outlive this task if it is dropped.
    const auto fichiers = std::make_shared<QThreadPool>();
    fichiers->setMaxThreadCount(1);
    const auto paquet = std::make_shared<FichierPaquet>(chemin);
    auto ouverture = QtConcurrent::run(fichiers.get(), [paquet] { paquet->ouvrir(); });
    co_await ouverture;
    qint64 recus = 0;
    while (true) {
        auto lecture = flux->morceauSuivant();
        const std::optional<QByteArray> morceau = co_await lecture;
        // No chunk marks the end of the stream, which by itself does not prove that the package is
        // complete.
        if (!morceau)
            break;
        auto ecriture = QtConcurrent::run(fichiers.get(), [paquet, octets = *morceau] { paquet->ecrire(octets); });
        // Waiting for each write before asking for the next chunk keeps a slow disk from piling up
        // chunks in this loop.
        co_await ecriture;
        recus += morceau->size();
        // Counted after the write: 250 bytes written of 1000 announced report 0.25.
        if (attendu > 0 && onProgres)
            onProgres(double(recus) / double(attendu));
    }
    // A cut transfer is never handed to the installer as if it were whole.
    if (attendu > 0 && recus != attendu)
        throw NetworkError(NetworkError::Kind::Transport,
                           QStringLiteral("Paquet incomplet (%1/%2 octets)").arg(recus).arg(attendu));
    // Reached only past the length check: an exception above skips the commit, and the earlier
    // package stays in place.
    auto validation = QtConcurrent::run(fichiers.get(), [paquet] { paquet->valider(); });
    co_await validation;
    co_return chemin;
}

QCoro::Task<bool> UpdateService::installUpdate(QString fichier)
{
    // A refusal is returned as false, not thrown, and the package stays on disk.
    const bool ouvert = co_await m_opener.ouvrirFichier(fichier);
    if (!ouvert)
        qCDebug(lcMisesAJour) << "The package could not be opened:" << fichier;
    co_return ouvert;
}
