/*
 * Merges the Bible languages recorded on the device with those the server lists, and downloads,
 * checks and records the Bible of a chosen one. A listing reads the repository first, then appends
 * server entries to the same list. A download registers itself in m_enCours, runs in
 * telechargerVers() and drops its entry at the end. annuler() reaches it through the shared
 * Telechargement, by a flag and a pointer to the transfer. This state has no lock, so starting and
 * cancelling belong on one thread.
 */
#include "LanguesBibliqueService.h"

#include "core/utils/Logging.h"

#include "core/constants/AppConstants.h"
#include "core/errors/SefaluError.h"
#include "data/database/DatabaseHelper.h"
#include "services/http/HttpClient.h"
#include "services/http/NetworkError.h"
#include "services/http/TelechargementFichier.h"

#include <QScopeGuard>

// What a running download shares with whoever may cancel it.
struct LanguesBibliqueService::Telechargement
{
    // Set by annuler() and read once, just after the transfer is published: it keeps a
    // cancellation that came when there was no transfer to stop.
    bool annule = false;
    // The transfer while it runs, to stop it at once.
    TelechargementFichier *telechargement = nullptr;
};

LanguesBibliqueService::LanguesBibliqueService(DatabaseHelper &databases, HttpClient &http,
                                               std::chrono::milliseconds limite)
    : m_databases(databases),
      m_http(http),
      m_depot(databases),
      m_limite(limite)
{}

LanguesBibliqueService::~LanguesBibliqueService() = default;

QCoro::Task<QList<LangueBibleInfo>> LanguesBibliqueService::listerLangues()
{
    auto chargement = chargerCatalogue();
    CatalogueLangues catalogue = co_await chargement;
    // A member of a local is not moved by co_return on its own, hence std::move. The reason of a
    // server failure is dropped here; chargerCatalogue() gives it.
    co_return std::move(catalogue.langues);
}

QCoro::Task<CatalogueLangues> LanguesBibliqueService::chargerCatalogue()
{
    auto lecture = m_depot.listerInstallees();
    CatalogueLangues resultat;
    resultat.langues = co_await lecture;
    try {
        auto requete = m_http.getJson(m_http.url(QStringLiteral("/bibles.json")), m_limite, LimitesCorps::documentJson);
        const nlohmann::json catalogue = co_await requete;
        // Fills the result in place: when the third entry is malformed, what the first two added
        // stays listed beside echecServeur.
        ajouterDuCatalogue(catalogue, resultat.langues);
    } catch (const std::exception &erreur) {
        qCDebug(lcLangues) << "Server catalogue left out:" << erreur.what();
        resultat.echecServeur = std::current_exception();
    }
    co_return resultat;
}

void LanguesBibliqueService::ajouterDuCatalogue(const nlohmann::json &catalogue, QList<LangueBibleInfo> &langues)
{
    if (!catalogue.is_array())
        throw InvalidInputError(QStringLiteral("Catalogue des bibles : un tableau est attendu"),
                                GenreErreur::ServeurRefus);
    QSet<QString> codes;
    for (const LangueBibleInfo &langue : std::as_const(langues))
        codes.insert(langue.code);
    for (const nlohmann::json &entree : catalogue) {
        if (!entree.is_object())
            throw InvalidInputError(QStringLiteral("Catalogue des bibles : une entrée n'est pas un objet"),
                                    GenreErreur::ServeurRefus);
        // The type is checked before get<std::string>(), which would otherwise throw the JSON
        // library's own error, without a GenreErreur.
        const auto code = entree.find("code");
        if (code == entree.end() || !code->is_string())
            throw InvalidInputError(QStringLiteral("Catalogue des bibles : \"code\" doit être un texte"),
                                    GenreErreur::ServeurRefus);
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
        // Recorded as well, so a code that the server lists twice is added once, from its first
        // entry.
        codes.insert(texteCode);
    }
}

