/*
 * Lines up two chapters by merging their verses, both in ascending order, into `m_lignes`. A row
 * keeps only the row number of the first model and `data` forwards to it, while the second Bible's
 * text is stored in the row itself. A structural change in the first model resets everything and
 * drops the second texts, so `setSecond` has to follow for them to return. `indexer` must run
 * after each rebuild of the rows, because `premierChange` and `indexDuVerset` rely on its tables.
 */
#include "LignesComparaisonModel.h"

#include "VersetsChapitreModel.h"

LignesComparaisonModel::LignesComparaisonModel(QObject *parent)
    : QAbstractListModel(parent)
{}

int LignesComparaisonModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lignes.size());
}

QVariant LignesComparaisonModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Ligne &ligne = m_lignes.at(index.row());
    // This model's own roles are answered before anything is forwarded, as they are its additions
    // to those of the first model.
    switch (role) {
    case TexteSecondRole:
        return ligne.texteSecond.value_or(QString());
    case DansPremierRole:
        return ligne.lignePremier >= 0;
    case DansSecondRole:
        return ligne.texteSecond.has_value();
    default:
        break;
    }
    if (ligne.lignePremier >= 0 && m_premier)
        return m_premier->data(m_premier->index(ligne.lignePremier), role);
    // A verse the first Bible lacks: an empty cell, of the types the delegate declares.
    switch (role) {
    // The number comes from the second Bible here, so the row can still show which verse it is.
    case VersetsChapitreModel::VersetRole:
        return ligne.verset;
    case Qt::DisplayRole:
    case VersetsChapitreModel::TexteRole:
    case VersetsChapitreModel::SurlignageRole:
        return QString();
    case VersetsChapitreModel::SelectionneRole:
        return false;
    default:
        return {};
    }
}

QHash<int, QByteArray> LignesComparaisonModel::roleNames() const
{
    // With no first model yet, a temporary one supplies the names, so the set of roles is the same
    // before and after `setPremier`.
    QHash<int, QByteArray> roles = m_premier ? m_premier->roleNames() : VersetsChapitreModel().roleNames();
    roles.insert(TexteSecondRole, "texteSecond");
    roles.insert(DansPremierRole, "dansPremier");
    roles.insert(DansSecondRole, "dansSecond");
    return roles;
}

void LignesComparaisonModel::setPremier(VersetsChapitreModel *premier)
{
    if (premier == m_premier)
        return;
    // Without this, the former model's signals would go on resetting rows that now belong to
    // another one.
    if (m_premier)
        disconnect(m_premier, nullptr, this, nullptr);
    m_premier = premier;
    if (m_premier) {
        connect(m_premier, &QAbstractItemModel::modelReset, this, &LignesComparaisonModel::premierRemisAZero);
        connect(m_premier, &QAbstractItemModel::dataChanged, this, &LignesComparaisonModel::premierChange);
        // The first model only resets; any other change of its rows is taken as one.
        connect(m_premier, &QAbstractItemModel::rowsInserted, this, &LignesComparaisonModel::premierRemisAZero);
        connect(m_premier, &QAbstractItemModel::rowsRemoved, this, &LignesComparaisonModel::premierRemisAZero);
        connect(m_premier, &QAbstractItemModel::layoutChanged, this, &LignesComparaisonModel::premierRemisAZero);
    }
    // Also runs for a null model, which leaves no rows.
    premierRemisAZero();
}

void LignesComparaisonModel::premierRemisAZero()
{
    beginResetModel();
    m_lignes = fusionner({});
    indexer();
    endResetModel();
}

void LignesComparaisonModel::premierChange(const QModelIndex &debut, const QModelIndex &fin, const QList<int> &roles)
{
    // Neighbouring rows of the first model may be apart here, so each is signalled alone. With
    // verses 1, 3 in the first and 1, 2, 3 in the second, the first model's row 1 is row 2 here.
    // The size test covers rows that `indexer` has not counted yet.
    for (int lignePremier = debut.row(); lignePremier <= fin.row() && lignePremier < m_ligneDuPremier.size();
         ++lignePremier) {
        const QModelIndex index = createIndex(m_ligneDuPremier.at(lignePremier), 0);
        Q_EMIT dataChanged(index, index, roles);
    }
}

