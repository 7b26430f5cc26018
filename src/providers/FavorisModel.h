#pragma once

#include "data/models/Favori.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

// The kept verses for a ListView, one row per favorite. Removing one removes its row only,
// so the rows around it stay as they are on screen.
class FavorisModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged FINAL)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        LangueRole,
        ReferenceRole, // "Jean 3:16"
        TexteRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The Favori of a row, or null, as ListModel.get gives it.
    Q_INVOKABLE QVariant get(int ligne) const;

    const QList<Favori> &favoris() const { return m_favoris; }
    void setFavoris(QList<Favori> favoris);
    void retirer(int id);

Q_SIGNALS:
    void countChanged();

private:
    QList<Favori> m_favoris;
};
