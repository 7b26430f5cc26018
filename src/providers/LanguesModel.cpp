/*
 * Presents languages as rows and turns each new list or download state into the smallest row
 * changes. setLangues compares the new list with the held one by code, and setTelechargements
 * compares the old and new download marks. data joins both by code, so a row inserted during a
 * download shows its progress at once.
 */
#include "LanguesModel.h"

#include <utility>

LanguesModel::LanguesModel(QObject *parent)
    : QAbstractListModel(parent)
{}

int LanguesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_langues.size());
}

QVariant LanguesModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const LangueBibleInfo &langue = m_langues.at(index.row());
    switch (role) {
    case CodeRole:
    case Qt::DisplayRole:
        return langue.code;
    case LabelRole:
        return langue.label;
    case NomRole:
        return langue.nom;
    case SeulementNtRole:
        return langue.seulementNt;
    case EmbarqueeRole:
        return langue.embarquee;
    case InstalleeRole:
        return langue.installee;
    case TailleMbRole:
        return langue.tailleMbQml();
    case EnCoursRole:
        return m_enCours.contains(langue.code);
    case ProgresRole:
        // The same -1 stands for missing progress in setTelechargements, so the comparison there
        // matches what the view reads here.
        return m_progres.value(langue.code, -1.0);
    default:
        return {};
    }
}

QHash<int, QByteArray> LanguesModel::roleNames() const
{
    return {
        {CodeRole, "code"},
        {LabelRole, "label"},
        {NomRole, "nom"},
        {SeulementNtRole, "seulementNt"},
        {EmbarqueeRole, "embarquee"},
        {InstalleeRole, "installee"},
        {TailleMbRole, "tailleMb"},
        {EnCoursRole, "enCours"},
        {ProgresRole, "progres"},
    };
}

void LanguesModel::setLangues(const QList<LangueBibleInfo> &langues)
{
    // Kept to decide on countChanged at the end, since equal removals and insertions leave the
    // count unchanged. From a, b, c to c, a, d: b is removed, c moves from row 1 to row 0, a
    // stays, d is inserted at row 2, and the count is still 3.
    const qsizetype avant = m_langues.size();
    // Rows whose language is gone, from the bottom so the rows above keep their numbers.
    QSet<QString> restent;
    for (const LangueBibleInfo &langue : langues)
        restent.insert(langue.code);
    for (qsizetype ligne = m_langues.size() - 1; ligne >= 0; --ligne) {
        if (restent.contains(m_langues.at(ligne).code))
            continue;
        beginRemoveRows({}, int(ligne), int(ligne));
        m_langues.removeAt(ligne);
        endRemoveRows();
    }
    // Then, row by row, the language that belongs there: kept, moved up or inserted.
    for (qsizetype ligne = 0; ligne < langues.size(); ++ligne) {
        const LangueBibleInfo &voulue = langues.at(ligne);
        // Rows above ligne already match the new list, so a language found is at ligne or below
        // it. This relies on each code appearing once in the list.
        const int actuelle = indexOf(voulue.code);
        if (actuelle < 0) {
            beginInsertRows({}, int(ligne), int(ligne));
            m_langues.insert(ligne, voulue);
            endInsertRows();
            continue;
        }
        if (actuelle != ligne) {
            // The move is always upward, so the destination given to Qt is the final row itself;
            // for a downward move Qt would expect the row after it.
            beginMoveRows({}, actuelle, actuelle, {}, int(ligne));
            m_langues.move(actuelle, ligne);
            endMoveRows();
        }
        // The same code can come back with other details, such as a changed installed flag, and
        // only then is the row signalled.
        if (!(m_langues.at(ligne) == voulue)) {
            m_langues[ligne] = voulue;
            Q_EMIT dataChanged(index(int(ligne)), index(int(ligne)));
        }
    }
    if (m_langues.size() != avant)
        Q_EMIT countChanged();
}

void LanguesModel::setTelechargements(const QSet<QString> &enCours, const QHash<QString, double> &progres)
{
    // The new state is stored before any signal, because a view reads data again while handling
    // dataChanged. The old state is kept to find the rows that differ.
    const QSet<QString> enCoursAvant = std::exchange(m_enCours, enCours);
    const QHash<QString, double> progresAvant = std::exchange(m_progres, progres);
    for (qsizetype ligne = 0; ligne < m_langues.size(); ++ligne) {
        const QString &code = m_langues.at(ligne).code;
        QList<int> roles;
        if (enCours.contains(code) != enCoursAvant.contains(code))
            roles.append(EnCoursRole);
        if (progres.value(code, -1.0) != progresAvant.value(code, -1.0))
            roles.append(ProgresRole);
        if (!roles.isEmpty())
            Q_EMIT dataChanged(index(int(ligne)), index(int(ligne)), roles);
    }
}

int LanguesModel::indexOf(const QString &code) const
{
    for (qsizetype ligne = 0; ligne < m_langues.size(); ++ligne) {
        if (m_langues.at(ligne).code == code)
            return int(ligne);
    }
    return -1;
}

QVariantMap LanguesModel::get(int row) const
{
    QVariantMap valeurs;
    if (row < 0 || row >= m_langues.size())
        return valeurs;
    // Goes through roleNames and data, so a role added to both appears here without further
    // change.
    const QHash<int, QByteArray> noms = roleNames();
    for (auto it = noms.cbegin(); it != noms.cend(); ++it)
        valeurs.insert(QString::fromLatin1(it.value()), data(index(row), it.key()));
    return valeurs;
}
