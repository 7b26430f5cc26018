/*
 * Presents a list of `Sauvegarde` entries to QML views, one row per entry and one named role per
 * field, and replaces the list as a whole.
 */
#include "SauvegardesModel.h"

int SauvegardesModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children.
    return parent.isValid() ? 0 : int(m_sauvegardes.size());
}

QVariant SauvegardesModel::data(const QModelIndex &index, int role) const
{
    // Also rejects rows out of range, which `at` below requires.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Sauvegarde &s = m_sauvegardes.at(index.row());
    switch (role) {
    case CheminRole:
        return s.chemin;
    case MomentRole:
        return s.moment;
    case TailleRole:
        return s.taille;
    case SurlignagesRole:
        return s.surlignages;
    case FavorisRole:
        return s.favoris;
    case PlansRole:
        return s.plans;
    default:
        return {};
    }
}

QHash<int, QByteArray> SauvegardesModel::roleNames() const
{
    return {{CheminRole, "chemin"},           {MomentRole, "moment"},   {TailleRole, "taille"},
            {SurlignagesRole, "surlignages"}, {FavorisRole, "favoris"}, {PlansRole, "plans"}};
}

void SauvegardesModel::remplacer(QList<Sauvegarde> sauvegardes)
{
    // The views drop their indexes and read everything again, so no old row survives the swap.
    beginResetModel();
    m_sauvegardes = std::move(sauvegardes);
    endResetModel();
}
