/*
 * Checks how AppDatabaseSchema brings an application database to the current version, whether the
 * file is new, older, newer or impossible to upgrade. The helpers turn rows, columns, constraints
 * and whole files into lists of text, so that states before and after can be compared with one
 * QCOMPARE. Older files are rebuilt by running the schema blocks of their version and filling them
 * with a reader's data, then handed to preparer(). An upgraded file is compared with a newly
 * installed one, and a failed or refused upgrade with a snapshot taken just before it. Each test
 * works on files of its own in a shared temporary folder.
 */
#include "core/constants/AppConstants.h"
#include "core/constants/LivresCanoniques.h"
#include "core/errors/SefaluError.h"
#include "data/database/AppDatabaseSchema.h"
#include "data/database/SqliteConnection.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// The clock is passed to preparer(), so seeded dates can be compared exactly. The 123 milliseconds
// show that they are stored to that precision.
const QDateTime kMaintenant(QDate(2025, 3, 1), QTime(8, 15, 30, 123), Qt::UTC);
const QString kDateMaintenant = QStringLiteral("2025-03-01T08:15:30.123Z");
// Differs from kDateMaintenant so that a row kept from the old file can be told from a row just
// seeded.
const QString kDateAncienne = QStringLiteral("2024-06-01T10:00:00.000Z");

// Keeps NULL distinct from an empty text, which toString() alone would turn into the same thing.
QString enTexte(const QVariant &valeur)
{
    return valeur.isNull() ? QStringLiteral("NULL") : valeur.toString();
}

// Each row as its values in column order, joined by "|".
QStringList lignes(SqliteConnection &connexion, const QString &sql, const QVariantList &args = {})
{
    // Arguments are bound in order to the "?" of the query; with none given, the query runs as it
    // stands.
    auto requete = connexion.prepare(sql);
    requete.bindAll(args);
    QStringList resultat;
    while (requete.step()) {
        QStringList valeurs;
        for (int i = 0; i < requete.columnCount(); ++i)
            valeurs << enTexte(requete.value(i));
        resultat << valeurs.join(u'|');
    }
    return resultat;
}

QStringList lignesTable(SqliteConnection &connexion, const QString &table)
{
    // Table names come from the test itself or from sqlite_master.
    return lignes(connexion, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
}

// The stored SQL text is part of each line, so two schemas are equal only if their declarations
// are written alike, not merely equivalent. Views and triggers are included, which
// echecAnnuleTout() relies on for its sabotage.
QStringList schema(SqliteConnection &connexion)
{
    return lignes(connexion, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name"));
}

// Leaves out SQLite's internal tables, whose names start with "sqlite_", so that the lists
// expected by the tests hold only declared tables.
QStringList tables(SqliteConnection &connexion)
{
    return lignes(connexion,
                  QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                 "AND name NOT LIKE 'sqlite_%' ORDER BY name"));
}

// Everything a step could change: version, schema and every row of every table.
QStringList etatComplet(SqliteConnection &connexion)
{
    QStringList etat{QString::number(connexion.userVersion())};
    etat << schema(connexion);
    // Unlike tables(), this keeps SQLite's internal tables, so a change to their rows would show
    // as well.
    const QStringList noms = lignes(connexion,
                                    QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                   "ORDER BY name"));
    // Each row is prefixed with its table, as in "favoris:1|fr|...", so a row that moved to
    // another table cannot pass for an unchanged one.
    for (const QString &table : noms) {
        for (const QString &ligne : lignesTable(connexion, table))
            etat << table + u':' + ligne;
    }
    return etat;
}

// The id is left out but still sets the order: an upgraded file has already used ids for its old
// rows, and the comparison with a new installation must not depend on them.
QStringList rotation(SqliteConnection &connexion)
{
    return lignes(connexion,
                  QStringLiteral("SELECT livre_id, livre_abreviation, chapitre, verset, ordre_rotation, "
                                 "date_affectee FROM versets_rotation ORDER BY id"));
}

// Creates the file when it is missing and opens it as it is otherwise, so the same call serves new
// files and those reopened by a test.
std::unique_ptr<SqliteConnection> ouvrir(const QString &chemin)
{
    return std::make_unique<SqliteConnection>(chemin, SqliteConnection::Mode::ReadWriteCreate);
}

// A file as an older build left it: the blocks of its time, then its version.
void construireAncienneBase(SqliteConnection &connexion, int version)
{
    const QStringList blocs = AppDatabaseSchema::blocs();
    // Version 7 changed rows only: its files have the blocks of version 6.
    const int nombre = version >= 8 ? 7 : std::min(version, 6);
    for (int i = 0; i < nombre; ++i)
        AppDatabaseSchema::executerBloc(connexion, blocs.at(i));
    // Without this the file would keep SQLite's default of 0 and look like a new one to
    // preparer(), whatever tables it holds.
    connexion.setUserVersion(version);
}

