#pragma once

#include "EtatChargement.h"
#include "core/utils/Horloge.h"
#include "data/models/Traite.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QObject>
#include <QVariant>
#include <QVariantList>

#include <optional>

class TraiteService;

// The tracts and books of the content server as the screens see them. Nothing is loaded
// until a screen asks; the list is then fetched once per run, unless the reader refreshes.
// A call made while a fetch runs waits for that fetch: there is never a second request.
//
// pourLangueAvecRepli and traiteDuJourPour are plain calls: a binding that uses them should
// also read `traites`, so that it is evaluated again when the list changes.
class TraiteProvider : public QObject
{
    Q_OBJECT
    // Maps {id, titre, langue, url, type}, in the order of the server's file.
    Q_PROPERTY(QVariantList traites READ traitesQml NOTIFY traitesChanged FINAL)
    // A fetch is running: the first one, or a refresh (the state stays as it was meanwhile).
    Q_PROPERTY(bool enCours READ enCours NOTIFY enCoursChanged FINAL)
    // Loading until the first fetch ends (successful or not); then ready, or empty when the
    // server gave no document (it may be out of reach: its retry fetches again). A refresh
    // never brings it back to loading.
    Q_PROPERTY(EtatChargement *etat READ etat CONSTANT FINAL)

public:
    explicit TraiteProvider(TraiteService &service, const Horloge &horloge = Horloge::systeme(),
                            QObject *parent = nullptr);

    const QList<Traite> &traites() const { return m_traites; }
    bool enCours() const { return m_enCours; }
    EtatChargement *etat() { return &m_etat; }

    // Fetches the list unless one has already completed.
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
    // A list of maps as in `traites`.
    Q_INVOKABLE QVariantList pourLangueAvecRepli(const QString &code) const;
    // A map as in `traites`, or null.
    Q_INVOKABLE QVariant traiteDuJourPour(const QString &code) const;

    QVariantList traitesQml() const;

Q_SIGNALS:
    void traitesChanged();
    void enCoursChanged();
    // The running fetch has ended; the state is already updated.
    void recuperationTerminee();

private:
    QCoro::Task<void> recuperer();
    QCoro::Task<void> attendreRecuperation();

    TraiteService &m_service;
    const Horloge &m_horloge;
    QList<Traite> m_traites;
    bool m_charge = false; // a fetch has completed
    bool m_enCours = false;
    EtatChargement m_etat;
};
