#pragma once

#include "core/utils/Horloge.h"
#include "data/models/PlanLecture.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

class DatabaseHelper;

// A chapter of a plan as the batch operations take it.
struct ChapitrePlan
{
    QString livreAbreviation;
    int chapitre = 0;

    bool operator==(const ChapitrePlan &) const = default;
};

// Chapters read over all plans, and the run of consecutive reading days up to today or yesterday.
struct StatistiquesLecture
{
    int totalChapitresLus = 0;
    int streakJours = 0;
    // The local dates on which a chapter was marked, most recent first.
    QList<QDate> joursDeLecture;

    bool operator==(const StatistiquesLecture &) const = default;
};

// The reading plans and their progress in the application database. At most one plan is
// active: the newest, and deleting it hands the role to the newest remaining one. Dates
// are the clock's local time. Statements run on the database's thread; errors reach the caller.
class PlanLectureRepository
{
public:
    explicit PlanLectureRepository(DatabaseHelper &databases, const Horloge &horloge = Horloge::systeme());

    // Starts now, ends `dureeJours` days later, and becomes the only active plan. Returns its id.
    QCoro::Task<int> creerPlan(QString nom, int dureeJours, int totalChapitres,
                               std::optional<QStringList> livreAbreviations);
    // A changed duration moves the planned end and the rate; the start, total, books and active
    // flag never change. Throws StateError "Plan introuvable" for an id without a plan.
    QCoro::Task<> modifierPlan(int id, std::optional<int> dureeJours, std::optional<QString> nom);
    // The plan and all its progress; when it was the active plan, the newest remaining one
    // becomes active. All or nothing, in one transaction.
    QCoro::Task<> supprimerPlan(int id);
    // A chapter already marked keeps its row and date.
    QCoro::Task<> marquerChapitreLu(int planId, QString livreAbreviation, int chapitre);
    // All or nothing, in one transaction.
    QCoro::Task<> marquerChapitresLus(int planId, QList<ChapitrePlan> chapitres);
    QCoro::Task<> demarquerChapitresLus(int planId, QList<ChapitrePlan> chapitres);
    // Keys as `cleChapitre` gives them.
    QCoro::Task<QSet<QString>> getClesChapitresLus(int planId);
    QCoro::Task<int> compterChapitresLus(int planId);
    // Chapters read in each plan, by plan id; a plan without progress is absent.
    QCoro::Task<QHash<int, int>> compterChapitresLusParPlan();
    QCoro::Task<std::optional<PlanLecture>> getPlanActif();
    // The most recently started first.
    QCoro::Task<QList<PlanLecture>> getTousLesPlans();
    QCoro::Task<StatistiquesLecture> getStatistiquesGlobales();

    // The streak over reading days given most recent first: days running back without a gap
    // from the latest one, or 0 when the latest is before yesterday.
    static int streak(const QList<QDate> &joursDeLecture, const QDate &aujourdhui);

private:
    DatabaseHelper &m_databases;
    const Horloge &m_horloge;
};