// The reader's data of an older file, in the tables that existed at its version.
void remplirAncienneBase(SqliteConnection &c, int version)
{
    // Both plans are inserted into an empty table, so they get ids 1 and 2, which the progress
    // rows below refer to. On a table that already holds plans those references would be wrong.
    const QString plan = QStringLiteral(
        "INSERT INTO plans_lecture (nom, duree_jours, chapitres_par_jour, total_chapitres, livre_abreviations, "
        "date_debut, date_fin_prevue, actif) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    // 1189 chapters over 365 days give 3.26 a day. The invalid QVariant stores NULL in place of a
    // list of books.
    c.execute(plan,
              {QStringLiteral("Bible en un an"), 365, 3.26, 1189, QVariant(), QStringLiteral("2024-01-01T00:00:00.000"),
               QStringLiteral("2024-12-31T00:00:00.000"), 1});
    c.execute(plan,
              {QStringLiteral("Évangiles"), 30, 2.97, 89, QStringLiteral("mt,mc,lc,jo"),
               QStringLiteral("2024-02-01T00:00:00.000"), QStringLiteral("2024-03-02T00:00:00.000"), 0});
    const QString progression = QStringLiteral(
        "INSERT INTO progression_lecture (plan_id, livre_abreviation, chapitre, date_lecture) VALUES (?, ?, ?, ?)");
    // Two chapters for plan 1 and one for plan 2: suppressionPlanEnCascade() deletes plan 1 and
    // expects only the row of plan 2 to remain.
    c.execute(progression, {1, QStringLiteral("gn"), 1, QStringLiteral("2024-01-01T07:30:00.000")});
    c.execute(progression, {1, QStringLiteral("gn"), 2, QStringLiteral("2024-01-01T07:40:00.000")});
    c.execute(progression, {2, QStringLiteral("mt"), 1, QStringLiteral("2024-02-01T21:00:00.000")});
    // No date_maj is given, because the column does not exist in the files of versions 1 to 7.
    c.execute(QStringLiteral("INSERT INTO surlignages (langue, livre_abreviation, chapitre, verset, couleur) "
                             "VALUES (?, ?, ?, ?, ?)"),
              {QStringLiteral("fr"), QStringLiteral("jo"), 3, 16, QStringLiteral("#FFF59D")});
    c.execute(QStringLiteral("INSERT INTO favoris (langue, livre_abreviation, livre_nom, chapitre, verset, texte, "
                             "date_ajout) VALUES (?, ?, ?, ?, ?, ?, ?)"),
              {QStringLiteral("fr"), QStringLiteral("ps"), QStringLiteral("Psaumes"), 23, 1,
               QStringLiteral("L'Éternel est mon berger"), QStringLiteral("2024-03-03T12:00:00.000")});

    // Rotation rows an older build left behind: one already shown, one beyond the 91.
    if (version >= 4) {
        // From version 4 the table has livre_id, and these rows fill it: 43 for "jo", 1 for "gn".
        const QString verset = QStringLiteral("INSERT INTO versets_rotation (livre_id, livre_abreviation, chapitre, "
                                              "verset, ordre_rotation, date_affectee) VALUES (?, ?, ?, ?, ?, ?)");
        c.execute(verset, {43, QStringLiteral("jo"), 3, 16, 1, QStringLiteral("2024-06-01")});
        c.execute(verset, {1, QStringLiteral("gn"), 1, 1, 92, QVariant()});
    } else {
        // Before version 4 there is no livre_id to fill. The same insert also works on a current
        // table, where that column accepts NULL and ordre_rotation need not be unique;
        // suppressionPlanEnCascade() uses it that way.
        const QString verset = QStringLiteral("INSERT INTO versets_rotation (livre_abreviation, chapitre, verset, "
                                              "ordre_rotation, date_affectee) VALUES (?, ?, ?, ?, ?)");
        c.execute(verset, {QStringLiteral("jo"), 3, 16, 1, QStringLiteral("2024-06-01")});
        c.execute(verset, {QStringLiteral("gn"), 1, 1, 92, QVariant()});
    }

    // One profile, one challenge, one participation and one progress row, tied together by
    // repeating the same ids. The columns with a default, such as statut and sync_status, are left
    // to it.
    if (version >= 5) {
        c.execute(
            QStringLiteral("INSERT INTO users_profile (id, pseudo, photo_path, date_creation) VALUES (?, ?, ?, ?)"),
            {QStringLiteral("6f1c2a5e-8d3b-4c1e-9f7a-2b4d6e8f0a1c"), QStringLiteral("Ruth"), QVariant(),
             kDateAncienne});
        c.execute(
            QStringLiteral("INSERT INTO challenges (id, titre, description, date_debut, date_fin, cree_par, date_maj) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {QStringLiteral("0b9e3d4c-1a2f-4e5d-8c7b-6a5f4e3d2c1b"), QStringLiteral("Actes en juin"), QVariant(),
             QStringLiteral("2024-06-01"), QStringLiteral("2024-06-30"),
             QStringLiteral("6f1c2a5e-8d3b-4c1e-9f7a-2b4d6e8f0a1c"), kDateAncienne});
        c.execute(QStringLiteral("INSERT INTO challenge_participants (challenge_id, user_id, date_inscription) "
                                 "VALUES (?, ?, ?)"),
                  {QStringLiteral("0b9e3d4c-1a2f-4e5d-8c7b-6a5f4e3d2c1b"),
                   QStringLiteral("6f1c2a5e-8d3b-4c1e-9f7a-2b4d6e8f0a1c"), kDateAncienne});
        c.execute(
            QStringLiteral("INSERT INTO challenge_progression (id, challenge_id, user_id, chapitres_lus, date_maj) "
                           "VALUES (?, ?, ?, ?, ?)"),
            {QStringLiteral("3c2b1a0f-9e8d-4c7b-a6f5-e4d3c2b1a09f"),
             QStringLiteral("0b9e3d4c-1a2f-4e5d-8c7b-6a5f4e3d2c1b"),
             QStringLiteral("6f1c2a5e-8d3b-4c1e-9f7a-2b4d6e8f0a1c"), 12, kDateAncienne});
    }

    // At version 6 the reader had removed a built-in language and downloaded another.
    if (version >= 6) {
        // The blocks create this table without filling it, so these two rows are all it holds. The
        // code is the primary key: on a table that was already seeded, inserting "fr" would fail.
        const QString langue =
            QStringLiteral("INSERT INTO langues_installees (code, nom, label, seulement_nt, embarquee, "
                           "date_installation) VALUES (?, ?, ?, ?, ?, ?)");
        c.execute(langue,
                  {QStringLiteral("fr"), QStringLiteral("Français"), QStringLiteral("FR"), 0, 1, kDateAncienne});
        c.execute(langue, {QStringLiteral("xyz"), QStringLiteral("Xyz"), QStringLiteral("Xyz"), 1, 0, kDateAncienne});
    }
}

// The tables whose rows must survive an upgrade from the given version. versets_rotation is left
// out because its fate depends on the version; miseAJour() checks it apart.
QStringList tablesConservees(int version)
{
    QStringList noms{QStringLiteral("plans_lecture"), QStringLiteral("progression_lecture"),
                     QStringLiteral("surlignages"), QStringLiteral("favoris")};
    if (version >= 5) {
        noms << QStringLiteral("users_profile") << QStringLiteral("challenges")
             << QStringLiteral("challenge_participants") << QStringLiteral("challenge_progression");
    }
    if (version >= 6)
        noms << QStringLiteral("langues_installees");
    return noms;
}

// name TYPE [NOT NULL] [DEFAULT x] [PK], in declaration order.
QString colonnes(SqliteConnection &c, const QString &table)
{
    QStringList resultat;
    auto requete = c.prepare(
        QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?) ORDER BY cid"));
    // Parameters are numbered from 1, while the columns read below are numbered from 0.
    requete.bind(1, table);
    while (requete.step()) {
        QString colonne = requete.text(0) + u' ' + requete.text(1);
        if (requete.int64(2))
            colonne += QStringLiteral(" NOT NULL");
        // The default comes back as SQL text, quotes included: a text default reads DEFAULT
        // 'user', a number DEFAULT 1. NULL here means that no default was declared.
        if (!requete.value(3).isNull())
            colonne += QStringLiteral(" DEFAULT ") + requete.text(3);
        // The value is 0 outside the key and otherwise the column's position in it, so both
        // columns of a two-column key are marked PK.
        if (requete.int64(4))
            colonne += QStringLiteral(" PK");
        resultat << colonne;
    }
    return resultat.join(QStringLiteral(", "));
}

// Uniqueness (from UNIQUE or a non-integer PRIMARY KEY) and foreign keys of a table.
QStringList contraintes(SqliteConnection &c, const QString &table)
{
    QStringList resultat;
    // Origin "u" is a UNIQUE constraint and "pk" a primary key. Indexes made by CREATE INDEX have
    // origin "c" and are left to nouvelleInstallation(). An INTEGER PRIMARY KEY is the rowid
    // itself and has no index, so it gives no line.
    const auto index =
        c.query(QStringLiteral("SELECT name, origin FROM pragma_index_list(?) WHERE origin IN ('u', 'pk')"), {table});
    for (const SqlRow &ligne : index) {
        // Ordered by seqno because the order of columns in a key matters: the result reads
        // "UNIQUE(plan_id, livre_abreviation, chapitre)" in that order.
        const QStringList cols = lignes(c, QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"),
                                        {ligne.value(QStringLiteral("name"))});
        const QString genre =
            ligne.value(QStringLiteral("origin")).toString() == u"pk" ? QStringLiteral("PK") : QStringLiteral("UNIQUE");
        resultat << genre + u'(' + cols.join(QStringLiteral(", ")) + u')';
    }
    resultat << lignes(
        c,
        QStringLiteral("SELECT 'FK(' || \"from\" || ' -> ' || \"table\" || '(' || \"to\" || ') ON DELETE ' "
                       "|| on_delete || ')' FROM pragma_foreign_key_list(?)"),
        {table});
    // Sorted so that the order in which SQLite lists indexes and keys plays no part;
    // tableDeclaree() sorts its expected list the same way.
    resultat.sort();
    return resultat;
}
} // namespace

