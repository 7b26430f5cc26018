#pragma once

#include "EtatChargement.h"
#include "PlanLectureProvider.h"

#include <QAbstractListModel>
#include <QCoroQmlTask>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The days of one plan for a ListView, owned by the plan's day-list screen:
// `JoursPlanModel { plans: PlanLectureProvider; planId: … }`. Loads when both are set and
// again after every tick, a change of the plan state or of the Bible; a reload keeps the
// previous rows on screen until the new ones land.
class JoursPlanModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PlanLectureProvider *plans READ plans WRITE setPlans NOTIFY plansChanged FINAL)
    Q_PROPERTY(int planId READ planId WRITE setPlanId NOTIFY planIdChanged FINAL)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged FINAL)
    // Loading until the first list lands; failed with its retry.
    Q_PROPERTY(EtatChargement *etat READ etat CONSTANT FINAL)

public:
    enum Role {
        JourRole = Qt::UserRole + 1,
        LabelRole,
        LuRole,
        // The chapter maps {livreAbreviation, livreNom, chapitre}.
        ChapitresRole,
    };
    Q_ENUM(Role)

    explicit JoursPlanModel(QObject *parent = nullptr);
    ~JoursPlanModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    PlanLectureProvider *plans() const { return m_plans; }
    void setPlans(PlanLectureProvider *plans);
    int planId() const { return m_planId; }
    void setPlanId(int planId);
    EtatChargement *etat() { return &m_etat; }
    const QList<JourPlan> &jours() const { return m_jours; }

    Q_INVOKABLE void recharger();
    // Ticks the day of row `ligne` when it is not read, unticks it otherwise, then reloads;
    // the plan state's operation, with its result (a row that does not exist changes nothing).
    Q_INVOKABLE QCoro::QmlTask basculer(int ligne);
    // Opens the day's first chapter in the reading state without waiting; false when there
    // is no such row or the Bible lacks its book.
    Q_INVOKABLE bool ouvrir(int ligne);

Q_SIGNALS:
    void plansChanged();
    void planIdChanged();
    void countChanged();
    // The rows of a load have landed.
    void charge();

private:
    QCoro::Task<> chargerAsync();

    QPointer<PlanLectureProvider> m_plans;
    int m_planId = 0;
    EtatChargement m_etat;
    QList<JourPlan> m_jours;
    int m_generation = 0;
};
