#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// One participant of a challenge's leaderboard.
struct EntreeClassement
{
    QString pseudo; // empty when the participant has none
    qint64 chapitresLus = 0;

    // From the server's or the store's entry {pseudo, chapitres_lus}; a missing or null value
    // reads as empty or 0.
    static EntreeClassement depuisMap(const QVariantMap &entree);

    bool operator==(const EntreeClassement &) const = default;
};

// A challenge's leaderboard for a Repeater or a ListView, in rank order. A new reading
// changes only the rows that differ, so that a leaderboard read again at each
// synchronisation does not remake the rows shown.
class ClassementModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged FINAL)

public:
    enum Role {
        PseudoRole = Qt::UserRole + 1,
        ChapitresLusRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<EntreeClassement> &entrees() const { return m_entrees; }
    void setEntrees(const QList<EntreeClassement> &entrees);
    // The entries as the server or the store gives them (see EntreeClassement::depuisMap).
    void setClassement(const QVariantList &classement);

Q_SIGNALS:
    void countChanged();

private:
    QList<EntreeClassement> m_entrees;
};
