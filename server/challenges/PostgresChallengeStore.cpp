/*
 * Keeps challenges, participations and progress counters in PostgreSQL through libpq, over a
 * bounded pool of connections. A read borrows a connection and, when it needs several statements,
 * runs them in one snapshot. A write borrows one for its whole transaction and first locks the
 * single row of horloge_changements, so writers go one at a time. Changes to those three tables
 * take increasing numbers from that clock, and changementsDepuis uses the numbers to return what
 * follows a given mark. A write must end with commit, otherwise its destructor rolls it back.
 */
#include "PostgresChallengeStore.h"

#include "Horodatage.h"

#include <libpq-fe.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace {

// The advisory lock taken while the schema is created or upgraded ("sefalu" in ASCII).
constexpr std::int64_t kVerrouSchema = 0x736566616c75;

// Schema steps, applied in order, one transaction each; sefalu_schema_defis counts those applied.
constexpr std::array<std::string_view, 1> kEtapesSchema{
    R"sql(
CREATE TABLE profils (
    id text PRIMARY KEY,
    pseudo text NOT NULL,
    photo_path text,
    role text NOT NULL,
    date_creation text NOT NULL
);
CREATE TABLE challenges (
    id text PRIMARY KEY,
    titre text NOT NULL,
    description text,
    date_debut text NOT NULL,
    date_fin text NOT NULL,
    cree_par text NOT NULL,
    statut text NOT NULL,
    date_maj text NOT NULL,
    debut_us bigint NOT NULL,
    changement bigint NOT NULL
);
CREATE INDEX challenges_changement ON challenges (changement);
CREATE TABLE participations (
    challenge_id text NOT NULL,
    user_id text NOT NULL,
    date_inscription text NOT NULL,
    changement bigint NOT NULL,
    PRIMARY KEY (challenge_id, user_id)
);
CREATE INDEX participations_changement ON participations (changement);
CREATE TABLE progressions (
    id text PRIMARY KEY,
    challenge_id text NOT NULL,
    user_id text NOT NULL,
    chapitres_lus bigint NOT NULL,
    date_maj text NOT NULL,
    changement bigint NOT NULL
);
CREATE INDEX progressions_changement ON progressions (changement);
CREATE INDEX progressions_challenge ON progressions (challenge_id, user_id);
CREATE TABLE horloge_changements (
    id integer PRIMARY KEY CHECK (id = 1),
    dernier bigint NOT NULL
);
INSERT INTO horloge_changements (id, dernier) VALUES (1, 0);
)sql",
};

using Valeur = std::optional<std::string>;

// Failures that say "try again shortly" rather than "this request cannot be done": the
// connection lost (class 08), the server shutting down (57P..), the statement time limit
// (57014), a conflict between transactions (40001, 40P01), too many connections (53300).
bool passager(std::string_view etat)
{
    // Decides which exception verifier throws. 55P03, a lock that could not be obtained, counts as
    // passing too.
    return etat.starts_with("08") || etat.starts_with("57P") || etat == "57014" || etat == "40001" || etat == "40P01" ||
        etat == "53300" || etat == "55P03";
}

// libpq messages end with a newline and may span several lines; this makes one line of them,
// "a\nb\n" becoming "a b".
std::string sansFinDeLigne(std::string message)
{
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    for (char &c : message) {
        if (c == '\n')
            c = ' ';
    }
    return message;
}

} // namespace

// The rows of one statement's answer.
class Resultat
{
public:
    // Takes ownership of the PGresult and frees it once. A moved-from object holds null, which
    // PQclear accepts; copying is forbidden because both copies would free the same result.
    explicit Resultat(PGresult *resultat)
        : m_resultat(resultat)
    {}
    ~Resultat() { PQclear(m_resultat); }
    Resultat(Resultat &&autre) noexcept
        : m_resultat(std::exchange(autre.m_resultat, nullptr))
    {}
    Resultat(const Resultat &) = delete;
    Resultat &operator=(const Resultat &) = delete;
    Resultat &operator=(Resultat &&) = delete;