class TestAppDatabaseSchema : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nouvelleInstallation();
    void tableDeclaree_data();
    void tableDeclaree();
    void rotationSemee();
    void languesSemees();
    void dateInstallationEnUtc_data();
    void dateInstallationEnUtc();
    void miseAJour_data();
    void miseAJour();
    void languesDejaInstalleesGardentLeurDate();
    void echecAnnuleTout_data();
    void echecAnnuleTout();
    void fichierLaisseTelQuel_data();
    void fichierLaisseTelQuel();
    void suppressionPlanEnCascade_data();
    void suppressionPlanEnCascade();
    void executerBloc_data();
    void executerBloc();
    void executerBlocArreteAuPremierEchec();

private:
    QTemporaryDir m_dir;
    // Raised before use, so the first file is app1.db, and never reset within the run, so no two
    // calls return the same path. fichierLaisseTelQuel() expects this form of name in the warning
    // it waits for.
    int m_compteur = 0;
    QString nouveauChemin() { return m_dir.filePath(QStringLiteral("app%1.db").arg(++m_compteur)); }
    // A file as a new installation has it: created empty, then prepared with the fixed clock.
    std::unique_ptr<SqliteConnection> baseNeuve()
    {
        auto c = ouvrir(nouveauChemin());
        AppDatabaseSchema::preparer(*c, kMaintenant);
        return c;
    }
};

