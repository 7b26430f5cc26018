/*
 * Reads the favorites from a store into a list model, and deletes or opens them for the screens.
 * Giving the first store starts the read; `charger` launches it without anyone waiting and turns a
 * failure into the state, while `supprimer` and `ouvrir` hand their coroutines to `operationQml`.
 * The Bible provider is needed only to open a favorite; a deletion works without it.
 */
#include "ListeFavoris.h"

#include "core/utils/Logging.h"

#include "core/utils/OperationQml.h"
#include "providers/BibleProvider.h"
#include "providers/Depots.h"

#include <algorithm>
#include <exception>

ListeFavoris::ListeFavoris(QObject *parent)
    : QObject(parent),
      m_etat([this] { charger(); })
{}

ListeFavoris::ListeFavoris(BibleProvider &bible, DepotFavoris &depot, QObject *parent)
    : ListeFavoris(parent)
{
    setBible(&bible);
    // Starts the first read, so the Bible provider is already in place by then.
    setDepot(&depot);
}

void ListeFavoris::setBible(BibleProvider *bible)
{
    if (bible == m_bible)
        return;
    m_bible = bible;
    Q_EMIT bibleChanged();
}

void ListeFavoris::setDepot(DepotFavoris *depot)
{
    if (depot == m_depot)
        return;
    // Only going from no store to one starts a read; replacing one store with another signals the
    // change and keeps the list as it is.
    const bool premier = !m_depot;
    m_depot = depot;
    Q_EMIT depotChanged();
    if (premier && m_depot)
        charger();
}

void ListeFavoris::charger()
{
    // The pointer is a parameter, not a capture, so it lives in the coroutine's frame after the
    // lambda is gone. Nobody awaits this task, so an exception has to be caught inside it to be
    // seen.
    [](QPointer<ListeFavoris> liste) -> QCoro::Task<> {
        try {
            co_await liste->chargerAsync();
        } catch (...) {
            if (liste)
                liste->m_etat.setEchec(std::current_exception(), lcFavoris(), "reading the favorites");
        }
    }(this);
}

QCoro::Task<> ListeFavoris::chargerAsync()
{
    // The screen may go while the read runs: only the guard is touched after a wait, and
    // the store belongs to the app, not to this object.
    QPointer<ListeFavoris> garde(this);
    if (!m_depot)
        co_return;
    m_etat.setChargement();
    auto lecture = m_depot->repository().getFavoris();
    QList<Favori> favoris = co_await lecture;
    if (!garde)
        co_return;
    m_modele.setFavoris(std::move(favoris));
    setEtatDepuisListe();
}

void ListeFavoris::setEtatDepuisListe()
{
    // Judged from the rows, so deleting the last favorite shows the empty state without another
    // read.
    if (m_modele.rowCount() > 0)
        m_etat.setPret();
    else
        m_etat.setVide(); // the screen says it in the interface language of the moment
}

QCoro::Task<> ListeFavoris::supprimerAsync(int id)
{
    QPointer<ListeFavoris> garde(this);
    // Guarded separately, since the Bible provider can go while this list stays.
    QPointer<BibleProvider> bible = m_bible;
    if (!m_depot)
        co_return;
    auto suppression = m_depot->repository().retirerFavoriParId(id);
    co_await suppression;
    if (!garde)
        co_return;
    // The row goes only once the store has deleted the favorite; if that throws, the list still
    // shows it.
    m_modele.retirer(id);
    setEtatDepuisListe();
    if (bible) {
        auto rechargement = bible->chargerVersetDuJourAsync();
        co_await rechargement;
    }
}

QCoro::Task<bool> ListeFavoris::ouvrirAsync(Favori favori)
{
    QPointer<ListeFavoris> garde(this);
    QPointer<BibleProvider> bible = m_bible;
    if (!bible)
        co_return false;
    // The language is changed before `livres()` is read, so the abbreviation is looked up among
    // the books held after the change.
    if (bible->langue() != favori.langue) {
        auto changement = bible->changerLangueAsync(favori.langue);
        co_await changement;
    }
    if (!garde || !bible)
        co_return false;
    const QList<Livre> &livres = bible->livres();
    const auto livre = std::find_if(livres.cbegin(), livres.cend(),
                                    [&favori](const Livre &l) { return l.abreviation == favori.livreAbreviation; });
    if (livre == livres.cend())
        co_return false;
    auto chargement = bible->chargerChapitreAsync(*livre, favori.chapitre, favori.verset);
    co_await chargement;
    // The chapter is loaded by now; false here means that this list went away during the wait.
    co_return !garde.isNull();
}

QCoro::QmlTask ListeFavoris::supprimer(int id)
{
    return operationQml(this, supprimerAsync(id), tr("Impossible de supprimer le favori : %1"), lcFavoris);
}

QCoro::QmlTask ListeFavoris::ouvrir(int id)
{
    const QList<Favori> &liste = m_modele.favoris();
    const auto favori = std::find_if(liste.cbegin(), liste.cend(), [id](const Favori &f) { return f.id == id; });
    // An id that is no longer listed is not an error: the answer is a success holding false, given
    // at once.
    if (favori == liste.cend())
        return OperationQml::immediat(OperationQml::reussite(false));
    // The favorite is copied into the coroutine, so the model may change while the chapter opens.
    return operationQml(this, ouvrirAsync(*favori), tr("Impossible d'ouvrir le favori : %1"), lcFavoris);
}
