// Export of the reader's data and its import into another data directory: round trips,
// the merge of each kind of row, refused files, the printable page, kill -9 in an import.
#include "DonneesDeTest.h"
#include "TestEnvironment.h"
#include "core/errors/SefaluError.h"
#include "core/utils/AttenteSynchrone.h"
#include "core/utils/HorlogeFixe.h"
#include "data/database/SqliteConnection.h"
#include "data/repositories/SurlignageRepository.h"
#include "data/sauvegardes/DonneesPersonnelles.h"
#include "data/sauvegardes/SauvegardesAppDb.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>
#include <QTimer>

namespace {
using Json = nlohmann::ordered_json;

// Blocks until the task ends and hands back its result. The task is moved in because a coroutine
// task has a single owner. fichierRefuse counts on a SefaluError thrown in the task coming out of
// this call.
template<typename T>
T attendre(QCoro::Task<T> &&task)
{
    return AttenteSynchrone::attendre(std::move(task));
}

// Runs the SQL on the database's thread. The text may hold several statements separated by
// semicolons, as plan() builds them. An empty text still opens app.db but executes nothing, which
// is how a merge case says that one side has no rows.
void executer(TestEnvironment &env, const QString &sql)
{
    auto db = attendre(env.databases().appDb());
    DonneesDeTest::ecrire(*db, [sql](SqliteConnection &c) {
        if (!sql.isEmpty())
            c.execute(sql);
    });
}

// Reads one value as text. Queries that concern several rows therefore fold them into one string
// with group_concat or count.
QString valeur(TestEnvironment &env, const QString &sql)
{
    auto db = attendre(env.databases().appDb());
    return db->runBlocking([sql](SqliteConnection &c) { return c.queryValue(sql).toString(); });
}

// Export under a fixed clock with the export date taken out, so that two exports of the same data
// are equal as text. The JSON type keeps its keys in insertion order, so a change in their order
// shows up as a difference too.
Json exporterSansDate(TestEnvironment &env)
{
    HorlogeFixe horloge(QDateTime({2026, 6, 1}, {12, 0}));
    Json document = attendre(DonneesPersonnelles::exporter(env.databases(), horloge));
    document.erase("exporte_le");
    return document;
}

// Writes the JSON export into the environment's own data directory and returns its path, which
// another environment can then import.
QString ecrireExport(TestEnvironment &env, const QString &nom)
{
    const QString chemin = env.dataFile(nom);
    attendre(DonneesPersonnelles::exporterVers(env.databases(), Horloge::systeme(), chemin,
                                               DonneesPersonnelles::FormatExport::Json));
    return chemin;
}

// The import is handed the backup service of the same databases, because it saves app.db before
// merging into it.
DonneesPersonnelles::BilanImport importer(TestEnvironment &env, const QString &chemin)
{
    SauvegardesAppDb sauvegardes(env.databases(), Horloge::systeme());
    return attendre(DonneesPersonnelles::importer(env.databases(), sauvegardes, chemin));
}

// Text form for QCOMPARE, which then prints both sides when they differ. A JSON string keeps its
// quotes here, hence the escaped quotes in the expected values.
QString texteDe(const Json &valeur)
{
    return QString::fromStdString(valeur.dump(1));
}

QString empreinte(TestEnvironment &env)
{
    auto db = attendre(env.databases().appDb());
    return db->runBlocking([](SqliteConnection &c) { return DonneesDeTest::empreinte(c); });
}

// The profile and challenge ids that DonneesDeTest::remplir writes as well. The SQL builders below
// reuse them on both sides of a merge, so that the two rows stand for the same thing.
const QString kProfilA = QStringLiteral("3f2a9c1e-07b4-4d21-9a6e-5c0b8e7f1d23");
const QString kDefi = QStringLiteral("0b1d7e52-8c11-4f0e-9a55-2f4b5f0e7d10");

// SQL for one challenge under the fixed id. The parameter statut fills sync_status, whereas the
// column for the challenge's own state stays 'en_attente'. Values are spliced between quotes, so a
// title must not contain an apostrophe.
QString defi(const QString &titre, const QString &dateMaj, const QString &statut)
{
    return QStringLiteral("INSERT INTO challenges VALUES ('%1', '%2', NULL, '2026-02-18T00:00:00.000', "
                          "'2026-04-05T00:00:00.000', '%3', 'en_attente', '%4', '%5')")
        .arg(kDefi, titre, kProfilA, statut, dateMaj);
}

// Always the same verse, John 3:16 in French: two calls with different texts and dates make two
// versions of one favorite.
QString favori(const QString &texte, const QString &date)
{
    return QStringLiteral("INSERT INTO favoris (langue, livre_abreviation, livre_nom, chapitre, verset, texte, "
                          "date_ajout) VALUES ('fr', 'jo', 'Jean', 3, 16, '%1', '%2')")
        .arg(texte, date);
}

// SQL for a plan of 21 chapters in 10 days, followed by its chapters read. Each entry of lus is a
// chapter and a date joined by @: "1@2026-01-05T08:00:00.000" is chapter 1 read on 5 January. Both
// parts are required, since they are read by index.
QString plan(const QString &nom, const QString &debut, int actif, const QStringList &lus)
{
    QString sql = QStringLiteral("INSERT INTO plans_lecture (nom, duree_jours, chapitres_par_jour, total_chapitres, "
                                 "livre_abreviations, date_debut, date_fin_prevue, actif) VALUES ('%1', 10, 2.1, 21, "
                                 "'[\"jo\"]', '%2', '2026-01-11T20:00:00.000', %3);")
                      .arg(nom, debut)
                      .arg(actif);
    for (const QString &lu : lus) {
        const QStringList parts = lu.split(u'@');
        // The new plan's id is not known while the text is being built, so max(id) finds it when
        // the statement runs. This needs the plan just inserted to have the highest id.
        sql += QStringLiteral("INSERT INTO progression_lecture (plan_id, livre_abreviation, chapitre, date_lecture) "
                              "SELECT max(id), 'jo', %1, '%2' FROM plans_lecture;")
                   .arg(parts.at(0), parts.at(1));
    }
    return sql;
}

// SQL for a counter with a fixed id, challenge and profile, so that two calls differ only in
// count, date and sync status. Each arg call fills the lowest markers left: first %1 and %2, then
// %3 with the number, then %4 and %5.
QString progression(int lus, const QString &dateMaj, const QString &statut)
{
    return QStringLiteral("INSERT INTO challenge_progression VALUES ('c4f8a2d6-1e3b-4a5c-8d7e-9f0a1b2c3d4e', '%1', "
                          "'%2', %3, '%4', '%5')")
        .arg(kDefi, kProfilA)
        .arg(lus)
        .arg(dateMaj, statut);
}

// Only the id varies, so a query on the ids is enough to tell which profile a merge has kept.
QString profil(const QString &id)
{
    return QStringLiteral(
               "INSERT INTO users_profile VALUES ('%1', 'Lecteur', NULL, 'user', '2026-01-01T10:00:00.000Z')")
        .arg(id);
}
} // namespace

