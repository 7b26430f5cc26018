/*
 * Mirrors in memory which verses of the Bible's open chapter are stored as favorites, and changes
 * them. Setting either source, or a chapter change in the Bible, starts a background read that
 * filters the whole favorites list down to this chapter. A toggle writes to the repository first,
 * then runs the same read, so the stored rows decide what `m_versets` shows. Both sources are held
 * weakly, so either may be unset or gone.
 */
#include "providers/FavorisChapitre.h"

#include "core/errors/MessageLecteur.h"
#include "core/utils/Logging.h"
#include "core/utils/OperationQml.h"
#include "providers/BibleProvider.h"
#include "providers/Depots.h"

#include <algorithm>
#include <exception>

FavorisChapitre::FavorisChapitre(QObject *parent)
    : QObject(parent)
{}

void FavorisChapitre::setBible(BibleProvider *bible)
{
    if (bible == m_bible)
        return;
    // The former Bible must stop calling `charger`, or its chapter changes would still trigger
    // reads here.
    if (m_bible)
        disconnect(m_bible, nullptr, this, nullptr);
    m_bible = bible;
    if (m_bible)
        connect(m_bible, &BibleProvider::chapitreChanged, this, &FavorisChapitre::charger);
    Q_EMIT bibleChanged();
    charger();
}

void FavorisChapitre::setDepot(DepotFavoris *depot)
{
    if (depot == m_depot)
        return;
    m_depot = depot;
    Q_EMIT depotChanged();
    charger();
}

QVariantList FavorisChapitre::versetsQml() const
{
    QVariantList liste;
    for (const int verset : m_versets)
        liste.append(verset);
    return liste;
}

bool FavorisChapitre::tousFavoris(const QVariantList &versets) const
{
    // `all_of` is true on an empty range, hence the separate test for an empty selection.
    return !versets.isEmpty() && std::all_of(versets.cbegin(), versets.cend(), [this](const QVariant &v) {
        return m_versets.contains(v.toInt());
    });
}

void FavorisChapitre::charger()
{
    // The lambda captures nothing and takes the object as a parameter: a parameter is kept in the
    // coroutine's frame, whereas captures would die with the temporary lambda once the coroutine
    // suspends.
    [](QPointer<FavorisChapitre> objet) -> QCoro::Task<> {
        try {
            co_await objet->chargerAsync();
        } catch (...) {
            // The menu then offers to keep the verse; the log says why.
            messagePourLecteur(std::current_exception(), lcFavoris(), "reading the open chapter's favorites");
        }
    }(this);
}

QCoro::Task<> FavorisChapitre::chargerAsync()
{
    QPointer<FavorisChapitre> garde(this);
    const int lecture = ++m_lecture;
    QPointer<BibleProvider> bible = m_bible;
    QList<int> versets;
    // Without a Bible, an open book or a store, the list stays empty and the comparison below
    // clears what was shown.
    if (bible && bible->livreCourant() && m_depot) {
        const QString langue = bible->langue();
        const QString abreviation = bible->livreCourant()->abreviation;
        const int chapitre = bible->chapitreCourant();
        auto liste = m_depot->repository().getFavoris();
        const QList<Favori> favoris = co_await liste;
        // `garde` comes first, since reading `m_lecture` needs the object alive. With reads 4 and
        // 5 under way, read 4 finds `m_lecture` at 5 and drops its result.
        if (!garde || lecture != m_lecture)
            co_return;
        for (const Favori &favori : favoris) {
            if (favori.langue == langue && favori.livreAbreviation == abreviation && favori.chapitre == chapitre)
                versets.append(favori.verset);
        }
        std::sort(versets.begin(), versets.end());
    }
    if (versets != m_versets) {
        m_versets = versets;
        Q_EMIT versetsChanged();
    }
}

QCoro::Task<> FavorisChapitre::basculerAsync(QList<int> versets)
{
    QPointer<FavorisChapitre> garde(this);
    QPointer<BibleProvider> bible = m_bible;
    QPointer<DepotFavoris> depot = m_depot;
    if (!bible || !bible->livreCourant() || !depot || versets.isEmpty())
        co_return;
    const QString langue = bible->langue();
    const Livre livre = *bible->livreCourant();
    const int chapitre = bible->chapitreCourant();
    // Decided once for the whole selection: with 3 and 5 kept, choosing 3 and 4 adds only 4, and
    // choosing them again removes both.
    const bool retirer = std::all_of(versets.cbegin(), versets.cend(), [this](int v) { return m_versets.contains(v); });
    FavoriRepository &repository = depot->repository(); // the app's: it outlives this object
    for (const int verset : versets) {
        if (retirer) {
            co_await repository.retirerFavori(langue, livre.abreviation, chapitre, verset);
        } else if (!m_versets.contains(verset)) {
            const auto texte = std::find_if(bible->versets().cbegin(), bible->versets().cend(),
                                            [verset](const Verset &v) { return v.verset == verset; });
            // A number that the Bible's loaded verses lack has no text to store and is passed
            // over.
            if (texte == bible->versets().cend())
                continue;
            co_await repository.ajouterFavori(langue, livre.abreviation, livre.nom, chapitre, verset, texte->texte);
        }
        if (!garde || !bible)
            co_return;
    }
    co_await chargerAsync();
    // The verse of the day's heart follows when that verse was one of them.
    if (bible)
        co_await bible->chargerVersetDuJourAsync();
}

QCoro::QmlTask FavorisChapitre::basculer(const QVariantList &versets)
{
    QList<int> liste;
    for (const QVariant &v : versets)
        liste.append(v.toInt());
    return operationQml(this, basculerAsync(std::move(liste)), tr("Impossible de modifier les favoris : %1"),
                        lcFavoris);
}
