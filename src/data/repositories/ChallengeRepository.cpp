/*
 * Keeps the reader's profile, the challenges, who joined them and the chapters read in the app
 * database, and tracks what a server has yet to receive. Local changes to challenges and progress
 * set the row to pending with a fresh date; the sync methods list pending rows, mark them synced,
 * and merge rows from the server by comparing dates. Methods that act for the reader first obtain
 * the profile, creating it if needed. The SQL is built from each record's `cles()`, which fixes
 * the order of both columns and values.
 */
#include "ChallengeRepository.h"

#include "core/utils/Identifiants.h"
#include "data/database/DatabaseHelper.h"
#include "data/preferences/PreferencesService.h"

namespace {
// The name a new profile starts with. Creating the profile does not set the "personalised"
// preference; only `modifierPseudo` does.
const QString kPseudoInitial = QStringLiteral("Lecteur");

// "INSERT … INTO table (k1, k2…) VALUES (?, ?…)" over the keys of a record.
QString insertion(const QString &table, const QStringList &cles, const QString &regle = {})
{
    // One mark per key: keys id and titre give "INSERT INTO t (id, titre) VALUES (?, ?)". Table
    // and column names cannot be bound as parameters, so they are written into the text and must
    // come from constants.
    QStringList marques;
    for (qsizetype i = 0; i < cles.size(); ++i)
        marques.append(QStringLiteral("?"));
    // The conflict rule brings its own trailing space: "OR IGNORE" gives "INSERT OR IGNORE INTO",
    // and no rule gives plain "INSERT INTO".
    return QStringLiteral("INSERT %1INTO %2 (%3) VALUES (%4)")
        .arg(regle.isEmpty() ? QString() : regle + QLatin1Char(' '), table, cles.join(QStringLiteral(", ")),
             marques.join(QStringLiteral(", ")));
}

// "UPDATE table SET k1 = ?, k2 = ?… WHERE id = ?"
QString miseAJour(const QString &table, const QStringList &cles)
{
    // The statement ends with one more question mark than there are keys, so callers append the id
    // after the values of `cles`.
    QStringList affectations;
    for (const QString &cle : cles)
        affectations.append(cle + QStringLiteral(" = ?"));
    return QStringLiteral("UPDATE %1 SET %2 WHERE id = ?").arg(table, affectations.join(QStringLiteral(", ")));
}

// Takes the values in the order of `cles`, not the map's own, so that they line up with the marks
// made by `insertion` and `miseAJour` from the same list.
QVariantList valeurs(const SqlRow &map, const QStringList &cles)
{
    QVariantList liste;
    for (const QString &cle : cles)
        liste.append(map.value(cle));
    return liste;
}

// Works for any record with a static `fromMap`. Rows keep the query's order, and no row gives an
// empty list.
template<typename T>
QList<T> lire(SqliteConnection &connection, const QString &sql, const QVariantList &arguments = {})
{
    QList<T> resultat;
    for (const SqlRow &ligne : connection.query(sql, arguments))
        resultat.append(T::fromMap(ligne));
    return resultat;
}

// Looks up and, if need be, inserts within one job. A row is added only when the table is empty,
// which is why the query can take the first row without naming an id.
ProfilUtilisateur profilOuCreation(SqliteConnection &connection, const QString &maintenant)
{
    const QList<SqlRow> lignes = connection.query(QStringLiteral("SELECT * FROM users_profile LIMIT 1"));
    if (!lignes.isEmpty())
        return ProfilUtilisateur::fromMap(lignes.constFirst());
    ProfilUtilisateur profil;
    profil.id = genererUuid();
    profil.pseudo = kPseudoInitial;
    profil.dateCreation = maintenant;
    connection.execute(insertion(QStringLiteral("users_profile"), ProfilUtilisateur::cles()),
                       valeurs(profil.toMap(), ProfilUtilisateur::cles()));
    return profil;
}

// Does not filter on the status, so challenges marked deleted are found too.
// `upsertChallengeDepuisServeur` needs this: an older server copy must not bring a deleted
// challenge back.
std::optional<Challenge> challengeParId(SqliteConnection &connection, const QString &id)
{
    const QList<Challenge> trouves =
        lire<Challenge>(connection, QStringLiteral("SELECT * FROM challenges WHERE id = ?"), {id});
    if (trouves.isEmpty())
        return std::nullopt;
    return trouves.constFirst();
}
} // namespace

