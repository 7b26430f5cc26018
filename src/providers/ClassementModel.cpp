/*
 * Turns leaderboard entries into rows, and applies a new reading as the smallest tail removal, row
 * updates and tail insertion that lead to it. Rows are compared by position, not by participant,
 * so a change of rank shows as changed rows and not as a move.
 */
#include "ClassementModel.h"

#include <algorithm>

EntreeClassement EntreeClassement::depuisMap(const QVariantMap &entree)
{
    const QVariant pseudo = entree.value(QStringLiteral("pseudo"));
    return {.pseudo = pseudo.isNull() ? QString() : pseudo.toString(),
            .chapitresLus = entree.value(QStringLiteral("chapitres_lus")).toLongLong()};
}

int ClassementModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entrees.size());
}

QVariant ClassementModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // The reference stays valid because checkIndex has already refused rows outside the list.
    const EntreeClassement &entree = m_entrees.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case PseudoRole:
        return entree.pseudo;
    case ChapitresLusRole:
        return entree.chapitresLus;
    default:
        return {};
    }
}

QHash<int, QByteArray> ClassementModel::roleNames() const
{
    return {{PseudoRole, "pseudo"}, {ChapitresLusRole, "chapitresLus"}};
}

void ClassementModel::setEntrees(const QList<EntreeClassement> &entrees)
{
    // Going from 5 entries to 3 removes rows 3 to 4, then compares rows 0 to 2; going from 3 to 5
    // compares those same rows, then inserts 3 to 4.
    const int avant = rowCount();
    const int apres = int(entrees.size());
    const int communes = std::min(avant, apres);
    if (apres < avant) {
        // The list must change between the begin and end calls, or attached views would see a row
        // count that disagrees with the rows announced.
        beginRemoveRows({}, communes, avant - 1);
        m_entrees.resize(communes);
        endRemoveRows();
    }
    for (int ligne = 0; ligne < communes; ++ligne) {
        if (m_entrees.at(ligne) == entrees.at(ligne))
            continue;
        m_entrees[ligne] = entrees.at(ligne);
        Q_EMIT dataChanged(index(ligne), index(ligne));
    }
    if (apres > avant) {
        beginInsertRows({}, communes, apres - 1);
        m_entrees.append(entrees.mid(communes));
        endInsertRows();
    }
    if (apres != avant)
        Q_EMIT countChanged();
}

void ClassementModel::setClassement(const QVariantList &classement)
{
    QList<EntreeClassement> entrees;
    entrees.reserve(classement.size());
    for (const QVariant &entree : classement)
        entrees.append(EntreeClassement::depuisMap(entree.toMap()));
    setEntrees(entrees);
}
