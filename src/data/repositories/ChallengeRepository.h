#pragma once

#include "core/utils/Horloge.h"
#include "data/models/Challenge.h"
#include "data/models/ParticipationChallenge.h"
#include "data/models/ProfilUtilisateur.h"
#include "data/models/ProgressionChallenge.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

class DatabaseHelper;
class PreferencesService;

// The reader's profile, the challenges known here, their members and chapter counters, in
// the application database. Every local change marks its row "pending" until the server
// accepts it. Keeps no state of its own: several instances see the same rows. Statements
// run on the database's thread; errors (database, conversion) reach the caller.
class ChallengeRepository
{
public:
    ChallengeRepository(DatabaseHelper &databases, PreferencesService &preferences,
                        const Horloge &horloge = Horloge::systeme());

    // The profile, made ("Lecteur") on the first call; its read and creation are one job on
    // the database's thread, so calls that overlap still make only one.
    QCoro::Task<ProfilUtilisateur> getOuCreerProfil();
    QCoro::Task<> modifierPseudo(QString pseudo);
    bool pseudoDejaPersonnalise() const;

    // `debut` and `fin` are stored as given. The creator does not join it.
    QCoro::Task<Challenge> creerChallenge(QString titre, std::optional<QString> description, QString debut,
                                          QString fin);
    // Not deleted; latest start first.
    QCoro::Task<QList<Challenge>> getChallengesVisibles();
    QCoro::Task<std::optional<Challenge>> getChallenge(QString id);
    // Marks it "supprime" and pending; the row stays. Nothing for an id not stored.
    QCoro::Task<> supprimerChallenge(QString id);
    // Fails with the database's uniqueness error when already joined.
    QCoro::Task<> rejoindreChallenge(QString challengeId);
    QCoro::Task<bool> aRejoint(QString challengeId);
    // Adds `n` to the reader's counter (made on the first addition), in one job.
    QCoro::Task<> ajouterProgression(QString challengeId, int n);
    QCoro::Task<qint64> getProgressionUtilisateur(QString challengeId);
    // Maps {pseudo, chapitres_lus}, most chapters first, for the members whose profile is here.
    QCoro::Task<QVariantList> getClassementLocal(QString challengeId);

    // What a synchronisation sends.
    QCoro::Task<QList<Challenge>> getChallengesEnAttenteSync();
    QCoro::Task<QList<ProgressionChallenge>> getProgressionsEnAttenteSync();
    QCoro::Task<QList<ParticipationChallenge>> getToutesLesParticipations();
    // Marks by identifier alone, in one transaction; an empty list does nothing.
    QCoro::Task<> marquerChallengesSynced(QStringList ids);
    QCoro::Task<> marquerProgressionsSynced(QStringList ids);
    // Marks only the rows still as they were pushed (same `date_maj` and status, or total):
    // a change made while the push was under way stays pending for the next one.
    QCoro::Task<> marquerChallengesSyncedSiInchanges(QList<Challenge> pousses);
    QCoro::Task<> marquerProgressionsSyncedSiInchangees(QList<ProgressionChallenge> poussees);

    // Merges from the server: a row replaced only by a strictly later `date_maj`, stored "synced".
    QCoro::Task<> upsertChallengeDepuisServeur(Challenge serveur);
    QCoro::Task<> upsertParticipationDepuisServeur(ParticipationChallenge serveur);
    QCoro::Task<> upsertProgressionDepuisServeur(ProgressionChallenge serveur);

private:
    QString maintenantUtc() const;
    // Runs `sql` once per argument list, all in one transaction on the database thread.
    QCoro::Task<> executerPourChaque(QString sql, QList<QVariantList> lignes);

    DatabaseHelper &m_databases;
    PreferencesService &m_preferences;
    const Horloge &m_horloge;
};
