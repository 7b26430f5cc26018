/*
 * Read-only list model that hands the view one row per stored backup, its values reached through
 * named roles, and takes its whole content from a single call.
 */
#pragma once

#include "data/sauvegardes/SauvegardesAppDb.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

// The backups of app.db, newest first, for the settings' list.
class SauvegardesModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Given by DonneesPersonnellesProvider")

public:
    // Starts above Qt::UserRole so that no value collides with a built-in role such as
    // Qt::DisplayRole.
    enum Role { CheminRole = Qt::UserRole + 1, MomentRole, TailleRole, SurlignagesRole, FavorisRole, PlansRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void remplacer(QList<Sauvegarde> sauvegardes);

private:
    QList<Sauvegarde> m_sauvegardes;
};
