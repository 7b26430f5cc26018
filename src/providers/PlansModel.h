#pragma once

#include "data/models/PlanLecture.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QList>
#include <QtQml/qqmlregistration.h>

// The plans for a ListView, most recently started first, each with the figures its card
// shows: the chapters read in that plan, the percentage, the chapters expected by now and
// whether the plan is behind schedule or past its end.
class PlansModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged FINAL)

public:
    enum Role {
        PlanRole = Qt::UserRole + 1, // the PlanLecture
        IdRole,
        NomRole,
        ActifRole,
        PersonnaliseRole,
        TotalChapitresRole,
        ChapitresLusRole,
        ChapitresAttendusRole,
        // Read ÷ total × 100, capped at 100, 0 for an empty plan; the bar uses it as it is.
        PourcentageRole,
        // The same, rounded (halves up), for the text.
        PourcentageArrondiRole,
        EnRetardRole,
        DateFinPrevueRole,
        EcheanceDepasseeRole,
    };
    Q_ENUM(Role)

    struct Ligne
    {
        PlanLecture plan;
        int chapitresLus = 0;
        int chapitresAttendus = 0;
        bool echeanceDepassee = false;
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The PlanLecture of a row, or null.
    Q_INVOKABLE QVariant get(int ligne) const;

    const QList<Ligne> &lignes() const { return m_lignes; }
    // Rows of the same plans in the same order are updated in place (a tick does not reset the list).
    void setLignes(QList<Ligne> lignes);

    static double pourcentage(int chapitresLus, int totalChapitres);

Q_SIGNALS:
    void countChanged();

private:
    QList<Ligne> m_lignes;
};
