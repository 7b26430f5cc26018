/*
 * Keeps challenges, participations, progressions and profiles in one SQLite file, through one
 * writing connection and a pool of reading ones. A write goes through an Ecriture, which holds a
 * mutex and a transaction for its whole life and gives each challenge, progression or new
 * participation it stores the next change number. Reads borrow a Connexion through Lecture, and
 * open an Instantane when several statements must agree. changementsDepuis uses the numbers to
 * return just the rows written after a client's mark. Statements are prepared once per connection
 * and run through a Requete, which must be gone before its connection is given back.
 */
#include "SqliteChallengeStore.h"

#include "Horodatage.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace {

// Schema steps, applied in order in one transaction each; user_version counts those applied.
constexpr std::array<std::string_view, 1> kEtapesSchema{
    R"sql(
CREATE TABLE profils (
    id TEXT PRIMARY KEY,
    pseudo TEXT NOT NULL,
    photo_path TEXT,
    role TEXT NOT NULL,
    date_creation TEXT NOT NULL
);
CREATE TABLE challenges (
    id TEXT PRIMARY KEY,
    titre TEXT NOT NULL,
    description TEXT,
    date_debut TEXT NOT NULL,
    date_fin TEXT NOT NULL,
    cree_par TEXT NOT NULL,
    statut TEXT NOT NULL,
    date_maj TEXT NOT NULL,
    debut_us INTEGER NOT NULL,
    changement INTEGER NOT NULL
);
CREATE INDEX challenges_changement ON challenges(changement);
CREATE TABLE participations (
    challenge_id TEXT NOT NULL,
    user_id TEXT NOT NULL,
    date_inscription TEXT NOT NULL,
    changement INTEGER NOT NULL,
    PRIMARY KEY (challenge_id, user_id)
);
CREATE INDEX participations_changement ON participations(changement);
CREATE TABLE progressions (
    id TEXT PRIMARY KEY,
    challenge_id TEXT NOT NULL,
    user_id TEXT NOT NULL,
    chapitres_lus INTEGER NOT NULL,
    date_maj TEXT NOT NULL,
    changement INTEGER NOT NULL
);
CREATE INDEX progressions_changement ON progressions(changement);
CREATE INDEX progressions_challenge ON progressions(challenge_id, user_id);
CREATE TABLE horloge_changements (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    dernier INTEGER NOT NULL
);
INSERT INTO horloge_changements (id, dernier) VALUES (1, 0);
)sql",
};

// Reads the connection's latest error, so it must be called right after the call that failed,
// before another SQLite call on db replaces the message.
[[noreturn]] void echec(sqlite3 *db, std::string_view quoi)
{
    throw std::runtime_error(std::string(quoi) + ": " + (db != nullptr ? sqlite3_errmsg(db) : "out of memory"));
}

} // namespace

// One open connection with its prepared statements.
class SqliteChallengeStore::Connexion
{
public:
    explicit Connexion(const std::filesystem::path &file)
    {
        // NOMUTEX turns off SQLite's own locking of the connection, so two threads must not use
        // one at the same time. The write mutex and the reader pool see to that.
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(file.c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
            // A failed open can still leave a handle, which has to be closed. The message belongs
            // to that handle, so it is copied first.
            const std::string message = m_db != nullptr ? sqlite3_errmsg(m_db) : "out of memory";
            sqlite3_close(m_db);
            throw std::runtime_error("cannot open " + file.string() + ": " + message);
        }
        sqlite3_busy_timeout(m_db, 5000);
        // In WAL mode readers keep their snapshot while the writer commits, which is what lets the
        // pool work beside the single writer.
        executer("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON;");
    }
    ~Connexion()
    {
        // SQLite refuses to close a connection that still has prepared statements, so they are
        // finalized first.
        for (auto &[sql, statement] : m_statements)
            sqlite3_finalize(statement);
        sqlite3_close(m_db);
    }
    Connexion(const Connexion &) = delete;
    Connexion &operator=(const Connexion &) = delete;

    sqlite3 *db() const { return m_db; }