    PGresult *get() const { return m_resultat; }
    int lignes() const { return PQntuples(m_resultat); }
    std::string texte(int ligne, int colonne) const
    {
        // An SQL NULL comes out as an empty string here, so nullable columns must go through
        // texteOuRien.
        return {PQgetvalue(m_resultat, ligne, colonne),
                static_cast<std::size_t>(PQgetlength(m_resultat, ligne, colonne))};
    }
    std::optional<std::string> texteOuRien(int ligne, int colonne) const
    {
        if (PQgetisnull(m_resultat, ligne, colonne) != 0)
            return std::nullopt;
        return texte(ligne, colonne);
    }
    std::int64_t entier(int ligne, int colonne) const
    {
        const char *debut = PQgetvalue(m_resultat, ligne, colonne);
        std::int64_t valeur = 0;
        // Values arrive as text. A NULL or a text that is not a number leaves 0, without any
        // error.
        std::from_chars(debut, debut + PQgetlength(m_resultat, ligne, colonne), valeur);
        return valeur;
    }

private:
    PGresult *m_resultat;
};

// One open connection with its prepared statements.
class PostgresChallengeStore::Connexion
{
public:
    Connexion(const std::string &uri, const ReglagesStore &reglages)
    {
        // The connection string's own connect_timeout, if any, wins over ours (it comes after).
        const std::array<const char *, 4> cles{"connect_timeout", "application_name", "dbname", nullptr};
        const std::array<const char *, 4> valeurs{"3", "sefalu-content-server", uri.c_str(), nullptr};
        // The final 1 lets libpq expand dbname as a full connection string, which is how the URI
        // is taken in.
        m_pg = PQconnectdbParams(cles.data(), valeurs.data(), 1);
        if (m_pg == nullptr || PQstatus(m_pg) != CONNECTION_OK) {
            // The message is copied before PQfinish, which frees the buffer it lives in.
            const std::string message = m_pg != nullptr ? PQerrorMessage(m_pg) : "out of memory";
            PQfinish(m_pg);
            m_pg = nullptr;
            throw ChallengeStoreIndisponible("cannot connect to PostgreSQL: " + sansFinDeLigne(message));
        }
        // The server's notices (a table already there, its shutdown) are not ours to print.
        PQsetNoticeProcessor(
            m_pg, [](void *, const char *) {}, nullptr);
        // The false makes the setting last for the session rather than one transaction, so it
        // still holds each time the pool lends this connection again. set_config is used because
        // SET takes no bound values.
        executer("SELECT set_config('statement_timeout', $1, false)", {std::to_string(reglages.delaiRequeteMs)});
    }
    // Closing the session also makes the server roll back an open transaction and release its
    // advisory locks.
    ~Connexion() { PQfinish(m_pg); }
    Connexion(const Connexion &) = delete;
    Connexion &operator=(const Connexion &) = delete;

    // Whether it can go back to the pool: open, and outside any transaction.
    bool utilisable() const { return !rompue() && PQtransactionStatus(m_pg) == PQTRANS_IDLE; }
    bool rompue() const { return m_perdue || PQstatus(m_pg) != CONNECTION_OK; }