ChallengeRepository::ChallengeRepository(DatabaseHelper &databases, PreferencesService &preferences,
                                         const Horloge &horloge)
    : m_databases(databases),
      m_preferences(preferences),
      m_horloge(horloge)
{}

// Local dates all come from here and so share one format, which matters where a stored date is
// later compared for equality.
QString ChallengeRepository::maintenantUtc() const
{
    return ChampsChallenge::horodatageUtc(m_horloge.maintenant());
}

QCoro::Task<ProfilUtilisateur> ChallengeRepository::getOuCreerProfil()
{
    // Read before the job is queued, and used only if a profile has to be created.
    const QString maintenant = maintenantUtc();
    auto db = co_await m_databases.appDb();
    auto requete =
        db->run([maintenant](SqliteConnection &connection) { return profilOuCreation(connection, maintenant); });
    co_return co_await requete;
}

// Rewrites the whole profile row with the new name, creating the profile first if there is none.
QCoro::Task<> ChallengeRepository::modifierPseudo(QString pseudo)
{
    auto lecture = getOuCreerProfil();
    const ProfilUtilisateur profil = (co_await lecture).copyWith(pseudo);
    auto db = co_await m_databases.appDb();
    auto requete = db->run([profil](SqliteConnection &connection) {
        const QStringList &cles = ProfilUtilisateur::cles();
        QVariantList arguments = valeurs(profil.toMap(), cles);
        // Fills the final "WHERE id = ?"; the id is also among the columns set, with the same
        // value.
        arguments.append(profil.id);
        connection.execute(miseAJour(QStringLiteral("users_profile"), cles), arguments);
    });
    co_await requete;
    // Set only once the write has been awaited: if that throws, the preference stays as it was.
    m_preferences.setPseudoPersonnalise();
}

bool ChallengeRepository::pseudoDejaPersonnalise() const
{
    return m_preferences.getPseudoPersonnalise();
}

// Returns the same record that was stored. The creator is not added as a participant; that takes a
// call to `rejoindreChallenge`.
QCoro::Task<Challenge> ChallengeRepository::creerChallenge(QString titre, std::optional<QString> description,
                                                           QString debut, QString fin)
{
    auto lecture = getOuCreerProfil();
    // The profile comes first because its id is recorded as the challenge's creator.
    const ProfilUtilisateur profil = co_await lecture;
    Challenge challenge;
    challenge.id = genererUuid();
    challenge.titre = titre;
    challenge.description = description;
    challenge.dateDebut = debut;
    challenge.dateFin = fin;
    challenge.creePar = profil.id;
    challenge.statut = ChampsChallenge::statutEnAttente;
    challenge.syncStatus = ChampsChallenge::pending;
    challenge.dateMaj = maintenantUtc();
    auto db = co_await m_databases.appDb();
    auto requete = db->run([challenge](SqliteConnection &connection) {
        connection.execute(insertion(QStringLiteral("challenges"), Challenge::cles()),
                           valeurs(challenge.toMap(), Challenge::cles()));
    });
    co_await requete;
    co_return challenge;
}

// Deleted challenges keep their row, so they have to be filtered out here.
QCoro::Task<QList<Challenge>> ChallengeRepository::getChallengesVisibles()
{
    auto db = co_await m_databases.appDb();
    auto requete = db->run([](SqliteConnection &connection) {
        return lire<Challenge>(
            connection, QStringLiteral("SELECT * FROM challenges WHERE statut != 'supprime' ORDER BY date_debut DESC"));
    });
    co_return co_await requete;
}

QCoro::Task<std::optional<Challenge>> ChallengeRepository::getChallenge(QString id)
{
    auto db = co_await m_databases.appDb();
    auto requete = db->run([id](SqliteConnection &connection) { return challengeParId(connection, id); });
    co_return co_await requete;
}

// Marks the challenge as deleted and pending instead of removing the row, so that
// `getChallengesEnAttenteSync` still lists it and the deletion can be passed on.
QCoro::Task<> ChallengeRepository::supprimerChallenge(QString id)
{
    const QString maintenant = maintenantUtc();
    auto db = co_await m_databases.appDb();
    auto requete = db->run([id, maintenant](SqliteConnection &connection) {
        const std::optional<Challenge> challenge = challengeParId(connection, id);
        // An unknown id changes nothing.
        if (!challenge)
            return;
        // The new date makes this deletion win over any server copy that is not more recent.
        const Challenge supprime =
            challenge->copyWith(ChampsChallenge::statutSupprime, ChampsChallenge::pending, maintenant);
        QVariantList arguments = valeurs(supprime.toMap(), Challenge::cles());
        arguments.append(id);
        connection.execute(miseAJour(QStringLiteral("challenges"), Challenge::cles()), arguments);
    });
    co_await requete;
}