// Checks the tables and the declared indexes of a new file; the columns and constraints of each
// table are left to tableDeclaree().
void TestAppDatabaseSchema::nouvelleInstallation()
{
    QVERIFY(m_dir.isValid());
    auto c = baseNeuve();
    QCOMPARE(c->userVersion(), AppDatabaseSchema::version);
    QCOMPARE(tables(*c),
             (QStringList{QStringLiteral("challenge_participants"), QStringLiteral("challenge_progression"),
                          QStringLiteral("challenges"), QStringLiteral("favoris"), QStringLiteral("langues_installees"),
                          QStringLiteral("plans_lecture"), QStringLiteral("progression_lecture"),
                          QStringLiteral("surlignages"), QStringLiteral("users_profile"),
                          QStringLiteral("versets_rotation")}));

    // Each index is rebuilt as "name table(columns)". The query skips entries whose SQL is NULL,
    // which are the indexes SQLite makes by itself for UNIQUE and PRIMARY KEY; contraintes()
    // covers those.
    QStringList index;
    for (const QString &ligne : lignes(*c,
                                       QStringLiteral("SELECT name, tbl_name FROM sqlite_master WHERE type = 'index' "
                                                      "AND sql IS NOT NULL ORDER BY name"))) {
        // The line holds two columns joined by "|": the index name first, then its table.
        const QStringList nomTable = ligne.split(u'|');
        const QStringList cols =
            lignes(*c, QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"), {nomTable.at(0)});
        index << nomTable.at(0) + u' ' + nomTable.at(1) + u'(' + cols.join(QStringLiteral(", ")) + u')';
    }
    QCOMPARE(index,
             (QStringList{
                 QStringLiteral("idx_challenge_participants_challenge challenge_participants(challenge_id)"),
                 QStringLiteral("idx_challenge_progression_challenge challenge_progression(challenge_id)"),
                 QStringLiteral("idx_favoris_date favoris(date_ajout)"),
                 QStringLiteral("idx_progression_plan progression_lecture(plan_id)"),
                 QStringLiteral("idx_rotation_ordre versets_rotation(ordre_rotation)"),
                 QStringLiteral("idx_surlignages_chapitre surlignages(langue, livre_abreviation, chapitre)"),
             }));
}

// The expected texts follow the exact format of colonnes() and contraintes(). The order of columns
// counts, the order of constraints does not.
void TestAppDatabaseSchema::tableDeclaree_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("attendues");
    QTest::addColumn<QStringList>("contraintesAttendues");

    // No constraint is expected despite the key: an INTEGER PRIMARY KEY makes no index for
    // contraintes() to find.
    QTest::newRow("plans_lecture")
        << QStringLiteral("plans_lecture")
        << QStringLiteral(
               "id INTEGER PK, nom TEXT NOT NULL, duree_jours INTEGER NOT NULL, "
               "chapitres_par_jour REAL NOT NULL, total_chapitres INTEGER NOT NULL, livre_abreviations TEXT, "
               "date_debut TEXT NOT NULL, date_fin_prevue TEXT NOT NULL, actif INTEGER NOT NULL DEFAULT 1")
        << QStringList{};
    QTest::newRow("progression_lecture")
        << QStringLiteral("progression_lecture")
        << QStringLiteral("id INTEGER PK, plan_id INTEGER NOT NULL, livre_abreviation TEXT NOT NULL, "
                          "chapitre INTEGER NOT NULL, date_lecture TEXT NOT NULL")
        << QStringList{QStringLiteral("FK(plan_id -> plans_lecture(id) ON DELETE CASCADE)"),
                       QStringLiteral("UNIQUE(plan_id, livre_abreviation, chapitre)")};
    // livre_id stands last because upgraded files receive it by an added column, which SQLite
    // places at the end, and new files must match them.
    QTest::newRow("versets_rotation")
        << QStringLiteral("versets_rotation")
        << QStringLiteral(
               "id INTEGER PK, livre_abreviation TEXT NOT NULL, chapitre INTEGER NOT NULL, "
               "verset INTEGER NOT NULL, ordre_rotation INTEGER NOT NULL, date_affectee TEXT, livre_id INTEGER")
        << QStringList{};
    QTest::newRow("surlignages") << QStringLiteral("surlignages")
                                 << QStringLiteral(
                                        "id INTEGER PK, langue TEXT NOT NULL, livre_abreviation TEXT NOT NULL, "
                                        "chapitre INTEGER NOT NULL, verset INTEGER NOT NULL, couleur TEXT NOT NULL, "
                                        "date_maj TEXT")
                                 << QStringList{QStringLiteral("UNIQUE(langue, livre_abreviation, chapitre, verset)")};
    QTest::newRow("favoris") << QStringLiteral("favoris")
                             << QStringLiteral(
                                    "id INTEGER PK, langue TEXT NOT NULL, livre_abreviation TEXT NOT NULL, "
                                    "livre_nom TEXT NOT NULL, chapitre INTEGER NOT NULL, verset INTEGER NOT NULL, "
                                    "texte TEXT NOT NULL, date_ajout TEXT NOT NULL")
                             << QStringList{QStringLiteral("UNIQUE(langue, livre_abreviation, chapitre, verset)")};
    // A text key appears in both lists: as PK on its column and as PK(id) from its index. It has
    // no NOT NULL, since SQLite does not imply one for a primary key that is not an integer.
    QTest::newRow("users_profile")
        << QStringLiteral("users_profile")
        << QStringLiteral("id TEXT PK, pseudo TEXT NOT NULL, photo_path TEXT, role TEXT NOT NULL DEFAULT 'user', "
                          "date_creation TEXT NOT NULL")
        << QStringList{QStringLiteral("PK(id)")};
    QTest::newRow("challenges")
        << QStringLiteral("challenges")
        << QStringLiteral("id TEXT PK, titre TEXT NOT NULL, description TEXT, date_debut TEXT NOT NULL, "
                          "date_fin TEXT NOT NULL, cree_par TEXT NOT NULL, statut TEXT NOT NULL DEFAULT 'en_attente', "
                          "sync_status TEXT NOT NULL DEFAULT 'pending', date_maj TEXT NOT NULL")
        << QStringList{QStringLiteral("PK(id)")};
    QTest::newRow("challenge_participants")
        << QStringLiteral("challenge_participants")
        << QStringLiteral("challenge_id TEXT NOT NULL PK, user_id TEXT NOT NULL PK, date_inscription TEXT NOT NULL")
        << QStringList{QStringLiteral("PK(challenge_id, user_id)")};
    QTest::newRow("challenge_progression")
        << QStringLiteral("challenge_progression")
        << QStringLiteral("id TEXT PK, challenge_id TEXT NOT NULL, user_id TEXT NOT NULL, "
                          "chapitres_lus INTEGER NOT NULL DEFAULT 0, date_maj TEXT NOT NULL, "
                          "sync_status TEXT NOT NULL DEFAULT 'pending'")
        << QStringList{QStringLiteral("PK(id)")};
    QTest::newRow("langues_installees")
        << QStringLiteral("langues_installees")
        << QStringLiteral(
               "code TEXT PK, nom TEXT NOT NULL, label TEXT NOT NULL, seulement_nt INTEGER NOT NULL DEFAULT 0, "
               "embarquee INTEGER NOT NULL DEFAULT 0, date_installation TEXT NOT NULL")
        << QStringList{QStringLiteral("PK(code)")};
}