    // Runs one or several statements without values and drops the rows they return. Throws on
    // failure, so destructors and catch blocks here call sqlite3_exec directly instead.
    void executer(const char *sql)
    {
        char *erreur = nullptr;
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &erreur) != SQLITE_OK) {
            // Copied before sqlite3_free releases SQLite's buffer.
            const std::string message = erreur != nullptr ? erreur : sqlite3_errmsg(m_db);
            sqlite3_free(erreur);
            throw std::runtime_error(std::string("SQLite: ") + message);
        }
    }

    // A statement with its values bound, reset when it goes.
    class Requete
    {
    public:
        // Borrows the statement, which the Connexion owns. Two live Requetes of the same SQL
        // literal would share one cursor and one set of values, so one must end before the next
        // begins.
        Requete(sqlite3 *db, sqlite3_stmt *statement)
            : m_db(db),
              m_statement(statement)
        {}
        ~Requete()
        {
            // The reset ends the statement's read, which would otherwise hold its snapshot open.
            // Clearing the bindings keeps one use's values from showing up in the next.
            sqlite3_reset(m_statement);
            sqlite3_clear_bindings(m_statement);
        }
        // A copy would reset the shared statement a second time. requete can still return by
        // value, because C++17 builds the result directly in the caller's variable.
        Requete(const Requete &) = delete;
        Requete &operator=(const Requete &) = delete;

        Requete &lier(int index, std::string_view texte)
        {
            // Parameters count from 1. SQLITE_TRANSIENT makes SQLite copy the text at once, so the
            // caller's string may go before the statement runs.
            verifier(
                sqlite3_bind_text(m_statement, index, texte.data(), static_cast<int>(texte.size()), SQLITE_TRANSIENT));
            return *this;
        }
        // Needed as an exact match: a std::string converts to both string_view and optional, and
        // the call would be ambiguous without it.
        Requete &lier(int index, const std::string &texte) { return lier(index, std::string_view(texte)); }
        Requete &lier(int index, const char *texte) { return lier(index, std::string_view(texte)); }
        Requete &lier(int index, const std::optional<std::string> &texte)
        {
            // No value becomes SQL NULL, which texteOuRien turns back into nullopt; an empty
            // string stays distinct from it.
            if (texte)
                return lier(index, std::string_view(*texte));
            verifier(sqlite3_bind_null(m_statement, index));
            return *this;
        }
        Requete &lier(int index, std::int64_t nombre)
        {
            verifier(sqlite3_bind_int64(m_statement, index, nombre));
            return *this;
        }

        // True while a row is there.
        bool ligne()
        {
            const int resultat = sqlite3_step(m_statement);
            if (resultat == SQLITE_ROW)
                return true;
            // A busy database or any other error throws, so a read cut short is never taken for
            // the end of the rows.
            if (resultat != SQLITE_DONE)
                echec(m_db, "SQLite step");
            return false;
        }
        void executer()
        {
            // An INSERT or UPDATE does its work in the first step, which already reports the end.
            while (ligne()) {}
        }

        std::string texte(int colonne) const
        {
            // NULL comes back as an empty string; texteOuRien keeps the difference. The text is
            // fetched before its length, since fetching may convert the value and change the byte
            // count.
            const auto *octets = sqlite3_column_text(m_statement, colonne);
            return octets != nullptr ? std::string(reinterpret_cast<const char *>(octets),
                                                   static_cast<std::size_t>(sqlite3_column_bytes(m_statement, colonne)))
                                     : std::string();
        }
        std::optional<std::string> texteOuRien(int colonne) const
        {
            if (sqlite3_column_type(m_statement, colonne) == SQLITE_NULL)
                return std::nullopt;
            return texte(colonne);
        }
        std::int64_t entier(int colonne) const { return sqlite3_column_int64(m_statement, colonne); }
        bool estNul(int colonne) const { return sqlite3_column_type(m_statement, colonne) == SQLITE_NULL; }

    private:
        void verifier(int resultat)
        {
            if (resultat != SQLITE_OK)
                echec(m_db, "SQLite bind");
        }
        sqlite3 *m_db;
        sqlite3_stmt *m_statement;
    };

    // The statement of sql, prepared on first use and kept.
    Requete requete(const char *sql)
    {
        // A first use inserts a null pointer, and the reference lets the prepare below fill the
        // map's entry in place. After a failed prepare the entry stays null, so the next call
        // tries again.
        auto &statement = m_statements[sql];
        if (statement == nullptr &&
            sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
            echec(m_db, "SQLite prepare");
        return Requete(m_db, statement);
    }

private:
    sqlite3 *m_db = nullptr;
    // Because the address is the key, requete must be given string literals: a temporary buffer
    // could reuse an address and get another query's statement.
    std::unordered_map<const char *, sqlite3_stmt *> m_statements; // keyed by the literal's address
};

