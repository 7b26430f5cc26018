#pragma once

#include "EtatChargement.h"
#include "core/utils/Horloge.h"
#include "data/models/Traite.h"
#include "services/TraitesGardes.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <optional>

class TraiteService;
class UrlOpener;

// The tracts and books of the content server as the screens see them, with those the reader
// kept offline. Nothing is loaded until a screen asks; the list is then fetched once per run,
// unless the reader refreshes. A call made while a fetch runs waits for that fetch: there is
// never a second request. Kept documents stay listed, and open, when the server is out of reach.
//
// pourLangueAvecRepli and traiteDuJourPour are plain calls: a binding that uses them should
// also read `traites`, so that it is evaluated again when the list changes.
class TraiteProvider : public QObject
{
    Q_OBJECT
    // Maps {id, titre, langue, url, type}, in the order of the server's file, then the kept
    // documents that it does not list (or all of them when the server gave nothing).
    Q_PROPERTY(QVariantList traites READ traitesQml NOTIFY traitesChanged FINAL)
    // Loading while a fetch runs (the first one or a refresh: the screens keep the list they
    // have meanwhile); then ready, or empty when there is no document at all (the server may
    // be out of reach: its retry fetches again).
    Q_PROPERTY(EtatChargement *etat READ etat CONSTANT FINAL)
    // The kept documents by id: {taille} (bytes).
    Q_PROPERTY(QVariantMap gardes READ gardesQml NOTIFY gardesChanged FINAL)
    // Ids of the documents being downloaded to be kept.
    Q_PROPERTY(QStringList enGarde READ enGarde NOTIFY enGardeChanged FINAL)

public:
    explicit TraiteProvider(TraiteService &service, const Horloge &horloge = Horloge::systeme(),
                            QObject *parent = nullptr);
    // With the documents kept offline, opened by `ouvreur`.
    TraiteProvider(TraiteService &service, TraitesGardes &gardes, UrlOpener &ouvreur,
                   const Horloge &horloge = Horloge::systeme(), QObject *parent = nullptr);

    // The server's list of the last fetch.
    const QList<Traite> &traites() const { return m_traites; }
    // That list, then the kept documents it does not hold.
    QList<Traite> documents() const;
    const QList<TraiteGarde> &traitesGardes() const { return m_gardes; }
    EtatChargement *etat() { return &m_etat; }
    QStringList enGarde() const { return m_enGarde; }

    // Downloads the listed document `id` into the kept folder. Throws StateError when it is
    // not listed, or as TraitesGardes::garder.
    QCoro::Task<void> garderAsync(QString id);
    QCoro::Task<void> supprimerGardeAsync(QString id);
    // Opens the kept copy of `id` with the system's document reader: false when none took it.
    QCoro::Task<bool> ouvrirGardeAsync(QString id);

    // Fetches the list unless one has already completed; then only reads the kept documents again.
    QCoro::Task<void> chargerAsync();
    // Fetches the list again; the state changes once, at the end.
    QCoro::Task<void> rafraichirAsync();

    // The documents of `code` in list order; when there are none, those in French.
    static QList<Traite> pourLangueAvecRepli(const QList<Traite> &traites, const QString &code);
    // The document of `jour` among pourLangueAvecRepli(traites, code): it walks the list one
    // step per calendar day, from the first on 1 January. Nothing when that list is empty.
    static std::optional<Traite> traiteDuJourPour(const QList<Traite> &traites, const QString &code, QDate jour);
    // Calendar days since 1 January of `jour`'s year: 0 on 1 January, 31 on 1 February.
    static int indexDuJour(QDate jour);

    // The document of today, by the injected clock.
    std::optional<Traite> traiteDuJour(const QString &code) const;

    // For the screens (see OperationQml.h); a fetch never fails: the result is always a success.
    Q_INVOKABLE QCoro::QmlTask charger();
    Q_INVOKABLE QCoro::QmlTask rafraichir();
    Q_INVOKABLE QCoro::QmlTask garderHorsLigne(const QString &id);
    Q_INVOKABLE QCoro::QmlTask supprimerGarde(const QString &id);
    // Its value: whether an application opened the document.
    Q_INVOKABLE QCoro::QmlTask ouvrirGarde(const QString &id);
    // A list of maps as in `traites`.
    Q_INVOKABLE QVariantList pourLangueAvecRepli(const QString &code) const;
    // A map as in `traites`, or null.
    Q_INVOKABLE QVariant traiteDuJourPour(const QString &code) const;

    QVariantList traitesQml() const;
    QVariantMap gardesQml() const;

Q_SIGNALS:
    void traitesChanged();
    void gardesChanged();
    void enGardeChanged();
    // The running fetch has ended; the state is already updated.
    void recuperationTerminee();

private:
    QCoro::Task<void> recuperer();
    QCoro::Task<void> attendreRecuperation();
    void setGardes(QList<TraiteGarde> gardes);
    void majEtat();

    TraiteService &m_service;
    TraitesGardes *m_traitesGardes = nullptr;
    UrlOpener *m_ouvreur = nullptr;
    const Horloge &m_horloge;
    QList<Traite> m_traites;
    QList<TraiteGarde> m_gardes;
    bool m_gardesLues = false;
    QStringList m_enGarde;
    bool m_charge = false; // a fetch has completed
    bool m_enCours = false;
    EtatChargement m_etat;
};