// No sync status is set on a participation: `getToutesLesParticipations` hands over the whole
// table instead of a pending part.
QCoro::Task<> ChallengeRepository::rejoindreChallenge(QString challengeId)
{
    auto lecture = getOuCreerProfil();
    const ProfilUtilisateur profil = co_await lecture;
    const ParticipationChallenge participation{challengeId, profil.id, maintenantUtc()};
    auto db = co_await m_databases.appDb();
    auto requete = db->run([participation](SqliteConnection &connection) {
        connection.execute(insertion(QStringLiteral("challenge_participants"), ParticipationChallenge::cles()),
                           valeurs(participation.toMap(), ParticipationChallenge::cles()));
    });
    co_await requete;
}

// Only the existence of a row counts, hence "SELECT 1". Like the other methods that start from the
// profile, this one may create it as a side effect.
QCoro::Task<bool> ChallengeRepository::aRejoint(QString challengeId)
{
    auto lecture = getOuCreerProfil();
    const ProfilUtilisateur profil = co_await lecture;
    auto db = co_await m_databases.appDb();
    auto requete = db->run([challengeId, userId = profil.id](SqliteConnection &connection) {
        return !connection
                    .query(
                        QStringLiteral("SELECT 1 FROM challenge_participants WHERE challenge_id = ? AND user_id = ?"),
                        {challengeId, userId})
                    .isEmpty();
    });
    co_return co_await requete;
}

// Adds `n` chapters to the reader's count for this challenge, and creates the row on the first
// addition.
QCoro::Task<> ChallengeRepository::ajouterProgression(QString challengeId, int n)
{
    auto lecture = getOuCreerProfil();
    const ProfilUtilisateur profil = co_await lecture;
    const QString maintenant = maintenantUtc();
    auto db = co_await m_databases.appDb();
    // Read and write in one job: two additions that overlap both count.
    auto requete = db->run([challengeId, n, userId = profil.id, maintenant](SqliteConnection &connection) {
        const QList<ProgressionChallenge> lignes = lire<ProgressionChallenge>(
            connection, QStringLiteral("SELECT * FROM challenge_progression WHERE challenge_id = ? AND user_id = ?"),
            {challengeId, userId});
        const QStringList &cles = ProgressionChallenge::cles();
        // With no row yet, the count starts at `n` itself.
        if (lignes.isEmpty()) {
            const ProgressionChallenge nouvelle{genererUuid(),           challengeId, userId, n, maintenant,
                                                ChampsChallenge::pending};
            connection.execute(insertion(QStringLiteral("challenge_progression"), cles),
                               valeurs(nouvelle.toMap(), cles));
            return;
        }
        const ProgressionChallenge &actuelle = lignes.constFirst();
        // With 5 chapters stored and `n` at 3, the row goes to 8. It becomes pending again even if
        // it had been synced, as the server has not seen the new count.
        const ProgressionChallenge suivante =
            actuelle.copyWith(actuelle.chapitresLus + n, maintenant, ChampsChallenge::pending);
        QVariantList arguments = valeurs(suivante.toMap(), cles);
        // The row was found by challenge and user but is updated by its own id.
        arguments.append(actuelle.id);
        connection.execute(miseAJour(QStringLiteral("challenge_progression"), cles), arguments);
    });
    co_await requete;
}

// Gives 0 when the reader has no progress recorded, whether or not they joined the challenge.
QCoro::Task<qint64> ChallengeRepository::getProgressionUtilisateur(QString challengeId)
{
    auto lecture = getOuCreerProfil();
    const ProfilUtilisateur profil = co_await lecture;
    auto db = co_await m_databases.appDb();
    auto requete = db->run([challengeId, userId = profil.id](SqliteConnection &connection) -> qint64 {
        const QList<ProgressionChallenge> lignes = lire<ProgressionChallenge>(
            connection, QStringLiteral("SELECT * FROM challenge_progression WHERE challenge_id = ? AND user_id = ?"),
            {challengeId, userId});
        return lignes.isEmpty() ? 0 : lignes.constFirst().chapitresLus;
    });
    co_return co_await requete;
}

