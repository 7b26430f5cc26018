/*
 * Holds a chapter's verses as rows, with the highlights and the selection in containers keyed by
 * verse number, and data joins the three for each role. setChapitre replaces everything in one
 * reset and rebuilds m_ligneParVerset, the index from verse to row. setSurlignages and
 * setSelection work out which verses changed, store the new state, then have signalerVersets turn
 * those verses into dataChanged signals through that index.
 */
#include "VersetsChapitreModel.h"

#include "core/constants/CouleursSurlignage.h"

VersetsChapitreModel::VersetsChapitreModel(QObject *parent)
    : QAbstractListModel(parent)
{}

int VersetsChapitreModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_versets.size());
}

QVariant VersetsChapitreModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Verset &verset = m_versets.at(index.row());
    switch (role) {
    case VersetRole:
        return verset.verset;
    case Qt::DisplayRole:
    case TexteRole:
        return verset.texte;
    case SurlignageRole:
        return m_surlignages.value(verset.verset);
    case CouleurRole: {
        // value alone gives an empty text for a verse without a highlight, so contains decides
        // between a key and no key.
        const auto couleur = CouleursSurlignage::couleur(
            m_surlignages.contains(verset.verset) ? std::optional(m_surlignages.value(verset.verset)) : std::nullopt);
        return couleur ? QVariant(*couleur) : QVariant();
    }
    case SelectionneRole:
        return m_selection.contains(verset.verset);
    default:
        return {};
    }
}

QHash<int, QByteArray> VersetsChapitreModel::roleNames() const
{
    return {
        {VersetRole, "verset"},           {TexteRole, "texte"},
        {SurlignageRole, "surlignage"},   {CouleurRole, "couleur"},
        {SelectionneRole, "selectionne"},
    };
}

void VersetsChapitreModel::setChapitre(QList<Verset> versets, QMap<int, QString> surlignages, QSet<int> selection)
{
    beginResetModel();
    m_versets = std::move(versets);
    m_surlignages = std::move(surlignages);
    m_selection = std::move(selection);
    // Rebuilt inside the reset, so a view that reacts to its end finds rows and index in
    // agreement. If a verse number came twice, the last row would win.
    m_ligneParVerset.clear();
    for (int ligne = 0; ligne < m_versets.size(); ++ligne)
        m_ligneParVerset.insert(m_versets.at(ligne).verset, ligne);
    endResetModel();
}

void VersetsChapitreModel::setSurlignages(QMap<int, QString> surlignages)
{
    // The verses whose key was added, changed or removed.
    const auto differe = [](const QMap<int, QString> &a, const QMap<int, QString> &b, QSet<int> &changes) {
        for (auto it = a.cbegin(); it != a.cend(); ++it) {
            const auto autre = b.constFind(it.key());
            if (autre == b.cend() || *autre != it.value())
                changes.insert(it.key());
        }
    };
    QSet<int> changes;
    // The first pass finds the keys removed or changed, the second those added. From {3: a, 5: b}
    // to {5: c, 7: b} they give 3 and 5, then 5 and 7, and the set keeps 5 once.
    differe(m_surlignages, surlignages, changes);
    differe(surlignages, m_surlignages, changes);
    m_surlignages = std::move(surlignages);
    signalerVersets(changes, {SurlignageRole, CouleurRole});
}

void VersetsChapitreModel::setSelection(QSet<int> selection)
{
    // The verses in one selection and not the other.
    QSet<int> changes = m_selection;
    changes.unite(selection);
    // Union minus intersection: {2, 3} before and {3, 4} after leave 2 and 4. The intersection
    // works on a copy because intersect modifies its own set.
    changes.subtract(QSet<int>(m_selection).intersect(selection));
    m_selection = std::move(selection);
    signalerVersets(changes, {SelectionneRole});
}

void VersetsChapitreModel::signalerVersets(const QSet<int> &versets, const QList<int> &roles)
{
    for (int verset : versets) {
        const auto ligne = m_ligneParVerset.constFind(verset);
        // A highlight or a selection may name a verse that the chapter does not have; there is no
        // row to signal then.
        if (ligne == m_ligneParVerset.cend())
            continue;
        const QModelIndex index = createIndex(*ligne, 0);
        Q_EMIT dataChanged(index, index, roles);
    }
}
