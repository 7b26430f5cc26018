/*
 * Creates and upgrades the application database from numbered SQL blocks, and fills its seed rows
 * through prepared statements. preparer compares the file's user_version with the known version,
 * checks again inside a transaction, then either creates everything or runs the steps the file has
 * not had, and stores the new version last. Creation and upgrades share the same blocks, so new
 * and old files get later tables and columns from the same SQL. A block that existing files have
 * run must therefore not be edited to change the schema: those files would not run it again.
 */
#include "AppDatabaseSchema.h"

#include "core/utils/Logging.h"

#include "SeedVersetsRotation.h"
#include "SqliteConnection.h"
#include "core/constants/AppConstants.h"
#include "core/constants/LanguesEmbarquees.h"
#include "core/errors/SefaluError.h"

#include <array>

namespace {

// The build stops here unless both constants are raised together. A schema change also needs its
// block in blocs(), the loop bound in creer and a line in kMisesAJour.
static_assert(AppDatabaseSchema::version == AppConstants::versionSchemaAppDb);

// Shared by the base schema and the blocks that recreate these tables on files that lack them.
const QString tableSurlignages = QStringLiteral(R"(surlignages (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    langue TEXT NOT NULL,
    livre_abreviation TEXT NOT NULL,
    chapitre INTEGER NOT NULL,
    verset INTEGER NOT NULL,
    couleur TEXT NOT NULL,
    UNIQUE(langue, livre_abreviation, chapitre, verset)
))");
// Leaves out CREATE INDEX, so that each block can put it in front with or without IF NOT EXISTS.
// These texts must stay above the blocks built from them, because globals of one source file are
// initialized in order of definition.
const QString indexSurlignages =
    QStringLiteral("idx_surlignages_chapitre ON surlignages(langue, livre_abreviation, chapitre)");

// The row holds the book name and the verse text itself. UNIQUE allows one row per verse and
// language, so a second plain INSERT for the same verse fails.
const QString tableFavoris = QStringLiteral(R"(favoris (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    langue TEXT NOT NULL,
    livre_abreviation TEXT NOT NULL,
    livre_nom TEXT NOT NULL,
    chapitre INTEGER NOT NULL,
    verset INTEGER NOT NULL,
    texte TEXT NOT NULL,
    date_ajout TEXT NOT NULL,
    UNIQUE(langue, livre_abreviation, chapitre, verset)
))");
const QString indexFavoris = QStringLiteral("idx_favoris_date ON favoris(date_ajout)");

// livre_id is not declared here: block 4 adds it, on new files as on old ones.
const QString blocBase = QStringLiteral(R"(
-- Reading plans and the chapters read in each
CREATE TABLE plans_lecture (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    nom TEXT NOT NULL,
    duree_jours INTEGER NOT NULL,
    chapitres_par_jour REAL NOT NULL,
    total_chapitres INTEGER NOT NULL,
    livre_abreviations TEXT,
    date_debut TEXT NOT NULL,
    date_fin_prevue TEXT NOT NULL,
    actif INTEGER NOT NULL DEFAULT 1
);
CREATE TABLE progression_lecture (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    plan_id INTEGER NOT NULL REFERENCES plans_lecture(id) ON DELETE CASCADE,
    livre_abreviation TEXT NOT NULL,
    chapitre INTEGER NOT NULL,
    date_lecture TEXT NOT NULL,
    UNIQUE(plan_id, livre_abreviation, chapitre)
);
-- Verse of the day
CREATE TABLE versets_rotation (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    livre_abreviation TEXT NOT NULL,
    chapitre INTEGER NOT NULL,
    verset INTEGER NOT NULL,
    ordre_rotation INTEGER NOT NULL,
    date_affectee TEXT
);
CREATE TABLE )") %
    tableSurlignages % QStringLiteral(";\nCREATE TABLE ") % tableFavoris % QStringLiteral(R"(;
CREATE INDEX idx_progression_plan ON progression_lecture(plan_id);
CREATE INDEX idx_rotation_ordre ON versets_rotation(ordre_rotation);
CREATE INDEX )") %
    indexSurlignages % QStringLiteral(";\nCREATE INDEX ") % indexFavoris % QStringLiteral(";\n");

// On a new file blocBase has already made this table and index, and IF NOT EXISTS turns the block
// into a no-op.
const QString blocSurlignages = QStringLiteral("CREATE TABLE IF NOT EXISTS ") % tableSurlignages %
    QStringLiteral(";\nCREATE INDEX IF NOT EXISTS ") % indexSurlignages % QStringLiteral(";\n");

const QString blocFavoris = QStringLiteral("CREATE TABLE IF NOT EXISTS ") % tableFavoris %
    QStringLiteral(";\nCREATE INDEX IF NOT EXISTS ") % indexFavoris % QStringLiteral(";\n");

// SQLite has no IF NOT EXISTS for ADD COLUMN: a second run would fail on the duplicate column, so
// the version tests must keep this to one run per file. The column is nullable because the table
// may already hold rows.
const QString blocLivreId = QStringLiteral("ALTER TABLE versets_rotation ADD COLUMN livre_id INTEGER;");

