#pragma once

#include "ChallengesModel.h"
#include "EtatChargement.h"
#include "data/repositories/ChallengeRepository.h"
#include "platform/IncomingLink.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QVariant>

#include <optional>

class ChallengeSyncService;

// The group challenges as the screens see them: the visible challenges and where their
// loading stands, the reader's profile, where the synchronisation stands, the operations on
// challenges, and the incoming challenge links. Every change of the reader's (creation,
// join, chapters, deletion) starts a synchronisation without waiting for it. `changed`
// tells the screens to ask again for what they show (a counter, a leaderboard).
class ChallengeProvider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ChallengesModel *challenges READ modeleChallenges CONSTANT FINAL)
    // The reader's ProfilUtilisateur once `init` or `modifierPseudo` read it, else null.
    Q_PROPERTY(QVariant profil READ profilQml NOTIFY profilChanged FINAL)
    // The list: loading, ready, empty (no challenge) or failed with its retry.
    Q_PROPERTY(EtatChargement *etat READ etat CONSTANT FINAL)
    // The synchronisation, which no screen waits on: loading while one runs, failed when the
    // server did not take the last one's changes (the list keeps what is stored, so a screen
    // may leave that unsaid), ready otherwise and before the first; its retry synchronises
    // again.
    Q_PROPERTY(EtatChargement *etatSynchronisation READ etatSynchronisation CONSTANT FINAL)

public:
    ChallengeProvider(DatabaseHelper &databases, PreferencesService &preferences, ChallengeSyncService &sync,
                      const Horloge &horloge = Horloge::systeme(), QObject *parent = nullptr);
    ~ChallengeProvider() override;

    ChallengesModel *modeleChallenges() { return &m_modele; }
    const std::optional<ProfilUtilisateur> &profil() const { return m_profil; }
    EtatChargement *etat() { return &m_etat; }
    EtatChargement *etatSynchronisation() { return &m_etatSynchronisation; }
    ChallengeRepository &repository() { return m_repository; }

    QCoro::Task<> initAsync();
    QCoro::Task<> chargerChallengesAsync();
    QCoro::Task<> synchroniserAsync();
    // Throws InvalidInputError for an empty title or an end that is not after the start.
    // `debut` and `fin` are stored as local date-times with their offset from UTC.
    QCoro::Task<Challenge> creerChallengeAsync(QDateTime debut, QDateTime fin, std::optional<QString> description,
                                               QString titre);
    QCoro::Task<> rejoindreChallengeAsync(QString challengeId);
    QCoro::Task<> ajouterProgressionAsync(QString challengeId, int n);
    QCoro::Task<> supprimerChallengeAsync(QString challengeId);
    QCoro::Task<> modifierPseudoAsync(QString pseudo);
    // The server's leaderboard (even empty); the local one when the server gives none.
    QCoro::Task<QVariantList> getClassementAsync(QString challengeId);
    // The challenge a link names: stored, or fetched from the server and stored as synced;
    // none for a link that is not a challenge link or names a challenge found nowhere.
    // When there is one, `ouvertureDemandee` asks the window to show it.
    QCoro::Task<std::optional<Challenge>> ouvrirLienAsync(IncomingLink lien);

    // QML forms (see OperationQml.h). Those the reader starts are announced by `echec` on
    // failure; the creation screen shows its own failure, whose message starts with
    // "Impossible de créer le challenge : ".
    Q_INVOKABLE QCoro::QmlTask init();
    Q_INVOKABLE QCoro::QmlTask chargerChallenges();
    Q_INVOKABLE QCoro::QmlTask synchroniser();
    // `description` empty or blank: none. Its value is the new challenge.
    Q_INVOKABLE QCoro::QmlTask creerChallenge(const QDateTime &debut, const QDateTime &fin, const QString &description,
                                              const QString &titre);
    Q_INVOKABLE QCoro::QmlTask rejoindreChallenge(const QString &challengeId);
    Q_INVOKABLE QCoro::QmlTask ajouterProgression(const QString &challengeId, int n);
    Q_INVOKABLE QCoro::QmlTask supprimerChallenge(const QString &challengeId);
    Q_INVOKABLE QCoro::QmlTask modifierPseudo(const QString &pseudo);
    Q_INVOKABLE bool pseudoDejaPersonnalise() const;
    // Values: true or false; the reader's chapters; the leaderboard's entries.
    Q_INVOKABLE QCoro::QmlTask aRejoint(const QString &challengeId);
    Q_INVOKABLE QCoro::QmlTask getProgressionUtilisateur(const QString &challengeId);
    Q_INVOKABLE QCoro::QmlTask getClassement(const QString &challengeId);

    // The reader made it: the profile is known and its id is `creePar`.
    Q_INVOKABLE bool estCreateur(const QString &creePar) const;
    // "termine", "en_cours" or "a_venir" now.
    Q_INVOKABLE QString periode(const QVariant &challenge) const;
    // The invitation handed to the share dialog, and its subject.
    Q_INVOKABLE QString texteInvitation(const QVariant &challenge) const;
    Q_INVOKABLE QString sujetInvitation(const QVariant &challenge) const;

public Q_SLOTS:
    // Any incoming link; failures are logged and nothing is shown.
    void ouvrirLien(const IncomingLink &lien);

Q_SIGNALS:
    void changed();
    void profilChanged();
    // A change of the reader's that failed: a brief message.
    void echec(const QString &message);
    // `challenge`: the Challenge to show.
    void ouvertureDemandee(const QVariant &challenge);

private:
    void synchroniserEnFond();
    QVariant profilQml() const;

    ChallengeRepository m_repository;
    ChallengeSyncService &m_sync;
    const Horloge &m_horloge;
    EtatChargement m_etat;
    EtatChargement m_etatSynchronisation;
    ChallengesModel m_modele;
    std::optional<ProfilUtilisateur> m_profil;
    int m_synchronisations = 0; // running at once; the last to end says how they went
};