    // sql with its values bound, prepared on first use on this connection and kept.
    Resultat executer(const char *sql, const std::vector<Valeur> &valeurs = {})
    {
        // The lookup compares the pointer, not the text, so sql must stay at the same address,
        // unchanged, for as long as the connection lives: a literal or a static string. A
        // temporary's address could be reused by another text, and the wrong statement would run.
        auto [preparee, nouvelle] = m_preparees.try_emplace(sql);
        if (nouvelle) {
            // The size already includes the new entry, so names run q1, q2 and so on. Only the
            // entry just added is ever erased, so a name in use is not handed out twice.
            preparee->second = "q" + std::to_string(m_preparees.size());
            Resultat preparation(
                PQprepare(m_pg, preparee->second.c_str(), sql, static_cast<int>(valeurs.size()), nullptr));
            if (PQresultStatus(preparation.get()) != PGRES_COMMAND_OK) {
                // Removed before verifier throws, or the next call would take the statement for
                // prepared and execute a name the server does not know.
                m_preparees.erase(preparee);
                verifier(preparation);
                throw std::runtime_error("PostgreSQL: cannot prepare a statement");
            }
        }
        // These pointers borrow from valeurs, which outlives the call. A null pointer is sent as
        // SQL NULL, distinct from an empty string.
        std::vector<const char *> textes;
        textes.reserve(valeurs.size());
        for (const Valeur &valeur : valeurs)
            textes.push_back(valeur ? valeur->c_str() : nullptr);
        Resultat resultat(PQexecPrepared(m_pg, preparee->second.c_str(), static_cast<int>(textes.size()), textes.data(),
                                         nullptr, nullptr, 0));
        verifier(resultat);
        return resultat;
    }

    // A statement without any value (transaction control, the schema's steps).
    Resultat commande(const char *sql)
    {
        // PQexec accepts several statements separated by semicolons, which a schema step needs; a
        // prepared statement can hold only one.
        Resultat resultat(PQexec(m_pg, sql));
        verifier(resultat);
        return resultat;
    }

    // Ends a transaction that failed; the connection is dropped if even that fails.
    void annuler() noexcept
    {
        // The result is not checked: if the rollback fails, the transaction status is not idle,
        // utilisable answers false and the pool drops the connection.
        if (PQtransactionStatus(m_pg) != PQTRANS_IDLE)
            PQclear(PQexec(m_pg, "ROLLBACK"));
    }

private:
    void verifier(const Resultat &resultat)
    {
        const ExecStatusType statut = PQresultStatus(resultat.get());
        if (resultat.get() != nullptr && (statut == PGRES_COMMAND_OK || statut == PGRES_TUPLES_OK))
            return;
        const char *etat = resultat.get() != nullptr ? PQresultErrorField(resultat.get(), PG_DIAG_SQLSTATE) : nullptr;
        const std::string message = "PostgreSQL: " + sansFinDeLigne(PQerrorMessage(m_pg));
        // An error without SQLSTATE comes from libpq itself: the connection is lost, even when
        // libpq still calls it open (as after the server's own shutdown notice).
        if (etat == nullptr)
            m_perdue = true;
        // ChallengeStoreIndisponible covers both a broken connection and a passing refusal on a
        // healthy one. The retry loops tell them apart with rompue, and only the first kind is
        // tried again.
        if (rompue() || (etat != nullptr && passager(etat)))
            throw ChallengeStoreIndisponible(message);
        throw std::runtime_error(message);
    }

    PGconn *m_pg = nullptr;
    // Once set it stays set, so a lost connection can never go back to the pool.
    bool m_perdue = false;
    std::unordered_map<const char *, std::string> m_preparees; // keyed by the literal's address
};

// A connection lent by the pool for one read or one write, given back when it goes (or
// dropped, when it broke meanwhile).
class PostgresChallengeStore::Emprunt
{
public:
    explicit Emprunt(PostgresChallengeStore &store)
        : m_store(store)
    {
        // m_ouvertes counts connections lent, free and being opened. It changes only under this
        // lock, which keeps the total within m_reglages.connexions.
        std::unique_lock verrou(m_store.m_verrou);
        const bool disponible = m_store.m_libre.wait_for(verrou, std::chrono::seconds(10), [this] {
            return !m_store.m_libres.empty() || m_store.m_ouvertes < m_store.m_reglages.connexions;
        });
        if (!disponible)
            throw ChallengeStoreIndisponible("PostgreSQL: every connection of the pool is busy");
        if (!m_store.m_libres.empty()) {
            m_connexion = std::move(m_store.m_libres.back());
            m_store.m_libres.pop_back();
            return;
        }
        // The place is reserved before the lock is released. Connecting can take seconds, and the
        // other borrowers go on meanwhile without exceeding the limit.
        ++m_store.m_ouvertes;
        verrou.unlock();
        try {
            m_connexion = m_store.ouvrirConnexion();
            m_neuve = true;
        } catch (...) {
            // m_connexion is still null, so this only gives the reserved place back. The
            // destructor does not run after a throwing constructor, so the count drops once.
            rendre();
            throw;
        }
    }
    ~Emprunt() { rendre(); }
    Emprunt(const Emprunt &) = delete;
    Emprunt &operator=(const Emprunt &) = delete;