QCoro::Task<QVariantList> ChallengeRepository::getClassementLocal(QString challengeId)
{
    auto db = co_await m_databases.appDb();
    auto requete = db->run([challengeId](SqliteConnection &connection) {
        QVariantList classement;
        // The LEFT JOIN keeps participants without progress and COALESCE shows them as 0: one with
        // 7 chapters and one with no row give 7, then 0. The plain JOIN on `users_profile` leaves
        // out participants whose profile is not in this database.
        const QList<SqlRow> lignes = connection.query(QStringLiteral("SELECT u.pseudo AS pseudo, "
                                                                     "COALESCE(p.chapitres_lus, 0) AS chapitres_lus "
                                                                     "FROM challenge_participants cp "
                                                                     "JOIN users_profile u ON u.id = cp.user_id "
                                                                     "LEFT JOIN challenge_progression p "
                                                                     "ON p.challenge_id = cp.challenge_id "
                                                                     "AND p.user_id = cp.user_id "
                                                                     "WHERE cp.challenge_id = ? "
                                                                     "ORDER BY chapitres_lus DESC"),
                                                      {challengeId});
        for (const SqlRow &ligne : lignes)
            classement.append(ligne);
        return classement;
    });
    co_return co_await requete;
}

// Has no filter on the status, unlike `getChallengesVisibles`: pending deletions must be in the
// list.
QCoro::Task<QList<Challenge>> ChallengeRepository::getChallengesEnAttenteSync()
{
    auto db = co_await m_databases.appDb();
    auto requete = db->run([](SqliteConnection &connection) {
        return lire<Challenge>(connection, QStringLiteral("SELECT * FROM challenges WHERE sync_status = 'pending'"));
    });
    co_return co_await requete;
}

// Covers every user's pending rows, not just those of the local profile.
QCoro::Task<QList<ProgressionChallenge>> ChallengeRepository::getProgressionsEnAttenteSync()
{
    auto db = co_await m_databases.appDb();
    auto requete = db->run([](SqliteConnection &connection) {
        return lire<ProgressionChallenge>(
            connection, QStringLiteral("SELECT * FROM challenge_progression WHERE sync_status = 'pending'"));
    });
    co_return co_await requete;
}

QCoro::Task<QList<ParticipationChallenge>> ChallengeRepository::getToutesLesParticipations()
{
    auto db = co_await m_databases.appDb();
    auto requete = db->run([](SqliteConnection &connection) {
        return lire<ParticipationChallenge>(connection, QStringLiteral("SELECT * FROM challenge_participants"));
    });
    co_return co_await requete;
}

// Runs one statement once per list of arguments. `sql` and `lignes` are taken by value because
// callers return this task without awaiting it: their own locals are gone while it is still
// running.
QCoro::Task<> ChallengeRepository::executerPourChaque(QString sql, QList<QVariantList> lignes)
{
    // Nothing to do, so the database is not even asked for.
    if (lignes.isEmpty())
        co_return;
    auto db = co_await m_databases.appDb();
    auto requete = db->run([sql, lignes](SqliteConnection &connection) {
        // One transaction for the whole batch, so the marks are committed together rather than one
        // by one.
        connection.transaction([&] {
            for (const QVariantList &arguments : lignes)
                connection.execute(sql, arguments);
        });
    });
    co_await requete;
}

namespace {
// Ids "a" and "b" become two argument lists of one value each, hence two executions of the
// statement.
QList<QVariantList> parId(const QStringList &ids)
{
    QList<QVariantList> lignes;
    for (const QString &id : ids)
        lignes.append({id});
    return lignes;
}
} // namespace

// Goes by id alone and marks the row whatever it holds by now.
// `marquerChallengesSyncedSiInchanges` also checks that the row is still what was sent.
QCoro::Task<> ChallengeRepository::marquerChallengesSynced(QStringList ids)
{
    return executerPourChaque(QStringLiteral("UPDATE challenges SET sync_status = 'synced' WHERE id = ?"), parId(ids));
}

QCoro::Task<> ChallengeRepository::marquerProgressionsSynced(QStringList ids)
{
    return executerPourChaque(QStringLiteral("UPDATE challenge_progression SET sync_status = 'synced' WHERE id = ?"),
                              parId(ids));
}

