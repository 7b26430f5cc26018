#pragma once

#include "ChallengesModel.h"
#include "EtatChargement.h"
#include "data/repositories/ChallengeRepository.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJSValue>
#include <QObject>
#include <QVariant>

#include <optional>

class ChallengeSyncService;

// The group challenges as the screens see them: the visible challenges, the reader's
// profile, whether the list loads or a synchronisation runs, the last failed creation, and
// the operations on challenges. Every change of the reader's (creation, join, chapters,
// deletion) starts a synchronisation without waiting for it. `changed` tells the screens
// to ask again for what they show (a counter, a leaderboard).
class ChallengeProvider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ChallengesModel *challenges READ modeleChallenges CONSTANT FINAL)
    // The reader's ProfilUtilisateur once `init` or `modifierPseudo` read it, else null.
    Q_PROPERTY(QVariant profil READ profilQml NOTIFY profilChanged FINAL)
    Q_PROPERTY(bool chargement READ chargement NOTIFY chargementChanged FINAL)
    Q_PROPERTY(bool synchronisationEnCours READ synchronisationEnCours NOTIFY synchronisationEnCoursChanged FINAL)
    // The last failed creation, for the reader; empty when none.
    Q_PROPERTY(QString erreur READ erreur NOTIFY erreurChanged FINAL)
    // The list: loading, ready, empty (no challenge) or failed with its retry.
    Q_PROPERTY(EtatChargement *etat READ etat CONSTANT FINAL)

public:
    ChallengeProvider(DatabaseHelper &databases, PreferencesService &preferences, ChallengeSyncService &sync,
                      const Horloge &horloge = Horloge::systeme(), QObject *parent = nullptr);
    ~ChallengeProvider() override;

    ChallengesModel *modeleChallenges() { return &m_modele; }
    const std::optional<ProfilUtilisateur> &profil() const { return m_profil; }
    bool chargement() const { return m_chargement; }
    bool synchronisationEnCours() const { return m_synchronisations > 0; }
    const QString &erreur() const { return m_erreur; }
    EtatChargement *etat() { return &m_etat; }
    ChallengeRepository &repository() { return m_repository; }

    QCoro::Task<> initAsync();
    QCoro::Task<> chargerChallengesAsync();
    QCoro::Task<> synchroniserAsync();
    // Failures end in `erreur` (never thrown). `debut` and `fin` are stored as local times.
    QCoro::Task<> creerChallengeAsync(QDateTime debut, QDateTime fin, std::optional<QString> description,
                                      QString titre);
    QCoro::Task<> rejoindreChallengeAsync(QString challengeId);
    QCoro::Task<> ajouterProgressionAsync(QString challengeId, int n);
    QCoro::Task<> supprimerChallengeAsync(QString challengeId);
    QCoro::Task<> modifierPseudoAsync(QString pseudo);
    // The server's leaderboard (even empty); the local one when the server gives none.
    QCoro::Task<QVariantList> getClassementAsync(QString challengeId);

    // QML: each takes an optional callback `fini(resultat)`: the value, or true on success
    // and false on failure (the failure is also told through `echec`).
    Q_INVOKABLE void init(const QJSValue &fini = {});
    Q_INVOKABLE void chargerChallenges(const QJSValue &fini = {});
    Q_INVOKABLE void synchroniser(const QJSValue &fini = {});
    // `description` empty or blank: none.
    Q_INVOKABLE void creerChallenge(const QDateTime &debut, const QDateTime &fin, const QString &description,
                                    const QString &titre, const QJSValue &fini = {});
    Q_INVOKABLE void rejoindreChallenge(const QString &challengeId, const QJSValue &fini = {});
    Q_INVOKABLE void ajouterProgression(const QString &challengeId, int n, const QJSValue &fini = {});
    Q_INVOKABLE void supprimerChallenge(const QString &challengeId, const QJSValue &fini = {});
    Q_INVOKABLE void modifierPseudo(const QString &pseudo, const QJSValue &fini = {});
    Q_INVOKABLE bool pseudoDejaPersonnalise() const;
    Q_INVOKABLE void aRejoint(const QString &challengeId, const QJSValue &fini);
    Q_INVOKABLE void getProgressionUtilisateur(const QString &challengeId, const QJSValue &fini);
    Q_INVOKABLE void getClassement(const QString &challengeId, const QJSValue &fini);

    // The reader made it: the profile is known and its id is `creePar`.
    Q_INVOKABLE bool estCreateur(const QString &creePar) const;
    // "termine", "en_cours" or "a_venir" now.
    Q_INVOKABLE QString periode(const QVariant &challenge) const;
    // The invitation handed to the share dialog, and its subject.
    Q_INVOKABLE QString texteInvitation(const QVariant &challenge) const;
    Q_INVOKABLE QString sujetInvitation(const QVariant &challenge) const;

    // Asks the window to open the detail screen of `challenge` (an incoming link).
    void demanderOuverture(const Challenge &challenge);

Q_SIGNALS:
    void changed();
    void profilChanged();
    void chargementChanged();
    void synchronisationEnCoursChanged();
    void erreurChanged();
    // A change of the reader's that failed: a brief message.
    void echec(const QString &message);
    // `challenge`: the Challenge to show.
    void ouvertureDemandee(const QVariant &challenge);

private:
    template<typename T>
    QCoro::Task<> pourQml(QCoro::Task<T> tache, QString phrase, QJSValue fini);
    void synchroniserEnFond();
    void setChargement(bool chargement);
    void setErreur(const QString &erreur);
    QVariant profilQml() const;

    ChallengeRepository m_repository;
    ChallengeSyncService &m_sync;
    const Horloge &m_horloge;
    EtatChargement m_etat;
    ChallengesModel m_modele;
    std::optional<ProfilUtilisateur> m_profil;
    bool m_chargement = false;
    int m_synchronisations = 0;
    QString m_erreur;
};
