#pragma once

#include "data/models/LangueBibleInfo.h"
#include "data/repositories/LangueBibleRepository.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>

class DatabaseHelper;
class HttpClient;

// The languages known on this device and, when the server could not give its part, why.
struct CatalogueLangues
{
    QList<LangueBibleInfo> langues;
    // Set when the server's catalogue could not be read (whole or in part).
    std::exception_ptr echecServeur;
};

// The catalogue of Bible languages (installed ones, then those the content server offers)
// and the download and installation of a language's Bible.
class LanguesBibliqueService
{
public:
    static constexpr std::chrono::milliseconds limiteCatalogue{6000};

    LanguesBibliqueService(DatabaseHelper &databases, HttpClient &http,
                           std::chrono::milliseconds limite = limiteCatalogue);
    ~LanguesBibliqueService();

    // Installed languages first (shipped ones, then by name), then the server's new ones in
    // the order of its file. The server part fails silently: without a network, only the
    // installed languages. A failure to read the application database reaches the caller.
    QCoro::Task<QList<LangueBibleInfo>> listerLangues();
    // The same list, with the reason the server's part is missing or short, if it is.
    QCoro::Task<CatalogueLangues> chargerCatalogue();

    // Downloads the Bible of `langue` next to the other Bibles (through "<file>.tmp"), checks
    // its length and that it opens with the installation's key, puts it in place and records
    // the language as installed. `onProgres` gets received ÷ announced length after each
    // chunk, when the response announces a length. Throws on failure, an error whose kind
    // says what the reader is told (GenreErreur::Annulee once cancelled). Whatever the way
    // out, no temporary file is left behind.
    QCoro::Task<void> telecharger(LangueBibleInfo langue, std::function<void(double)> onProgres);

    // Stops the running download of `code`: it fails as cancelled. False when none runs.
    bool annuler(const QString &code);

    // Adds the new entries of a catalogue to `langues`, in order, skipping codes already
    // there and codes that cannot name a file. Throws InvalidInputError at the first entry
    // that is not as the format says; entries added before it stay.
    static void ajouterDuCatalogue(const nlohmann::json &catalogue, QList<LangueBibleInfo> &langues);

    struct Telechargement;

private:
    QCoro::Task<void> telechargerVers(LangueBibleInfo langue, std::function<void(double)> onProgres,
                                      std::shared_ptr<Telechargement> suivi);

    DatabaseHelper &m_databases;
    HttpClient &m_http;
    LangueBibleRepository m_depot;
    std::chrono::milliseconds m_limite;
    // Downloads running, by code: two downloads of one language would write the same file.
    QHash<QString, std::shared_ptr<Telechargement>> m_enCours;
};