    Connexion &operator*() { return *m_connexion; }
    Connexion *operator->() { return m_connexion.get(); }
    // Just opened: a failure on it is no stale connection's, and is not worth a retry.
    bool neuve() const { return m_neuve; }

private:
    // Puts a usable connection back, or closes it and frees its place. Either way one waiter can
    // proceed, so one is woken, after the lock is released.
    void rendre()
    {
        {
            const std::lock_guard verrou(m_store.m_verrou);
            if (m_connexion && m_connexion->utilisable())
                m_store.m_libres.push_back(std::move(m_connexion));
            else
                --m_store.m_ouvertes;
            m_connexion.reset();
        }
        m_store.m_libre.notify_one();
    }

    PostgresChallengeStore &m_store;
    std::unique_ptr<Connexion> m_connexion;
    bool m_neuve = false;
};

namespace {

using Connexion = PostgresChallengeStore::Connexion;

// The column order is a contract with challengeDeLigne, which reads by position. The trailing
// space lets callers append their WHERE clause.
constexpr const char *kColonnesChallenge =
    "SELECT id, titre, description, date_debut, date_fin, cree_par, statut, date_maj FROM challenges ";

Challenge challengeDeLigne(const Resultat &r, int l)
{
    return {r.texte(l, 0), r.texte(l, 1), r.texteOuRien(l, 2), r.texte(l, 3),
            r.texte(l, 4), r.texte(l, 5), r.texte(l, 6),       r.texte(l, 7)};
}

// Expects id, challenge_id, user_id, chapitres_lus, date_maj in that order; the SELECTs on
// progressions that feed it must keep it.
ProgressionChallenge progressionDeLigne(const Resultat &r, int l)
{
    return {r.texte(l, 0), r.texte(l, 1), r.texte(l, 2), r.entier(l, 3), r.texte(l, 4)};
}

std::string nombre(std::int64_t valeur)
{
    return std::to_string(valeur);
}

std::optional<Challenge> lireChallenge(Connexion &c, const std::string &id)
{
    // Static so that c_str() keeps one address, as the statement cache of executer requires.
    static const std::string sql = std::string(kColonnesChallenge) + "WHERE id = $1";
    const Resultat r = c.executer(sql.c_str(), {id});
    if (r.lignes() == 0)
        return std::nullopt;
    return challengeDeLigne(r, 0);
}

// A read transaction: every statement in it sees the same snapshot.
class Instantane
{
public:
    explicit Instantane(Connexion &connexion)
        : m_connexion(connexion)
    {
        m_connexion.commande("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
    }
    // Nothing was written, so a rollback is enough to end the transaction. It runs before the
    // Emprunt goes, which leaves the connection idle and fit for the pool.
    ~Instantane() { m_connexion.annuler(); }
    Instantane(const Instantane &) = delete;
    Instantane &operator=(const Instantane &) = delete;

private:
    Connexion &m_connexion;
};

// Brings the schema up to date. All the missing steps and the new version are committed in a
// single transaction, so a failure leaves the database as it was.
void appliquerSchema(Connexion &c)
{
    // A session lock, taken before BEGIN: it survives the commit or rollback and must be released
    // explicitly. Servers starting together wait here, then find the work done.
    c.executer("SELECT pg_advisory_lock($1)", {nombre(kVerrouSchema)});
    try {
        c.commande("BEGIN");
        c.commande("CREATE TABLE IF NOT EXISTS sefalu_schema_defis ("
                   "id integer PRIMARY KEY CHECK (id = 1), version integer NOT NULL)");
        const Resultat lu = c.executer("SELECT version FROM sefalu_schema_defis WHERE id = 1");
        // No row means a new database, version 0. With one step known, version 0 runs step 0 and
        // records 1, version 1 runs nothing, and version 2 is refused.
        const std::int64_t version = lu.lignes() > 0 ? lu.entier(0, 0) : 0;
        if (version > static_cast<std::int64_t>(kEtapesSchema.size()))
            throw std::runtime_error("the challenge database was written by a newer server (schema version " +
                                     std::to_string(version) + ")");
        for (auto etape = static_cast<std::size_t>(version); etape < kEtapesSchema.size(); ++etape) {
            c.commande(std::string(kEtapesSchema.at(etape)).c_str());
            c.executer("INSERT INTO sefalu_schema_defis (id, version) VALUES (1, $1) "
                       "ON CONFLICT (id) DO UPDATE SET version = excluded.version",
                       {nombre(static_cast<std::int64_t>(etape) + 1)});
        }
        c.commande("COMMIT");
    } catch (...) {
        // The rollback must come first, since PostgreSQL refuses any other statement, the unlock
        // included, inside a failed transaction.
        c.annuler();
        try {
            c.executer("SELECT pg_advisory_unlock($1)", {nombre(kVerrouSchema)});
        } catch (...) {
            // the lock goes with the session anyway
        }
        throw;
    }
    c.executer("SELECT pg_advisory_unlock($1)", {nombre(kVerrouSchema)});
}

} // namespace

// One write transaction, already begun by ecrire with the clock row locked. It keeps its
// connection until it is destroyed, so a long-lived instance blocks every other writer.
class PostgresChallengeStore::EcriturePg : public ChallengeStore::Ecriture
{
public:
    EcriturePg(std::unique_ptr<Emprunt> emprunt, NumeroChangement dernier)
        : m_emprunt(std::move(emprunt)),
          m_c(**m_emprunt),
          m_dernier(dernier),
          m_lu(dernier)
    {}
    ~EcriturePg() override
    {
        // Also covers a commit that threw, since m_fini is then still false. The connection goes
        // back afterwards, when m_emprunt is destroyed.
        if (!m_fini)
            m_c.annuler();
    }

