/*
 * Serves the offline audio screen's rows to a Qt view. `setLignes` replaces the whole list and
 * resets the view, while `modifier` edits one book's row and announces that row alone, which suits
 * a running download. The view reads through `data`, whose roles carry the names that `roleNames`
 * gives to QML.
 */
#include "LivresAudioModel.h"

int LivresAudioModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is itself a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_lignes.size());
}

QVariant LivresAudioModel::data(const QModelIndex &index, int role) const
{
    // Rejects an index outside the list, so that `at` below is never reached with a bad row.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const LigneLivreAudio &ligne = m_lignes.at(index.row());
    switch (role) {
    case NomRole:
    case Qt::DisplayRole:
        return ligne.livre.nom;
    case AbreviationRole:
        return ligne.livre.abreviation;
    case NbChapitresRole:
        return ligne.livre.nbChapitres;
    case TestamentRole:
        return ligne.livre.testament;
    case TelechargesRole:
        return ligne.telecharges;
    case EnCoursRole:
        return ligne.enCours;
    case ChapitreCourantRole:
        return ligne.chapitreCourant;
    case ProgressionChapitreRole:
        return ligne.progressionChapitre;
    case ChapitresAudioRole:
        return ligne.chapitresAudio;
    case TailleAudioRole:
        // As a double, a byte count stays exact up to 2^53.
        return double(ligne.tailleAudio);
    case ResteAudioRole:
        return ligne.resteAudio;
    default:
        return {};
    }
}

QHash<int, QByteArray> LivresAudioModel::roleNames() const
{
    return {
        {NomRole, "nom"},
        {AbreviationRole, "abreviation"},
        {NbChapitresRole, "nbChapitres"},
        {TestamentRole, "testament"},
        {TelechargesRole, "telecharges"},
        {EnCoursRole, "enCours"},
        {ChapitreCourantRole, "chapitreCourant"},
        {ProgressionChapitreRole, "progressionChapitre"},
        {ChapitresAudioRole, "chapitresAudio"},
        {TailleAudioRole, "tailleAudio"},
        {ResteAudioRole, "resteAudio"},
    };
}

void LivresAudioModel::setLignes(QList<LigneLivreAudio> lignes)
{
    if (lignes == m_lignes)
        return;
    // Taken before the move below overwrites the old list. Replacing 66 books with 66 others
    // resets the view but leaves `count` unannounced.
    const bool nombreChange = lignes.size() != m_lignes.size();
    beginResetModel();
    m_lignes = std::move(lignes);
    endResetModel();
    if (nombreChange)
        Q_EMIT countChanged();
}

void LivresAudioModel::modifier(const QString &abreviation, const std::function<void(LigneLivreAudio &)> &changement)
{
    for (int ligne = 0; ligne < m_lignes.size(); ++ligne) {
        if (m_lignes.at(ligne).livre.abreviation != abreviation)
            continue;
        // Works on a copy, so that a change with no effect can be recognised and emits nothing.
        LigneLivreAudio nouvelle = m_lignes.at(ligne);
        changement(nouvelle);
        if (nouvelle == m_lignes.at(ligne))
            return;
        m_lignes[ligne] = std::move(nouvelle);
        Q_EMIT dataChanged(index(ligne), index(ligne));
        return;
    }
}
