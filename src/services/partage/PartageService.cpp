/*
 * Ties the installed Bibles and the audio folder to the server that shares them. A start generates
 * a catalogue, publishes it and then opens the listeners; a refresh repeats the first two steps
 * and leaves the listeners alone. Disk and socket work goes to a worker, while m_port and m_bibles
 * are set in the coroutines themselves, m_port being what tells whether sharing is on.
 */
#include "PartageService.h"

#include "core/constants/AppConstants.h"
#include "core/errors/SefaluError.h"
#include "data/database/DatabaseHelper.h"
#include "data/repositories/LangueBibleRepository.h"
#include "services/copies/SurTravailleur.h"

#include <QUrl>

PartageService::PartageService(DatabaseHelper &databases, QString dossierAudio)
    : m_databases(databases),
      m_dossierAudio(std::move(dossierAudio)),
      m_serveur(std::make_shared<ServeurPartage>()),
      m_empreintes(std::make_shared<EmpreintesConnues>())
{}

// Worker tasks hold m_serveur too, so releasing this pointer may not destroy the server: the stop
// has to be explicit.
PartageService::~PartageService()
{
    // On quit: the transfers under way get a moment to end, then every connection closes.
    m_serveur->arreter();
}

QCoro::Task<std::shared_ptr<const ContenuPartage>> PartageService::generer()
{
    LangueBibleRepository depot(m_databases);
    auto lecture = depot.listerInstallees();
    const QList<LangueBibleInfo> installees = co_await lecture;
    QList<BiblePartagee> bibles;
    for (const LangueBibleInfo &langue : installees) {
        const std::optional<QString> asset = cheminAssetBibleEmbarquee(langue.code);
        // A shipped Bible is shared from the program's own copy, always whole.
        bibles.append({langue,
                       asset ? m_databases.paths().asset(*asset)
                             : m_databases.paths().dataFile(QStringLiteral("bible_%1.db").arg(langue.code))});
    }
    // The worker gets copies and a shared pointer to the digests, not `this`, so it does not
    // depend on the service's members while it hashes.
    auto construction = surTravailleur([bibles, dossier = m_dossierAudio, empreintes = m_empreintes] {
        return std::make_shared<const ContenuPartage>(ContenuPartage::construire(bibles, dossier, *empreintes));
    });
    co_return resultatDe(co_await construction);
}

QCoro::Task<int> PartageService::demarrer(int port, QList<QHostAddress> adresses)
{
    auto generation = generer();
    const std::shared_ptr<const ContenuPartage> contenu = co_await generation;
    // Published before listening starts, so the first request already finds the catalogue.
    m_serveur->publier(contenu);
    m_bibles = contenu->bibles;
    auto ecoute = surTravailleur([serveur = m_serveur, adresses, port] { return serveur->demarrer(adresses, port); });
    const int lie = resultatDe(co_await ecoute);
    if (lie < 0)
        throw StateError(
            QStringLiteral("Partage impossible : aucune adresse locale disponible sur le port %1").arg(port),
            GenreErreur::FichierIllisible);
    // With `port` 0 this is the port the system chose, which adresses() needs to build its URLs.
    m_port = lie;
    co_return lie;
}

QCoro::Task<void> PartageService::arreter()
{
    // Cleared before the wait, so actif() is false at once even while the worker is still closing
    // connections.
    m_port = 0;
    auto arret = surTravailleur([serveur = m_serveur] { serveur->arreter(); });
    resultatDe(co_await arret);
}

QCoro::Task<void> PartageService::actualiser()
{
    auto generation = generer();
    const std::shared_ptr<const ContenuPartage> contenu = co_await generation;
    // Replaces the whole catalogue in one step; a request already being answered keeps the one it
    // started with.
    m_serveur->publier(contenu);
    m_bibles = contenu->bibles;
}

QStringList PartageService::adresses() const
{
    QStringList liste;
    if (!actif())
        return liste;
    for (const QHostAddress &adresse : m_serveur->adresses()) {
        QUrl url;
        url.setScheme(QStringLiteral("http"));
        url.setHost(adresse.toString());
        url.setPort(m_port);
        liste.append(url.toString());
    }
    return liste;
}