void TestAppDatabaseSchema::tableDeclaree()
{
    QFETCH(QString, table);
    QFETCH(QString, attendues);
    QFETCH(QStringList, contraintesAttendues);
    auto c = baseNeuve();
    QCOMPARE(colonnes(*c, table), attendues);
    contraintesAttendues.sort();
    QCOMPARE(contraintes(*c, table), contraintesAttendues);
}

// Checks the seed row by row, then samples a few places in it. The order must run from 1 to 91
// without gap or repeat, following the ids.
void TestAppDatabaseSchema::rotationSemee()
{
    auto c = baseNeuve();
    const auto versets = c->query(QStringLiteral("SELECT * FROM versets_rotation ORDER BY id"));
    QCOMPARE(versets.size(), 91);
    for (int i = 0; i < versets.size(); ++i) {
        const SqlRow &v = versets.at(i);
        const QString abreviation = v.value(QStringLiteral("livre_abreviation")).toString();
        QCOMPARE(v.value(QStringLiteral("ordre_rotation")).toInt(), i + 1);
        // No verse of a new rotation has been given a day yet.
        QVERIFY(v.value(QStringLiteral("date_affectee")).isNull());
        // Every verse names a real New Testament chapter, and livre_id agrees with the abbreviation.
        const LivreCanonique *livre = LivresCanoniques::parAbreviation(abreviation);
        QVERIFY2(livre, qPrintable(abreviation));
        QCOMPARE(v.value(QStringLiteral("livre_id")).toInt(), livre->id);
        QCOMPARE(QString::fromLatin1(livre->testament), QStringLiteral("NT"));
        const int chapitre = v.value(QStringLiteral("chapitre")).toInt();
        QVERIFY(chapitre >= 1 && chapitre <= livre->nbChapitres);
        QVERIFY(v.value(QStringLiteral("verset")).toInt() >= 1);
    }
    // The two ends and a step in the middle: places 54 and 55 go from chapter 4 back to chapter 1
    // of the same book, so the seed does not simply follow the order of the verses.
    const QString sql = QStringLiteral("SELECT livre_id, livre_abreviation, chapitre, verset FROM versets_rotation "
                                       "WHERE ordre_rotation = ?");
    QCOMPARE(lignes(*c, sql, {1}), QStringList{QStringLiteral("43|jo|3|16")});
    QCOMPARE(lignes(*c, sql, {54}), QStringList{QStringLiteral("50|ph|4|7")});
    QCOMPARE(lignes(*c, sql, {55}), QStringList{QStringLiteral("50|ph|1|6")});
    QCOMPARE(lignes(*c, sql, {91}), QStringList{QStringLiteral("66|ap|1|8")});
}

// Checks the languages in insertion order, all dated with the time passed to preparer(). Only
// "bbj" is marked as New Testament only.
void TestAppDatabaseSchema::languesSemees()
{
    auto c = baseNeuve();
    QCOMPARE(lignes(*c,
                    QStringLiteral("SELECT code, nom, label, seulement_nt, embarquee, date_installation "
                                   "FROM langues_installees ORDER BY rowid")),
             (QStringList{
                 QStringLiteral("fr|Français|FR|0|1|") + kDateMaintenant,
                 QStringLiteral("en|English|EN|0|1|") + kDateMaintenant,
                 QStringLiteral("bas|Bassa|Bassa|0|1|") + kDateMaintenant,
                 QStringLiteral("fub|Fulfulde|Fulfulde|0|1|") + kDateMaintenant,
                 QStringLiteral("bbj|Ghomala'|Ghomala'|1|1|") + kDateMaintenant,
             }));
    // The seed and the application's own list of built-in languages must agree, order included:
    // adding a language to one alone fails here.
    QCOMPARE(lignes(*c, QStringLiteral("SELECT code FROM langues_installees ORDER BY rowid")),
             AppConstants::languesEmbarquees);
}

