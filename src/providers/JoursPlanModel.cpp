/*
 * Turns one plan of the plan state into list rows and keeps them current. A change of either
 * property or a signal from the plan state leads to `recharger`, which starts `chargerAsync`; that
 * one looks the plan up by id, awaits its days and swaps them in, with `etat` following along.
 * Ticking changes no row here: `basculer` passes the change to the plan state, whose signal brings
 * the new rows.
 */
#include "JoursPlanModel.h"

#include "BibleProvider.h"
#include "core/utils/Logging.h"
#include "core/utils/OperationQml.h"

#include <algorithm>

JoursPlanModel::JoursPlanModel(QObject *parent)
    : QAbstractListModel(parent),
      m_etat([this] { recharger(); })
{
    m_etat.setChargement();
}

JoursPlanModel::~JoursPlanModel() = default;

int JoursPlanModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_jours.size());
}

QVariant JoursPlanModel::data(const QModelIndex &index, int role) const
{
    // Rejects rows out of range and indexes with a parent, so `at` below never gets a bad row.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const JourPlan &jour = m_jours.at(index.row());
    switch (role) {
    case JourRole:
        return jour.jour;
    case LabelRole:
    case Qt::DisplayRole:
        return jour.label;
    case LuRole:
        return jour.lu;
    case ChapitresRole: {
        QVariantList chapitres;
        for (const ChapitreEntree &chapitre : jour.chapitres)
            chapitres.append(chapitre.versMap());
        return chapitres;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> JoursPlanModel::roleNames() const
{
    return {{JourRole, "jour"}, {LabelRole, "label"}, {LuRole, "lu"}, {ChapitresRole, "chapitres"}};
}

void JoursPlanModel::setPlans(PlanLectureProvider *plans)
{
    if (plans == m_plans)
        return;
    if (m_plans)
        disconnect(m_plans, nullptr, this, nullptr);
    m_plans = plans;
    if (m_plans) {
        // Ticks elsewhere (the chapter of the day), an edited plan, another Bible: the days change.
        connect(m_plans, &PlanLectureProvider::progressionChanged, this, &JoursPlanModel::recharger);
        connect(m_plans, &PlanLectureProvider::plansChanged, this, &JoursPlanModel::recharger);
    }
    Q_EMIT plansChanged();
    recharger();
}

void JoursPlanModel::setPlanId(int planId)
{
    if (planId == m_planId)
        return;
    m_planId = planId;
    Q_EMIT planIdChanged();
    recharger();
}

void JoursPlanModel::recharger()
{
    // The returned task is dropped and runs on by itself; a failed listing ends in `etat`, not in
    // an exception.
    if (m_plans && m_planId > 0)
        chargerAsync();
}

QCoro::Task<> JoursPlanModel::chargerAsync()
{
    // Raised even when the plan is then not found, so that a load still waiting for the previous
    // plan cannot land afterwards.
    const int generation = ++m_generation;
    const QList<PlanLecture> &plans = m_plans->plans();
    const auto plan =
        std::find_if(plans.cbegin(), plans.cend(), [this](const PlanLecture &p) { return p.id == m_planId; });
    if (plan == plans.cend()) {
        // Not loaded yet, or deleted: the plan state's next change brings it.
        if (!m_plans->chargement())
            m_etat.setVide();
        co_return;
    }
    if (m_jours.isEmpty())
        m_etat.setChargement();
    QPointer<JoursPlanModel> garde(this);
    QList<JourPlan> jours;
    try {
        auto liste = m_plans->listeJoursAsync(*plan, m_plans->bible().livres());
        jours = co_await liste;
    } catch (...) {
        // A failure of an overtaken load is ignored, as a newer one now decides the state.
        if (garde && generation == m_generation)
            m_etat.setEchec(std::current_exception(), lcPlans(), "listing the days of a plan");
        co_return;
    }
    // Only the latest load lands.
    if (!garde || generation != m_generation)
        co_return;
    // With the same number of rows, say 30 before and after a tick, the rows are updated in place
    // and the view keeps its position. An empty list takes the reset path, since there is no first
    // or last row to name in `dataChanged`.
    if (jours.size() == m_jours.size() && !jours.isEmpty()) {
        m_jours = std::move(jours);
        Q_EMIT dataChanged(index(0), index(int(m_jours.size()) - 1));
    } else {
        beginResetModel();
        m_jours = std::move(jours);
        endResetModel();
        Q_EMIT countChanged();
    }
    if (m_jours.isEmpty())
        m_etat.setVide();
    else
        m_etat.setPret();
    Q_EMIT charge();
}

QCoro::QmlTask JoursPlanModel::basculer(int ligne)
{
    // A row number that no longer exists gives an already finished result of false.
    if (!m_plans || ligne < 0 || ligne >= m_jours.size())
        return OperationQml::immediat(OperationQml::reussite(false));
    const JourPlan &jour = m_jours.at(ligne);
    QVariantList chapitres;
    for (const ChapitreEntree &chapitre : jour.chapitres)
        chapitres.append(chapitre.versMap());
    // The plan state announces the change, and that reloads the days.
    return m_plans->basculerJourLu(m_planId, chapitres, !jour.lu);
}

bool JoursPlanModel::ouvrir(int ligne)
{
    if (!m_plans || ligne < 0 || ligne >= m_jours.size() || m_jours.at(ligne).chapitres.isEmpty())
        return false;
    const ChapitreEntree &premier = m_jours.at(ligne).chapitres.constFirst();
    return m_plans->ouvrirChapitre(premier.livreAbreviation, premier.chapitre);
}
