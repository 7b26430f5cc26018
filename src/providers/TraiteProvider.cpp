/*
 * Serves one document list merged from two sources: the server's list in `m_traites` and the
 * offline copies in `m_gardes`. `recuperer` fetches the first, reading the copies beforehand if
 * that is still to be done, and holds `m_enCours` up meanwhile so that later callers wait for
 * `recuperationTerminee` instead of starting another fetch. `setGardes` is where the kept list
 * gets replaced, and `majEtat` derives ready or empty from both lists. The QML methods at the end
 * wrap the coroutines or turn the merged list into maps.
 */
#include "TraiteProvider.h"

#include "core/errors/SefaluError.h"
#include "core/utils/Logging.h"
#include "core/utils/OperationQml.h"
#include "platform/UrlOpener.h"
#include "services/TraiteService.h"

#include <QCoroSignal>
#include <QPointer>

#include <algorithm>

TraiteProvider::TraiteProvider(TraiteService &service, const Horloge &horloge, QObject *parent)
    : QObject(parent),
      m_service(service),
      m_horloge(horloge),
      m_etat([this] { rafraichir(); })
{}

TraiteProvider::TraiteProvider(TraiteService &service, TraitesGardes &gardes, UrlOpener &ouvreur,
                               const Horloge &horloge, QObject *parent)
    : TraiteProvider(service, horloge, parent)
{
    // Both pointers stay null with the other constructor, so the methods that use them test them
    // first.
    m_traitesGardes = &gardes;
    m_ouvreur = &ouvreur;
}

QCoro::Task<void> TraiteProvider::chargerAsync()
{
    // Tested before `m_charge`: during a refresh both can be true, and the caller must then wait
    // for the new list.
    if (m_enCours) {
        auto attente = attendreRecuperation();
        co_await attente;
        co_return;
    }
    if (m_charge) {
        // Kept documents may have come from a carried copy since: read them again (no network).
        if (m_traitesGardes) {
            QPointer<TraiteProvider> moi(this);
            auto lecture = m_traitesGardes->lister();
            QList<TraiteGarde> gardes = co_await lecture;
            if (moi)
                setGardes(std::move(gardes));
        }
        co_return;
    }
    auto recuperation = recuperer();
    co_await recuperation;
}

QCoro::Task<void> TraiteProvider::rafraichirAsync()
{
    // A fetch already running is as fresh as a new one.
    if (m_enCours) {
        auto attente = attendreRecuperation();
        co_await attente;
        co_return;
    }
    // The state stays as it is meanwhile: the screens keep the list until the new one is in.
    auto recuperation = recuperer();
    co_await recuperation;
}

QCoro::Task<void> TraiteProvider::recuperer()
{
    QPointer<TraiteProvider> moi(this);
    // Raised before the first wait, so a call arriving during any wait below finds the fetch
    // running.
    m_enCours = true;
    m_etat.setChargement();
    // Done once per provider; later changes reach `m_gardes` through `chargerAsync`, `garderAsync`
    // and `supprimerGardeAsync`.
    if (m_traitesGardes && !m_gardesLues) {
        // The kept documents first: they are there whatever the network does.
        auto lecture = m_traitesGardes->lister();
        QList<TraiteGarde> gardes = co_await lecture;
        if (!moi)
            co_return;
        m_gardesLues = true;
        setGardes(std::move(gardes));
    }
    auto lecture = m_service.recupererTraites();
    QList<Traite> traites = co_await lecture;
    if (!moi)
        co_return;
    // Must come before `majEtat`, which does nothing while this is true, and before the final
    // signal, which wakes the waiting callers.
    m_enCours = false;
    // Compared before the move below empties `traites`.
    const bool listeChangee = traites != m_traites;
    m_traites = std::move(traites);
    // Set for an empty list too, so after that only a refresh asks the server again.
    m_charge = true;
    majEtat();
    if (listeChangee)
        Q_EMIT traitesChanged();
    Q_EMIT recuperationTerminee();
}