    std::optional<Challenge> challenge(const std::string &id) override { return lireChallenge(m_c, id); }

    std::optional<ProgressionChallenge> progression(const std::string &id) override
    {
        const Resultat r = m_c.executer(
            "SELECT id, challenge_id, user_id, chapitres_lus, date_maj FROM progressions WHERE id = $1", {id});
        if (r.lignes() == 0)
            return std::nullopt;
        return progressionDeLigne(r, 0);
    }

    // Profiles take no change number, so changing one does not by itself show up in
    // changementsDepuis.
    void enregistrerProfil(const ProfilUtilisateur &p) override
    {
        m_c.executer("INSERT INTO profils (id, pseudo, photo_path, role, date_creation) VALUES ($1, $2, $3, $4, $5) "
                     "ON CONFLICT (id) DO UPDATE SET pseudo = excluded.pseudo, photo_path = excluded.photo_path, "
                     "role = excluded.role, date_creation = excluded.date_creation",
                     {p.id, p.pseudo, p.photoPath, p.role, p.dateCreation});
    }

    void enregistrerChallenge(const Challenge &c) override
    {
        // An update takes a fresh number too, so the challenge is returned again to readers who
        // already had it. debut_us holds the start as an instant for sorting; an unreadable
        // dateDebut counts as 0, that is 1970.
        m_c.executer(
            "INSERT INTO challenges (id, titre, description, date_debut, date_fin, cree_par, statut, date_maj, "
            "debut_us, changement) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10) "
            "ON CONFLICT (id) DO UPDATE SET titre = excluded.titre, description = excluded.description, "
            "date_debut = excluded.date_debut, date_fin = excluded.date_fin, cree_par = excluded.cree_par, "
            "statut = excluded.statut, date_maj = excluded.date_maj, debut_us = excluded.debut_us, "
            "changement = excluded.changement",
            {c.id, c.titre, c.description, c.dateDebut, c.dateFin, c.creePar, c.statut, c.dateMaj,
             nombre(Horodatage::microsecondes(c.dateDebut).value_or(0)), nombre(numeroSuivant())});
    }

