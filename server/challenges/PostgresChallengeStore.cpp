#include "PostgresChallengeStore.h"

#include "Horodatage.h"

#include <libpq-fe.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <map>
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

// One statement of a round trip: its text (a literal, kept prepared per connection) and values.
struct Instruction
{
    const char *sql = nullptr;
    std::vector<Valeur> valeurs;
};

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
    explicit Resultat(PGresult *resultat)
        : m_resultat(resultat)
    {}
    ~Resultat() { PQclear(m_resultat); }
    Resultat(Resultat &&autre) noexcept
        : m_resultat(std::exchange(autre.m_resultat, nullptr))
    {}
    Resultat(const Resultat &) = delete;
    Resultat &operator=(const Resultat &) = delete;
    Resultat &operator=(Resultat &&autre) noexcept
    {
        if (this != &autre) {
            PQclear(m_resultat);
            m_resultat = std::exchange(autre.m_resultat, nullptr);
        }
        return *this;
    }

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
    bool utilisable() const
    {
        return !rompue() && PQtransactionStatus(m_pg) == PQTRANS_IDLE && PQpipelineStatus(m_pg) == PQ_PIPELINE_OFF;
    }
    bool rompue() const { return m_perdue || PQstatus(m_pg) != CONNECTION_OK; }

    // sql with its values bound, prepared on first use on this connection and kept.
    Resultat executer(const char *sql, const std::vector<Valeur> &valeurs = {})
    {
        const std::string &nom = preparer(sql, valeurs.size());
        const std::vector<const char *> textes = pointeurs(valeurs);
        Resultat resultat(
            PQexecPrepared(m_pg, nom.c_str(), static_cast<int>(textes.size()), textes.data(), nullptr, nullptr, 0));
        verifier(resultat);
        return resultat;
    }

    // Every statement of lot sent at once and their answers read together: one round trip to
    // the database in all (libpq's pipeline mode). The server runs them in order and stops at
    // the first failure, which is thrown once every answer is in; the statements before it
    // have run (inside a transaction, it is then to be rolled back).
    std::vector<Resultat> enChaine(const std::vector<Instruction> &lot)
    {
        std::vector<const std::string *> noms;
        noms.reserve(lot.size());
        for (const Instruction &instruction : lot)
            noms.push_back(&preparer(instruction.sql, instruction.valeurs.size()));
        if (PQenterPipelineMode(m_pg) != 1)
            perdre();
        bool envoye = true;
        for (std::size_t i = 0; i < lot.size() && envoye; ++i) {
            const std::vector<const char *> textes = pointeurs(lot[i].valeurs);
            envoye = PQsendQueryPrepared(m_pg, noms[i]->c_str(), static_cast<int>(textes.size()), textes.data(),
                                         nullptr, nullptr, 0) == 1;
        }
        if (!envoye || PQpipelineSync(m_pg) != 1)
            perdre();
        std::vector<Resultat> resultats;
        resultats.reserve(lot.size());
        for (std::size_t i = 0; i < lot.size(); ++i) {
            Resultat resultat(PQgetResult(m_pg));
            if (resultat.get() == nullptr || PQstatus(m_pg) != CONNECTION_OK)
                perdre();
            // Each statement's answer ends with an empty one.
            PQclear(PQgetResult(m_pg));
            resultats.push_back(std::move(resultat));
        }
        const Resultat fin(PQgetResult(m_pg));
        if (PQresultStatus(fin.get()) != PGRES_PIPELINE_SYNC || PQexitPipelineMode(m_pg) != 1)
            perdre();
        for (const Resultat &resultat : resultats)
            verifier(resultat);
        return resultats;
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
    // The name of sql prepared on this connection, prepared now if it is new.
    const std::string &preparer(const char *sql, std::size_t valeurs)
    {
        auto [preparee, nouvelle] = m_preparees.try_emplace(sql);
        if (nouvelle) {
            preparee->second = "q" + std::to_string(m_preparees.size());
            Resultat preparation(PQprepare(m_pg, preparee->second.c_str(), sql, static_cast<int>(valeurs), nullptr));
            if (PQresultStatus(preparation.get()) != PGRES_COMMAND_OK) {
                m_preparees.erase(preparee);
                verifier(preparation);
                throw std::runtime_error("PostgreSQL: cannot prepare a statement");
            }
        }
        return preparee->second;
    }

    static std::vector<const char *> pointeurs(const std::vector<Valeur> &valeurs)
    {
        std::vector<const char *> textes;
        textes.reserve(valeurs.size());
        for (const Valeur &valeur : valeurs)
            textes.push_back(valeur ? valeur->c_str() : nullptr);
        return textes;
    }

    // The connection can no longer be trusted (a send failed, an answer is missing): it is
    // dropped when given back.
    [[noreturn]] void perdre()
    {
        m_perdue = true;
        throw ChallengeStoreIndisponible("PostgreSQL: " + sansFinDeLigne(PQerrorMessage(m_pg)));
    }

    void verifier(const Resultat &resultat)
    {
        const ExecStatusType statut = PQresultStatus(resultat.get());
        if (resultat.get() != nullptr && (statut == PGRES_COMMAND_OK || statut == PGRES_TUPLES_OK))
            return;
        const char *etat = resultat.get() != nullptr ? PQresultErrorField(resultat.get(), PG_DIAG_SQLSTATE) : nullptr;
        const char *propre = resultat.get() != nullptr ? PQresultErrorMessage(resultat.get()) : "";
        const std::string message =
            "PostgreSQL: " + sansFinDeLigne(*propre != '\0' ? std::string(propre) : std::string(PQerrorMessage(m_pg)));
        // An error without SQLSTATE comes from libpq itself: the connection is lost, even when
        // libpq still calls it open (as after the server's own shutdown notice).
        if (etat == nullptr)
            m_perdue = true;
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

// Transaction-level advisory locks on the identifiers a push judges: the first key says which
// kind, the second is the identifier's 32-bit FNV-1a hash (two identifiers sharing one only
// wait for each other).
constexpr std::int32_t kVerrouChallenge = 0x53640001;
constexpr std::int32_t kVerrouProgression = 0x53640002;

std::int32_t empreinte(std::string_view id)
{
    std::uint32_t h = 2166136261u;
    for (const char octet : id) {
        h ^= static_cast<unsigned char>(octet);
        h *= 16777619u;
    }
    return static_cast<std::int32_t>(h);
}

// A PostgreSQL array literal, bound as one value: texts quoted, with their quotes and
// backslashes escaped; none as NULL.
std::string tableau(const std::vector<Valeur> &valeurs, bool textes = true)
{
    std::string sortie = "{";
    for (const Valeur &valeur : valeurs) {
        if (sortie.size() > 1)
            sortie += ',';
        if (!valeur) {
            sortie += "NULL";
            continue;
        }
        if (!textes) {
            sortie += *valeur;
            continue;
        }
        sortie += '"';
        for (const char c : *valeur) {
            if (c == '"' || c == '\\')
                sortie += '\\';
            sortie += c;
        }
        sortie += '"';
    }
    return sortie + "}";
}

std::string tableau(const std::vector<std::string> &valeurs, bool textes = true)
{
    return tableau(std::vector<Valeur>(valeurs.begin(), valeurs.end()), textes);
}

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

// How a push writes, with writers of every process running side by side:
//
// The change numbers must become visible in the order they were handed out: a pull that saw
// number n must never later meet a row committed with a smaller one. So the numbers are taken
// last, under the lock of the single row of the last number (horloge_changements), and that
// lock is held only for the final round trip: the UPDATE that moves the last number on, the
// rows written with their numbers in one set-based statement per table, and the COMMIT. The
// next writer's UPDATE waits on that row until this COMMIT has made every row visible (a lock
// is released only once its transaction's rows can be seen), so it starts from the number
// committed before it, and numbers are visible in commit order, as with a lock held from the
// first statement. Until then the rows to write are kept here, in memory: nothing of this
// transaction carries a number, and no other transaction could see it anyway.
//
// Everything else runs before, outside that lock, in one more round trip: BEGIN, the locks
// below, the profile (it carries no number) and every row the rules will judge. Reads run
// under READ COMMITTED, each statement seeing what was committed when it began:
// - a challenge or counter the push may write is judged on what is stored, and two pushes
//   must not judge the same row at once (two readers creating the same challenge, two devices
//   moving one counter). Each takes a transaction-level advisory lock per such identifier
//   first, all in one statement, in a fixed order so that two pushes never wait on each other
//   in a cycle; a push that meets one waits until the other commits, then reads its result.
// - a challenge only checked for existence needs no lock: a challenge is never removed, and
//   one created by a push that commits meanwhile is only missed as if this push had come
//   first (the device pushes its memberships again next time).
// - a reader's own membership can only be added by a push of that reader, and such pushes
//   wait for each other on the profile row, written before the reads.
// Locks are always taken in the same order: advisory locks, the profile row, then the last
// number, and under that last lock only rows that no other transaction holds are written. (A
// row read without being announced is locked when it is read: correct, but two such writes
// may then meet in a deadlock, which the database breaks and the client sees as unavailable.)
class PostgresChallengeStore::EcriturePg : public ChallengeStore::Ecriture
{
public:
    EcriturePg(PostgresChallengeStore &store, std::unique_ptr<Emprunt> emprunt)
        : m_store(store),
          m_emprunt(std::move(emprunt))
    {}
    ~EcriturePg() override
    {
        if (!m_fini && m_emprunt)
            (*m_emprunt)->annuler();
    }

    void annoncer(const Annonce &annonce) override
    {
        std::vector<std::string> challenges = nouveaux(annonce.challengesEcrits, m_challenges);
        const std::vector<std::string> lus = nouveaux(annonce.challengesLus, m_challenges);
        challenges.insert(challenges.end(), lus.begin(), lus.end());
        lire(nouveaux(annonce.challengesEcrits, m_challenges), challenges,
             nouveaux(annonce.progressions, m_progressions), annonce.participations);
    }

    std::optional<Challenge> challenge(const std::string &id) override
    {
        if (!m_challenges.contains(id))
            lire({id}, {id}, {}, {});
        return m_challenges.at(id);
    }

    std::optional<ProgressionChallenge> progression(const std::string &id) override
    {
        if (!m_progressions.contains(id))
            lire({}, {}, {id}, {});
        return m_progressions.at(id);
    }

    void enregistrerProfil(const ProfilUtilisateur &p) override
    {
        m_avant.push_back(
            {"INSERT INTO profils (id, pseudo, photo_path, role, date_creation) VALUES ($1, $2, $3, $4, $5) "
             "ON CONFLICT (id) DO UPDATE SET pseudo = excluded.pseudo, photo_path = excluded.photo_path, "
             "role = excluded.role, date_creation = excluded.date_creation "
             // Locked even when unchanged, but not written again.
             "WHERE (profils.pseudo, profils.photo_path, profils.role, profils.date_creation) IS DISTINCT FROM "
             "(excluded.pseudo, excluded.photo_path, excluded.role, excluded.date_creation)",
             {p.id, p.pseudo, p.photoPath, p.role, p.dateCreation}});
    }

    void enregistrerChallenge(const Challenge &c) override
    {
        m_challenges[c.id] = c;
        retenir(m_challengesEcrits, c.id, c);
    }

    void enregistrerProgression(const ProgressionChallenge &p) override
    {
        m_progressions[p.id] = p;
        retenir(m_progressionsEcrites, p.id, p);
    }

    bool ajouterParticipation(const ParticipationChallenge &p) override
    {
        const auto cle = std::make_pair(p.challengeId, p.userId);
        if (!m_participations.contains(cle))
            lire({}, {}, {}, {cle});
        if (m_participations.at(cle))
            return false;
        m_participations[cle] = true;
        m_participationsEcrites.push_back(p);
        return true;
    }

    void commit() override
    {
        std::vector<Instruction> lot;
        const std::size_t nombreLignes =
            m_challengesEcrits.size() + m_participationsEcrites.size() + m_progressionsEcrites.size();
        if (nombreLignes > 0) {
            // Rows get the numbers after the last one, in the order written: rang 1 to n here,
            // dernier - n + rang in the table.
            const std::string n = nombre(static_cast<std::int64_t>(nombreLignes));
            lot.push_back(
                {"UPDATE horloge_changements SET dernier = GREATEST(dernier + 1, $1::bigint) + $2::bigint - 1 "
                 "WHERE id = 1",
                 {nombre(Horodatage::maintenant()), n}});
            std::int64_t rang = 0;
            if (!m_challengesEcrits.empty())
                lot.push_back(insererChallenges(rang, n));
            if (!m_participationsEcrites.empty())
                lot.push_back(insererParticipations(rang, n));
            if (!m_progressionsEcrites.empty())
                lot.push_back(insererProgressions(rang, n));
        }
        if (!m_ouverte && lot.empty() && m_avant.empty()) {
            m_fini = true;
            return; // nothing was read nor written
        }
        lot.insert(lot.begin(), m_avant.begin(), m_avant.end());
        m_avant.clear();
        lot.push_back({"COMMIT", {}});
        const std::vector<Resultat> resultats = allerRetour(std::move(lot));
        if (std::string_view(PQcmdStatus(resultats.back().get())) != "COMMIT")
            throw std::runtime_error("PostgreSQL: the challenge transaction was rolled back");
        m_fini = true;
    }

private:
    Connexion &c() { return **m_emprunt; }

    template<typename Cache>
    static std::vector<std::string> nouveaux(const std::vector<std::string> &ids, const Cache &cache)
    {
        std::vector<std::string> liste;
        for (const std::string &id : ids) {
            if (!cache.contains(id) && std::find(liste.begin(), liste.end(), id) == liste.end())
                liste.push_back(id);
        }
        return liste;
    }

    // The last write of each row wins, at the place of its first.
    template<typename Record>
    static void retenir(std::vector<Record> &lignes, const std::string &id, const Record &ligne)
    {
        const auto trouvee = std::find_if(lignes.begin(), lignes.end(), [&](const Record &r) { return r.id == id; });
        if (trouvee != lignes.end())
            *trouvee = ligne;
        else
            lignes.push_back(ligne);
    }

    // One round trip: the locks on the rows to judge, then the rows themselves, kept here.
    void lire(const std::vector<std::string> &challengesAJuger, const std::vector<std::string> &challenges,
              const std::vector<std::string> &progressions,
              const std::vector<std::pair<std::string, std::string>> &participations)
    {
        std::vector<std::pair<std::int32_t, std::int32_t>> cles;
        for (const std::string &id : challengesAJuger)
            cles.emplace_back(kVerrouChallenge, empreinte(id));
        for (const std::string &id : progressions)
            cles.emplace_back(kVerrouProgression, empreinte(id));
        std::sort(cles.begin(), cles.end());
        cles.erase(std::unique(cles.begin(), cles.end()), cles.end());
        std::vector<std::pair<std::string, std::string>> paires;
        for (const auto &paire : participations) {
            if (!m_participations.contains(paire) && std::find(paires.begin(), paires.end(), paire) == paires.end())
                paires.push_back(paire);
        }

        std::vector<Instruction> lot;
        if (!cles.empty()) {
            std::vector<std::string> classes, empreintes;
            for (const auto &[classe, cle] : cles) {
                classes.push_back(nombre(classe));
                empreintes.push_back(nombre(cle));
            }
            lot.push_back({"SELECT pg_advisory_xact_lock(c, k) FROM unnest($1::integer[], $2::integer[]) AS t(c, k)",
                           {tableau(classes, false), tableau(empreintes, false)}});
        }
        lot.insert(lot.end(), m_avant.begin(), m_avant.end());
        const std::size_t premiere = lot.size();
        static const std::string sqlChallenges = std::string(kColonnesChallenge) + "WHERE id = ANY($1::text[])";
        if (!challenges.empty())
            lot.push_back({sqlChallenges.c_str(), {tableau(challenges)}});
        if (!progressions.empty())
            lot.push_back({"SELECT id, challenge_id, user_id, chapitres_lus, date_maj FROM progressions "
                           "WHERE id = ANY($1::text[])",
                           {tableau(progressions)}});
        if (!paires.empty()) {
            std::vector<std::string> defis, lecteurs;
            for (const auto &[defi, lecteur] : paires) {
                defis.push_back(defi);
                lecteurs.push_back(lecteur);
            }
            lot.push_back({"SELECT p.challenge_id, p.user_id FROM participations p "
                           "JOIN unnest($1::text[], $2::text[]) AS t(challenge_id, user_id) "
                           "ON p.challenge_id = t.challenge_id AND p.user_id = t.user_id",
                           {tableau(defis), tableau(lecteurs)}});
        }
        const std::vector<Resultat> resultats = allerRetour(std::move(lot));
        m_avant.clear();

        std::size_t r = premiere;
        if (!challenges.empty()) {
            for (const std::string &id : challenges)
                m_challenges.try_emplace(id, std::nullopt);
            const Resultat &lu = resultats.at(r++);
            for (int l = 0; l < lu.lignes(); ++l) {
                Challenge challenge = challengeDeLigne(lu, l);
                m_challenges[challenge.id] = std::move(challenge);
            }
        }
        if (!progressions.empty()) {
            for (const std::string &id : progressions)
                m_progressions.try_emplace(id, std::nullopt);
            const Resultat &lu = resultats.at(r++);
            for (int l = 0; l < lu.lignes(); ++l) {
                ProgressionChallenge progression = progressionDeLigne(lu, l);
                m_progressions[progression.id] = std::move(progression);
            }
        }
        if (!paires.empty()) {
            for (const auto &paire : paires)
                m_participations.try_emplace(paire, false);
            const Resultat &lu = resultats.at(r++);
            for (int l = 0; l < lu.lignes(); ++l)
                m_participations[std::make_pair(lu.texte(l, 0), lu.texte(l, 1))] = true;
        }
    }

    // lot sent in one round trip, after BEGIN when the transaction is not open yet. A
    // connection from the pool found broken on that first trip is replaced by a fresh one and
    // the trip made again: nothing of the transaction had reached the database.
    std::vector<Resultat> allerRetour(std::vector<Instruction> lot)
    {
        const bool premier = !m_ouverte;
        if (premier)
            lot.insert(lot.begin(), Instruction{"BEGIN", {}});
        for (int essai = 0;; ++essai) {
            try {
                m_ouverte = true;
                std::vector<Resultat> resultats = c().enChaine(lot);
                if (premier)
                    resultats.erase(resultats.begin());
                return resultats;
            } catch (const ChallengeStoreIndisponible &) {
                if (!premier || essai > 0 || m_emprunt->neuve() || !c().rompue())
                    throw;
                m_emprunt.reset(); // dropped before another is asked of the pool
                m_emprunt = std::make_unique<Emprunt>(m_store);
            }
        }
    }

    Instruction insererChallenges(std::int64_t &rang, const std::string &n) const
    {
        std::array<std::vector<Valeur>, 10> colonnes;
        for (const Challenge &ch : m_challengesEcrits) {
            colonnes[0].emplace_back(ch.id);
            colonnes[1].emplace_back(ch.titre);
            colonnes[2].emplace_back(ch.description);
            colonnes[3].emplace_back(ch.dateDebut);
            colonnes[4].emplace_back(ch.dateFin);
            colonnes[5].emplace_back(ch.creePar);
            colonnes[6].emplace_back(ch.statut);
            colonnes[7].emplace_back(ch.dateMaj);
            colonnes[8].emplace_back(nombre(Horodatage::microsecondes(ch.dateDebut).value_or(0)));
            colonnes[9].emplace_back(nombre(++rang));
        }
        std::vector<Valeur> valeurs;
        for (std::size_t i = 0; i < colonnes.size(); ++i)
            valeurs.emplace_back(tableau(colonnes[i], i < 8));
        valeurs.emplace_back(n);
        return {"INSERT INTO challenges (id, titre, description, date_debut, date_fin, cree_par, statut, date_maj, "
                "debut_us, changement) "
                "SELECT t.id, t.titre, t.description, t.date_debut, t.date_fin, t.cree_par, t.statut, t.date_maj, "
                "t.debut_us, h.dernier - $11::bigint + t.rang "
                "FROM unnest($1::text[], $2::text[], $3::text[], $4::text[], $5::text[], $6::text[], $7::text[], "
                "$8::text[], $9::bigint[], $10::bigint[]) "
                "AS t(id, titre, description, date_debut, date_fin, cree_par, statut, date_maj, debut_us, rang) "
                "CROSS JOIN horloge_changements h WHERE h.id = 1 "
                "ON CONFLICT (id) DO UPDATE SET titre = excluded.titre, description = excluded.description, "
                "date_debut = excluded.date_debut, date_fin = excluded.date_fin, cree_par = excluded.cree_par, "
                "statut = excluded.statut, date_maj = excluded.date_maj, debut_us = excluded.debut_us, "
                "changement = excluded.changement",
                std::move(valeurs)};
    }

    Instruction insererParticipations(std::int64_t &rang, const std::string &n) const
    {
        std::array<std::vector<Valeur>, 4> colonnes;
        for (const ParticipationChallenge &p : m_participationsEcrites) {
            colonnes[0].emplace_back(p.challengeId);
            colonnes[1].emplace_back(p.userId);
            colonnes[2].emplace_back(p.dateInscription);
            colonnes[3].emplace_back(nombre(++rang));
        }
        // One already there (which the reads above rule out) is left as it is.
        return {"INSERT INTO participations (challenge_id, user_id, date_inscription, changement) "
                "SELECT t.challenge_id, t.user_id, t.date_inscription, h.dernier - $5::bigint + t.rang "
                "FROM unnest($1::text[], $2::text[], $3::text[], $4::bigint[]) "
                "AS t(challenge_id, user_id, date_inscription, rang) "
                "CROSS JOIN horloge_changements h WHERE h.id = 1 "
                "ON CONFLICT (challenge_id, user_id) DO NOTHING",
                {tableau(colonnes[0]), tableau(colonnes[1]), tableau(colonnes[2]), tableau(colonnes[3], false), n}};
    }

    Instruction insererProgressions(std::int64_t &rang, const std::string &n) const
    {
        std::array<std::vector<Valeur>, 6> colonnes;
        for (const ProgressionChallenge &p : m_progressionsEcrites) {
            colonnes[0].emplace_back(p.id);
            colonnes[1].emplace_back(p.challengeId);
            colonnes[2].emplace_back(p.userId);
            colonnes[3].emplace_back(nombre(p.chapitresLus));
            colonnes[4].emplace_back(p.dateMaj);
            colonnes[5].emplace_back(nombre(++rang));
        }
        return {"INSERT INTO progressions (id, challenge_id, user_id, chapitres_lus, date_maj, changement) "
                "SELECT t.id, t.challenge_id, t.user_id, t.chapitres_lus, t.date_maj, h.dernier - $7::bigint + t.rang "
                "FROM unnest($1::text[], $2::text[], $3::text[], $4::bigint[], $5::text[], $6::bigint[]) "
                "AS t(id, challenge_id, user_id, chapitres_lus, date_maj, rang) "
                "CROSS JOIN horloge_changements h WHERE h.id = 1 "
                "ON CONFLICT (id) DO UPDATE SET challenge_id = excluded.challenge_id, user_id = excluded.user_id, "
                "chapitres_lus = excluded.chapitres_lus, date_maj = excluded.date_maj, "
                "changement = excluded.changement",
                {tableau(colonnes[0]), tableau(colonnes[1]), tableau(colonnes[2]), tableau(colonnes[3], false),
                 tableau(colonnes[4]), tableau(colonnes[5], false), n}};
    }

    PostgresChallengeStore &m_store;
    std::unique_ptr<Emprunt> m_emprunt;
    bool m_ouverte = false; // BEGIN sent
    bool m_fini = false;
    std::vector<Instruction> m_avant; // writes without a number, sent with the next round trip
    // Rows as this transaction sees them (read, or written by it); none when not stored.
    std::unordered_map<std::string, std::optional<Challenge>> m_challenges;
    std::unordered_map<std::string, std::optional<ProgressionChallenge>> m_progressions;
    std::map<std::pair<std::string, std::string>, bool> m_participations; // whether there
    // Rows to write at the commit, with their numbers.
    std::vector<Challenge> m_challengesEcrits;
    std::vector<ParticipationChallenge> m_participationsEcrites;
    std::vector<ProgressionChallenge> m_progressionsEcrites;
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

std::unique_ptr<ChallengeStore::Ecriture> PostgresChallengeStore::ecrire()
{
    // BEGIN goes with the write's first round trip.
    return std::make_unique<EcriturePg>(*this, std::make_unique<Emprunt>(*this));
}

namespace {

// The pull in one statement, hence one snapshot, without a transaction of its own: where the
// view stops (the limit-th row changed after $1 when there are more, else the last number),
// then the rows changed up to there in change-number order, the mark last.
constexpr const char *kDebutPull = "WITH bornes AS (SELECT COALESCE(";
constexpr const char *kBornePull = "(SELECT changement FROM ("
                                   " SELECT changement FROM challenges WHERE changement > $1"
                                   " UNION ALL SELECT changement FROM participations WHERE changement > $1"
                                   " UNION ALL SELECT changement FROM progressions WHERE changement > $1"
                                   ") AS tous ORDER BY changement LIMIT 1 OFFSET $2), ";
constexpr const char *kFinPull =
    "(SELECT dernier FROM horloge_changements WHERE id = 1), 0) AS jusqua) "
    "SELECT 1 AS genre, changement, id, titre, description, date_debut, date_fin, cree_par, statut, date_maj "
    "FROM challenges WHERE changement > $1 AND changement <= (SELECT jusqua FROM bornes) "
    "UNION ALL SELECT 2, changement, challenge_id, user_id, date_inscription, NULL, NULL, NULL, NULL, NULL "
    "FROM participations WHERE changement > $1 AND changement <= (SELECT jusqua FROM bornes) "
    "UNION ALL SELECT 3, changement, id, challenge_id, user_id, chapitres_lus::text, date_maj, NULL, NULL, NULL "
    "FROM progressions WHERE changement > $1 AND changement <= (SELECT jusqua FROM bornes) "
    "UNION ALL SELECT 4, jusqua, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL FROM bornes "
    "ORDER BY 2, 1";

} // namespace

ChangementsDepuis PostgresChallengeStore::changementsDepuis(NumeroChangement depuis, std::size_t limite)
{
    static const std::string avecLimite = std::string(kDebutPull) + kBornePull + kFinPull;
    static const std::string sansLimite = std::string(kDebutPull) + kFinPull;
    return avecConnexion([&](Connexion &c) {
        const Resultat r = limite > 0
            ? c.executer(avecLimite.c_str(), {nombre(depuis), nombre(static_cast<std::int64_t>(limite) - 1)})
            : c.executer(sansLimite.c_str(), {nombre(depuis)});
        ChangementsDepuis changements;
        for (int l = 0; l < r.lignes(); ++l) {
            switch (r.entier(l, 0)) {
            case 1:
                changements.challenges.push_back({r.texte(l, 2), r.texte(l, 3), r.texteOuRien(l, 4), r.texte(l, 5),
                                                  r.texte(l, 6), r.texte(l, 7), r.texte(l, 8), r.texte(l, 9)});
                break;
            case 2:
                changements.participations.push_back({r.texte(l, 2), r.texte(l, 3), r.texte(l, 4)});
                break;
            case 3:
                changements.progressions.push_back(
                    {r.texte(l, 2), r.texte(l, 3), r.texte(l, 4), r.entier(l, 5), r.texte(l, 6)});
                break;
            default:
                changements.jusquA = r.entier(l, 1);
            }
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

std::optional<std::vector<Membre>> PostgresChallengeStore::membres(const std::string &challengeId)
{
    return avecConnexion([&](Connexion &c) -> std::optional<std::vector<Membre>> {
        // One statement, one snapshot: a first row for the challenge itself, then each
        // participant with each of their counters in it.
        const Resultat r = c.executer("SELECT 0 AS genre, NULL, NULL, NULL, NULL, NULL, NULL, NULL "
                                      "FROM challenges WHERE id = $1 "
                                      "UNION ALL SELECT 1, pa.user_id, pr.pseudo, g.id, g.challenge_id, g.user_id, "
                                      "g.chapitres_lus, g.date_maj FROM participations pa "
                                      "LEFT JOIN profils pr ON pr.id = pa.user_id "
                                      "LEFT JOIN progressions g ON g.challenge_id = pa.challenge_id "
                                      "AND g.user_id = pa.user_id WHERE pa.challenge_id = $1 "
                                      "ORDER BY 1",
                                      {challengeId});
        if (r.lignes() == 0 || r.entier(0, 0) != 0)
            return std::nullopt;
        std::vector<Membre> membres;
        std::unordered_map<std::string, std::size_t> parUtilisateur;
        for (int l = 1; l < r.lignes(); ++l) {
            auto [trouve, nouveau] = parUtilisateur.try_emplace(r.texte(l, 1), membres.size());
            if (nouveau)
                membres.push_back({r.texte(l, 1), r.texteOuRien(l, 2), std::nullopt});
            if (PQgetisnull(r.get(), l, 3) != 0)
                continue; // not read yet
            auto &meilleure = membres.at(trouve->second).progression;
            const std::int64_t chapitres = r.entier(l, 6);
            if (!meilleure || chapitres > meilleure->chapitresLus)
                meilleure = ProgressionChallenge{r.texte(l, 3), r.texte(l, 4), r.texte(l, 5), chapitres, r.texte(l, 7)};
        }
        return membres;
    });
}
