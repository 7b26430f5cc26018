#pragma once

#include "ClassementModel.h"
#include "EtatChargement.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ChallengeProvider;

// The challenge detail screen's own state (`EtatDetailChallenge { challenges:
// ChallengeProvider; challengeId: … }`): whether the reader joined the challenge, the
// reader's chapters and the leaderboard. `etat` stands for the first two (loading until
// the first answer, then ready, or failed with its retry); `etatClassement` for the
// leaderboard (ready, empty, or failed while none was read yet). Everything is read again
// at each change the provider announces (a join, chapters, a synchronisation); a later
// read that fails keeps what is shown, and only the last read asked for lands.
class EtatDetailChallenge : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ChallengeProvider *challenges READ challenges WRITE setChallenges NOTIFY challengesChanged FINAL)
    Q_PROPERTY(QString challengeId READ challengeId WRITE setChallengeId NOTIFY challengeIdChanged FINAL)
    Q_PROPERTY(EtatChargement *etat READ etat CONSTANT FINAL)
    Q_PROPERTY(EtatChargement *etatClassement READ etatClassement CONSTANT FINAL)
    Q_PROPERTY(bool rejoint READ rejoint NOTIFY changed FINAL)
    Q_PROPERTY(int chapitresLus READ chapitresLus NOTIFY changed FINAL)
    // The leaderboard in rank order; empty until read.
    Q_PROPERTY(ClassementModel *classement READ classement CONSTANT FINAL)

public:
    explicit EtatDetailChallenge(QObject *parent = nullptr);
    // Loads at once.
    EtatDetailChallenge(ChallengeProvider &challenges, const QString &challengeId, QObject *parent = nullptr);

    ChallengeProvider *challenges() const { return m_challenges; }
    void setChallenges(ChallengeProvider *challenges);
    const QString &challengeId() const { return m_challengeId; }
    void setChallengeId(const QString &challengeId);
    EtatChargement *etat() { return &m_etat; }
    EtatChargement *etatClassement() { return &m_etatClassement; }
    bool rejoint() const { return m_rejoint; }
    int chapitresLus() const { return m_chapitresLus; }
    ClassementModel *classement() { return &m_classement; }

    // Whether joined and the reader's chapters; `etat` shows a failure, which also reaches
    // the caller.
    QCoro::Task<> chargerAsync();
    // The leaderboard; `etatClassement` shows a failure while none is shown.
    QCoro::Task<> chargerClassementAsync();

Q_SIGNALS:
    void challengesChanged();
    void challengeIdChanged();
    void changed();

private:
    // Starts both loads once the provider and the id are known, and at each change.
    void demarrer();
    void charger();
    void chargerClassement();

    QPointer<ChallengeProvider> m_challenges; // the app's; it outlives every screen
    QString m_challengeId;
    EtatChargement m_etat;
    EtatChargement m_etatClassement;
    bool m_rejoint = false;
    int m_chapitresLus = 0;
    ClassementModel m_classement;
    bool m_classementLu = false;
    quint64 m_demande = 0; // counts loads, so that only the last one lands
    quint64 m_demandeClassement = 0;
};
