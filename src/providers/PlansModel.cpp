/*
 * Serves a list of plan rows to QML views, turning each row's stored counts into display values
 * when a role is asked for. Rows enter only through setLignes, which either refreshes them in
 * place or resets the model, depending on whether the plan ids still match. The percentage and the
 * behind-schedule flag are computed on each read, so they follow the counts without being stored.
 */
#include "PlansModel.h"

#include <algorithm>
#include <cmath>

int PlansModel::rowCount(const QModelIndex &parent) const
{
    // A flat list has no children: a valid parent gets 0, so that a row is never treated as a tree
    // node.
    return parent.isValid() ? 0 : int(m_lignes.size());
}

double PlansModel::pourcentage(int chapitresLus, int totalChapitres)
{
    // Guards the division for a plan with no chapters.
    if (totalChapitres <= 0)
        return 0;
    // The cast avoids integer division, which would give 0 for any unfinished plan; the cap holds
    // the result at 100 if more chapters are counted than the plan has.
    return std::min(100.0, double(chapitresLus) / totalChapitres * 100.0);
}

QVariant PlansModel::data(const QModelIndex &index, int role) const
{
    // Rejects rows outside the list and indexes of another model, so the `at` below stays in
    // range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Ligne &ligne = m_lignes.at(index.row());
    const PlanLecture &plan = ligne.plan;
    switch (role) {
    case PlanRole:
        return QVariant::fromValue(plan);
    case IdRole:
        // A plan without an id reads as 0 here, whereas setLignes compares the optional ids
        // themselves.
        return plan.id.value_or(0);
    case NomRole:
    case Qt::DisplayRole:
        return plan.nom;
    case ActifRole:
        return plan.actif;
    case PersonnaliseRole:
        return plan.personnalise();
    case TotalChapitresRole:
        return plan.totalChapitres;
    case ChapitresLusRole:
        return ligne.chapitresLus;
    case ChapitresAttendusRole:
        return ligne.chapitresAttendus;
    case PourcentageRole:
        return pourcentage(ligne.chapitresLus, plan.totalChapitres);
    case PourcentageArrondiRole:
        // 1 chapter of 8 gives 12.5, then floor(13.0) = 13.
        return int(std::floor(pourcentage(ligne.chapitresLus, plan.totalChapitres) + 0.5));
    case EnRetardRole:
        // Strict comparison: a reader exactly at the expected count is not behind.
        return ligne.chapitresLus < ligne.chapitresAttendus;
    case DateFinPrevueRole:
        return plan.dateFinPrevue;
    case EcheanceDepasseeRole:
        return ligne.echeanceDepassee;
    default:
        return {};
    }
}

QHash<int, QByteArray> PlansModel::roleNames() const
{
    return {
        {PlanRole, "plan"},
        {IdRole, "planId"},
        {NomRole, "nom"},
        {ActifRole, "actif"},
        {PersonnaliseRole, "personnalise"},
        {TotalChapitresRole, "totalChapitres"},
        {ChapitresLusRole, "chapitresLus"},
        {ChapitresAttendusRole, "chapitresAttendus"},
        {PourcentageRole, "pourcentage"},
        {PourcentageArrondiRole, "pourcentageArrondi"},
        {EnRetardRole, "enRetard"},
        {DateFinPrevueRole, "dateFinPrevue"},
        {EcheanceDepasseeRole, "echeanceDepassee"},
    };
}

QVariant PlansModel::get(int ligne) const
{
    // QML can pass any integer, such as a current index of -1; those outside the list yield a null
    // value.
    if (ligne < 0 || ligne >= m_lignes.size())
        return QVariant::fromValue(nullptr);
    return QVariant::fromValue(m_lignes.at(ligne).plan);
}

void PlansModel::setLignes(QList<Ligne> lignes)
{
    // Only ids are compared, position by position, so a renamed plan or a new count still takes
    // the in-place path, while an added, removed or moved plan does not. The size test comes first
    // because std::equal reads as many elements from the second list as the first one holds.
    const bool memesPlans = lignes.size() == m_lignes.size() &&
        std::equal(lignes.cbegin(), lignes.cend(), m_lignes.cbegin(),
                   [](const Ligne &a, const Ligne &b) { return a.plan.id == b.plan.id; });
    if (memesPlans) {
        m_lignes = std::move(lignes);
        // An empty list has no first or last index to announce. No roles are named, so views
        // reread all of them.
        if (!m_lignes.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(m_lignes.size()) - 1));
        return;
    }
    // The swap must sit between the begin and end calls so that views drop their old indexes
    // before the rows change.
    beginResetModel();
    m_lignes = std::move(lignes);
    endResetModel();
    Q_EMIT countChanged();
}
