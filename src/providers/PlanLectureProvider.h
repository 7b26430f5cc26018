#pragma once

#include "EtatChargement.h"
#include "PlansModel.h"
#include "data/models/CalendrierPlan.h"
#include "data/models/Livre.h"
#include "data/models/PlanLecture.h"
#include "data/repositories/PlanLectureRepository.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QVariant>

#include <optional>

class BibleProvider;
class NotificationService;
class PreferencesService;

// The reading plans as the screens see them: every plan with its progress, the active plan,
// the chapter of the day, the reader's totals and streak, and the operations on plans.
// Creating a plan reschedules the daily reminder; deleting the active plan hands the role to
// the newest remaining one, and deleting the last plan cancels the reminder;
// every change of the active plan's progress shows or withdraws the behind-schedule notice.
// Book names and day portions follow the reading state's Bible (`BibleProvider`).
class PlanLectureProvider : public QObject
{
    Q_OBJECT
    // Every plan, the most recently started first, with its progress figures.
    Q_PROPERTY(PlansModel *plans READ modelePlans CONSTANT FINAL)
    // The active PlanLecture, or null.
    Q_PROPERTY(QVariant planActif READ planActifQml NOTIFY plansChanged FINAL)
    Q_PROPERTY(int chapitresLusPlanActif READ chapitresLusPlanActif NOTIFY progressionChanged FINAL)
    // The chapters the active plan expects read by now (0 without one): the plans screen's
    // progress ring marks it beside the chapters read.
    Q_PROPERTY(int chapitresAttendusPlanActif READ chapitresAttendusPlanActif NOTIFY progressionChanged FINAL)
    // The next chapter of the active plan ({livreAbreviation, livreNom, chapitre}), or null
    // when there is no active plan or it is completed.
    Q_PROPERTY(QVariant chapitreDuJour READ chapitreDuJourQml NOTIFY progressionChanged FINAL)
    // The active plan has every chapter read.
    Q_PROPERTY(bool planActifTermine READ planActifTermine NOTIFY progressionChanged FINAL)
    Q_PROPERTY(int totalChapitresLus READ totalChapitresLus NOTIFY statistiquesChanged FINAL)
    Q_PROPERTY(int streakJours READ streakJours NOTIFY statistiquesChanged FINAL)
    // The last four weeks up to today, oldest first: maps {date, jour (day of month), lu, aujourdhui}.
    Q_PROPERTY(QVariantList joursRecents READ joursRecents NOTIFY statistiquesChanged FINAL)
    // The plans' load: loading (until the first list lands), ready, empty (no plan) or
    // failed with its retry. Later reloads keep the list on screen.
    Q_PROPERTY(EtatChargement *etat READ etat CONSTANT FINAL)

public:
    static constexpr int joursCalendrier = 28;

    PlanLectureProvider(DatabaseHelper &databases, PreferencesService &preferences, NotificationService &notifications,
                        BibleProvider &bible, const Horloge &horloge = Horloge::systeme(), QObject *parent = nullptr);
    ~PlanLectureProvider() override;

    BibleProvider &bible() const { return m_bible; }
    const QList<PlanLecture> &plans() const { return m_plans; }
    const std::optional<PlanLecture> &planActif() const { return m_planActif; }
    int chapitresLusPlanActif() const { return m_chapitresLusPlanActif; }
    int chapitresAttendusPlanActif() const;
    bool chargement() const { return m_etat.statut() == EtatChargement::Statut::Chargement; }
    int totalChapitresLus() const { return m_statistiques.totalChapitresLus; }
    int streakJours() const { return m_statistiques.streakJours; }
    QVariantList joursRecents() const;
    EtatChargement *etat() { return &m_etat; }
    PlansModel *modelePlans() { return &m_modelePlans; }
    bool planActifTermine() const;