    void enregistrerProgression(const ProgressionChallenge &p) override
    {
        // The conflict is on id alone, so one person may have several counters in a challenge;
        // membres chooses among them. The new values replace the old ones without comparison.
        m_c.executer("INSERT INTO progressions (id, challenge_id, user_id, chapitres_lus, date_maj, changement) "
                     "VALUES ($1, $2, $3, $4, $5, $6) "
                     "ON CONFLICT (id) DO UPDATE SET challenge_id = excluded.challenge_id, user_id = excluded.user_id, "
                     "chapitres_lus = excluded.chapitres_lus, date_maj = excluded.date_maj, "
                     "changement = excluded.changement",
                     {p.id, p.challengeId, p.userId, nombre(p.chapitresLus), p.dateMaj, nombre(numeroSuivant())});
    }

    bool ajouterParticipation(const ParticipationChallenge &p) override
    {
        // The number is taken only when the row goes in, so that a refused one costs none.
        const Resultat present = m_c.executer("SELECT 1 FROM participations WHERE challenge_id = $1 AND user_id = $2",
                                              {p.challengeId, p.userId});
        // Joining again keeps the first dateInscription. No other writer can insert the row
        // between this check and the INSERT, because the clock row is locked.
        if (present.lignes() > 0)
            return false;
        m_c.executer("INSERT INTO participations (challenge_id, user_id, date_inscription, changement) "
                     "VALUES ($1, $2, $3, $4)",
                     {p.challengeId, p.userId, p.dateInscription, nombre(numeroSuivant())});
        return true;
    }

    void commit() override
    {
        // The clock moves in the same transaction as the rows it numbered. A write that took no
        // number leaves it alone.
        if (m_dernier != m_lu)
            m_c.executer("UPDATE horloge_changements SET dernier = $1 WHERE id = 1", {nombre(m_dernier)});
        const Resultat fin = m_c.commande("COMMIT");
        // PostgreSQL answers COMMIT on a failed transaction with a successful ROLLBACK, which
        // verifier lets through; only the command tag shows that nothing was saved.
        if (std::string_view(PQcmdStatus(fin.get())) != "COMMIT")
            throw std::runtime_error("PostgreSQL: the challenge transaction was rolled back");
        m_fini = true;
    }

private:
    // Never behind the clock, always ahead of the last number handed out, even when the clock
    // steps back or another process's clock runs ahead of ours.
    NumeroChangement numeroSuivant()
    {
        // With 1000 as the last number, a clock at 900 gives 1001 and a clock at 5000 gives 5000.
        // A second call within that same microsecond gives 5001.
        m_dernier = std::max(Horodatage::maintenant(), m_dernier + 1);
        return m_dernier;
    }