// Each test builds its own TestEnvironment objects, one for each data directory, and no state
// passes from one test to the next. Data moves between two environments only through an exported
// file, as it would between two installations.
class TestDonneesPersonnelles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Exported on one data directory, imported into an empty one: the second export is the
    // first one, and importing it again changes nothing.
    void allerRetour()
    {
        TestEnvironment source;
        executer(source, {});
        {
            // The inner block lets go of the database handle before the export opens app.db for
            // itself.
            auto db = attendre(source.databases().appDb());
            DonneesDeTest::ecrire(*db, [](SqliteConnection &c) { DonneesDeTest::remplir(c); });
        }
        // The reference for the whole test: the target's export is compared with it after the
        // first import and again after the second.
        const Json premier = exporterSansDate(source);
        QVERIFY(premier["format"] == "sefalu-donnees-personnelles");
        QVERIFY(premier["version"] == 1);
        QCOMPARE(int(premier["surlignages"].size()), 3);
        // Highlights carry their verse and reference from the Bible of their language.
        QCOMPARE(texteDe(premier["surlignages"][2]["reference"]), QStringLiteral("\"Jean 1:3\""));
        QCOMPARE(texteDe(premier["surlignages"][2]["texte"]),
                 QStringLiteral("\"Verset 3 : que la lumière soit (1:3).\""));
        QCOMPARE(texteDe(premier["favoris"][0]["reference"]), QStringLiteral("\"Jean 1:4\""));
        QCOMPARE(int(premier["plans"][0]["chapitres_lus"].size()), 2);
        // The column stores the list as text, but the export holds a real JSON array.
        QVERIFY(premier["plans"][0]["livre_abreviations"] == Json::array({"jo", "ps"}));
        const QString fichier = ecrireExport(source, QStringLiteral("export.json"));
        // On Unix, Qt reports the current user's rights next to the owner's. The User bits are
        // masked out, and what remains must be read and write for the owner alone, with nothing
        // for group or others.
        QCOMPARE(QFileInfo(fichier).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);

        TestEnvironment cible;
        const auto bilan = importer(cible, fichier);
        QCOMPARE(bilan.surlignages, 3);
        QCOMPARE(bilan.favoris, 2);
        QCOMPARE(bilan.plans, 2);
        // Two chapters of the short plan and one of the long one.
        QCOMPARE(bilan.chapitresLus, 3);
        QVERIFY(bilan.profil);
        QCOMPARE(texteDe(exporterSansDate(cible)), texteDe(premier));
        // About 3.2575 chapters a day: the value has to come through the JSON file with its
        // decimals.
        QCOMPARE(
            valeur(cible, QStringLiteral("SELECT chapitres_par_jour FROM plans_lecture WHERE nom = 'Toute la Bible'"))
                .toDouble(),
            1189.0 / 365);

        // A second import of the same file finds nothing to add or replace, so its report must
        // equal a default-constructed one. Going through versJson compares all the reported fields
        // at once.
        const auto encore = importer(cible, fichier);
        QCOMPARE(texteDe(DonneesPersonnelles::versJson(encore)),
                 texteDe(DonneesPersonnelles::versJson(DonneesPersonnelles::BilanImport{})));
        QCOMPARE(texteDe(exporterSansDate(cible)), texteDe(premier));
        // The import was preceded by a backup each time.
        SauvegardesAppDb sauvegardes(cible.databases(), Horloge::systeme());
        QVERIFY(attendre(sauvegardes.lister()).size() >= 1);
    }

    // Each row gives the SQL run here, the SQL run in the other directory before its export, a
    // query on the merged data and the text it must return. The fusion test plays them in that
    // order.
    void fusion_data()
    {
        QTest::addColumn<QString>("local");
        QTest::addColumn<QString>("fichier");
        QTest::addColumn<QString>("requete");
        QTest::addColumn<QString>("attendu");
        // This insert leaves date_maj out, so the highlight has no date. The variant further down
        // sets it.
        const QString couleur = QStringLiteral("INSERT INTO surlignages (langue, livre_abreviation, chapitre, verset, "
                                               "couleur) VALUES ('fr', 'jo', 1, %1, '%2')");
        // Rows are sorted in the subquery because group_concat alone promises no order.
        QTest::newRow("surlignage d'un seul cote")
            << couleur.arg(1).arg(QStringLiteral("jaune")) << couleur.arg(2).arg(QStringLiteral("vert"))
            << QStringLiteral("SELECT group_concat(couleur) FROM (SELECT couleur FROM surlignages ORDER BY verset)")
            << QStringLiteral("jaune,vert");
        // Neither colour has a date to decide by, so the local one stays.
        QTest::newRow("surlignage des deux cotes")
            << couleur.arg(1).arg(QStringLiteral("jaune")) << couleur.arg(1).arg(QStringLiteral("bleu"))
            << QStringLiteral("SELECT group_concat(couleur) FROM surlignages") << QStringLiteral("jaune");
        const QString datee = QStringLiteral("INSERT INTO surlignages (langue, livre_abreviation, chapitre, verset, "
                                             "couleur, date_maj) VALUES ('fr', 'jo', 1, 1, '%1', '%2')");
        const QString toutes = QStringLiteral("SELECT group_concat(couleur) FROM surlignages");
        // One millisecond is enough for the file to win.
        QTest::newRow("surlignage plus recent dans le fichier")
            << datee.arg(QStringLiteral("jaune"), QStringLiteral("2026-03-01T10:00:00.000Z"))
            << datee.arg(QStringLiteral("bleu"), QStringLiteral("2026-03-01T10:00:00.001Z")) << toutes
            << QStringLiteral("bleu");
        QTest::newRow("surlignage plus recent ici")
            << datee.arg(QStringLiteral("jaune"), QStringLiteral("2026-03-02T10:00:00.000Z"))
            << datee.arg(QStringLiteral("bleu"), QStringLiteral("2026-03-01T10:00:00.000Z")) << toutes
            << QStringLiteral("jaune");
        // 11:00 at +01:00 is 10:00 UTC, the same instant as the local date. Compared as plain
        // text, "11" would come after "10" and the file's colour would wrongly win.
        QTest::newRow("surlignage de meme date: celui d'ici reste")
            << datee.arg(QStringLiteral("jaune"), QStringLiteral("2026-03-01T10:00:00.000Z"))
            << datee.arg(QStringLiteral("bleu"), QStringLiteral("2026-03-01T11:00:00.000+01:00")) << toutes
            << QStringLiteral("jaune");
        // A dated colour wins over an undated one. The next row checks the same rule with the
        // sides exchanged.
        QTest::newRow("surlignage date dans le fichier seulement")
            << couleur.arg(1).arg(QStringLiteral("jaune"))
            << datee.arg(QStringLiteral("bleu"), QStringLiteral("2026-03-01T10:00:00.000Z")) << toutes
            << QStringLiteral("bleu");
        QTest::newRow("surlignage date ici seulement")
            << datee.arg(QStringLiteral("jaune"), QStringLiteral("2026-03-01T10:00:00.000Z"))
            << couleur.arg(1).arg(QStringLiteral("bleu")) << toutes << QStringLiteral("jaune");
        QTest::newRow("favori d'un seul cote")
            << QString() << favori(QStringLiteral("distant"), QStringLiteral("2026-01-01T08:00:00.000"))
            << QStringLiteral("SELECT texte FROM favoris") << QStringLiteral("distant");
        // The dates differ by one microsecond, which a comparison in whole milliseconds would take
        // for a tie. The 1 after the text is the row count: the favorite is replaced, not added a
        // second time.
        QTest::newRow("favori plus recent dans le fichier")
            << favori(QStringLiteral("local"), QStringLiteral("2026-01-01T08:00:00.000"))
            << favori(QStringLiteral("distant"), QStringLiteral("2026-01-01T08:00:00.000001"))
            << QStringLiteral("SELECT texte || count(*) FROM favoris") << QStringLiteral("distant1");
        QTest::newRow("favori plus recent ici")
            << favori(QStringLiteral("local"), QStringLiteral("2026-01-02T08:00:00.000"))
            << favori(QStringLiteral("distant"), QStringLiteral("2026-01-01T08:00:00.000"))
            << QStringLiteral("SELECT texte || count(*) FROM favoris") << QStringLiteral("local1");
        // Name and start date are the same on both sides, so one plan must remain, which is the
        // leading 1. Chapter 1 was read on 5 January here and on 2 January in the file, and keeps
        // the 2nd. Chapter 2 comes from here and chapter 3 from the file.
        QTest::newRow("meme plan: union des chapitres, date la plus ancienne")
            << plan(QStringLiteral("P"), QStringLiteral("2026-01-01T20:00:00.000"), 1,
                    {QStringLiteral("1@2026-01-05T08:00:00.000"), QStringLiteral("2@2026-01-06T08:00:00.000")})
            << plan(QStringLiteral("P"), QStringLiteral("2026-01-01T20:00:00.000"), 1,
                    {QStringLiteral("1@2026-01-02T08:00:00.000"), QStringLiteral("3@2026-01-07T08:00:00.000")})
            << QStringLiteral("SELECT (SELECT count(*) FROM plans_lecture) || ' ' || group_concat(chapitre || '@' || "
                              "date_lecture, ' ') FROM (SELECT * FROM progression_lecture ORDER BY chapitre)")
            << QStringLiteral("1 1@2026-01-02T08:00:00.000 2@2026-01-06T08:00:00.000 3@2026-01-07T08:00:00.000");
        // The name is the same but the start differs, so these are two plans. Both arrive active,
        // and the expected "2 1 1" reads: two plans, one active, one chapter read.
        QTest::newRow("plans differents: un seul reste actif")
            << plan(QStringLiteral("P"), QStringLiteral("2026-01-01T20:00:00.000"), 1, {})
            << plan(QStringLiteral("P"), QStringLiteral("2026-03-01T20:00:00.000"), 1,
                    {QStringLiteral("4@2026-03-02T08:00:00.000")})
            << QStringLiteral("SELECT count(*) || ' ' || sum(actif) || ' ' || (SELECT count(*) FROM "
                              "progression_lecture) FROM plans_lecture")
            << QStringLiteral("2 1 1");
        // The sync status comes along with the newer row: a challenge still pending in the file
        // must stay pending after the import, or it would no longer count as waiting to be sent.
        QTest::newRow("defi plus recent dans le fichier, encore a envoyer")
            << defi(QStringLiteral("ici"), QStringLiteral("2026-02-10T09:00:00.000Z"), QStringLiteral("synced"))
            << defi(QStringLiteral("fichier"), QStringLiteral("2026-02-11T09:00:00.000Z"), QStringLiteral("pending"))
            << QStringLiteral("SELECT titre || ' ' || sync_status FROM challenges")
            << QStringLiteral("fichier pending");
        // On equal dates the local row stays whole, title and sync status together.
        QTest::newRow("defi de meme date: celui d'ici reste")
            << defi(QStringLiteral("ici"), QStringLiteral("2026-02-10T09:00:00.000Z"), QStringLiteral("pending"))
            << defi(QStringLiteral("fichier"), QStringLiteral("2026-02-10T09:00:00.000Z"), QStringLiteral("synced"))
            << QStringLiteral("SELECT titre || ' ' || sync_status FROM challenges") << QStringLiteral("ici pending");
        QTest::newRow("compteur plus recent dans le fichier")
            << progression(3, QStringLiteral("2026-02-20T18:00:00.000Z"), QStringLiteral("synced"))
            << progression(7, QStringLiteral("2026-02-21T18:00:00.000Z"), QStringLiteral("pending"))
            << QStringLiteral("SELECT chapitres_lus || ' ' || sync_status FROM challenge_progression")
            << QStringLiteral("7 pending");
        // The date decides, not the number: the file's 7 is higher but a day older, so the local 3
        // stays.
        QTest::newRow("compteur plus ancien dans le fichier")
            << progression(3, QStringLiteral("2026-02-20T18:00:00.000Z"), QStringLiteral("pending"))
            << progression(7, QStringLiteral("2026-02-19T18:00:00.000Z"), QStringLiteral("synced"))
            << QStringLiteral("SELECT chapitres_lus || ' ' || sync_status FROM challenge_progression")
            << QStringLiteral("3 pending");
        const QString inscription = QStringLiteral("INSERT INTO challenge_participants VALUES ('%1', '%2', '%3')");
        // The registration known to both sides keeps its earlier date, 10 February, and that of
        // 'autre' is added, which makes two. The explicit QString matters where + yields a string
        // builder type, because QTest checks the type of each column.
        QTest::newRow("inscriptions: union")
            << inscription.arg(kDefi, kProfilA, QStringLiteral("2026-02-10T09:01:00.000Z"))
            << QString(inscription.arg(kDefi, kProfilA, QStringLiteral("2026-02-12T09:01:00.000Z")) + u';' +
                       inscription.arg(kDefi, QStringLiteral("autre"), QStringLiteral("2026-02-12T09:01:00.000Z")))
            << QStringLiteral("SELECT count(*) || ' ' || min(date_inscription) FROM challenge_participants")
            << QStringLiteral("2 2026-02-10T09:01:00.000Z");
        // No other row refers to the local profile, so it gives way to the one in the file, and a
        // single id remains.
        QTest::newRow("profil inutilise ici: celui du fichier le remplace")
            << profil(QStringLiteral("11111111-1111-4111-8111-111111111111")) << profil(kProfilA)
            << QStringLiteral("SELECT group_concat(id) FROM users_profile") << kProfilA;
        // Here a registration refers to the local profile. Replacing the profile would leave that
        // row without its owner, so the file's profile is not taken.
        QTest::newRow("profil utilise ici: il reste")
            << QString(profil(QStringLiteral("11111111-1111-4111-8111-111111111111")) +
                       QStringLiteral(";INSERT INTO challenge_participants VALUES ('x', "
                                      "'11111111-1111-4111-8111-111111111111', '2026-01-01T00:00:00.000Z')"))
            << profil(kProfilA) << QStringLiteral("SELECT group_concat(id) FROM users_profile")
            << QStringLiteral("11111111-1111-4111-8111-111111111111");
    }

    // The other directory is filled and exported first, then the local one is filled and receives
    // the file. The query therefore sees only the outcome of the merge.
    void fusion()
    {
        QFETCH(QString, local);
        QFETCH(QString, fichier);
        QFETCH(QString, requete);
        QFETCH(QString, attendu);
        TestEnvironment distant;
        executer(distant, fichier);
        const QString chemin = ecrireExport(distant, QStringLiteral("export.json"));
        TestEnvironment ici;
        executer(ici, local);
        importer(ici, chemin);
        QCOMPARE(valeur(ici, requete), attendu);
    }

    // Colours set through the repository are dated: whichever way the data goes, the verse
    // ends with the colour chosen last, and its date.
    void surlignagesDansLesDeuxSens()
    {
        TestEnvironment premier;
        TestEnvironment second;
        // The clocks are in UTC, so the stored dates do not depend on the time zone of the machine
        // running the test.
        const HorlogeFixe matin(QDateTime({2026, 3, 1}, {8, 0}, Qt::UTC));
        const HorlogeFixe soir(QDateTime({2026, 3, 1}, {20, 0}, Qt::UTC));
        // The temporary repository lives until the end of the full statement. Since attendre
        // blocks within it, the repository outlasts the task that uses it.
        attendre(SurlignageRepository(premier.databases(), matin)
                     .definirSurlignage(QStringLiteral("fr"), QStringLiteral("jo"), 3, 16, QStringLiteral("jaune")));
        attendre(SurlignageRepository(second.databases(), soir)
                     .definirSurlignage(QStringLiteral("fr"), QStringLiteral("jo"), 3, 16, QStringLiteral("bleu")));
        const QString ligne = QStringLiteral("SELECT group_concat(couleur || ' ' || date_maj) FROM surlignages");
        QCOMPARE(valeur(premier, ligne), QStringLiteral("jaune 2026-03-01T08:00:00.000Z"));

        // Both files are written before any import, so each still holds the colour chosen on its
        // own side.
        const QString duPremier = ecrireExport(premier, QStringLiteral("premier.json"));
        const QString duSecond = ecrireExport(second, QStringLiteral("second.json"));
        // The report counts only what the import changed: the morning's colour is older and
        // changes nothing, whereas the evening's replaces one highlight in the other direction.
        QCOMPARE(importer(second, duPremier).surlignages, 0);
        QCOMPARE(valeur(second, ligne), QStringLiteral("bleu 2026-03-01T20:00:00.000Z"));
        QCOMPARE(importer(premier, duSecond).surlignages, 1);
        QCOMPARE(valeur(premier, ligne), QStringLiteral("bleu 2026-03-01T20:00:00.000Z"));
    }

    // The content is either the bytes of the file or a marker, such as TYPE or DATE, that
    // fichierRefuse turns into a real export with one thing broken.
    void fichierRefuse_data()
    {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<int>("genre");
        // The error kind travels as an int, which suits a plain int column and the comparison in
        // the test.
        const auto illisible = int(GenreErreur::ExportIllisible);
        QTest::newRow("pas du JSON") << QByteArray("<html>bonjour</html>") << illisible;
        QTest::newRow("vide") << QByteArray() << illisible;
        QTest::newRow("tableau") << QByteArray("[]") << illisible;
        QTest::newRow("autre programme") << QByteArray(R"({"format":"autre","version":1})") << illisible;
        QTest::newRow("sans version") << QByteArray(R"({"format":"sefalu-donnees-personnelles"})") << illisible;
        // The format is recognised but the version is not the 1 that exports carry, so this case
        // has an error kind of its own.
        QTest::newRow("autre version") << QByteArray(R"({"format":"sefalu-donnees-personnelles","version":2})")
                                       << int(GenreErreur::ExportVersionInconnue);
        QTest::newRow("membre manquant") << QByteArray("MANQUE:plans") << illisible;
        QTest::newRow("mauvais type") << QByteArray("TYPE") << illisible;
        QTest::newRow("date illisible") << QByteArray("DATE") << illisible;
        QTest::newRow("tronque") << QByteArray("TRONQUE") << illisible;
    }

    // A refused file changes nothing: neither the data nor the backups.
    void fichierRefuse()
    {
        QFETCH(QByteArray, contenu);
        QFETCH(int, genre);
        TestEnvironment env;
        {
            auto db = attendre(env.databases().appDb());
            DonneesDeTest::ecrire(*db, [](SqliteConnection &c) { DonneesDeTest::remplir(c); });
        }
        // Starting from a valid export means that the single change made below is the only ground
        // for refusal.
        Json bon = attendre(DonneesPersonnelles::exporter(env.databases(), Horloge::systeme()));
        if (contenu == "MANQUE:plans") {
            bon.erase("plans");
            contenu = QByteArray::fromStdString(bon.dump());
        } else if (contenu == "TYPE") {
            // A string where a number belongs, and in the second favorite: the first one is valid
            // and must not be imported either.
            bon["favoris"][1]["verset"] = "2";
            contenu = QByteArray::fromStdString(bon.dump());
        } else if (contenu == "DATE") {
            // The bad date sits deep in the document, in a chapter of a plan, so checking the
            // top-level members alone would not find it.
            bon["plans"][0]["chapitres_lus"][0]["date_lecture"] = "hier";
            contenu = QByteArray::fromStdString(bon.dump());
        } else if (contenu == "TRONQUE") {
            const std::string texte = bon.dump();
            // Cutting the last 40 bytes removes the closing brace, so what remains cannot be
            // parsed as JSON.
            contenu = QByteArray::fromStdString(texte.substr(0, texte.size() - 40));
        }
        const QString chemin = env.dataFile(QStringLiteral("a-importer.json"));
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenu);
        f.close();
        // The export holds two favorites and app.db now has none. An import that stopped halfway
        // could add them back, and the row counts would then show it.
        executer(env, QStringLiteral("DELETE FROM favoris"));
        const QString avant = empreinte(env);
        try {
            importer(env, chemin);
            // Reached only if the import did not throw. QFAIL records the failure and leaves the
            // test function.
            QFAIL("imported");
        } catch (const SefaluError &erreur) {
            QCOMPARE(int(erreur.genre()), genre);
        }
        QCOMPARE(empreinte(env), avant);
        SauvegardesAppDb sauvegardes(env.databases(), Horloge::systeme());
        // The list must be empty: the file is checked before the backup is made.
        QCOMPARE(attendre(sauvegardes.lister()).size(), 0);
    }

    // The printable page groups by book, shows the plans' progress and escapes every text.
    void pageImprimable()
    {
        TestEnvironment env;
        {
            auto db = attendre(env.databases().appDb());
            // The suffix puts a script element into the favorites' texts and into the name of the
            // short plan, so escaping is tested in both places.
            DonneesDeTest::ecrire(
                *db, [](SqliteConnection &c) { DonneesDeTest::remplir(c, QStringLiteral("<script>x</script>")); });
        }
        const QString chemin = env.dataFile(QStringLiteral("mes-donnees.html"));
        attendre(DonneesPersonnelles::exporterVers(env.databases(), Horloge::systeme(), chemin,
                                                   DonneesPersonnelles::FormatExport::Html));
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString page = QString::fromUtf8(f.readAll());
        QVERIFY(page.contains(QStringLiteral("<h3>Jean (fr)</h3>")));
        QVERIFY(page.contains(QStringLiteral("<h3>Psaumes (fr)</h3>")));
        // Both the <b> already in the text and the added script element must appear as entities.
        QVERIFY(page.contains(QStringLiteral("Psaume &lt;b&gt;2&lt;/b&gt;&lt;script&gt;x&lt;/script&gt;")));
        QVERIFY(!page.contains(QStringLiteral("<script>")));
        QVERIFY(!page.contains(QStringLiteral("<b>2</b>")));
        QVERIFY(page.contains(QStringLiteral("<h3>Jean et Psaumes&lt;script&gt;x&lt;/script&gt;</h3>")));
        // Two of six chapters is 33.3 percent, shown without decimals.
        QVERIFY(page.contains(QStringLiteral("2 chapitres lus sur 6 (33 %)")));
    }

    // The tool imports a large export and is killed at a random moment: app.db holds the
    // data from before or the merged data, whole.
    void importInterrompu()
    {
        TestEnvironment source;
        {
            auto db = attendre(source.databases().appDb());
            DonneesDeTest::ecrire(*db, [](SqliteConnection &c) {
                DonneesDeTest::remplir(c);
                // Adds books b0 to b3 with 100 chapters of 100 verses each, to make the import
                // last long enough for the kill to fall inside it.
                DonneesDeTest::ajouterSurlignages(c, 40000);
            });
        }
        const QString fichier = ecrireExport(source, QStringLiteral("grand.json"));
        // The target starts out new, so after a complete import its row counts must be those of
        // the source.
        const QString apresImport = empreinte(source);
        int anciennes = 0;
        int nouvelles = 0;
        for (int essai = 0; essai < 6; ++essai) {
            TestEnvironment cible;
            // Taken before the tool starts. This also opens app.db in the new directory.
            const QString avant = empreinte(cible);
            const QString config = cible.ecrireInstallation();
            QProcess cli;
            // The tool inherits the environment of the test run. The two variables are removed so
            // that values set on the developer's machine cannot compete with the directory and
            // configuration given as arguments.
            QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
            environnement.insert(QStringLiteral("SEFALU_ASSETS_ROOT"), cible.assetsRoot());
            environnement.remove(QStringLiteral("SEFALU_DATA_DIR"));
            environnement.remove(QStringLiteral("SEFALU_CONFIG"));
            cli.setProcessEnvironment(environnement);
            QSignalSpy fini(&cli, &QProcess::finished);
            cli.start(QStringLiteral(SEFALU_CLI),
                      {QStringLiteral("--data-dir"), cible.paths().dataDir(), QStringLiteral("--config"), config,
                       QStringLiteral("import-data"), fichier});
            QVERIFY(cli.waitForStarted());
            // The delay lies between 5 and 1499 ms, so the kill may come before, during or after
            // the merge. Killing a process that has already ended does nothing. With cli as its
            // context, the timer cannot fire once the process object is gone.
            QTimer::singleShot(int(QRandomGenerator::global()->bounded(5, 1500)), &cli, &QProcess::kill);
            // Waiting on the spy runs the event loop, which the timer needs in order to fire.
            // QProcess::waitForFinished would block without running it.
            QVERIFY(fini.wait(60000));
            // Opened for writing because SQLite may first have to recover from the journal that
            // the killed process left behind.
            SqliteConnection apres(cible.dataFile(QStringLiteral("app.db")), SqliteConnection::Mode::ReadWrite);
            // Checks the structure of the database file before its rows are counted.
            QCOMPARE(apres.queryValue(QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
            const QString etat = DonneesDeTest::empreinte(apres);
            // An import cut off in the middle would give counts that match neither state.
            QVERIFY2(etat == avant || etat == apresImport, qPrintable(etat));
            // The conditional picks one of the two counters, and the increment applies to the one
            // picked.
            ++(etat == avant ? anciennes : nouvelles);
        }
        // How the six runs divide depends on chance and on the machine, so the figures are printed
        // rather than checked.
        qInfo() << "import killed" << anciennes << "times before its end," << nouvelles << "after";
    }
};

// No window is needed, but the application object is: the process, its timer and the spy depend on
// its event loop.
QTEST_GUILESS_MAIN(TestDonneesPersonnelles)
#include "tst_donneespersonnelles.moc"
