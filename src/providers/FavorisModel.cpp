/*
 * Serves a held list of favorites to a view, one row per entry, read by role or as a whole Favori.
 * Replacing the list resets the view, while removing by id takes out a single row, and both
 * announce the count.
 */
#include "FavorisModel.h"

#include <algorithm>

int FavorisModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_favoris.size());
}

QVariant FavorisModel::data(const QModelIndex &index, int role) const
{
    // Child, invalid and out-of-range indexes stop here, so the at() below is given an existing
    // row.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Favori &favori = m_favoris.at(index.row());
    switch (role) {
    case IdRole:
        return favori.id;
    case LangueRole:
        return favori.langue;
    case ReferenceRole:
        return favori.reference();
    case TexteRole:
    case Qt::DisplayRole:
        return favori.texte;
    default:
        return {};
    }
}

QHash<int, QByteArray> FavorisModel::roleNames() const
{
    return {{IdRole, "id"}, {LangueRole, "langue"}, {ReferenceRole, "reference"}, {TexteRole, "texte"}};
}

QVariant FavorisModel::get(int ligne) const
{
    if (ligne < 0 || ligne >= m_favoris.size())
        return QVariant::fromValue(nullptr);
    return QVariant::fromValue(m_favoris.at(ligne));
}

void FavorisModel::setFavoris(QList<Favori> favoris)
{
    beginResetModel();
    m_favoris = std::move(favoris);
    endResetModel();
    Q_EMIT countChanged();
}

void FavorisModel::retirer(int id)
{
    const auto trouve =
        std::find_if(m_favoris.cbegin(), m_favoris.cend(), [id](const Favori &f) { return f.id == id; });
    if (trouve == m_favoris.cend())
        return;
    // The row number is taken before the removal, which invalidates the iterator, and
    // beginRemoveRows must be called while the row is still in the list.
    const int ligne = int(trouve - m_favoris.cbegin());
    beginRemoveRows({}, ligne, ligne);
    m_favoris.removeAt(ligne);
    endRemoveRows();
    Q_EMIT countChanged();
}