namespace {

using Requete = SqliteChallengeStore::Connexion::Requete;

// Depends on column order: the SELECT must list id, titre, description, date_debut, date_fin,
// cree_par, statut, date_maj. Only the description may be missing.
Challenge challengeDeLigne(const Requete &ligne)
{
    return {ligne.texte(0), ligne.texte(1), ligne.texteOuRien(2), ligne.texte(3),
            ligne.texte(4), ligne.texte(5), ligne.texte(6),       ligne.texte(7)};
}

// premiere is the column of the id, the other four following it: with 2, the chapter count is read
// from column 5.
ProgressionChallenge progressionDeLigne(const Requete &ligne, int premiere = 0)
{
    return {ligne.texte(premiere), ligne.texte(premiere + 1), ligne.texte(premiere + 2), ligne.entier(premiere + 3),
            ligne.texte(premiere + 4)};
}

void appliquerSchema(SqliteChallengeStore::Connexion &connexion)
{
    // Takes the write lock before the version is read. Of two processes starting together, the
    // second waits, then finds the version already raised and creates nothing twice.
    connexion.executer("BEGIN IMMEDIATE");
    try {
        std::int64_t version = 0;
        {
            // The inner block resets this read before the steps below change the schema.
            auto lire = connexion.requete("PRAGMA user_version");
            if (lire.ligne())
                version = lire.entier(0);
        }
        if (version > static_cast<std::int64_t>(kEtapesSchema.size()))
            throw std::runtime_error("the challenge database was written by a newer server (schema version " +
                                     std::to_string(version) + ")");
        // A new file has version 0, so step 0 runs and the version becomes 1; at the next opening
        // the loop has nothing to do. New steps therefore go at the end of the array, and one
        // already applied is not run again if edited.
        for (auto etape = static_cast<std::size_t>(version); etape < kEtapesSchema.size(); ++etape) {
            connexion.executer(std::string(kEtapesSchema.at(etape)).c_str());
            connexion.executer(("PRAGMA user_version = " + std::to_string(etape + 1)).c_str());
        }
        connexion.executer("COMMIT");
    } catch (...) {
        // The result is ignored so that the first exception is the one that reaches the caller.
        sqlite3_exec(connexion.db(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// A read transaction: every statement in it sees the same snapshot.
class Instantane
{
public:
    explicit Instantane(SqliteChallengeStore::Connexion &connexion)
        : m_connexion(connexion)
    {
        // A plain BEGIN takes no lock: the snapshot is fixed by the first SELECT that follows.
        m_connexion.executer("BEGIN");
    }
    // Goes around executer, which may throw, as a destructor must not.
    ~Instantane() { sqlite3_exec(m_connexion.db(), "COMMIT", nullptr, nullptr, nullptr); }
    Instantane(const Instantane &) = delete;
    Instantane &operator=(const Instantane &) = delete;

private:
    SqliteChallengeStore::Connexion &m_connexion;
};

// Works on either kind of connection: within an Ecriture it also sees that transaction's
// uncommitted rows, while a reader sees committed ones.
std::optional<Challenge> lireChallenge(SqliteChallengeStore::Connexion &connexion, const std::string &id)
{
    auto lire = connexion.requete("SELECT id, titre, description, date_debut, date_fin, cree_par, statut, date_maj "
                                  "FROM challenges WHERE id = ?1");
    lire.lier(1, id);
    if (!lire.ligne())
        return std::nullopt;
    return challengeDeLigne(lire);
}

} // namespace

// A reader connection taken from the pool for one read, given back when it goes.
class SqliteChallengeStore::Lecture
{
public:
    explicit Lecture(SqliteChallengeStore &store)
        : m_store(store)
    {
        std::unique_lock verrou(m_store.m_verrouLecteurs);
        // Blocks until a reader is free. A thread that already holds a Lecture must not ask for
        // another: with a pool of one it would wait for itself.
        m_store.m_lecteurLibre.wait(verrou, [this] { return !m_store.m_lecteursLibres.empty(); });
        m_connexion = std::move(m_store.m_lecteursLibres.back());
        m_store.m_lecteursLibres.pop_back();
    }
    ~Lecture()
    {
        {
            const std::lock_guard verrou(m_store.m_verrouLecteurs);
            m_store.m_lecteursLibres.push_back(std::move(m_connexion));
        }
        // Notified after the lock is released, so that the woken thread can take it at once.
        m_store.m_lecteurLibre.notify_one();
    }
    Lecture(const Lecture &) = delete;
    Lecture &operator=(const Lecture &) = delete;

    Connexion &operator*() { return *m_connexion; }

private:
    SqliteChallengeStore &m_store;
    std::unique_ptr<Connexion> m_connexion;
};

// The mutex is held until this object is destroyed, not just until commit(), so a thread must drop
// one Ecriture before asking for the next. As std::mutex requires, it must be destroyed on the
// thread that created it.
class SqliteChallengeStore::EcritureSqlite : public ChallengeStore::Ecriture
{
public:
    EcritureSqlite(std::mutex &verrou, Connexion &connexion)
        : m_verrou(verrou),
          m_connexion(connexion)
    {
        // The mutex, taken in the initializer list, keeps this process's writers apart; IMMEDIATE
        // does the same between processes. The last number read next therefore cannot be handed
        // out twice.
        m_connexion.executer("BEGIN IMMEDIATE");
        auto lire = m_connexion.requete("SELECT dernier FROM horloge_changements WHERE id = 1");
        if (lire.ligne())
            m_dernier = lire.entier(0);
    }
    ~EcritureSqlite() override
    {
        // Without a successful commit() everything is undone. The numbers used are forgotten too,
        // since the stored one changes only in commit().
        if (!m_fini)
            sqlite3_exec(m_connexion.db(), "ROLLBACK", nullptr, nullptr, nullptr);
    }

    std::optional<Challenge> challenge(const std::string &id) override { return lireChallenge(m_connexion, id); }

    std::optional<ProgressionChallenge> progression(const std::string &id) override
    {
        auto lire = m_connexion.requete(
            "SELECT id, challenge_id, user_id, chapitres_lus, date_maj FROM progressions WHERE id = ?1");
        lire.lier(1, id);
        if (!lire.ligne())
            return std::nullopt;
        return progressionDeLigne(lire);
    }

    // Takes no change number, so a new pseudo or photo does not show up in changementsDepuis;
    // membres reads the pseudo from this table.
    void enregistrerProfil(const ProfilUtilisateur &profil) override
    {
        auto ecrire = m_connexion.requete(
            "INSERT INTO profils (id, pseudo, photo_path, role, date_creation) VALUES (?1, ?2, ?3, ?4, ?5) "
            "ON CONFLICT (id) DO UPDATE SET pseudo = excluded.pseudo, photo_path = excluded.photo_path, "
            "role = excluded.role, date_creation = excluded.date_creation");
        ecrire.lier(1, profil.id).lier(2, profil.pseudo).lier(3, profil.photoPath).lier(4, profil.role);
        ecrire.lier(5, profil.dateCreation).executer();
    }

    void enregistrerChallenge(const Challenge &c) override
    {
        // REPLACE drops the old row with its old number. A challenge thus appears once among the
        // changes, under its latest number, and a client that already had it receives it again.
        auto ecrire = m_connexion.requete(
            "INSERT OR REPLACE INTO challenges (id, titre, description, date_debut, date_fin, cree_par, statut, "
            "date_maj, debut_us, changement) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
        ecrire.lier(1, c.id).lier(2, c.titre).lier(3, c.description).lier(4, c.dateDebut).lier(5, c.dateFin);
        ecrire.lier(6, c.creePar).lier(7, c.statut).lier(8, c.dateMaj);
        // The start is also kept as a number so that challengesOuverts can sort by it. A date that
        // gives no value counts as 0.
        ecrire.lier(9, Horodatage::microsecondes(c.dateDebut).value_or(0)).lier(10, numeroSuivant()).executer();
    }

    // Replaces by id, not by user: one user may have several progressions in a challenge, among
    // which membres picks.
    void enregistrerProgression(const ProgressionChallenge &p) override
    {
        auto ecrire = m_connexion.requete(
            "INSERT OR REPLACE INTO progressions (id, challenge_id, user_id, chapitres_lus, date_maj, changement) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
        ecrire.lier(1, p.id).lier(2, p.challengeId).lier(3, p.userId).lier(4, p.chapitresLus).lier(5, p.dateMaj);
        ecrire.lier(6, numeroSuivant()).executer();
    }

    bool ajouterParticipation(const ParticipationChallenge &p) override
    {
        {
            // Joining again returns false before a number is taken: the first inscription date
            // stays and clients see no change.
            auto lire = m_connexion.requete("SELECT 1 FROM participations WHERE challenge_id = ?1 AND user_id = ?2");
            lire.lier(1, p.challengeId).lier(2, p.userId);
            if (lire.ligne())
                return false;
        }
        auto ecrire = m_connexion.requete("INSERT INTO participations (challenge_id, user_id, date_inscription, "
                                          "changement) VALUES (?1, ?2, ?3, ?4)");
        ecrire.lier(1, p.challengeId).lier(2, p.userId).lier(3, p.dateInscription).lier(4, numeroSuivant());
        ecrire.executer();
        return true;
    }

    void commit() override
    {
        {
            // Saved in the same transaction as the rows, so changementsDepuis never sees rows
            // numbered beyond the stored mark.
            auto ecrire = m_connexion.requete("UPDATE horloge_changements SET dernier = ?1 WHERE id = 1");
            ecrire.lier(1, m_dernier).executer();
        }
        m_connexion.executer("COMMIT");
        // Set only once COMMIT has succeeded; if it throws, the destructor still rolls back.
        m_fini = true;
    }

private:
    // Never behind the clock, always ahead of the last number handed out, even when the clock
    // steps back.
    NumeroChangement numeroSuivant()
    {
        // With 1000 as the last number, a clock at 5000 gives 5000, a second row in the same
        // microsecond gives 5001, and a clock set back to 900 then gives 5002.
        m_dernier = std::max(Horodatage::maintenant(), m_dernier + 1);
        return m_dernier;
    }

    std::unique_lock<std::mutex> m_verrou;
    Connexion &m_connexion;
    NumeroChangement m_dernier = 0;
    bool m_fini = false;
};

SqliteChallengeStore::SqliteChallengeStore(const std::filesystem::path &file, unsigned lecteurs)
{
    // A bare file name has an empty parent path, for which there is no directory to create.
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path());
    m_ecrivain = std::make_unique<Connexion>(file);
    // Done before the readers open, so that they find the tables in place.
    appliquerSchema(*m_ecrivain);
    // At least one reader, even when 0 is asked for: with an empty pool, each read would wait
    // forever.
    for (unsigned i = 0; i < std::max(1u, lecteurs); ++i) {
        m_lecteursLibres.push_back(std::make_unique<Connexion>(file));
        // Makes SQLite refuse writes on this connection, keeping them all on the writer behind its
        // mutex.
        m_lecteursLibres.back()->executer("PRAGMA query_only = ON");
    }
}

// Defined here, where Connexion is a complete type that unique_ptr can delete. Each Ecriture must
// be gone by then, as it refers to the store's mutex and connection.
SqliteChallengeStore::~SqliteChallengeStore() = default;

std::unique_ptr<ChallengeStore::Ecriture> SqliteChallengeStore::ecrire()
{
    return std::make_unique<EcritureSqlite>(m_verrouEcriture, *m_ecrivain);
}

ChangementsDepuis SqliteChallengeStore::changementsDepuis(NumeroChangement depuis, std::size_t limite)
{
    // The declaration order matters: Instantane goes first and ends its transaction, then Lecture
    // returns the connection to the pool.
    Lecture lecture(*this);
    Connexion &c = *lecture;
    const Instantane instantane(c);
    ChangementsDepuis changements;
    {
        auto lire = c.requete("SELECT dernier FROM horloge_changements WHERE id = 1");
        changements.jusquA = lire.ligne() ? lire.entier(0) : 0;
    }
    {
        // When more rows changed than one answer carries, the view stops at the limit-th one.
        auto borne = c.requete("SELECT changement FROM ("
                               " SELECT changement FROM challenges WHERE changement > ?1"
                               " UNION ALL SELECT changement FROM participations WHERE changement > ?1"
                               " UNION ALL SELECT changement FROM progressions WHERE changement > ?1)"
                               " ORDER BY changement LIMIT 1 OFFSET ?2");
        // With changes 5, 7 and 9, a mark of 4 and a limit of 2, the offset is 1 and the answer
        // stops at 7; the next call, from 7, gets 9. With fewer rows than the limit there is no
        // such row, and the last number stands.
        borne.lier(1, depuis).lier(2, static_cast<std::int64_t>(limite) - 1);
        // A limit of 0 means no limit: the query is not even run.
        if (limite > 0 && borne.ligne())
            changements.jusquA = borne.entier(0);
    }
    // A mark ahead of every number (from a store since replaced, or made up) gets the store's
    // own last number back, so that the client follows this store from now on.
    if (changements.jusquA <= depuis)
        return changements;
    {
        // The three reads share the range after depuis up to and including jusquA. As each number
        // marks a single row, the lists together hold at most limite rows when a limit is set.
        auto lire = c.requete("SELECT id, titre, description, date_debut, date_fin, cree_par, statut, date_maj "
                              "FROM challenges WHERE changement > ?1 AND changement <= ?2 ORDER BY changement");
        lire.lier(1, depuis).lier(2, changements.jusquA);
        while (lire.ligne())
            changements.challenges.push_back(challengeDeLigne(lire));
    }
    {
        auto lire = c.requete("SELECT challenge_id, user_id, date_inscription FROM participations "
                              "WHERE changement > ?1 AND changement <= ?2 ORDER BY changement");
        lire.lier(1, depuis).lier(2, changements.jusquA);
        while (lire.ligne())
            changements.participations.push_back({lire.texte(0), lire.texte(1), lire.texte(2)});
    }
    {
        auto lire = c.requete("SELECT id, challenge_id, user_id, chapitres_lus, date_maj FROM progressions "
                              "WHERE changement > ?1 AND changement <= ?2 ORDER BY changement");
        lire.lier(1, depuis).lier(2, changements.jusquA);
        while (lire.ligne())
            changements.progressions.push_back(progressionDeLigne(lire));
    }
    return changements;
}

std::vector<Challenge> SqliteChallengeStore::challengesOuverts()
{
    Lecture lecture(*this);
    auto lire = (*lecture).requete(
        "SELECT id, titre, description, date_debut, date_fin, cree_par, statut, date_maj FROM challenges "
        "WHERE statut != ?1 ORDER BY debut_us DESC, id");
    // Only this status is left out here; such challenges keep their row and still reach clients
    // through changementsDepuis.
    lire.lier(1, std::string_view(Challenge::kStatutSupprime));
    std::vector<Challenge> challenges;
    while (lire.ligne())
        challenges.push_back(challengeDeLigne(lire));
    return challenges;
}

std::optional<Challenge> SqliteChallengeStore::challenge(const std::string &id)
{
    Lecture lecture(*this);
    return lireChallenge(*lecture, id);
}

std::optional<std::vector<Membre>> SqliteChallengeStore::membres(const std::string &challengeId)
{
    Lecture lecture(*this);
    Connexion &c = *lecture;
    const Instantane instantane(c);
    // An unknown challenge gives nullopt, while one that nobody joined gives an empty list.
    if (!lireChallenge(c, challengeId))
        return std::nullopt;
    std::vector<Membre> membres;
    std::unordered_map<std::string, std::size_t> parUtilisateur;
    {
        // The LEFT JOIN keeps a participant without a profile, whose pseudo is then nullopt.
        auto lire = c.requete("SELECT pa.user_id, pr.pseudo FROM participations pa "
                              "LEFT JOIN profils pr ON pr.id = pa.user_id WHERE pa.challenge_id = ?1");
        lire.lier(1, challengeId);
        while (lire.ligne()) {
            // The size before the push is the index of the member about to be added. An index
            // stays valid when the vector grows, where a pointer would not.
            parUtilisateur.emplace(lire.texte(0), membres.size());
            membres.push_back({lire.texte(0), lire.texteOuRien(1), std::nullopt});
        }
    }
    {
        auto lire = c.requete("SELECT id, challenge_id, user_id, chapitres_lus, date_maj FROM progressions "
                              "WHERE challenge_id = ?1");
        lire.lier(1, challengeId);
        while (lire.ligne()) {
            const auto trouve = parUtilisateur.find(lire.texte(2));
            if (trouve == parUtilisateur.end())
                continue; // a counter of someone who has not joined: not ranked
            auto &meilleure = membres.at(trouve->second).progression;
            ProgressionChallenge p = progressionDeLigne(lire);
            // Only a strictly higher count replaces the one kept: of 3, 7 and 7, the first 7 read
            // stays. A member without any progression keeps nullopt.
            if (!meilleure || p.chapitresLus > meilleure->chapitresLus)
                meilleure = std::move(p);
        }
    }
    return membres;
}
