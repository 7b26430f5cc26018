#include "LanguesBibliqueService.h"

#include "core/constants/AppConstants.h"
#include "core/errors/SefaluError.h"
#include "data/database/DatabaseHelper.h"
#include "services/http/HttpClient.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>

#include <filesystem>
#include <system_error>

Q_LOGGING_CATEGORY(lcLangues, "sefalu.langues")

namespace {
// Forgets a running download however the download ends.
class DownloadEnCours
{
public:
    DownloadEnCours(QSet<QString> &enCours, QString code)
        : m_enCours(enCours),
          m_code(std::move(code))
    {
        m_enCours.insert(m_code);
    }
    ~DownloadEnCours() { m_enCours.remove(m_code); }
    DownloadEnCours(const DownloadEnCours &) = delete;
    DownloadEnCours &operator=(const DownloadEnCours &) = delete;

private:
    QSet<QString> &m_enCours;
    QString m_code;
};

std::filesystem::path cheminNatif(const QString &chemin)
{
    return std::filesystem::path(chemin.toStdU16String());
}
} // namespace

LanguesBibliqueService::LanguesBibliqueService(DatabaseHelper &databases, HttpClient &http,
                                               std::chrono::milliseconds limite)
    : m_databases(databases),
      m_http(http),
      m_depot(databases),
      m_limite(limite)
{}

QCoro::Task<QList<LangueBibleInfo>> LanguesBibliqueService::listerLangues()
{
    auto lecture = m_depot.listerInstallees();
    QList<LangueBibleInfo> langues = co_await lecture;
    try {
        auto requete = m_http.getJson(m_http.url(QStringLiteral("/bibles.json")), m_limite);
        const nlohmann::json catalogue = co_await requete;
        ajouterDuCatalogue(catalogue, langues);
    } catch (const std::exception &erreur) {
        qCDebug(lcLangues) << "Server catalogue left out:" << erreur.what();
    }
    co_return langues;
}

void LanguesBibliqueService::ajouterDuCatalogue(const nlohmann::json &catalogue, QList<LangueBibleInfo> &langues)
{
    if (!catalogue.is_array())
        throw InvalidInputError(QStringLiteral("Catalogue des bibles : un tableau est attendu"));
    QSet<QString> codes;
    for (const LangueBibleInfo &langue : std::as_const(langues))
        codes.insert(langue.code);
    for (const nlohmann::json &entree : catalogue) {
        if (!entree.is_object())
            throw InvalidInputError(QStringLiteral("Catalogue des bibles : une entrée n'est pas un objet"));
        const auto code = entree.find("code");
        if (code == entree.end() || !code->is_string())
            throw InvalidInputError(QStringLiteral("Catalogue des bibles : \"code\" doit être un texte"));
        const QString texteCode = QString::fromStdString(code->get<std::string>());
        // An installed language keeps its own entry, whatever the server says of it.
        if (codes.contains(texteCode))
            continue;
        // The code names the Bible's file: anything but a plain code is left out.
        if (!estCodeLangueValide(texteCode)) {
            qCWarning(lcLangues) << "Catalogue entry with an unusable code left out:" << texteCode;
            continue;
        }
        langues.append(LangueBibleInfo::fromJson(entree));
        codes.insert(texteCode);
    }
}

QCoro::Task<void> LanguesBibliqueService::telecharger(LangueBibleInfo langue, std::function<void(double)> onProgres)
{
    if (!langue.dbUrl)
        throw StateError(QStringLiteral("Langue \"%1\" sans URL de téléchargement.").arg(langue.code));
    if (!estCodeLangueValide(langue.code))
        throw InvalidInputError(QStringLiteral("Code de langue biblique invalide : \"%1\"").arg(langue.code));
    if (m_enCours.contains(langue.code))
        throw StateError(QStringLiteral("Téléchargement de la langue \"%1\" déjà en cours.").arg(langue.code));
    const DownloadEnCours enCours(m_enCours, langue.code);
    auto telechargement = telechargerVers(std::move(langue), std::move(onProgres));
    co_await telechargement;
}

QCoro::Task<void> LanguesBibliqueService::telechargerVers(LangueBibleInfo langue, std::function<void(double)> onProgres)
{
    const QString cheminFinal = m_databases.paths().dataFile(QStringLiteral("bible_%1.db").arg(langue.code));
    const QString cheminTemporaire = cheminFinal + QStringLiteral(".tmp");

    auto flux = m_http.getFlux(QUrl(*langue.dbUrl));
    auto entetes = flux->attendreEntetes();
    co_await entetes;
    if (flux->statut() != 200)
        throw StateError(QStringLiteral("Échec du téléchargement (%1)").arg(flux->statut()));
    const qint64 attendu = flux->longueurAnnoncee().value_or(0);

    if (!QDir().mkpath(m_databases.paths().dataDir()))
        throw StateError(
            QStringLiteral("Impossible de créer le dossier de données %1").arg(m_databases.paths().dataDir()));
    QFile fichier(cheminTemporaire);
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw StateError(QStringLiteral("Écriture impossible de %1 : %2").arg(cheminTemporaire, fichier.errorString()));
    qint64 recus = 0;
    while (true) {
        auto lecture = flux->morceauSuivant();
        const std::optional<QByteArray> morceau = co_await lecture;
        if (!morceau)
            break;
        if (fichier.write(*morceau) != morceau->size())
            throw StateError(
                QStringLiteral("Écriture impossible de %1 : %2").arg(cheminTemporaire, fichier.errorString()));
        recus += morceau->size();
        if (attendu > 0 && onProgres)
            onProgres(double(recus) / double(attendu));
    }
    flux.reset();
    if (!fichier.flush())
        throw StateError(QStringLiteral("Écriture impossible de %1 : %2").arg(cheminTemporaire, fichier.errorString()));
    fichier.close();

    if (attendu > 0 && recus != attendu) {
        QFile::remove(cheminTemporaire);
        throw StateError(QStringLiteral("Téléchargement incomplet (%1/%2 octets)").arg(recus).arg(attendu));
    }

    // Only a Bible that opens with this installation's key is put in place.
    try {
        auto verification = m_databases.verifierBibleTelechargee(cheminTemporaire, langue.code);
        co_await verification;
    } catch (const SefaluError &erreur) {
        QFile::remove(cheminTemporaire);
        throw StateError(QStringLiteral("Bible \"%1\" téléchargée illisible : %2").arg(langue.code, erreur.message()));
    }

    std::error_code erreurRenommage;
    std::filesystem::rename(cheminNatif(cheminTemporaire), cheminNatif(cheminFinal), erreurRenommage);
    if (erreurRenommage) {
        throw StateError(QStringLiteral("Impossible de renommer %1 : %2")
                             .arg(cheminTemporaire, QString::fromStdString(erreurRenommage.message())));
    }

    auto enregistrement = m_depot.marquerInstallee(langue.copyWith(true));
    co_await enregistrement;
    qCInfo(lcLangues) << "Bible language installed:" << langue.code;
}