QList<LignesComparaisonModel::Ligne> LignesComparaisonModel::fusionner(const QList<Verset> &second) const
{
    const int nombrePremier = m_premier ? m_premier->rowCount() : 0;
    QList<Ligne> lignes;
    lignes.reserve(std::max<qsizetype>(nombrePremier, second.size()));
    int i = 0;
    qsizetype j = 0;
    // Takes the smaller verse number at each turn, and both sides when they are equal. First 1, 2,
    // 4 with second 1, 3, 4 gives verses 1, 2, 3, 4 with `lignePremier` 0, 1, -1, 2; verse 2 has
    // no second text.
    while (i < nombrePremier || j < second.size()) {
        // The 0 only fills in once the first list is used up; the conditions below test `i` before
        // they compare it.
        const int versetPremier =
            i < nombrePremier ? m_premier->data(m_premier->index(i), VersetsChapitreModel::VersetRole).toInt() : 0;
        if (j >= second.size() || (i < nombrePremier && versetPremier < second.at(j).verset)) {
            lignes.append({versetPremier, i++, std::nullopt});
        } else if (i >= nombrePremier || second.at(j).verset < versetPremier) {
            lignes.append({second.at(j).verset, -1, second.at(j).texte});
            ++j;
        } else {
            lignes.append({versetPremier, i++, second.at(j).texte});
            ++j;
        }
    }
    return lignes;
}

void LignesComparaisonModel::setSecond(const QList<Verset> &versets)
{
    const QList<Ligne> nouvelles = fusionner(versets);
    // The rows in place are those of both lists, in order: remove the rows that go, insert
    // those that come, and the rows kept (and the list's place) stay.
    qsizetype ligne = 0;
    qsizetype j = 0;
    while (ligne < m_lignes.size() || j < nouvelles.size()) {
        // The second text is left out of the comparison: a row whose text alone differs stays in
        // place and gets it after the loop.
        const bool garder = ligne < m_lignes.size() && j < nouvelles.size() &&
            m_lignes.at(ligne).verset == nouvelles.at(j).verset &&
            m_lignes.at(ligne).lignePremier == nouvelles.at(j).lignePremier;
        if (garder) {
            ++ligne;
            // On equal verse numbers that do not match, the old row goes first and the new one is
            // then inserted. From verses 1, 2, 3 to 1, 3, where 2 was only in the second Bible,
            // row 1 is removed and verse 3 is kept.
            ++j;
        } else if (ligne < m_lignes.size() &&
                   (j >= nouvelles.size() || m_lignes.at(ligne).verset <= nouvelles.at(j).verset)) {
            beginRemoveRows({}, int(ligne), int(ligne));
            m_lignes.removeAt(ligne);
            endRemoveRows();
        } else {
            beginInsertRows({}, int(ligne), int(ligne));
            m_lignes.insert(ligne, nouvelles.at(j));
            endInsertRows();
            ++ligne;
            ++j;
        }
    }
    // The rows already match in number and order, so this only brings the new second texts to
    // those kept. The lookup tables are rebuilt after it, and still describe the old rows while
    // the row signals are sent.
    m_lignes = nouvelles;
    indexer();
    // Only the second Bible's roles are announced, since the first one's cells have not changed.
    // An empty list has no valid index to give.
    if (!m_lignes.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_lignes.size()) - 1), {TexteSecondRole, DansSecondRole});
}

void LignesComparaisonModel::indexer()
{
    m_ligneParVerset.clear();
    // Also resizes the table to the first model's row count; -1 marks a row with no place here.
    m_ligneDuPremier.fill(-1, m_premier ? m_premier->rowCount() : 0);
    for (int ligne = 0; ligne < m_lignes.size(); ++ligne) {
        const Ligne &l = m_lignes.at(ligne);
        // Should a verse number occur twice, its last row is the one found.
        m_ligneParVerset.insert(l.verset, ligne);
        if (l.lignePremier >= 0 && l.lignePremier < m_ligneDuPremier.size())
            m_ligneDuPremier[l.lignePremier] = ligne;
    }
}