// Takes the challenges as they were sent. If one is deleted locally while the push is under way,
// its date or status no longer matches, the UPDATE touches no row, and the deletion stays pending
// for the next push.
QCoro::Task<> ChallengeRepository::marquerChallengesSyncedSiInchanges(QList<Challenge> pousses)
{
    QList<QVariantList> lignes;
    // The order follows the question marks in the statement: id, date, status.
    for (const Challenge &pousse : pousses)
        lignes.append({pousse.id, pousse.dateMaj, pousse.statut});
    return executerPourChaque(QStringLiteral("UPDATE challenges SET sync_status = 'synced' "
                                             "WHERE id = ? AND date_maj = ? AND statut = ?"),
                              std::move(lignes));
}

// Same check for progress, with the count beside the date, since two additions can fall on the
// same timestamp. If 5 chapters were sent and 2 more were added meanwhile, the row holds 7, does
// not match 5, and stays pending.
QCoro::Task<> ChallengeRepository::marquerProgressionsSyncedSiInchangees(QList<ProgressionChallenge> poussees)
{
    QList<QVariantList> lignes;
    for (const ProgressionChallenge &poussee : poussees)
        lignes.append({poussee.id, poussee.dateMaj, poussee.chapitresLus});
    return executerPourChaque(QStringLiteral("UPDATE challenge_progression SET sync_status = 'synced' "
                                             "WHERE id = ? AND date_maj = ? AND chapitres_lus = ?"),
                              std::move(lignes));
}

// Compares and writes in one job, so the local date read is the one the decision rests on.
QCoro::Task<> ChallengeRepository::upsertChallengeDepuisServeur(Challenge serveur)
{
    auto db = co_await m_databases.appDb();
    auto requete = db->run([serveur](SqliteConnection &connection) {
        const std::optional<Challenge> local = challengeParId(connection, serveur.id);
        // The local version wins ties and newer local changes.
        if (local && !ChampsChallenge::estApres(serveur.dateMaj, local->dateMaj))
            return;
        // Only the sync status changes; status and date stay the server's. Marked as pending, the
        // row would be listed for sending straight back.
        const Challenge recu = serveur.copyWith(std::nullopt, ChampsChallenge::synced, std::nullopt);
        // OR REPLACE serves both cases: it inserts an unknown challenge, and puts the received row
        // in place of one with the same key.
        connection.execute(insertion(QStringLiteral("challenges"), Challenge::cles(), QStringLiteral("OR REPLACE")),
                           valeurs(recu.toMap(), Challenge::cles()));
    });
    co_await requete;
}

// There is no date to weigh here: OR IGNORE leaves an existing row as it is when the new one would
// break a unique key.
QCoro::Task<> ChallengeRepository::upsertParticipationDepuisServeur(ParticipationChallenge serveur)
{
    auto db = co_await m_databases.appDb();
    auto requete = db->run([serveur](SqliteConnection &connection) {
        connection.execute(insertion(QStringLiteral("challenge_participants"), ParticipationChallenge::cles(),
                                     QStringLiteral("OR IGNORE")),
                           valeurs(serveur.toMap(), ParticipationChallenge::cles()));
    });
    co_await requete;
}

// Looks for the local row by the progress id, not by challenge and user as `ajouterProgression`
// does.
QCoro::Task<> ChallengeRepository::upsertProgressionDepuisServeur(ProgressionChallenge serveur)
{
    auto db = co_await m_databases.appDb();
    auto requete = db->run([serveur](SqliteConnection &connection) {
        const QStringList &cles = ProgressionChallenge::cles();
        const ProgressionChallenge recue = serveur.copyWith(std::nullopt, std::nullopt, ChampsChallenge::synced);
        const QList<ProgressionChallenge> locales = lire<ProgressionChallenge>(
            connection, QStringLiteral("SELECT * FROM challenge_progression WHERE id = ?"), {serveur.id});
        if (locales.isEmpty()) {
            connection.execute(insertion(QStringLiteral("challenge_progression"), cles), valeurs(recue.toMap(), cles));
            return;
        }
        // On equal dates the local row stays. When the server's is later, its count replaces the
        // local one and is not added to it: 8 here and 6 from the server leave 6.
        if (!ChampsChallenge::estApres(serveur.dateMaj, locales.constFirst().dateMaj))
            return;
        QVariantList arguments = valeurs(recue.toMap(), cles);
        arguments.append(serveur.id);
        connection.execute(miseAJour(QStringLiteral("challenge_progression"), cles), arguments);
    });
    co_await requete;
}
