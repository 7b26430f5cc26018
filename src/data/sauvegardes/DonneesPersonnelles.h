#pragma once

#include <QCoroTask>
#include <QString>

#include <nlohmann/json.hpp>

class DatabaseHelper;
class Horloge;
class SauvegardesAppDb;
class SqliteConnection;

// The reader's personal data as one readable, versioned JSON document (docs/export-format.md):
// highlights and favorites with their verse text and reference, plans with every chapter read,
// the profile, challenges with their memberships and counters. And the merge of such a
// document into app.db, never losing either side.
namespace DonneesPersonnelles {

inline constexpr const char *format = "sefalu-donnees-personnelles";
inline constexpr int version = 1;
// A file to import is read whole: it may hold no more than this.
inline constexpr qint64 octetsMax = 256 * 1024 * 1024;

// What an import added or changed, per kind of row.
struct BilanImport
{
    int surlignages = 0;
    int favoris = 0;
    int plans = 0;
    int chapitresLus = 0;
    int challenges = 0;
    int participations = 0;
    int progressions = 0;
    bool profil = false;
};

// The document of the data of app.db. The verse texts of highlights come from the Bible of
// their language when it is installed (null otherwise).
QCoro::Task<nlohmann::ordered_json> exporter(DatabaseHelper &databases, const Horloge &horloge);

// Reads a document and checks all of it (format, version, every member's type) before
// anything is written. Throws InvalidInputError of kind ExportIllisible (not JSON, damaged,
// another program's file) or ExportVersionInconnue.
nlohmann::ordered_json lire(const QByteArray &contenu);
nlohmann::ordered_json lireFichier(const QString &chemin);

// Merges a checked document into the database in one transaction (blocking, on the
// database's thread): a row present on one side only is added; the same favorite keeps the
// newer one; the same plan (same name and start) keeps the union of chapters read with the
// earlier date of each; challenges and counters keep the newer change with its sync status.
BilanImport fusionner(SqliteConnection &connection, const nlohmann::ordered_json &document);

nlohmann::ordered_json versJson(const BilanImport &bilan);

enum class FormatExport { Json, Html };

// Writes the export to `chemin` (for its owner only), whole or not at all.
QCoro::Task<void> exporterVers(DatabaseHelper &databases, const Horloge &horloge, QString chemin, FormatExport forme);

// Checks the file, takes a backup of app.db, then merges. A refused file changes nothing.
QCoro::Task<BilanImport> importer(DatabaseHelper &databases, SauvegardesAppDb &sauvegardes, QString chemin);

} // namespace DonneesPersonnelles
