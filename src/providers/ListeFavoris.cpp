#include "ListeFavoris.h"

#include "app/SefaluApp.h"
#include "core/utils/ResultatQml.h"
#include "data/repositories/FavoriRepository.h"
#include "providers/BibleProvider.h"

#include <QLoggingCategory>
#include <QQmlEngine>

#include <algorithm>
#include <exception>

Q_LOGGING_CATEGORY(lcListeFavoris, "sefalu.favoris", QtInfoMsg)

ListeFavoris::ListeFavoris(QObject *parent)
    : QObject(parent)
{}

ListeFavoris::ListeFavoris(DatabaseHelper &databases, BibleProvider &bible, QObject *parent)
    : QObject(parent),
      m_databases(&databases),
      m_bible(&bible)
{}

void ListeFavoris::componentComplete()
{
    if (!m_databases) {
        SefaluApp *app = SefaluApp::depuis(qmlEngine(this));
        if (!app) {
            qCCritical(lcListeFavoris) << "No SefaluApp is attached to this QML engine";
            return;
        }
        m_databases = &app->databaseHelper();
        m_bible = &app->bibleProvider();
    }
    pourQml(chargerAsync(), tr("Impossible de lire les favoris : "), {});
}

QCoro::Task<> ListeFavoris::chargerAsync()
{
    // The screen may go while the read runs: only the guard is touched after a wait, and
    // the repository lives in this frame, not in the object.
    QPointer<ListeFavoris> garde(this);
    FavoriRepository repository(*m_databases);
    setChargement(true);
    auto lecture = repository.getFavoris();
    QList<Favori> favoris = co_await lecture;
    if (!garde)
        co_return;
    setFavoris(std::move(favoris));
    setChargement(false);
}

QCoro::Task<> ListeFavoris::supprimerAsync(int id)
{
    QPointer<ListeFavoris> garde(this);
    QPointer<BibleProvider> bible = m_bible;
    FavoriRepository repository(*m_databases);
    auto suppression = repository.retirerFavoriParId(id);
    co_await suppression;
    if (!garde)
        co_return;
    QList<Favori> restants = m_favoris;
    restants.removeIf([id](const Favori &f) { return f.id == id; });
    setFavoris(std::move(restants));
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
    auto chargement = bible->chargerChapitreAsync(*livre, favori.chapitre);
    co_await chargement;
    co_return !garde.isNull();
}

void ListeFavoris::supprimer(int id, const QJSValue &fini)
{
    pourQml(supprimerAsync(id), tr("Impossible de supprimer le favori : "), fini);
}

void ListeFavoris::ouvrir(int id, const QJSValue &fini)
{
    const auto favori =
        std::find_if(m_favoris.cbegin(), m_favoris.cend(), [id](const Favori &f) { return f.id == id; });
    if (favori == m_favoris.cend()) {
        if (fini.isCallable())
            QJSValue(fini).call(QJSValueList{QJSValue(false)});
        return;
    }
    pourQml(ouvrirAsync(*favori), tr("Impossible d'ouvrir le favori : "), fini);
}

template<typename T>
QCoro::Task<> ListeFavoris::pourQml(QCoro::Task<T> tache, QString prefixe, QJSValue fini)
{
    QPointer<ListeFavoris> garde(this);
    auto execution = resultatPourQml(std::move(tache));
    const ResultatQml resultat = co_await execution;
    if (resultat.erreur) {
        const QString message = prefixe + *resultat.erreur;
        qCWarning(lcListeFavoris).noquote() << message;
        if (garde)
            Q_EMIT garde->echec(message);
    }
    if (garde && fini.isCallable())
        fini.call(QJSValueList{resultat.valeur});
}

void ListeFavoris::setFavoris(QList<Favori> favoris)
{
    m_favoris = std::move(favoris);
    Q_EMIT favorisChanged();
}

void ListeFavoris::setChargement(bool chargement)
{
    if (m_chargement == chargement)
        return;
    m_chargement = chargement;
    Q_EMIT chargementChanged();
}

QVariantList ListeFavoris::favorisQml() const
{
    QVariantList liste;
    liste.reserve(m_favoris.size());
    for (const Favori &favori : m_favoris)
        liste.append(QVariant::fromValue(favori));
    return liste;
}
