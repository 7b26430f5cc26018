/*
 * Exports the reader's own rows of app.db as one JSON document and merges such a document back.
 * Field tables (`kSurlignage` and the others) drive everything: the same table names the members
 * written, checks those read, and builds the INSERT. An export reads all tables in one
 * transaction, adds verse texts from the Bibles, then writes JSON or HTML. An import runs `lire`
 * first, which refuses a malformed document as a whole; the merge functions then index members
 * without checking, so they need a document that passed it. They keep local rows unless the
 * imported one wins by date.
 */
#include "DonneesPersonnelles.h"

#include "PageDonnees.h"
#include "SauvegardesAppDb.h"
#include "platform/StockagePrive.h"

#include "core/errors/SefaluError.h"
#include "core/utils/Horloge.h"
#include "core/utils/Logging.h"
#include "data/database/DatabaseHelper.h"
#include "data/database/SqliteConnection.h"

#include <QCoroFuture>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QtConcurrent/QtConcurrentRun>

#include <optional>

namespace DonneesPersonnelles {
namespace {
using Json = nlohmann::ordered_json;

// What a member may hold. The `OuNul` kinds accept null and also an absent member; the others
// refuse both. A Moment stays a string in JSON and in the database and is only parsed to be
// checked or compared.
enum class Type { Texte, TexteOuNul, Entier, Booleen, Moment, MomentOuNul, ListeTextesOuNul };

// `nom` serves as both the JSON member and the column name, so renaming one means renaming the
// other.
struct Champ
{
    const char *nom;
    Type type;
};

// The rows of each kind, as the document writes them and the import requires them.
const std::vector<Champ> kSurlignage{{"langue", Type::Texte},
                                     {"livre_abreviation", Type::Texte},
                                     {"chapitre", Type::Entier},
                                     {"verset", Type::Entier},
                                     {"couleur", Type::Texte},
                                     // Absent from exports written before highlights were dated.
                                     {"date_maj", Type::MomentOuNul}};
// Unlike a highlight, a favourite carries its own book name and verse text, so its export needs no
// Bible.
const std::vector<Champ> kFavori{{"langue", Type::Texte},     {"livre_abreviation", Type::Texte},
                                 {"livre_nom", Type::Texte},  {"chapitre", Type::Entier},
                                 {"verset", Type::Entier},    {"texte", Type::Texte},
                                 {"date_ajout", Type::Moment}};
// The order matters here: `fusionnerPlans` overwrites the value at index 6, which is `actif`. A
// field added before it would shift that index.
const std::vector<Champ> kPlan{{"nom", Type::Texte},
                               {"duree_jours", Type::Entier},
                               {"total_chapitres", Type::Entier},
                               {"livre_abreviations", Type::ListeTextesOuNul},
                               {"date_debut", Type::Moment},
                               {"date_fin_prevue", Type::Moment},
                               {"actif", Type::Booleen}};
// The row's `plan_id` is left out because it only has meaning in the database it came from; the
// import supplies the id of the plan it found or inserted.
const std::vector<Champ> kChapitreLu{
    {"livre_abreviation", Type::Texte}, {"chapitre", Type::Entier}, {"date_lecture", Type::Moment}};
const std::vector<Champ> kProfil{{"id", Type::Texte},
                                 {"pseudo", Type::Texte},
                                 {"photo_path", Type::TexteOuNul},
                                 {"role", Type::Texte},
                                 {"date_creation", Type::Moment}};
const std::vector<Champ> kChallenge{
    {"id", Type::Texte},          {"titre", Type::Texte},       {"description", Type::TexteOuNul},
    {"date_debut", Type::Moment}, {"date_fin", Type::Moment},   {"cree_par", Type::Texte},
    {"statut", Type::Texte},      {"sync_status", Type::Texte}, {"date_maj", Type::Moment}};
const std::vector<Champ> kParticipation{
    {"challenge_id", Type::Texte}, {"user_id", Type::Texte}, {"date_inscription", Type::Moment}};
const std::vector<Champ> kProgression{{"id", Type::Texte},        {"challenge_id", Type::Texte},
                                      {"user_id", Type::Texte},   {"chapitres_lus", Type::Entier},
                                      {"date_maj", Type::Moment}, {"sync_status", Type::Texte}};

// Never returns. The checks in this file rely on that: after calling it they go on to dereference
// iterators that would otherwise be at the end.
[[noreturn]] void refuser(const QString &raison)
{
    throw InvalidInputError(QStringLiteral("Not a data export that can be imported: %1").arg(raison),
                            GenreErreur::ExportIllisible);
}

// Throws a JSON type error if the value is not a string, so callers pass members already checked
// or written by `ligneVersJson`.
QString texte(const Json &valeur)
{
    return QString::fromStdString(valeur.get<std::string>());
}

// Turns a checked member into a value to bind: null becomes SQL NULL, true and false become 1 and
// 0, and a list is stored as its JSON text, which `ligneVersJson` parses again on export. What is
// left must be a string.
QVariant versVariant(const Json &valeur)
{
    if (valeur.is_null())
        return {};
    if (valeur.is_boolean())
        return qint64(valeur.get<bool>() ? 1 : 0);
    if (valeur.is_number_integer())
        return qint64(valeur.get<qint64>());
    if (valeur.is_array())
        return QString::fromStdString(valeur.dump());
    return texte(valeur);
}

// An ISO-8601 date-time, with or without zone, with a fraction of any length.
std::optional<qint64> microsecondes(const QString &moment)
{
    // The pattern checks only the shape and cuts out the fraction, so that fractions of different
    // lengths can be compared; digits beyond the microsecond are dropped later.
    static const QRegularExpression forme(
        QStringLiteral("^(\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d)(?:\\.(\\d{1,9}))?(Z|[+-]\\d\\d:\\d\\d)?$"));
    const auto m = forme.match(moment);
    if (!m.hasMatch())
        return std::nullopt;
    // Seconds and zone are parsed without the fraction. This also rejects what the pattern lets
    // through, such as a month 13. Without a zone the time is taken as local time.
    const QDateTime instant = QDateTime::fromString(QString(m.captured(1) + m.captured(3)), Qt::ISODate);
    if (!instant.isValid())
        return std::nullopt;
    // Padding on the right and cutting to six digits gives microseconds: "25" becomes "25000000",
    // then "250000", while "1234567" becomes "123456". No fraction gives 0.
    const qint64 fraction = QString(m.captured(2) + QStringLiteral("000000")).left(6).toLongLong();
    // The parsed instant has whole seconds, so the division loses nothing, even before 1970.
    return instant.toMSecsSinceEpoch() / 1000 * 1000000 + fraction;
}

// Strictly later. Equal moments, or one that cannot be parsed, give false, so in the merges a tie
// keeps the local row and importing the same file twice does not replace it again.
bool estApres(const QString &a, const QString &b)
{
    const auto ma = microsecondes(a);
    const auto mb = microsecondes(b);
    return ma && mb && *ma > *mb;
}

// Checks one row against its field table and throws at the first member that does not fit. Members
// not in the table are ignored, which lets an export carry extra ones such as `reference`. `ou` is
// only used in the message.
void verifierObjet(const Json &objet, const std::vector<Champ> &champs, const char *ou)
{
    if (!objet.is_object())
        refuser(QStringLiteral("an element of %1 is not an object").arg(QLatin1StringView(ou)));
    for (const Champ &champ : champs) {
        const auto it = objet.find(champ.nom);
        // An explicit null counts as absent, so both are refused for a required field and accepted
        // for an optional one.
        const bool present = it != objet.end() && !it->is_null();
        auto mauvais = [&] {
            refuser(QStringLiteral("%1.%2 is missing or of the wrong type")
                        .arg(QLatin1StringView(ou), QLatin1StringView(champ.nom)));
        };
        switch (champ.type) {
        case Type::Texte:
            if (!present || !it->is_string())
                mauvais();
            break;
        case Type::TexteOuNul:
            if (present && !it->is_string())
                mauvais();
            break;
        case Type::Entier:
            // A number written with a decimal point, such as 3.0, is not an integer to the JSON
            // library and is refused.
            if (!present || !it->is_number_integer())
                mauvais();
            break;
        case Type::Booleen:
            if (!present || !it->is_boolean())
                mauvais();
            break;
        case Type::Moment:
            // The string test comes before `texte`, which would throw a JSON error instead of the
            // refusal meant for the user.
            if (!present || !it->is_string() || !microsecondes(texte(*it)))
                mauvais();
            break;
        case Type::MomentOuNul:
            if (present && (!it->is_string() || !microsecondes(texte(*it))))
                mauvais();
            break;
        case Type::ListeTextesOuNul:
            if (present) {
                if (!it->is_array())
                    mauvais();
                for (const Json &element : *it)
                    if (!element.is_string())
                        mauvais();
            }
            break;
        }
    }
}

// Also used on a plan object for its `chapitres_lus`. The reference points into `document`, which
// must outlive it.
const Json &tableau(const Json &document, const char *membre)
{
    const auto it = document.find(membre);
    if (it == document.end() || !it->is_array())
        refuser(QStringLiteral("%1 is not an array").arg(QLatin1StringView(membre)));
    return *it;
}

// Builds the object from the listed fields only, so columns such as a plan's `id` stay out of the
// document unless the table names them.
Json ligneVersJson(const SqlRow &ligne, const std::vector<Champ> &champs)
{
    Json objet = Json::object();
    for (const Champ &champ : champs) {
        const QVariant valeur = ligne.value(QLatin1StringView(champ.nom));
        // Written as an explicit null rather than left out, so each row of a kind has the same
        // members.
        if (valeur.isNull()) {
            objet[champ.nom] = nullptr;
            continue;
        }
        switch (champ.type) {
        case Type::Entier:
            objet[champ.nom] = valeur.toLongLong();
            break;
        case Type::Booleen:
            objet[champ.nom] = valeur.toLongLong() == 1;
            break;
        case Type::ListeTextesOuNul:
            // The column holds JSON text, which is embedded as a real array. Parsing runs without
            // exceptions, and text that does not parse is exported as null rather than failing the
            // whole export.
            objet[champ.nom] = Json::parse(valeur.toString().toStdString(), nullptr, false);
            if (objet[champ.nom].is_discarded())
                objet[champ.nom] = nullptr;
            break;
        default:
            objet[champ.nom] = valeur.toString().toStdString();
        }
    }
    return objet;
}

// Values in the order of `champs`, the same order `colonnes` and `marques` follow, so that each
// value meets its column. An absent optional member gives NULL.
QVariantList valeurs(const Json &objet, const std::vector<Champ> &champs)
{
    QVariantList liste;
    for (const Champ &champ : champs) {
        const auto it = objet.find(champ.nom);
        liste.append(it == objet.end() ? QVariant() : versVariant(*it));
    }
    return liste;
}

QString colonnes(const std::vector<Champ> &champs)
{
    QStringList noms;
    for (const Champ &champ : champs)
        noms.append(QLatin1StringView(champ.nom));
    return noms.join(QStringLiteral(", "));
}

// One placeholder per field: three fields give "?, ?, ?".
QString marques(const std::vector<Champ> &champs)
{
    QStringList liste(qsizetype(champs.size()), QStringLiteral("?"));
    return liste.join(QStringLiteral(", "));
}

// Only the table's listed columns are written. `conflit` is "OR REPLACE", "OR IGNORE" or empty;
// with an empty one, a key that already exists makes the statement fail. It and `table` are
// spliced into the SQL, so they must stay literals from the code; the values from the document are
// bound.
void inserer(SqliteConnection &c, const char *conflit, const char *table, const std::vector<Champ> &champs,
             const Json &objet)
{
    c.execute(QStringLiteral("INSERT %1 INTO %2 (%3) VALUES (%4)")
                  .arg(QLatin1StringView(conflit), QLatin1StringView(table), colonnes(champs), marques(champs)),
              valeurs(objet, champs));
}

Json lireTable(SqliteConnection &c, const QString &sql, const std::vector<Champ> &champs)
{
    Json liste = Json::array();
    for (const SqlRow &ligne : c.query(sql))
        liste.push_back(ligneVersJson(ligne, champs));
    return liste;
}

// Everything of app.db the document holds, read in one read transaction.
Json lireBase(SqliteConnection &c)
{
    Json document = Json::object();
    // Without the transaction, a write between two SELECTs could give, for example, progressions
    // for a challenge that is not in the exported list.
    c.execute(QStringLiteral("BEGIN"));
    try {
        document["surlignages"] = lireTable(
            c, QStringLiteral("SELECT * FROM surlignages ORDER BY langue, livre_abreviation, chapitre, verset"),
            kSurlignage);
        document["favoris"] = lireTable(
            c, QStringLiteral("SELECT * FROM favoris ORDER BY langue, livre_abreviation, chapitre, verset"), kFavori);
        Json plans = Json::array();
        for (const SqlRow &ligne :
             c.query(QStringLiteral("SELECT * FROM plans_lecture ORDER BY date_debut, nom, id"))) {
            Json plan = ligneVersJson(ligne, kPlan);
            Json lus = Json::array();
            // The inner query uses the row's `id`, which is read from `ligne` because the `plan`
            // object does not carry it.
            for (const SqlRow &lu : c.query(QStringLiteral("SELECT * FROM progression_lecture WHERE plan_id = ? "
                                                           "ORDER BY date_lecture, livre_abreviation, chapitre"),
                                            {ligne.value(QStringLiteral("id"))}))
                lus.push_back(ligneVersJson(lu, kChapitreLu));
            plan["chapitres_lus"] = std::move(lus);
            plans.push_back(std::move(plan));
        }
        document["plans"] = std::move(plans);
        // The document holds a single profile: with several rows the lowest id is taken, with none
        // the member is null, which `lire` accepts.
        const QList<SqlRow> profils = c.query(QStringLiteral("SELECT * FROM users_profile ORDER BY id LIMIT 1"));
        document["profil"] = profils.isEmpty() ? Json(nullptr) : ligneVersJson(profils.first(), kProfil);
        document["challenges"] = lireTable(c, QStringLiteral("SELECT * FROM challenges ORDER BY id"), kChallenge);
        document["participations"] = lireTable(
            c, QStringLiteral("SELECT * FROM challenge_participants ORDER BY challenge_id, user_id"), kParticipation);
        document["progressions"] =
            lireTable(c, QStringLiteral("SELECT * FROM challenge_progression ORDER BY id"), kProgression);
    } catch (...) {
        // The connection outlives this call, so the transaction is closed before the error goes
        // on; otherwise the next BEGIN on it would fail.
        c.execute(QStringLiteral("ROLLBACK"));
        throw;
    }
    c.execute(QStringLiteral("COMMIT"));
    return document;
}

struct Verset
{
    QString livreNom;
    QString texte;
};

// The book names and verse texts of one Bible for the verses asked.
QHash<QString, Verset> lireVersets(SqliteConnection &bible, const QList<std::tuple<QString, int, int>> &demandes)
{
    QHash<QString, Verset> trouves;
    auto requete = QStringLiteral("SELECT l.nom AS nom, v.texte AS texte FROM versets v JOIN livres l "
                                  "ON l.id = v.livre_id WHERE l.abreviation = ? AND v.chapitre = ? AND v.verset = ? "
                                  "LIMIT 1");
    for (const auto &[abreviation, chapitre, verset] : demandes) {
        const QList<SqlRow> lignes = bible.query(requete, {abreviation, chapitre, verset});
        if (!lignes.isEmpty())
            trouves.insert(QStringLiteral("%1|%2|%3").arg(abreviation).arg(chapitre).arg(verset),
                           {lignes.first().value(QStringLiteral("nom")).toString(),
                            lignes.first().value(QStringLiteral("texte")).toString()});
    }
    return trouves;
}

QString reference(const QString &livreNom, qint64 chapitre, qint64 verset)
{
    return QStringLiteral("%1 %2:%3").arg(livreNom).arg(chapitre).arg(verset);
}
} // namespace

// Reads app.db first, then completes the rows outside that transaction: highlights get book name,
// reference and text from the Bible of their language, favourites get a reference. These additions
// are for the person reading the file.
QCoro::Task<Json> exporter(DatabaseHelper &databases, const Horloge &horloge)
{
    auto db = co_await databases.appDb();
    auto lecture = db->run([](SqliteConnection &c) { return lireBase(c); });
    Json donnees = co_await lecture;

    // The verse texts of the highlights, per language, from the Bibles installed here.
    QHash<QString, QList<std::tuple<QString, int, int>>> parLangue;
    // Grouping by language means each Bible is asked once for all its verses instead of once per
    // highlight.
    for (const Json &s : donnees["surlignages"])
        parLangue[texte(s["langue"])].append(
            {texte(s["livre_abreviation"]), s["chapitre"].get<int>(), s["verset"].get<int>()});
    QHash<QString, QHash<QString, Verset>> textes;
    for (auto it = parLangue.cbegin(); it != parLangue.cend(); ++it) {
        // The catch is per language: a Bible that cannot be opened or read costs only its own
        // highlights their text, and they are still exported.
        try {
            auto bible = co_await databases.bibleDb(it.key());
            auto recherche =
                bible->run([demandes = it.value()](SqliteConnection &c) { return lireVersets(c, demandes); });
            textes.insert(it.key(), co_await recherche);
        } catch (const SefaluError &erreur) {
            qCInfo(lcSauvegardes) << "Highlights of" << it.key() << "exported without their text:" << erreur.message();
        }
    }
    for (Json &s : donnees["surlignages"]) {
        const QString cle = QStringLiteral("%1|%2|%3")
                                .arg(texte(s["livre_abreviation"]))
                                .arg(s["chapitre"].get<int>())
                                .arg(s["verset"].get<int>());
        const auto trouve = textes.value(texte(s["langue"])).value(cle);
        // A language whose Bible failed has no entry in `textes`; `value` then yields an empty
        // map, so its highlights come out as not found.
        const bool connu = textes.value(texte(s["langue"])).contains(cle);
        // `livre_nom`, `reference` and `texte` are not in `kSurlignage`, so the import ignores
        // them, whether null or filled.
        s["livre_nom"] = connu ? Json(trouve.livreNom.toStdString()) : Json(nullptr);
        s["reference"] =
            connu ? Json(reference(trouve.livreNom, s["chapitre"], s["verset"]).toStdString()) : Json(nullptr);
        s["texte"] = connu ? Json(trouve.texte.toStdString()) : Json(nullptr);
    }
    for (Json &f : donnees["favoris"])
        f["reference"] = reference(texte(f["livre_nom"]), f["chapitre"], f["verset"]).toStdString();

    // This JSON type keeps insertion order, so the header members come first in the file, before
    // the data.
    Json document = Json::object();
    document["format"] = format;
    document["version"] = version;
    // Converted to UTC first, because the Z in the format is a quoted literal and converts nothing
    // itself.
    document["exporte_le"] =
        horloge.maintenant().toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz'Z'")).toStdString();
    for (auto it = donnees.begin(); it != donnees.end(); ++it)
        document[it.key()] = std::move(it.value());
    co_return document;
}

// Checks everything the merge relies on before the database is touched. The order runs from the
// general to the particular, so the reader gets the most useful reason: not JSON, not this format,
// another version, then a wrong row.
Json lire(const QByteArray &contenu)
{
    // With exceptions switched off, a syntax error yields a discarded value, tested on the next
    // line, instead of a JSON exception.
    Json document = Json::parse(contenu.constBegin(), contenu.constEnd(), nullptr, false);
    if (document.is_discarded() || !document.is_object())
        refuser(QStringLiteral("not a JSON object"));
    const auto leFormat = document.find("format");
    if (leFormat == document.end() || *leFormat != format)
        refuser(QStringLiteral("another program's file"));
    const auto laVersion = document.find("version");
    if (laVersion == document.end() || !laVersion->is_number_integer())
        refuser(QStringLiteral("no format version"));
    // Has its own error kind so that a genuine export of another version can be told apart from an
    // unreadable file. It is tested before the rows, whose shape may differ between versions.
    if (*laVersion != version)
        throw InvalidInputError(QStringLiteral("Data export of format version %1, this program reads %2")
                                    .arg(QString::fromStdString(laVersion->dump()))
                                    .arg(version),
                                GenreErreur::ExportVersionInconnue);
    for (const Json &s : tableau(document, "surlignages"))
        verifierObjet(s, kSurlignage, "surlignages");
    for (const Json &f : tableau(document, "favoris"))
        verifierObjet(f, kFavori, "favoris");
    for (const Json &p : tableau(document, "plans")) {
        verifierObjet(p, kPlan, "plans");
        // `fusionnerPlans` divides by this number to get the chapters per day, so zero must not
        // get through.
        if (p["duree_jours"].get<qint64>() < 1)
            refuser(QStringLiteral("a plan lasts less than a day"));
        for (const Json &lu : tableau(p, "chapitres_lus"))
            verifierObjet(lu, kChapitreLu, "plans.chapitres_lus");
    }
    // The member must be there even when there is no profile; null is how an export says so.
    const auto profil = document.find("profil");
    if (profil == document.end())
        refuser(QStringLiteral("no profil member"));
    if (!profil->is_null())
        verifierObjet(*profil, kProfil, "profil");
    for (const Json &c : tableau(document, "challenges"))
        verifierObjet(c, kChallenge, "challenges");
    for (const Json &p : tableau(document, "participations"))
        verifierObjet(p, kParticipation, "participations");
    for (const Json &p : tableau(document, "progressions"))
        verifierObjet(p, kProgression, "progressions");
    return document;
}

Json lireFichier(const QString &chemin)
{
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        throw InvalidInputError(QStringLiteral("Cannot read %1: %2").arg(chemin, fichier.errorString()),
                                GenreErreur::FichierIllisible);
    // Refused by size before any content is loaded; a file of exactly `octetsMax` bytes is
    // accepted.
    if (fichier.size() > octetsMax)
        refuser(QStringLiteral("%1 is larger than %2 bytes").arg(chemin).arg(octetsMax));
    // The bound on the read holds even if the file grows after its size was checked.
    return lire(fichier.read(octetsMax + 1));
}

namespace {
// The four members of `cle` identify a highlight. One unknown here is inserted; one known here is
// replaced only if the imported change wins.
void fusionnerSurlignages(SqliteConnection &c, const Json &document, BilanImport &bilan)
{
    for (const Json &s : document["surlignages"]) {
        const QVariantList cle{versVariant(s["langue"]), versVariant(s["livre_abreviation"]),
                               versVariant(s["chapitre"]), versVariant(s["verset"])};
        const QList<SqlRow> local = c.query(QStringLiteral("SELECT date_maj FROM surlignages WHERE langue = ? AND "
                                                           "livre_abreviation = ? AND chapitre = ? AND verset = ?"),
                                            cle);
        if (!local.isEmpty()) {
            // Coloured on both sides: the newer change wins; an undated one gives way to a dated
            // one, and between two undated ones this side's colour stays.
            const auto it = s.find("date_maj");
            // `date_maj` may be absent or null in a checked document, so it is looked up with
            // `find`; either case gives an empty string, meaning undated.
            const QString importee = it != s.end() && it->is_string() ? texte(*it) : QString();
            const QVariant ici = local.first().value(QStringLiteral("date_maj"));
            // With both dated, the later wins. If only the import is dated it wins; if only the
            // local one is, `estApres` cannot parse the empty string and returns false, so the
            // local one stays.
            const bool plusRecente = ici.isNull() ? !importee.isEmpty() : estApres(importee, ici.toString());
            if (!plusRecente)
                continue;
        }
        inserer(c, "OR REPLACE", "surlignages", kSurlignage, s);
        ++bilan.surlignages;
    }
}

// Works like the highlights, but `date_ajout` is required in the document, so there is no undated
// case for the imported row.
void fusionnerFavoris(SqliteConnection &c, const Json &document, BilanImport &bilan)
{
    for (const Json &f : document["favoris"]) {
        const QVariantList cle{versVariant(f["langue"]), versVariant(f["livre_abreviation"]),
                               versVariant(f["chapitre"]), versVariant(f["verset"])};
        const QList<SqlRow> local = c.query(QStringLiteral("SELECT date_ajout FROM favoris WHERE langue = ? AND "
                                                           "livre_abreviation = ? AND chapitre = ? AND verset = ?"),
                                            cle);
        if (!local.isEmpty() &&
            !estApres(texte(f["date_ajout"]), local.first().value(QStringLiteral("date_ajout")).toString()))
            continue;
        // The newer keeping of the verse replaces the older one whole.
        inserer(c, "OR REPLACE", "favoris", kFavori, f);
        ++bilan.favoris;
    }
}

// Plans have no identity shared between databases, so a plan counts as the same when name and
// start date are equal as stored text. A plan known here keeps its own fields, including whether
// it is active, and only its read chapters are merged.
void fusionnerPlans(SqliteConnection &c, const Json &document, BilanImport &bilan)
{
    // Read once, then kept up to date in the loop: if nothing is active here and the document has
    // two active plans, the first one imported stays active and the second is stored as inactive.
    bool actifLocal = c.queryValue(QStringLiteral("SELECT count(*) FROM plans_lecture WHERE actif = 1")).toInt() > 0;
    for (const Json &p : document["plans"]) {
        const QList<SqlRow> local =
            c.query(QStringLiteral("SELECT id FROM plans_lecture WHERE nom = ? AND date_debut = ?"),
                    {versVariant(p["nom"]), versVariant(p["date_debut"])});
        qint64 planId = 0;
        if (!local.isEmpty()) {
            planId = local.first().value(QStringLiteral("id")).toLongLong();
        } else {
            // At most one plan is active: an imported plan stays inactive beside an active one.
            const bool actif = p["actif"].get<bool>() && !actifLocal;
            actifLocal = actifLocal || actif;
            QVariantList args = valeurs(p, kPlan);
            // Replaces the document's `actif` by the decision above; 6 is its position in `kPlan`.
            args[6] = qint64(actif ? 1 : 0);
            // The pace is not in the document and is recomputed: 30 chapters over 20 days gives
            // 1.5. The conversion to double avoids an integer division that would give 1.
            const double parJour = double(p["total_chapitres"].get<qint64>()) / double(p["duree_jours"].get<qint64>());
            // Must come last, matching the extra column and placeholder that the statement adds
            // after those of `kPlan`.
            args.append(parJour);
            c.execute(QStringLiteral("INSERT INTO plans_lecture (%1, chapitres_par_jour) VALUES (%2, ?)")
                          .arg(colonnes(kPlan), marques(kPlan)),
                      args);
            // Must be read before the chapters are inserted below, since each of those inserts
            // changes the last row id.
            planId = c.lastInsertRowId();
            ++bilan.plans;
        }
        for (const Json &lu : p["chapitres_lus"]) {
            const QVariantList cle{planId, versVariant(lu["livre_abreviation"]), versVariant(lu["chapitre"])};
            const QList<SqlRow> existant =
                c.query(QStringLiteral("SELECT date_lecture FROM progression_lecture WHERE plan_id = ? AND "
                                       "livre_abreviation = ? AND chapitre = ?"),
                        cle);
            // Only chapters new to this plan are counted; moving an existing reading to an earlier
            // date is not.
            if (existant.isEmpty()) {
                c.execute(QStringLiteral("INSERT INTO progression_lecture (plan_id, livre_abreviation, chapitre, "
                                         "date_lecture) VALUES (?, ?, ?, ?)"),
                          cle + QVariantList{versVariant(lu["date_lecture"])});
                ++bilan.chapitresLus;
            } else if (estApres(existant.first().value(QStringLiteral("date_lecture")).toString(),
                                texte(lu["date_lecture"]))) {
                // Read on both sides: the earlier reading is the one that counts.
                c.execute(QStringLiteral("UPDATE progression_lecture SET date_lecture = ? WHERE plan_id = ? AND "
                                         "livre_abreviation = ? AND chapitre = ?"),
                          QVariantList{versVariant(lu["date_lecture"])} + cle);
            }
        }
    }
}

// Adds the imported profile only when there is none here, or when the single local one has a
// different id and is unused. In the other cases the local profile stays and `bilan.profil` is not
// set by this call.
void fusionnerProfil(SqliteConnection &c, const Json &document, BilanImport &bilan)
{
    const Json &profil = document["profil"];
    if (profil.is_null())
        return;
    const QList<SqlRow> locaux = c.query(QStringLiteral("SELECT id FROM users_profile"));
    if (!locaux.isEmpty()) {
        const QString id = locaux.first().value(QStringLiteral("id")).toString();
        // Same identity on both sides: the local row is kept as it is, with no comparison of
        // pseudonym or photo.
        if (id == texte(profil["id"]))
            return;
        // A profile made here but never used (no challenge, membership or counter of its own)
        // gives way to the imported one: the reader keeps their identity when moving.
        const int usages =
            c.queryValue(QStringLiteral("SELECT (SELECT count(*) FROM challenges WHERE cree_par = ?1) + "
                                        "(SELECT count(*) FROM challenge_participants WHERE user_id = ?1) + "
                                        "(SELECT count(*) FROM challenge_progression WHERE user_id = ?1)"),
                         {id})
                .toInt();
        if (usages > 0 || locaux.size() > 1)
            return;
        c.execute(QStringLiteral("DELETE FROM users_profile WHERE id = ?"), {id});
    }
    inserer(c, "", "users_profile", kProfil, profil);
    bilan.profil = true;
}

// A row identified by `id` whose newer change (date_maj) wins, with its sync status: a change
// still to be sent stays to be sent.
void fusionnerParDateMaj(SqliteConnection &c, const Json &lignes, const char *table, const std::vector<Champ> &champs,
                         int &compte)
{
    // Used for challenges and progressions, whose tables both have `id` and `date_maj`. `compte`
    // grows for inserted and replaced rows alike.
    for (const Json &ligne : lignes) {
        const QList<SqlRow> local =
            c.query(QStringLiteral("SELECT date_maj FROM %1 WHERE id = ?").arg(QLatin1StringView(table)),
                    {versVariant(ligne["id"])});
        if (!local.isEmpty() &&
            !estApres(texte(ligne["date_maj"]), local.first().value(QStringLiteral("date_maj")).toString()))
            continue;
        inserer(c, "OR REPLACE", table, champs, ligne);
        ++compte;
    }
}
} // namespace

// Merges a document already checked by `lire` and returns how many rows of each kind were taken.
// All the steps share one transaction, so the database is not left with, say, the plans but not
// the profile.
BilanImport fusionner(SqliteConnection &connection, const Json &document)
{
    BilanImport bilan;
    connection.transaction([&] {
        fusionnerSurlignages(connection, document, bilan);
        fusionnerFavoris(connection, document, bilan);
        fusionnerPlans(connection, document, bilan);
        // Must run before the challenges, participations and progressions: it counts the uses of
        // the local profile, and rows imported earlier could be counted among them.
        fusionnerProfil(connection, document, bilan);
        fusionnerParDateMaj(connection, document["challenges"], "challenges", kChallenge, bilan.challenges);
        for (const Json &p : document["participations"]) {
            inserer(connection, "OR IGNORE", "challenge_participants", kParticipation, p);
            // A participation has no later version to compare, so an existing one is left alone.
            // `changes` gives 1 for an inserted row and 0 for an ignored one, and must be read
            // directly after the insert.
            bilan.participations += connection.changes();
        }
        fusionnerParDateMaj(connection, document["progressions"], "challenge_progression", kProgression,
                            bilan.progressions);
    });
    return bilan;
}

Json versJson(const BilanImport &bilan)
{
    return {{"surlignages", bilan.surlignages},
            {"favoris", bilan.favoris},
            {"plans", bilan.plans},
            {"chapitres_lus", bilan.chapitresLus},
            {"challenges", bilan.challenges},
            {"participations", bilan.participations},
            {"progressions", bilan.progressions},
            {"profil", bilan.profil}};
}

// `chemin` is taken by value because the coroutine still needs it after suspending, when a
// caller's temporary could be gone.
QCoro::Task<void> exporterVers(DatabaseHelper &databases, const Horloge &horloge, QString chemin, FormatExport forme)
{
    const Json document = co_await exporter(databases, horloge);
    const QByteArray contenu = forme == FormatExport::Html ? PageDonnees::html(document).toUtf8()
                                                           : QByteArray::fromStdString(document.dump(2) + "\n");
    // The file is written on a pool thread so that a slow disk does not block the caller's thread.
    auto ecriture = QtConcurrent::run([chemin, contenu] {
        // QSaveFile writes to a temporary file and puts it in place only at `commit`, so a failed
        // export leaves an existing file of that name as it was.
        QSaveFile fichier(chemin);
        const bool ok = fichier.open(QIODevice::WriteOnly) && fichier.write(contenu) == contenu.size() &&
            fichier.setPermissions(QFile::ReadOwner | QFile::WriteOwner) && fichier.commit();
        if (!ok)
            throw StateError(QStringLiteral("Cannot write %1: %2").arg(chemin, fichier.errorString()),
                             fichier.error() == QFileDevice::ResourceError ? GenreErreur::DisquePlein
                                                                           : GenreErreur::FichierEnLectureSeule);
    });
    co_await ecriture;
}

// The order matters: the file is read and checked first, so a refused one causes neither a backup
// nor a change; then app.db is backed up, and only then merged. If the backup throws, the merge
// does not start.
QCoro::Task<BilanImport> importer(DatabaseHelper &databases, SauvegardesAppDb &sauvegardes, QString chemin)
{
    auto lecture = QtConcurrent::run([chemin] { return lireFichier(chemin); });
    const Json document = co_await lecture;
    co_await sauvegardes.sauvegarder();
    auto db = co_await databases.appDb();
    // The task captures its own copy of the document, so it does not depend on this coroutine's
    // local variables.
    auto fusion = db->run([document](SqliteConnection &c) { return fusionner(c, document); });
    const BilanImport bilan = co_await fusion;
    qCInfo(lcSauvegardes) << "Imported" << chemin << QString::fromStdString(versJson(bilan).dump());
    co_return bilan;
}

} // namespace DonneesPersonnelles
