#pragma once

#include "EtatChargement.h"
#include "PlansModel.h"
#include "data/models/Livre.h"
#include "data/models/PlanLecture.h"
#include "data/repositories/PlanLectureRepository.h"

#include <QCoroTask>
#include <QJSValue>
#include <QObject>
#include <QVariant>

#include <optional>

class BibleProvider;
class NotificationService;
class PreferencesService;

// A chapter as a plan schedules it.
struct ChapitreEntree
{
    QString livreAbreviation;
    QString livreNom;
    int chapitre = 0;

    QVariantMap versMap() const;
    bool operator==(const ChapitreEntree &) const = default;
};

// One day of a plan: its number (from 1), its chapters in reading order, their label
// ("Genèse 50 ; Exode 1-2") and whether every one of them is read.
struct JourPlan
{
    int jour = 0;
    QList<ChapitreEntree> chapitres;
    QString label;
    bool lu = false;

    bool operator==(const JourPlan &) const = default;
};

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
    Q_PROPERTY(bool chargement READ chargement NOTIFY chargementChanged FINAL)
    // The last failed creation, edition or deletion, for the reader; empty when none.
    Q_PROPERTY(QString erreur READ erreur NOTIFY erreurChanged FINAL)
    Q_PROPERTY(int totalChapitresLus READ totalChapitresLus NOTIFY statistiquesChanged FINAL)
    Q_PROPERTY(int streakJours READ streakJours NOTIFY statistiquesChanged FINAL)
    // The last four weeks up to today, oldest first: maps {date, jour (day of month), lu, aujourdhui}.
    Q_PROPERTY(QVariantList joursRecents READ joursRecents NOTIFY statistiquesChanged FINAL)
    // Whether `init` has run: the screen asks once, after its first frame.
    Q_PROPERTY(bool initialise READ initialise NOTIFY initialiseChanged FINAL)
    // The first load: loading, ready, empty (no plan) or failed with its retry.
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
    bool chargement() const { return m_chargement; }
    const QString &erreur() const { return m_erreur; }
    int totalChapitresLus() const { return m_statistiques.totalChapitresLus; }
    int streakJours() const { return m_statistiques.streakJours; }
    QVariantList joursRecents() const;
    bool initialise() const { return m_initialise; }
    EtatChargement *etat() { return &m_etat; }
    PlansModel *modelePlans() { return &m_modelePlans; }
    bool planActifTermine() const;

    // Loads everything; the screens call it once.
    QCoro::Task<> initAsync();
    QCoro::Task<> chargerPlansAsync();
    // Failures are left in `erreur` (never thrown).
    QCoro::Task<> creerPlanRapideAsync(int dureeJours, QString nom, int totalChapitres);
    QCoro::Task<> creerPlanPersonnaliseAsync(int dureeJours, QStringList livreAbreviations, QString nom,
                                             int totalChapitres);
    QCoro::Task<> modifierPlanAsync(int id, std::optional<int> dureeJours, std::optional<QString> nom);
    QCoro::Task<> supprimerPlanAsync(int id);
    // Without an active plan nothing happens.
    QCoro::Task<> marquerChapitreLuAsync(QString livreAbreviation, int chapitre);
    QCoro::Task<> basculerJourLuAsync(int planId, QList<ChapitreEntree> chapitres, bool lu);
    QCoro::Task<QList<JourPlan>> listeJoursAsync(PlanLecture plan, QList<Livre> livres);

    // Which chapters fall on which day of `plan`, over `livres`; `lus` holds the keys read.
    static QList<JourPlan> listeJours(const PlanLecture &plan, const QList<Livre> &livres, const QSet<QString> &lus);
    // The chapters of `plan` over `livres`, in canonical order.
    static QList<ChapitreEntree> chapitresDuPlan(const PlanLecture &plan, const QList<Livre> &livres);
    // "Genèse 1-3", "Genèse 50 ; Exode 1-2".
    static QString formaterPlageLecture(const QList<ChapitreEntree> &chapitres);
    // The chapter after the ones counted read in the active plan, over `livres`.
    std::optional<ChapitreEntree> prochainChapitre(const QList<Livre> &livres) const;

    // QML: each takes an optional callback `fini(resultat)`: true on success, false on failure.
    Q_INVOKABLE void init(const QJSValue &fini = {});
    Q_INVOKABLE void chargerPlans(const QJSValue &fini = {});
    Q_INVOKABLE void creerPlanRapide(int dureeJours, const QString &nom, int totalChapitres, const QJSValue &fini = {});
    Q_INVOKABLE void creerPlanPersonnalise(int dureeJours, const QStringList &livreAbreviations, const QString &nom,
                                           int totalChapitres, const QJSValue &fini = {});
    // `dureeJours` and `nom` may be null (unchanged).
    Q_INVOKABLE void modifierPlan(int id, const QVariant &dureeJours, const QVariant &nom, const QJSValue &fini = {});
    Q_INVOKABLE void supprimerPlan(int id, const QJSValue &fini = {});
    Q_INVOKABLE void marquerChapitreLu(const QString &livreAbreviation, int chapitre, const QJSValue &fini = {});
    // `chapitres`: chapter maps as a day entry holds them.
    Q_INVOKABLE void basculerJourLu(int planId, const QVariantList &chapitres, bool lu, const QJSValue &fini = {});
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
    void chargementChanged();
    void erreurChanged();
    void statistiquesChanged();
    void initialiseChanged();
    // A change that did not come back as `erreur` failed (ticking, marking, loading): a brief message.
    void echec(const QString &message);

private:
    QCoro::Task<> creerEtRecharger(QString nom, int dureeJours, int totalChapitres,
                                   std::optional<QStringList> livreAbreviations);
    QCoro::Task<> notifierRetard();
    // After chapters of `planId` were marked or unmarked: its count (when active), the totals and streak, the notice.
    QCoro::Task<> relireProgression(int planId);
    template<typename T>
    QCoro::Task<> pourQml(QCoro::Task<T> tache, QString phrase, QJSValue fini);
    void setErreur(const QString &erreur);
    void setChargement(bool chargement);
    void actualiserModele();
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
    bool m_chargement = false;
    bool m_initialise = false;
    QString m_erreur;
    StatistiquesLecture m_statistiques;
};