void TraiteProvider::majEtat()
{
    // `setGardes` gets here in the middle of a fetch; the state has to stay on loading until the
    // server's list is in.
    if (m_enCours)
        return;
    if (m_traites.isEmpty() && m_gardes.isEmpty())
        m_etat.setVide(); // the screen says it in the interface language of the moment
    else
        m_etat.setPret();
}

void TraiteProvider::setGardes(QList<TraiteGarde> gardes)
{
    // Reading the same copies again emits nothing, so bindings are not evaluated for no change.
    if (gardes == m_gardes)
        return;
    m_gardes = std::move(gardes);
    Q_EMIT gardesChanged();
    // The list shown holds the kept documents the server does not list.
    Q_EMIT traitesChanged();
    majEtat();
}

QList<Traite> TraiteProvider::documents() const
{
    QList<Traite> tous = m_traites;
    for (const TraiteGarde &garde : m_gardes) {
        // The server's version wins for an id found in both: server a, b and kept b, c give a, b,
        // c, where c takes its `source` as url.
        if (std::none_of(tous.cbegin(), tous.cend(), [&garde](const Traite &t) { return t.id == garde.traite.id; })) {
            Traite traite = garde.traite;
            traite.url = garde.source;
            tous.append(std::move(traite));
        }
    }
    return tous;
}

QCoro::Task<void> TraiteProvider::garderAsync(QString id)
{
    if (!m_traitesGardes)
        throw StateError(QStringLiteral("Pas de dossier pour garder les documents"),
                         GenreErreur::FichierEnLectureSeule);
    // A local copy that lives across the wait below, because `traite` points into it.
    const QList<Traite> tous = documents();
    const auto traite = std::find_if(tous.cbegin(), tous.cend(), [&id](const Traite &t) { return t.id == id; });
    if (traite == tous.cend())
        throw StateError(QStringLiteral("Document inconnu : %1").arg(id), GenreErreur::ServeurRefus);
    // A second request for a document already on its way ends quietly, without a second download.
    if (m_enGarde.contains(id))
        co_return;
    QPointer<TraiteProvider> moi(this);
    m_enGarde.append(id);
    Q_EMIT enGardeChanged();
    // Run on success and on failure alike, so the id does not stay marked as downloading.
    const auto finir = [moi, id] {
        if (!moi)
            return;
        moi->m_enGarde.removeAll(id);
        Q_EMIT moi->enGardeChanged();
    };
    TraitesGardes &gardes = *m_traitesGardes;
    try {
        auto telechargement = gardes.garder(*traite);
        const TraiteGarde garde = co_await telechargement;
        if (!moi)
            co_return;
        // Taken after the wait, so changes made meanwhile are kept. The old entry goes first:
        // keeping a document again replaces it instead of listing it twice.
        QList<TraiteGarde> liste = m_gardes;
        liste.removeIf([&id](const TraiteGarde &g) { return g.traite.id == id; });
        liste.append(garde);
        setGardes(std::move(liste));
    } catch (...) {
        finir();
        throw;
    }
    finir();
}

QCoro::Task<void> TraiteProvider::supprimerGardeAsync(QString id)
{
    if (!m_traitesGardes)
        co_return;
    QPointer<TraiteProvider> moi(this);
    auto retrait = m_traitesGardes->supprimer(id);
    co_await retrait;
    if (!moi)
        co_return;
    // Reached only if the removal did not throw, so a failed one leaves the document listed.
    QList<TraiteGarde> liste = m_gardes;
    liste.removeIf([&id](const TraiteGarde &g) { return g.traite.id == id; });
    setGardes(std::move(liste));
}

QCoro::Task<bool> TraiteProvider::ouvrirGardeAsync(QString id)
{
    const auto garde =
        std::find_if(m_gardes.cbegin(), m_gardes.cend(), [&id](const TraiteGarde &g) { return g.traite.id == id; });
    if (garde == m_gardes.cend() || !m_traitesGardes || !m_ouvreur)
        co_return false;
    // The path is worked out before the wait: `garde` points into `m_gardes`, which may be
    // replaced while the document opens.
    auto ouverture = m_ouvreur->ouvrirFichier(m_traitesGardes->chemin(*garde));
    co_return co_await ouverture;
}