void TestAppDatabaseSchema::dateInstallationEnUtc_data()
{
    QTest::addColumn<QDateTime>("maintenant");
    QTest::addColumn<QString>("attendue");
    QTest::newRow("utc") << kMaintenant << kDateMaintenant;
    // 00:30 on 1 January, one hour ahead of UTC, is 23:30 on 31 December: the day, the month and
    // the year all change.
    QTest::newRow("offset, previous day in UTC")
        << QDateTime(QDate(2025, 1, 1), QTime(0, 30, 0, 5), Qt::OffsetFromUTC, 3600)
        << QStringLiteral("2024-12-31T23:30:00.005Z");
    // Milliseconds are written even when they are zero, so all dates have the same length and sort
    // correctly as text.
    QTest::newRow("whole second") << QDateTime(QDate(2025, 3, 1), QTime(8, 15, 30), Qt::UTC)
                                  << QStringLiteral("2025-03-01T08:15:30.000Z");
}

void TestAppDatabaseSchema::dateInstallationEnUtc()
{
    QFETCH(QDateTime, maintenant);
    QFETCH(QString, attendue);
    auto c = ouvrir(nouveauChemin());
    AppDatabaseSchema::preparer(*c, maintenant);
    // DISTINCT reduces the rows to one line only if all the languages carry the same date.
    QCOMPARE(lignes(*c, QStringLiteral("SELECT DISTINCT date_installation FROM langues_installees")),
             QStringList{attendue});
}

void TestAppDatabaseSchema::miseAJour_data()
{
    QTest::addColumn<int>("ancienneVersion");
    // Each version older than the current one is upgraded directly from a file of its own, so
    // every starting point is tried.
    for (int version = 1; version <= 7; ++version)
        QTest::addRow("from version %d", version) << version;
}

// Upgrades a filled older file and compares it with a new installation: the schema must be the
// same, the reader's rows must be unchanged, and the rotation and languages follow rules that
// depend on the starting version.
void TestAppDatabaseSchema::miseAJour()
{
    QFETCH(int, ancienneVersion);
    auto neuve = baseNeuve();

    auto c = ouvrir(nouveauChemin());
    construireAncienneBase(*c, ancienneVersion);
    remplirAncienneBase(*c, ancienneVersion);
    const QStringList conservees = tablesConservees(ancienneVersion);
    QHash<QString, QStringList> avant;
    // The snapshot is taken before preparer() and includes the rotation, which is compared with it
    // only from version 7 on.
    for (const QString &table : conservees + QStringList{QStringLiteral("versets_rotation")})
        avant.insert(table, lignesTable(*c, table));

    AppDatabaseSchema::preparer(*c, kMaintenant);

    QCOMPARE(c->userVersion(), AppDatabaseSchema::version);
    // Same tables, columns (livre_id last) and indexes as a new installation.
    QCOMPARE(schema(*c), schema(*neuve));
    for (const QString &table : conservees) {
        QStringList attendues = avant.value(table);
        // Highlights kept from before they were dated have no date.
        if (table == u"surlignages")
            for (QString &ligne : attendues)
                ligne += QStringLiteral("|NULL");
        QCOMPARE(lignesTable(*c, table), attendues);
    }
    // The old rotation, its shown verse and its 92nd row, gave way to exactly the seed; from
    // version 7 on, the rotation is the reader's and stays.
    if (ancienneVersion < 7)
        QCOMPARE(rotation(*c), rotation(*neuve));
    else
        QCOMPARE(lignesTable(*c, QStringLiteral("versets_rotation")), avant.value(QStringLiteral("versets_rotation")));

    // Ordered by code so that the comparison does not depend on the order of insertion.
    const QString langues = QStringLiteral("SELECT code, nom, label, seulement_nt, embarquee, date_installation "
                                           "FROM langues_installees ORDER BY code");
    if (ancienneVersion < 6) {
        QCOMPARE(lignes(*c, langues), lignes(*neuve, langues));
    } else {
        // The seed ran when the table was created: the reader's choices since then stand.
        QCOMPARE(lignes(*c, langues),
                 (QStringList{QStringLiteral("fr|Français|FR|0|1|") + kDateAncienne,
                              QStringLiteral("xyz|Xyz|Xyz|1|0|") + kDateAncienne}));
    }
}

void TestAppDatabaseSchema::languesDejaInstalleesGardentLeurDate()
{
    // A version-5 file that already holds the table, e.g. shared with a build that
    // records languages on its own: the seed adds what is missing and changes nothing else.
    auto c = ouvrir(nouveauChemin());
    // The version stays at 5 although the next line runs the sixth block, so preparer() meets a
    // table that it is about to create itself.
    construireAncienneBase(*c, 5);
    AppDatabaseSchema::executerBloc(*c, AppDatabaseSchema::blocs().at(5));
    const QString langue = QStringLiteral("INSERT INTO langues_installees (code, nom, label, seulement_nt, embarquee, "
                                          "date_installation) VALUES (?, ?, ?, ?, ?, ?)");
    // "bas" is also in the seed, "xyz" is not: the first shows that an existing row keeps its
    // date, the second that a foreign row is left in place.
    c->execute(langue, {QStringLiteral("bas"), QStringLiteral("Bassa"), QStringLiteral("Bassa"), 0, 1, kDateAncienne});
    c->execute(langue, {QStringLiteral("xyz"), QStringLiteral("Xyz"), QStringLiteral("Xyz"), 0, 0, kDateAncienne});

    AppDatabaseSchema::preparer(*c, kMaintenant);

    QCOMPARE(c->userVersion(), AppDatabaseSchema::version);
    // The two existing rows stay first. The seed then adds fr, en, fub and bbj in its own order,
    // passing over bas.
    QCOMPARE(lignes(*c, QStringLiteral("SELECT code, date_installation FROM langues_installees ORDER BY rowid")),
             (QStringList{QStringLiteral("bas|") + kDateAncienne, QStringLiteral("xyz|") + kDateAncienne,
                          QStringLiteral("fr|") + kDateMaintenant, QStringLiteral("en|") + kDateMaintenant,
                          QStringLiteral("fub|") + kDateMaintenant, QStringLiteral("bbj|") + kDateMaintenant}));
}

