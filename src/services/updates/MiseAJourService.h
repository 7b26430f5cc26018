#pragma once

#include <QCoroTask>
#include <QLoggingCategory>
#include <QString>
#include <QUrl>

#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <functional>
#include <optional>

class HttpClient;
class PreferencesService;
class UrlOpener;

Q_DECLARE_LOGGING_CATEGORY(lcMisesAJour)

// What a check found new on the content server.
struct NouveautesMiseAJour
{
    // "version_contenu" is given and differs from the stored content version.
    bool contenuDisponible = false;
    std::optional<QString> versionContenuDistante;
    // "version_app" is given and differs from the installed version (any difference, older too).
    bool appDisponible = false;
    std::optional<QString> versionAppDistante;
    // The package's address; only an http(s) address with a host is kept.
    std::optional<QUrl> urlApk;

    bool operator==(const NouveautesMiseAJour &) const = default;
};

// Compares the versions that the content server publishes in "/version.json" with the
// installed ones, and fetches the installation package on a platform that installs one.
// Nothing in the app writes the stored content version: a server that publishes a content
// version therefore always reports new content.
class MiseAJourService
{
public:
    static constexpr std::chrono::milliseconds limiteVerification{5000};
    static constexpr char nomPaquet[] = "sefalu_update.apk";

    // `versionInstallee`: the build's version. `dossierPaquet`: where the package is written;
    // none on a platform without external storage (the desktop), where every download fails
    // before any request and the caller falls back to the browser.
    MiseAJourService(HttpClient &http, const PreferencesService &preferences, QString versionInstallee,
                     UrlOpener &opener, std::optional<QString> dossierPaquet = std::nullopt,
                     std::chrono::milliseconds limite = limiteVerification);

    const QString &versionInstallee() const { return m_versionInstallee; }

    // What is new, or nothing: nothing new, and every failure (no network, time limit, a
    // status other than 200, a body that is not a JSON object, a key of another type).
    QCoro::Task<std::optional<NouveautesMiseAJour>> verifierMisesAJour();

    // The comparison alone. Throws InvalidInputError when `document` is not an object or a
    // key is neither a string nor null.
    static std::optional<NouveautesMiseAJour> comparer(const nlohmann::json &document, const QString &versionInstallee,
                                                       const std::optional<QString> &versionContenu);

    // Downloads the package and gives its path; `onProgres` sees the fraction received when
    // the length is announced. Throws StateError at once without a package directory, and
    // as TelechargementFichier::executer on a status other than 200 or a broken or short
    // transfer (an earlier package stays as it was).
    QCoro::Task<QString> telechargerApk(QUrl url, std::function<void(double)> onProgres = {});

    // Hands the package to the application registered for its type; false when nothing took it.
    QCoro::Task<bool> installUpdate(QString fichier);

private:
    HttpClient &m_http;
    const PreferencesService &m_preferences;
    QString m_versionInstallee;
    UrlOpener &m_opener;
    std::optional<QString> m_dossierPaquet;
    std::chrono::milliseconds m_limite;
};
