#pragma once

#include "EtatChargement.h"
#include "FavorisModel.h"
#include "data/models/Favori.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class BibleProvider;
class DepotFavoris;

// The favorites screen's own state: the kept verses, newest first, read from the store it
// is given (`ListeFavoris { bible: BibleProvider; depot: DepotFavoris }`). Deleting one removes its row
// without reading the table again; opening one switches the Bible language when it was
// kept in another one and loads its chapter at that verse. `etat` says loading, ready,
// empty (nothing kept yet) or failed, with its retry.
class ListeFavoris : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(BibleProvider *bible READ bible WRITE setBible NOTIFY bibleChanged FINAL)
    Q_PROPERTY(DepotFavoris *depot READ depot WRITE setDepot NOTIFY depotChanged FINAL)
    // The favorites, newest first.
    Q_PROPERTY(FavorisModel *favoris READ modele CONSTANT FINAL)
    Q_PROPERTY(EtatChargement *etat READ etat CONSTANT FINAL)

public:
    explicit ListeFavoris(QObject *parent = nullptr);
    // Reads the favorites at once.
    ListeFavoris(BibleProvider &bible, DepotFavoris &depot, QObject *parent = nullptr);

    BibleProvider *bible() const { return m_bible; }
    void setBible(BibleProvider *bible);
    DepotFavoris *depot() const { return m_depot; }
    // Reads the favorites the first time a store is given.
    void setDepot(DepotFavoris *depot);
    const QList<Favori> &favoris() const { return m_modele.favoris(); }
    FavorisModel *modele() { return &m_modele; }
    EtatChargement *etat() { return &m_etat; }
    bool chargement() const { return m_etat.statut() == EtatChargement::Statut::Chargement; }

    QCoro::Task<> chargerAsync();
    // Deletes it from the table, then from the shown list, then reloads the verse of the
    // day so that its heart follows when that verse was the one deleted.
    QCoro::Task<> supprimerAsync(int id);
    // True once the favorite's chapter is open in the reading state. False, with nothing
    // shown, when its book is not in the Bible of its language.
    QCoro::Task<bool> ouvrirAsync(Favori favori);

    // QML forms (see OperationQml.h): a failure is also announced by `echec`.
    Q_INVOKABLE QCoro::QmlTask supprimer(int id);
    Q_INVOKABLE QCoro::QmlTask ouvrir(int id);

Q_SIGNALS:
    void bibleChanged();
    void depotChanged();
    // A failed deletion or opening, as a brief message for the reader.
    void echec(const QString &message);

private:
    void charger();
    void setEtatDepuisListe();

    // The app owns them; they outlive every screen.
    QPointer<BibleProvider> m_bible;
    QPointer<DepotFavoris> m_depot;
    FavorisModel m_modele;
    EtatChargement m_etat;
};
