#pragma once

#include "Database.h"
#include "core/config/AppPaths.h"
#include "core/constants/AppConstants.h"

#include <QCoroTask>
#include <QFuture>
#include <QHash>
#include <QString>

#include <memory>
#include <optional>

class PreferencesService;

// Opens and keeps the application database and every Bible database for the whole run.
// Overlapping first requests for the same database share one open.
class DatabaseHelper
{
public:
    DatabaseHelper(AppPaths paths, const AppConstants &constants, PreferencesService &preferences);
    ~DatabaseHelper();

    // The application database, created or upgraded on the first request.
    QCoro::Task<std::shared_ptr<Database>> appDb();

    // The Bible of a language: a shipped pack (copied out of the assets on first use, and
    // copied again when that copy does not open, unless it already is the pack byte for byte)
    // or a downloaded pack in the data directory. Failures carry their kind: BibleNonInstallee,
    // BibleIllisible, BibleEndommagee, CleBiblesIncompatible (a shipped pack that the
    // installation's key does not decrypt), FichierIllisible (not a regular file, permissions,
    // input/output), FichierEnLectureSeule or DisquePlein.
    QCoro::Task<std::shared_ptr<Database>> bibleDb(QString code);

    // Opens a downloaded Bible file as bibleDb would, proves that it decrypts and that no
    // page is missing, and closes it again; throws a StateError with the kind of the fault
    // for a Bible that cannot be read. Checks a download before it is put in place.
    QCoro::Task<void> verifierBibleTelechargee(QString chemin, QString code);

    const AppPaths &paths() const { return m_paths; }

private:
    QCoro::Task<std::shared_ptr<Database>> ouvrirBibleParCode(QString code);
    QCoro::Task<std::shared_ptr<Database>> ouvrirBibleReadOnly(QString cheminAsset, QString nomFichier);
    QCoro::Task<std::shared_ptr<Database>> ouvrirBibleTelechargee(QString chemin, QString code);
    QCoro::Task<std::shared_ptr<Database>> ouvrirSqlcipherDesktop(QString chemin, bool readOnly);
    // Opens a Bible file and runs the test query that proves it decrypts.
    QCoro::Task<std::shared_ptr<Database>> ouvrirBibleEprouvee(QString chemin, bool readOnly);
    QCoro::Task<void> migrerFormatBibleSiNecessaire();

    struct Pending;
    AppPaths m_paths;
    const AppConstants &m_constants;
    PreferencesService &m_preferences;
    std::shared_ptr<Database> m_appDb;
    std::shared_ptr<Pending> m_appDbPending;
    QHash<QString, std::shared_ptr<Database>> m_biblesOuvertes;
    QHash<QString, std::shared_ptr<Pending>> m_biblesEnCours;
    // Expires with the helper: an opening that ends after it (a closing program, a test that
    // moved on) must not touch the tables above.
    std::shared_ptr<int> m_vivant = std::make_shared<int>(0);
    bool m_formatVerifie = false;
    QFuture<void> m_nettoyageFormat;
};