QCoro::Task<void> LanguesBibliqueService::telecharger(LangueBibleInfo langue, std::function<void(double)> onProgres)
{
    // The three checks come before the insertion and the guard: a refused second call must neither
    // replace nor remove the entry of the download already running.
    if (!langue.dbUrl)
        throw StateError(QStringLiteral("Langue \"%1\" sans URL de téléchargement.").arg(langue.code),
                         GenreErreur::ServeurRefus);
    if (!estCodeLangueValide(langue.code))
        throw InvalidInputError(QStringLiteral("Code de langue biblique invalide : \"%1\"").arg(langue.code),
                                GenreErreur::ServeurRefus);
    if (m_enCours.contains(langue.code))
        throw StateError(QStringLiteral("Téléchargement de la langue \"%1\" déjà en cours.").arg(langue.code));
    // Copied because langue is moved away below, while the guard still needs the code.
    const QString code = langue.code;
    auto suivi = std::make_shared<Telechargement>();
    m_enCours.insert(code, suivi);
    // Forgotten however the download ends.
    const auto oublier = qScopeGuard([this, code, suivi] {
        if (m_enCours.value(code) == suivi)
            m_enCours.remove(code);
    });
    auto telechargement = telechargerVers(std::move(langue), std::move(onProgres), suivi);
    co_await telechargement;
}

bool LanguesBibliqueService::annuler(const QString &code)
{
    // An unknown code gives a null pointer. The entry is not removed here but by the guard in
    // telecharger(), so a new download of this code is refused until the cancelled one has ended.
    const auto suivi = m_enCours.value(code);
    if (!suivi)
        return false;
    qCInfo(lcLangues) << "Download of Bible language cancelled:" << code;
    suivi->annule = true;
    if (suivi->telechargement)
        suivi->telechargement->annuler();
    return true;
}

QCoro::Task<void> LanguesBibliqueService::telechargerVers(LangueBibleInfo langue, std::function<void(double)> onProgres,
                                                          std::shared_ptr<Telechargement> suivi)
{
    const QString cheminFinal = m_databases.paths().dataFile(QStringLiteral("bible_%1.db").arg(langue.code));
    TelechargementFichier telechargement(m_http, QUrl(*langue.dbUrl), cheminFinal);
    if (onProgres)
        telechargement.surProgres([onProgres](qint64 recus, qint64 total) {
            // Guards the division when no length is known; 512 bytes of 2048 give 0.25.
            if (total > 0)
                onProgres(double(recus) / double(total));
        });
    // Only a Bible that opens with this installation's key is put in place.
    telechargement.verifierAvec([this, code = langue.code](QString temporaire) -> QCoro::Task<void> {
        try {
            auto verification = m_databases.verifierBibleTelechargee(temporaire, code);
            co_await verification;
        } catch (const SefaluError &erreur) {
            // Only an error of unknown kind becomes BibleIllisible; a more precise kind is passed
            // on unchanged.
            const GenreErreur genre =
                erreur.genre() == GenreErreur::Inconnue ? GenreErreur::BibleIllisible : erreur.genre();
            throw StateError(QStringLiteral("Bible \"%1\" téléchargée illisible : %2").arg(code, erreur.message()),
                             genre);
        }
    });
    suivi->telechargement = &telechargement;
    // An annuler() that came before the pointer was set could only raise the flag, so it is
    // carried out here.
    if (suivi->annule)
        telechargement.annuler();
    // Declared after the transfer, so it runs before the transfer is destroyed: annuler() cannot
    // reach a dead object through the pointer.
    const auto liberer = qScopeGuard([&suivi] { suivi->telechargement = nullptr; });
    auto execution = telechargement.executer();
    co_await execution;

    // Recorded last: when executer() throws, this is skipped and the language is not marked as
    // installed.
    auto enregistrement = m_depot.marquerInstallee(langue.copyWith(true));
    co_await enregistrement;
    qCInfo(lcLangues) << "Bible language installed:" << langue.code;
}