// Each sabotage makes the upgrade fail at a different depth, from the first table of a new file to
// the middle of the reseeding. The expected text proves that the failure is the planned one.
void TestAppDatabaseSchema::echecAnnuleTout_data()
{
    QTest::addColumn<int>("ancienneVersion");
    QTest::addColumn<QString>("sabotage");
    QTest::addColumn<QString>("erreurAttendue");

    QTest::newRow("new file holding a foreign favoris table")
        << 0 << QStringLiteral("CREATE TABLE favoris (x TEXT)") << QStringLiteral("already exists");
    // Version 4 is the step that adds this column, so the first step of the upgrade fails.
    QTest::newRow("version 3 whose rotation already has livre_id")
        << 3 << QStringLiteral("ALTER TABLE versets_rotation ADD COLUMN livre_id INTEGER")
        << QStringLiteral("duplicate column name: livre_id");
    // Fails in block 5, after the rotation was already rebuilt.
    QTest::newRow("version 3 with a view in the way of the challenge tables")
        << 3 << QStringLiteral("CREATE VIEW challenge_participants AS SELECT 'c' AS challenge_id, 'u' AS user_id")
        << QStringLiteral("view");
    // Fails while reseeding, after every old rotation row was deleted.
    QTest::newRow("version 6 whose rotation refuses inserts")
        << 6
        << QStringLiteral("CREATE TRIGGER refus BEFORE INSERT ON versets_rotation "
                          "BEGIN SELECT RAISE(ABORT, 'rotation locked'); END")
        << QStringLiteral("rotation locked");
}

// An upgrade is all or nothing: after a failure the version, the schema and every row must be as
// they were, both on the same connection and on disk.
void TestAppDatabaseSchema::echecAnnuleTout()
{
    QFETCH(int, ancienneVersion);
    QFETCH(QString, sabotage);
    QFETCH(QString, erreurAttendue);

    const QString chemin = nouveauChemin();
    auto c = ouvrir(chemin);
    construireAncienneBase(*c, ancienneVersion);
    if (ancienneVersion > 0)
        remplirAncienneBase(*c, ancienneVersion);
    // Runs after the filling, otherwise the trigger that refuses inserts would stop the test's own
    // rows. It runs before the snapshot, so the sabotage is part of the state to find again.
    c->execute(sabotage);
    const QStringList avant = etatComplet(*c);

    try {
        AppDatabaseSchema::preparer(*c, kMaintenant);
        // Reached only if preparer() threw nothing; QFAIL records the failure and leaves the test.
        QFAIL("the step should have failed");
    } catch (const DatabaseError &erreur) {
        QVERIFY2(erreur.message().contains(erreurAttendue), qPrintable(erreur.message()));
    }

    QCOMPARE(etatComplet(*c), avant);
    // And as a later open finds it on disk.
    c.reset();
    // The first connection is closed before this one opens, so what is read here is what was
    // really committed and not a change still pending on the old connection.
    auto relue = ouvrir(chemin);
    QCOMPARE(relue->userVersion(), ancienneVersion);
    QCOMPARE(etatComplet(*relue), avant);
}

// The current version is 8, so 9 stands for the next one. The rows at 42 and -1 start from an
// empty file, where any table created by mistake would show at once.
void TestAppDatabaseSchema::fichierLaisseTelQuel_data()
{
    QTest::addColumn<bool>("baseActuelle"); // start from a new installation, else from an empty file
    QTest::addColumn<int>("versionFichier");
    QTest::addColumn<bool>("avertissement");
    QTest::addColumn<bool>("erreur");

    QTest::newRow("current version: nothing to do") << true << 8 << false << false;
    QTest::newRow("written by the next version") << true << 9 << true << false;
    QTest::newRow("far newer, unknown schema") << false << 42 << true << false;
    QTest::newRow("negative version") << false << -1 << false << true;
}

// Covers files that preparer() must not touch: already current, written by a newer version, or
// with a version that makes no sense. Whether it returns, warns or throws, the state must equal
// the snapshot.
void TestAppDatabaseSchema::fichierLaisseTelQuel()
{
    QFETCH(bool, baseActuelle);
    QFETCH(int, versionFichier);
    QFETCH(bool, avertissement);
    QFETCH(bool, erreur);

    const QString chemin = nouveauChemin();
    auto c = ouvrir(chemin);
    if (baseActuelle) {
        AppDatabaseSchema::preparer(*c, kMaintenant);
        // What a newer build (or the reader) may have changed since.
        c->execute(QStringLiteral("UPDATE versets_rotation SET date_affectee = '2025-03-02' WHERE ordre_rotation = 1"));
        // A removed language must not come back: running the seed again on this file would add
        // "bbj" and fail the comparison.
        c->execute(QStringLiteral("DELETE FROM langues_installees WHERE code = 'bbj'"));
        c->execute(QStringLiteral("CREATE TABLE nouveautes (id INTEGER PRIMARY KEY, texte TEXT)"));
    }
    // Set after preparer(), which leaves the file at 8; for the row at 9 this is what makes it
    // look newer.
    c->setUserVersion(versionFichier);
    const QStringList avant = etatComplet(*c);

    if (avertissement) {
        // Declared before the call, because it waits for a message to come: the test fails if the
        // warning is never given. The number in the file name varies with the tests run before,
        // hence the pattern.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("app\\d+\\.db was written by a newer version of Sefalu "
                                                               "\\(schema version %1.*left unchanged")
                                                    .arg(versionFichier)));
    } else {
        // The pattern matches any warning with text, so the current and the negative version must
        // both stay silent.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    }
    if (erreur)
        QVERIFY_THROWS_EXCEPTION(DatabaseError, AppDatabaseSchema::preparer(*c, kMaintenant));
    else
        AppDatabaseSchema::preparer(*c, kMaintenant);

    QCOMPARE(etatComplet(*c), avant);
    QCOMPARE(c->userVersion(), versionFichier);
}

