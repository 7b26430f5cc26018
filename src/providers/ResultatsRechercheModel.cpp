/*
 * Exposes search result rows to QML as a flat, read-only list. setLignes replaces the whole
 * content at once, and data then answers role by role from the stored rows, composing only the
 * verse reference on demand.
 */
#include "ResultatsRechercheModel.h"

#include "core/utils/ReferenceBiblique.h"

int ResultatsRechercheModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lignes.size());
}

QVariant ResultatsRechercheModel::data(const QModelIndex &index, int role) const
{
    // Past this check the row number is known to be within the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const LigneResultat &ligne = m_lignes.at(index.row());
    switch (role) {
    case LivreIdRole:
        return ligne.livreId;
    case LivreNomRole:
        return ligne.livreNom;
    case ChapitreRole:
        return ligne.chapitre;
    case VersetRole:
        return ligne.verset;
    case ReferenceRole:
    case Qt::DisplayRole:
        // Built from the book name, chapter and verse at each read, so it cannot drift from those
        // three fields; it also serves as the default display text.
        return ReferenceBiblique::verset(ligne.livreNom, ligne.chapitre, ligne.verset);
    case TexteRole:
        return ligne.texte;
    case MorceauxRole:
        return ligne.morceaux;
    case LimiteLignesRole:
        return ligne.limiteLignes;
    default:
        return {};
    }
}

QHash<int, QByteArray> ResultatsRechercheModel::roleNames() const
{
    // These names are what QML delegates bind to: renaming one here breaks them without a C++
    // compile error.
    return {
        {LivreIdRole, "livreId"},   {LivreNomRole, "livreNom"},         {ChapitreRole, "chapitre"},
        {VersetRole, "verset"},     {ReferenceRole, "reference"},       {TexteRole, "texte"},
        {MorceauxRole, "morceaux"}, {LimiteLignesRole, "limiteLignes"},
    };
}

void ResultatsRechercheModel::setLignes(QList<LigneResultat> lignes)
{
    // The sizes must be compared before the move below replaces the old rows.
    const bool nombreChange = lignes.size() != m_lignes.size();
    // Always a full reset, with no attempt to match old rows to new ones, so views rebuild their
    // delegates even when the count stays the same.
    beginResetModel();
    m_lignes = std::move(lignes);
    endResetModel();
    if (nombreChange)
        Q_EMIT countChanged();
}