QCoro::Task<void> TraiteProvider::attendreRecuperation()
{
    auto fin = qCoro(this, &TraiteProvider::recuperationTerminee);
    co_await fin;
}

QList<Traite> TraiteProvider::pourLangueAvecRepli(const QList<Traite> &traites, const QString &code)
{
    const auto deLaLangue = [&traites](const QString &langue) {
        QList<Traite> choisis;
        for (const Traite &traite : traites) {
            if (traite.langue == langue)
                choisis.append(traite);
        }
        return choisis;
    };
    QList<Traite> choisis = deLaLangue(code);
    const QString francais = QStringLiteral("fr");
    // When French itself was asked for, a second pass would find nothing more.
    if (choisis.isEmpty() && code != francais)
        choisis = deLaLangue(francais);
    return choisis;
}

int TraiteProvider::indexDuJour(QDate jour)
{
    // Calendar days, not 24-hour periods: the choice changes at local midnight, also on
    // the days when the clocks change.
    return jour.dayOfYear() - 1;
}

std::optional<Traite> TraiteProvider::traiteDuJourPour(const QList<Traite> &traites, const QString &code, QDate jour)
{
    const QList<Traite> choix = pourLangueAvecRepli(traites, code);
    // Guards the line below: an empty list would mean a modulo by zero, and an invalid date, whose
    // day of year is 0, a negative index.
    if (choix.isEmpty() || !jour.isValid())
        return std::nullopt;
    // With 5 documents, 1 February has index 31, and 31 % 5 = 1 picks the second one; after the
    // last the walk starts over.
    return choix.at(indexDuJour(jour) % choix.size());
}

std::optional<Traite> TraiteProvider::traiteDuJour(const QString &code) const
{
    // Uses the merged list, so a kept document can be chosen when the server gave none.
    return traiteDuJourPour(documents(), code, m_horloge.aujourdhui());
}

// --- QML forms -----------------------------------------------------------------------

QCoro::QmlTask TraiteProvider::charger()
{
    return operationQml(this, chargerAsync(), QString(), lcTraites);
}

QCoro::QmlTask TraiteProvider::rafraichir()
{
    return operationQml(this, rafraichirAsync(), QString(), lcTraites);
}

QCoro::QmlTask TraiteProvider::garderHorsLigne(const QString &id)
{
    return operationQml(this, garderAsync(id), QString(), lcTraites);
}

QCoro::QmlTask TraiteProvider::supprimerGarde(const QString &id)
{
    return operationQml(this, supprimerGardeAsync(id), QString(), lcTraites);
}

QCoro::QmlTask TraiteProvider::ouvrirGarde(const QString &id)
{
    return operationQml(this, ouvrirGardeAsync(id), QString(), lcTraites);
}

QVariantList TraiteProvider::pourLangueAvecRepli(const QString &code) const
{
    QVariantList liste;
    for (const Traite &traite : pourLangueAvecRepli(documents(), code))
        liste.append(traite.toQml());
    return liste;
}

QVariant TraiteProvider::traiteDuJourPour(const QString &code) const
{
    if (const auto traite = traiteDuJour(code))
        return traite->toQml();
    // Reaches QML as null; an empty QVariant would arrive as undefined.
    return QVariant::fromValue(nullptr);
}

QVariantList TraiteProvider::traitesQml() const
{
    QVariantList liste;
    for (const Traite &traite : documents())
        liste.append(traite.toQml());
    return liste;
}

QVariantMap TraiteProvider::gardesQml() const
{
    QVariantMap gardes;
    for (const TraiteGarde &garde : m_gardes)
        gardes.insert(garde.traite.id, QVariantMap{{QStringLiteral("taille"), garde.taille}});
    return gardes;
}