void TestAppDatabaseSchema::suppressionPlanEnCascade_data()
{
    QTest::addColumn<int>("ancienneVersion");
    QTest::newRow("new installation") << 0;
    QTest::newRow("upgraded from version 3") << 3;
    // Here 7 only selects the branch that prepares a file to the current version and reopens it;
    // no file of version 7 is built.
    QTest::newRow("reopened at the current version") << 7;
}

// Deleting a plan must delete its progress, however the file came to its current version. SQLite
// applies foreign keys per connection, so the declaration in the table is not enough: preparer()
// has to enable them each time a file is opened.
void TestAppDatabaseSchema::suppressionPlanEnCascade()
{
    QFETCH(int, ancienneVersion);
    const QString chemin = nouveauChemin();
    {
        auto c = ouvrir(chemin);
        if (ancienneVersion == 7) {
            AppDatabaseSchema::preparer(*c, kMaintenant);
            remplirAncienneBase(*c, 3); // plans and progress are all this test needs
        } else {
            // With version 0 this runs no block, and the file stays empty until the connection
            // opened below prepares it.
            construireAncienneBase(*c, ancienneVersion);
            if (ancienneVersion > 0)
                remplirAncienneBase(*c, ancienneVersion);
        }
    }
    // A fresh connection: enforcement is off until the schema step turns it on.
    auto c = ouvrir(chemin);
    AppDatabaseSchema::preparer(*c, kMaintenant);
    // A new file has no tables before preparer(), so it is filled only now. Version 3 is passed
    // although the file is current, because asking for version 6 or more would insert "fr" a
    // second time and break the key of langues_installees.
    if (ancienneVersion == 0)
        remplirAncienneBase(*c, 3);

    // Plan 1 takes its two chapters of "gn" with it, and the single row of plan 2 remains.
    c->execute(QStringLiteral("DELETE FROM plans_lecture WHERE id = ?"), {1});
    QCOMPARE(lignes(*c, QStringLiteral("SELECT plan_id, livre_abreviation, chapitre FROM progression_lecture")),
             QStringList{QStringLiteral("2|mt|1")});
    // And progress cannot point at a plan that does not exist.
    QVERIFY_THROWS_EXCEPTION(DatabaseError,
                             c->execute(QStringLiteral("INSERT INTO progression_lecture (plan_id, livre_abreviation, "
                                                       "chapitre, date_lecture) VALUES (?, ?, ?, ?)"),
                                        {1, QStringLiteral("gn"), 3, QStringLiteral("2024-01-02T07:30:00.000")}));
}

// Checks how a block is cut into statements: on semicolons, with blank pieces ignored and comment
// lines accepted.
void TestAppDatabaseSchema::executerBloc_data()
{
    QTest::addColumn<QString>("bloc");
    QTest::addColumn<QStringList>("tablesAttendues");

    QTest::newRow("statements separated by semicolons")
        << QStringLiteral("CREATE TABLE a (x INTEGER);CREATE TABLE b (y TEXT)")
        << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    QTest::newRow("blank pieces and surrounding white space")
        << QStringLiteral("\n  ;;\tCREATE TABLE a (x INTEGER)  ;\n\n ; CREATE TABLE b (y TEXT);\n  \n")
        << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    // The comment lines end up in the same piece as the statement after them, so a piece that
    // starts with a comment must still be run.
    QTest::newRow("comment lines before a statement")
        << QStringLiteral(
               "-- first table\n-- holds x\nCREATE TABLE a (x INTEGER);\n-- second\nCREATE TABLE b (y TEXT);")
        << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    // The last piece holds a comment and no statement; it must be passed over without an error.
    QTest::newRow("trailing comment only")
        << QStringLiteral("CREATE TABLE a (x INTEGER);\n-- the end\n") << QStringList{QStringLiteral("a")};
    QTest::newRow("empty block") << QString() << QStringList{};
}

// The file is opened but not prepared, so the tables found are those of the block alone, in order
// of name.
void TestAppDatabaseSchema::executerBloc()
{
    QFETCH(QString, bloc);
    QFETCH(QStringList, tablesAttendues);
    auto c = ouvrir(nouveauChemin());
    AppDatabaseSchema::executerBloc(*c, bloc);
    QCOMPARE(tables(*c), tablesAttendues);
}

// executerBloc() undoes nothing by itself: the second statement fails on the existing table, the
// first one stays, and the third is never run. Restoring the whole file is checked for preparer()
// in echecAnnuleTout().
void TestAppDatabaseSchema::executerBlocArreteAuPremierEchec()
{
    auto c = ouvrir(nouveauChemin());
    QVERIFY_THROWS_EXCEPTION(DatabaseError,
                             AppDatabaseSchema::executerBloc(*c,
                                                             QStringLiteral("CREATE TABLE a (x INTEGER); "
                                                                            "CREATE TABLE a (y INTEGER); "
                                                                            "CREATE TABLE b (z INTEGER)")));
    QCOMPARE(tables(*c), QStringList{QStringLiteral("a")});
}

// These tests need no window, so a core application without the GUI is enough.
QTEST_GUILESS_MAIN(TestAppDatabaseSchema)
#include "tst_appdatabaseschema.moc"
