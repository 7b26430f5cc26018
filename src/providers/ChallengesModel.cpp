/*
 * Serves a list of challenges to views as rows and named roles. `setChallenges` swaps the list,
 * the reference time and the reader's id together inside one model reset, and `data` derives each
 * role from those three on request. A row's period is therefore measured against the stored time
 * and does not move on until the next `setChallenges`.
 */
#include "ChallengesModel.h"

int ChallengesModel::rowCount(const QModelIndex &parent) const
{
    // A flat list has no children, so a valid parent counts zero rows.
    return parent.isValid() ? 0 : int(m_challenges.size());
}

QString ChallengesModel::periode(const Challenge &challenge, const QDateTime &maintenant)
{
    if (challenge.estTermine(maintenant))
        return QStringLiteral("termine");
    if (challenge.estEnCours(maintenant))
        return QStringLiteral("en_cours");
    // Neither finished nor running leaves only a start still ahead.
    return QStringLiteral("a_venir");
}

QVariant ChallengesModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Challenge &challenge = m_challenges.at(index.row());
    switch (role) {
    case ChallengeRole:
        return QVariant::fromValue(challenge);
    case IdRole:
        return challenge.id;
    case Qt::DisplayRole:
    case TitreRole:
        return challenge.titre;
    case DescriptionRole:
        return challenge.description.value_or(QString());
    case DateDebutRole:
        return challenge.debut();
    case DateFinRole:
        return challenge.fin();
    case EnAttenteSyncRole:
        return challenge.enAttenteSync();
    case PeriodeRole:
        return periode(challenge, m_maintenant);
    case EstCreateurRole:
        // Without the first test, an unknown reader would match a challenge whose `creePar` is
        // empty.
        return !m_createur.isEmpty() && challenge.creePar == m_createur;
    default:
        return {};
    }
}

QHash<int, QByteArray> ChallengesModel::roleNames() const
{
    return {{ChallengeRole, "challenge"},         {IdRole, "idChallenge"},      {TitreRole, "titre"},
            {DescriptionRole, "description"},     {DateDebutRole, "dateDebut"}, {DateFinRole, "dateFin"},
            {EnAttenteSyncRole, "enAttenteSync"}, {PeriodeRole, "periode"},     {EstCreateurRole, "estCreateur"}};
}

QVariant ChallengesModel::get(int ligne) const
{
    if (ligne < 0 || ligne >= m_challenges.size())
        return {};
    return QVariant::fromValue(m_challenges.at(ligne));
}

void ChallengesModel::setChallenges(QList<Challenge> challenges, QDateTime maintenant, QString createur)
{
    const int avant = int(m_challenges.size());
    beginResetModel();
    m_challenges = std::move(challenges);
    m_maintenant = std::move(maintenant);
    m_createur = std::move(createur);
    endResetModel();
    // Emitted after the reset ends, so a handler that reads `count` gets the new size.
    if (avant != m_challenges.size())
        Q_EMIT countChanged();
}