    // Every operation throws on failure; the QML forms below turn that into their result.
    // Loads everything once; later calls end at once (`chargerPlansAsync` reloads).
    QCoro::Task<> initAsync();
    QCoro::Task<> chargerPlansAsync();
    QCoro::Task<> creerPlanRapideAsync(int dureeJours, QString nom, int totalChapitres);
    QCoro::Task<> creerPlanPersonnaliseAsync(int dureeJours, QStringList livreAbreviations, QString nom,
                                             int totalChapitres);
    QCoro::Task<> modifierPlanAsync(int id, std::optional<int> dureeJours, std::optional<QString> nom);
    QCoro::Task<> supprimerPlanAsync(int id);
    // Without an active plan nothing happens.
    QCoro::Task<> marquerChapitreLuAsync(QString livreAbreviation, int chapitre);
    QCoro::Task<> basculerJourLuAsync(int planId, QList<ChapitreEntree> chapitres, bool lu);
    QCoro::Task<QList<JourPlan>> listeJoursAsync(PlanLecture plan, QList<Livre> livres);

    // QML forms (see OperationQml.h): each failure is also announced by `echec`, with the
    // reader's sentence ("Impossible de créer le plan : …").
    Q_INVOKABLE QCoro::QmlTask init();
    Q_INVOKABLE QCoro::QmlTask creerPlanRapide(int dureeJours, const QString &nom, int totalChapitres);
    Q_INVOKABLE QCoro::QmlTask creerPlanPersonnalise(int dureeJours, const QStringList &livreAbreviations,
                                                     const QString &nom, int totalChapitres);
    // `dureeJours` and `nom` may be null (unchanged), as may a duration below 1 or an empty name.
    Q_INVOKABLE QCoro::QmlTask modifierPlan(int id, const QVariant &dureeJours, const QVariant &nom);
    Q_INVOKABLE QCoro::QmlTask supprimerPlan(int id);
    Q_INVOKABLE QCoro::QmlTask marquerChapitreLu(const QString &livreAbreviation, int chapitre);
    // `chapitres`: chapter maps as a day entry holds them.
    Q_INVOKABLE QCoro::QmlTask basculerJourLu(int planId, const QVariantList &chapitres, bool lu);
    // Starts loading that chapter in the reading state, without waiting; false (and nothing
    // happens) when the reading state's Bible has no book of that abbreviation.
    Q_INVOKABLE bool ouvrirChapitre(const QString &livreAbreviation, int chapitre);
    // The sum of the chapter counts of the reading state's books; 1189 when it has none.
    Q_INVOKABLE int totalChapitres() const;
    // The sum of the chapter counts of the books named (0 for none).
    Q_INVOKABLE int totalChapitresLivres(const QStringList &livreAbreviations) const;

Q_SIGNALS:
    void plansChanged();
    void progressionChanged();
    void statistiquesChanged();
    // An operation started from QML failed: a brief message for the reader.
    void echec(const QString &message);

private:
    QCoro::Task<> creerEtRecharger(QString nom, int dureeJours, int totalChapitres,
                                   std::optional<QStringList> livreAbreviations);
    QCoro::Task<> notifierRetard();
    // After chapters of `planId` were marked or unmarked: its count (when active), the totals and streak, the notice.
    QCoro::Task<> relireProgression(int planId);
    // The first load, or its retry: a failure shows through `etat` only.
    void charger();
    void actualiserModele();
    // The chapter after the ones counted read in the active plan, over `livres`.
    std::optional<ChapitreEntree> prochainChapitre(const QList<Livre> &livres) const;
    QVariant planActifQml() const;
    QVariant chapitreDuJourQml() const;

    PlanLectureRepository m_repository;
    PreferencesService &m_preferences;
    NotificationService &m_notifications;
    BibleProvider &m_bible;
    const Horloge &m_horloge;
    EtatChargement m_etat;
    PlansModel m_modelePlans;

    QList<PlanLecture> m_plans;
    std::optional<PlanLecture> m_planActif;
    int m_chapitresLusPlanActif = 0;
    // Chapters read in each plan, by id (absent: none).
    QHash<int, int> m_chapitresLusParPlan;
    bool m_initialise = false;
    // Counts the loads started, so that only the newest lands.
    int m_generationChargement = 0;
    StatistiquesLecture m_statistiques;
};