// When a highlight was last set (UTC, "Z"), so that an import keeps the newer colour of a
// verse; rows from before this column have none and give way to any dated one.
const QString blocDateSurlignages = QStringLiteral("ALTER TABLE surlignages ADD COLUMN date_maj TEXT;");

// No foreign key links these tables, unlike progression_lecture: deleting a challenge leaves its
// participants and progression rows in place unless they are deleted too.
const QString blocChallenges = QStringLiteral(R"(
-- The local user and the group reading challenges
CREATE TABLE IF NOT EXISTS users_profile (
    id TEXT PRIMARY KEY,
    pseudo TEXT NOT NULL,
    photo_path TEXT,
    role TEXT NOT NULL DEFAULT 'user',
    date_creation TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS challenges (
    id TEXT PRIMARY KEY,
    titre TEXT NOT NULL,
    description TEXT,
    date_debut TEXT NOT NULL,
    date_fin TEXT NOT NULL,
    cree_par TEXT NOT NULL,
    statut TEXT NOT NULL DEFAULT 'en_attente',
    sync_status TEXT NOT NULL DEFAULT 'pending',
    date_maj TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS challenge_participants (
    challenge_id TEXT NOT NULL,
    user_id TEXT NOT NULL,
    date_inscription TEXT NOT NULL,
    PRIMARY KEY (challenge_id, user_id)
);
CREATE TABLE IF NOT EXISTS challenge_progression (
    id TEXT PRIMARY KEY,
    challenge_id TEXT NOT NULL,
    user_id TEXT NOT NULL,
    chapitres_lus INTEGER NOT NULL DEFAULT 0,
    date_maj TEXT NOT NULL,
    sync_status TEXT NOT NULL DEFAULT 'pending'
);
CREATE INDEX IF NOT EXISTS idx_challenge_participants_challenge ON challenge_participants(challenge_id);
CREATE INDEX IF NOT EXISTS idx_challenge_progression_challenge ON challenge_progression(challenge_id);
)");

const QString blocLangues = QStringLiteral(R"(
-- Bible languages present on this device
CREATE TABLE IF NOT EXISTS langues_installees (
    code TEXT PRIMARY KEY,
    nom TEXT NOT NULL,
    label TEXT NOT NULL,
    seulement_nt INTEGER NOT NULL DEFAULT 0,
    embarquee INTEGER NOT NULL DEFAULT 0,
    date_installation TEXT NOT NULL
);
)");

// Blocks are numbered from 1, as in the upgrade table below.
void executerBlocNumero(SqliteConnection &connection, int numero)
{
    // Built on the first call and kept. Block 1 is at index 0, and at() needs a number from 1 to
    // the size of the list.
    static const QStringList tous = AppDatabaseSchema::blocs();
    AppDatabaseSchema::executerBloc(connection, tous.at(numero - 1));
}

void semerVersetsRotation(SqliteConnection &connection)
{
    // Names livre_id, so block 4 must have run on this file before.
    auto insertion = connection.prepare(
        QStringLiteral("INSERT INTO versets_rotation (livre_id, livre_abreviation, chapitre, verset, ordre_rotation) "
                       "VALUES (?, ?, ?, ?, ?)"));
    int ordre = 0;
    for (const VersetRotationSeed &verset : SeedVersetsRotation::versets()) {
        // The increment comes before the value is used, so the rotation order starts at 1 and
        // follows the seed list.
        insertion.bindAll(
            {verset.livreId, QString::fromLatin1(verset.livreAbreviation), verset.chapitre, verset.verset, ++ordre});
        insertion.execute();
        // SQLite refuses new bindings on a statement that has been stepped and not reset.
        insertion.reset();
    }
}

void remplacerVersetsRotation(SqliteConnection &connection)
{
    // The assigned dates go with the rows. Because id is AUTOINCREMENT, the new rows continue
    // after the highest id ever used, so an id kept from before matches none of them.
    connection.execute(QStringLiteral("DELETE FROM versets_rotation"));
    semerVersetsRotation(connection);
}

// A language already present keeps its row (and its date of installation).
void semerLanguesInstallees(SqliteConnection &connection, const QDateTime &maintenantUtc)
{
    // An invalid QDateTime would format as an empty string, which NOT NULL accepts; throwing here
    // aborts the caller's transaction instead.
    if (!maintenantUtc.isValid())
        throw InvalidInputError(QStringLiteral("No valid current time to date the installed languages"));
    const QString dateInstallation = maintenantUtc.toUTC().toString(Qt::ISODateWithMs);
    auto insertion = connection.prepare(QStringLiteral(
        "INSERT OR IGNORE INTO langues_installees (code, nom, label, seulement_nt, embarquee, date_installation) "
        "VALUES (?, ?, ?, ?, 1, ?)"));
    for (const LangueEmbarquee &langue : languesEmbarquees()) {
        insertion.bindAll({langue.code, langue.nom, langue.label, langue.seulementNt ? 1 : 0, dateInstallation});
        insertion.execute();
        insertion.reset();
    }
}

void creer(SqliteConnection &connection, const QDateTime &maintenantUtc)
{
    // The bound is the number of blocks. Block 4 must come before the rotation seed, which fills
    // livre_id, and block 6 before the languages, which need its table.
    for (int numero = 1; numero <= 7; ++numero)
        executerBlocNumero(connection, numero);
    semerVersetsRotation(connection);
    semerLanguesInstallees(connection, maintenantUtc);
}

// One upgrade step. The lambdas in the table capture nothing, which is what lets them convert to
// this plain function pointer.
struct EtapeMiseAJour
{
    // A schema version, not a block number: the step for 8 runs block 7, and the step for 7 runs
    // no block.
    int depuisAvant; // runs for files whose version is below this one
    void (*travail)(SqliteConnection &, const QDateTime &);
};

// In order; every line whose condition holds runs. Every upgrade ends with exactly
// the seeded rotation, whatever the rows an older build left.
constexpr std::array<EtapeMiseAJour, 7> kMisesAJour{{
    {2, [](SqliteConnection &c, const QDateTime &) { executerBlocNumero(c, 2); }},
    {3, [](SqliteConnection &c, const QDateTime &) { executerBlocNumero(c, 3); }},
    {4,
     [](SqliteConnection &c, const QDateTime &) {
         // The column must exist before the seed rows fill it. Older rows have no livre_id and are
         // replaced, not completed.
         executerBlocNumero(c, 4);
         remplacerVersetsRotation(c);
     }},
    {5, [](SqliteConnection &c, const QDateTime &) { executerBlocNumero(c, 5); }},
    {6,
     [](SqliteConnection &c, const QDateTime &maintenant) {
         executerBlocNumero(c, 6);
         semerLanguesInstallees(c, maintenant);
     }},
    {7, [](SqliteConnection &c, const QDateTime &) { remplacerVersetsRotation(c); }},
    {8, [](SqliteConnection &c, const QDateTime &) { executerBlocNumero(c, 7); }},
}};

void mettreAJour(SqliteConnection &connection, int ancienneVersion, const QDateTime &maintenantUtc)
{
    // The version compared stays the one first read. A file at 5 skips the steps for 2 to 5 and
    // runs those for 6, 7 and 8: block 6 with the languages, the rotation, then block 7.
    for (const EtapeMiseAJour &etape : kMisesAJour) {
        if (ancienneVersion < etape.depuisAvant)
            etape.travail(connection, maintenantUtc);
    }
}

// True when the file needs the creation or an upgrade. A file from a newer build is
// never touched: its schema may hold changes this build knows nothing about, and
// writing our version into it would make the newer build skip its own steps.
bool doitEtrePreparee(const SqliteConnection &connection, int versionFichier)
{
    if (versionFichier < 0) {
        throw DatabaseError(
            QStringLiteral("%1 has an unknown schema version (%2)").arg(connection.path()).arg(versionFichier));
    }
    if (versionFichier > AppDatabaseSchema::version) {
        qCWarning(lcAppDatabaseSchema).noquote()
            << QStringLiteral("%1 was written by a newer version of %2 (schema version %3, this one knows %4); "
                              "it was left unchanged")
                   .arg(connection.path(), AppConstants::nomApplication)
                   .arg(versionFichier)
                   .arg(AppDatabaseSchema::version);
        return false;
    }
    return versionFichier < AppDatabaseSchema::version;
}
} // namespace

QStringList AppDatabaseSchema::blocs()
{
    return {blocBase, blocSurlignages, blocFavoris, blocLivreId, blocChallenges, blocLangues, blocDateSurlignages};
}

void AppDatabaseSchema::executerBloc(SqliteConnection &connection, const QString &bloc)
{
    // The split knows no SQL: a ";" inside a string literal, a trigger body or a "--" comment
    // would cut a statement in two. A comment line stays attached to the statement after it, and
    // the blank piece after the last ";" is skipped.
    const QStringList instructions = bloc.split(u';');
    for (const QString &brute : instructions) {
        const QString instruction = brute.trimmed();
        if (!instruction.isEmpty())
            connection.execute(instruction);
    }
}

void AppDatabaseSchema::preparer(SqliteConnection &connection, const QDateTime &maintenantUtc)
{
    // Has no effect inside a transaction, hence before it.
    connection.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    // An up-to-date file stops here without starting a transaction.
    if (!doitEtrePreparee(connection, connection.userVersion()))
        return;
    connection.transaction([&] {
        // Read again under the write lock: another process may have prepared the file meanwhile.
        const int ancienneVersion = connection.userVersion();
        if (!doitEtrePreparee(connection, ancienneVersion))
            return;
        // SQLite gives a new file user_version 0. The base block uses plain CREATE TABLE, so it
        // fails on a file at 0 that already holds these tables.
        if (ancienneVersion == 0)
            creer(connection, maintenantUtc);
        else
            mettreAJour(connection, ancienneVersion, maintenantUtc);
        // The next opening chooses its steps from this number alone, so it is set once all of them
        // have succeeded.
        connection.setUserVersion(version);
    });
}
