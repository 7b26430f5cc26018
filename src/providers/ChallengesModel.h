#pragma once

#include "data/models/Challenge.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QList>
#include <QtQml/qqmlregistration.h>

// The visible challenges for a ListView, latest start first, each with where it stands in
// time against the clock of the last load and whether the reader created it.
class ChallengesModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged FINAL)

public:
    enum Role {
        ChallengeRole = Qt::UserRole + 1, // the Challenge
        IdRole,
        TitreRole,
        DescriptionRole,
        DateDebutRole,
        DateFinRole,
        EnAttenteSyncRole,
        // "termine", "en_cours" or "a_venir".
        PeriodeRole,
        EstCreateurRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The Challenge of a row, or null.
    Q_INVOKABLE QVariant get(int ligne) const;

    const QList<Challenge> &challenges() const { return m_challenges; }
    // `createur`: the reader's profile id, empty when not known.
    void setChallenges(QList<Challenge> challenges, QDateTime maintenant, QString createur);

    // Where a challenge stands at `maintenant`: "termine", "en_cours" or "a_venir".
    static QString periode(const Challenge &challenge, const QDateTime &maintenant);

Q_SIGNALS:
    void countChanged();

private:
    QList<Challenge> m_challenges;
    QDateTime m_maintenant;
    QString m_createur;
};