    // Declared before m_c, which refers to the connection it holds, because members are
    // initialised in declaration order.
    std::unique_ptr<Emprunt> m_emprunt;
    Connexion &m_c;
    NumeroChangement m_dernier;
    NumeroChangement m_lu; // as read under the lock
    bool m_fini = false;
};

PostgresChallengeStore::PostgresChallengeStore(std::string connexionUri, const ReglagesStore &reglages)
    : m_uri(std::move(connexionUri)),
      m_reglages(reglages)
{
    // With zero connections the wait in Emprunt could never succeed. The schema is then applied at
    // once, so construction throws when the database cannot be reached.
    m_reglages.connexions = std::max(1u, m_reglages.connexions);
    Emprunt emprunt(*this);
    appliquerSchema(*emprunt);
}

// Defined here because destroying the pooled connections needs the full definition of Connexion.
PostgresChallengeStore::~PostgresChallengeStore() = default;

std::unique_ptr<PostgresChallengeStore::Connexion> PostgresChallengeStore::ouvrirConnexion() const
{
    return std::make_unique<Connexion>(m_uri, m_reglages);
}

// Runs lire on a borrowed connection, at most twice. The second try is only for a pooled
// connection found broken, for instance after a server restart; a timeout on a live one goes
// straight to the caller. lire may start over, so it must build its result from scratch.
template<typename Lire>
auto PostgresChallengeStore::avecConnexion(Lire &&lire)
{
    for (int essai = 0;; ++essai) {
        Emprunt emprunt(*this);
        try {
            return lire(*emprunt);
        } catch (const ChallengeStoreIndisponible &) {
            if (essai > 0 || emprunt.neuve() || !emprunt->rompue())
                throw;
        }
    }
}

// Opens the transaction and waits for its turn. Since the lock lasts until the commit, numbers
// become visible in increasing order: a reader who has seen 12 cannot later find a new row
// numbered 11. Only this opening is retried, never the writes that follow.
std::unique_ptr<ChallengeStore::Ecriture> PostgresChallengeStore::ecrire()
{
    for (int essai = 0;; ++essai) {
        auto emprunt = std::make_unique<Emprunt>(*this);
        Connexion &c = **emprunt;
        try {
            c.commande("BEGIN");
            // Held until the commit: the writers of every process take their turn here.
            const Resultat r = c.executer("SELECT dernier FROM horloge_changements WHERE id = 1 FOR UPDATE");
            // The number is read once the lock is held, so it includes the previous writer's
            // commit. Moving emprunt does not move the connection itself, so c stays valid.
            return std::make_unique<EcriturePg>(std::move(emprunt), r.lignes() > 0 ? r.entier(0, 0) : 0);
        } catch (const ChallengeStoreIndisponible &) {
            c.annuler();
            if (essai > 0 || emprunt->neuve() || !c.rompue())
                throw;
        } catch (...) {
            c.annuler();
            throw;
        }
    }
}

// Returns the rows numbered above depuis and up to jusquA, the mark to pass next time. The mark
// and the rows come from one snapshot, so a write landing in between is left whole for the next
// call.
ChangementsDepuis PostgresChallengeStore::changementsDepuis(NumeroChangement depuis, std::size_t limite)
{
    return avecConnexion([&](Connexion &c) {
        const Instantane instantane(c);
        ChangementsDepuis changements;
        {
            const Resultat r = c.executer("SELECT dernier FROM horloge_changements WHERE id = 1");
            changements.jusquA = r.lignes() > 0 ? r.entier(0, 0) : 0;
        }
        // Zero means no limit; it would also give an OFFSET of -1, which PostgreSQL refuses.
        if (limite > 0) {
            // When more rows changed than one answer carries, the view stops at the limit-th one.
            const Resultat borne = c.executer("SELECT changement FROM ("
                                              " SELECT changement FROM challenges WHERE changement > $1"
                                              " UNION ALL SELECT changement FROM participations WHERE changement > $1"
                                              " UNION ALL SELECT changement FROM progressions WHERE changement > $1"
                                              ") AS tous ORDER BY changement LIMIT 1 OFFSET $2",
                                              {nombre(depuis), nombre(static_cast<std::int64_t>(limite) - 1)});
            // With changes 5, 8, 12 and 20, depuis 4 and a limit of 3, OFFSET 2 finds 12: the
            // answer carries 5, 8 and 12, and the next call starts after 12. Fewer changes than
            // the limit give no row, and the clock's number stands.
            if (borne.lignes() > 0)
                changements.jusquA = borne.entier(0, 0);
        }
        // A mark ahead of every number gets the store's own last number back.
        if (changements.jusquA <= depuis)
            return changements;
        const std::vector<Valeur> bornes{nombre(depuis), nombre(changements.jusquA)};
        {
            static const std::string sql =
                std::string(kColonnesChallenge) + "WHERE changement > $1 AND changement <= $2 ORDER BY changement";
            const Resultat r = c.executer(sql.c_str(), bornes);
            for (int l = 0; l < r.lignes(); ++l)
                changements.challenges.push_back(challengeDeLigne(r, l));
        }
        {
            const Resultat r = c.executer("SELECT challenge_id, user_id, date_inscription FROM participations "
                                          "WHERE changement > $1 AND changement <= $2 ORDER BY changement",
                                          bornes);
            for (int l = 0; l < r.lignes(); ++l)
                changements.participations.push_back({r.texte(l, 0), r.texte(l, 1), r.texte(l, 2)});
        }
        {
            const Resultat r = c.executer("SELECT id, challenge_id, user_id, chapitres_lus, date_maj FROM progressions "
                                          "WHERE changement > $1 AND changement <= $2 ORDER BY changement",
                                          bornes);
            for (int l = 0; l < r.lignes(); ++l)
                changements.progressions.push_back(progressionDeLigne(r, l));
        }
        return changements;
    });
}

// Latest start first. Sorting uses debut_us because date texts written with different zones do not
// sort in time order.
std::vector<Challenge> PostgresChallengeStore::challengesOuverts()
{
    return avecConnexion([](Connexion &c) {
        // Identifiers compared byte by byte, whatever the database's collation.
        static const std::string sql =
            std::string(kColonnesChallenge) + "WHERE statut <> $1 ORDER BY debut_us DESC, id COLLATE \"C\"";
        const Resultat r = c.executer(sql.c_str(), {std::string(Challenge::kStatutSupprime)});
        std::vector<Challenge> challenges;
        for (int l = 0; l < r.lignes(); ++l)
            challenges.push_back(challengeDeLigne(r, l));
        return challenges;
    });
}

std::optional<Challenge> PostgresChallengeStore::challenge(const std::string &id)
{
    // A deleted challenge is returned as well, with its statut; a single statement needs no
    // snapshot of its own.
    return avecConnexion([&](Connexion &c) { return lireChallenge(c, id); });
}

// Pairs each participant with their best counter, in no particular order. A challenge that is
// unknown or has no participant gives an empty list.
std::vector<Membre> PostgresChallengeStore::membres(const std::string &challengeId)
{
    return avecConnexion([&](Connexion &c) {
        const Instantane instantane(c);
        std::vector<Membre> membres;
        // Maps a user to an index rather than a pointer, because membres may move its elements
        // while it grows.
        std::unordered_map<std::string, std::size_t> parUtilisateur;
        {
            // The LEFT JOIN keeps participants whose profile is not stored; their name is then
            // nothing.
            const Resultat r = c.executer("SELECT pa.user_id, pr.pseudo FROM participations pa "
                                          "LEFT JOIN profils pr ON pr.id = pa.user_id WHERE pa.challenge_id = $1",
                                          {challengeId});
            for (int l = 0; l < r.lignes(); ++l) {
                parUtilisateur.emplace(r.texte(l, 0), membres.size());
                membres.push_back({r.texte(l, 0), r.texteOuRien(l, 1), std::nullopt});
            }
        }
        const Resultat r = c.executer("SELECT id, challenge_id, user_id, chapitres_lus, date_maj FROM progressions "
                                      "WHERE challenge_id = $1",
                                      {challengeId});
        for (int l = 0; l < r.lignes(); ++l) {
            const auto trouve = parUtilisateur.find(r.texte(l, 2));
            if (trouve == parUtilisateur.end())
                continue; // a counter of someone who has not joined: not ranked
            auto &meilleure = membres.at(trouve->second).progression;
            ProgressionChallenge p = progressionDeLigne(r, l);
            // The highest count wins, and on a tie the counter read first stays: 12, 40, 40 keeps
            // the first 40.
            if (!meilleure || p.chapitresLus > meilleure->chapitresLus)
                meilleure = std::move(p);
        }
        return membres;
    });
}
