#pragma once

#include "data/models/LangueBibleInfo.h"
#include "data/repositories/LangueBibleRepository.h"

#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QString>

#include <chrono>
#include <functional>

class DatabaseHelper;
class HttpClient;

// The catalogue of Bible languages (installed ones, then those the content server offers)
// and the download and installation of a language's Bible.
class LanguesBibliqueService
{
public:
    static constexpr std::chrono::milliseconds limiteCatalogue{6000};

    LanguesBibliqueService(DatabaseHelper &databases, HttpClient &http,
                           std::chrono::milliseconds limite = limiteCatalogue);

    // Installed languages first (shipped ones, then by name), then the server's new ones in
    // the order of its file. The server part fails silently: without a network, only the
    // installed languages. A failure to read the application database reaches the caller.
    QCoro::Task<QList<LangueBibleInfo>> listerLangues();

    // Downloads the Bible of `langue` next to the other Bibles (through "<file>.tmp"), checks
    // its length and that it opens with the installation's key, puts it in place and records
    // the language as installed. `onProgres` gets received ÷ announced length after each
    // chunk, when the response announces a length. Throws with a French message on failure.
    QCoro::Task<void> telecharger(LangueBibleInfo langue, std::function<void(double)> onProgres);

    // Adds the new entries of a catalogue to `langues`, in order, skipping codes already
    // there and codes that cannot name a file. Throws InvalidInputError at the first entry
    // that is not as the format says; entries added before it stay.
    static void ajouterDuCatalogue(const nlohmann::json &catalogue, QList<LangueBibleInfo> &langues);

private:
    QCoro::Task<void> telechargerVers(LangueBibleInfo langue, std::function<void(double)> onProgres);

    DatabaseHelper &m_databases;
    HttpClient &m_http;
    LangueBibleRepository m_depot;
    std::chrono::milliseconds m_limite;
    // Codes being downloaded: two downloads of one language would write the same file.
    QSet<QString> m_enCours;
};
