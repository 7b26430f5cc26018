#include "CommandesContenu.h"

#include "core/errors/SefaluError.h"
#include "services/copies/EcritureCopie.h"
#include "services/copies/InstallationCopie.h"

namespace {
using Json = nlohmann::ordered_json;

QStringList liste(const QCommandLineParser &parser, const QString &option)
{
    QStringList valeurs;
    for (const QString &valeur : parser.values(option))
        valeurs.append(valeur.split(QLatin1Char(','), Qt::SkipEmptyParts));
    return valeurs;
}

// "en:jo" pairs.
QList<std::pair<QString, QString>> livresAudio(const QCommandLineParser &parser)
{
    QList<std::pair<QString, QString>> livres;
    for (const QString &paire : liste(parser, QStringLiteral("audio"))) {
        const QStringList parties = paire.split(QLatin1Char(':'));
        if (parties.size() != 2 || parties.at(0).isEmpty() || parties.at(1).isEmpty())
            throw InvalidInputError(QStringLiteral("--audio takes LANG:BOOK pairs, got \"%1\"").arg(paire));
        livres.append({parties.at(0), parties.at(1)});
    }
    return livres;
}

QString dossierDe(const QCommandLineParser &parser, const char *forme)
{
    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() != 2 || arguments.at(1).isEmpty())
        throw InvalidInputError(QStringLiteral("usage: sefalu-cli %1").arg(QLatin1StringView(forme)));
    return arguments.at(1);
}

QCoro::Task<Json> exporter(CliContext &contexte, const QCommandLineParser &parser)
{
    const QString dossier = dossierDe(parser, "export-content DIR [--languages L,...] [--audio L:BOOK,...] [--tracts]");
    SelectionCopie selection;
    selection.bibles = liste(parser, QStringLiteral("languages"));
    selection.audio = livresAudio(parser);
    selection.traites = parser.isSet(QStringLiteral("tracts"));
    if (selection.bibles.isEmpty() && selection.audio.isEmpty() && !selection.traites)
        throw InvalidInputError(QStringLiteral("nothing to export: give --languages, --audio, --tracts or several"));
    EcritureCopie ecriture(contexte.databases(), contexte.paths().dataFile(QStringLiteral("audio")));
    auto tache = ecriture.ecrire(dossier, selection);
    const PlanEcriture plan = co_await tache;
    co_return Json{{"files", plan.fichiers}, {"bytes", plan.necessaire}};
}

QCoro::Task<Json> importer(CliContext &contexte, const QCommandLineParser &parser)
{
    const QString dossier = dossierDe(parser, "import-content DIR [--languages L,...] [--audio L:BOOK,...] [--tracts]");
    InstallationCopie installation(contexte.databases(), contexte.paths().dataFile(QStringLiteral("audio")));
    auto lecture = installation.lire(dossier);
    const CatalogueCopie catalogue = co_await lecture;
    QStringList bibles = liste(parser, QStringLiteral("languages"));
    QList<std::pair<QString, QString>> audio = livresAudio(parser);
    bool traites = parser.isSet(QStringLiteral("tracts"));
    // Nothing chosen: all the copy holds.
    if (bibles.isEmpty() && audio.isEmpty() && !traites) {
        traites = !catalogue.traites.isEmpty();
        for (const BibleCopie &bible : catalogue.bibles)
            bibles.append(bible.langue.code);
        for (auto it = catalogue.audio.cbegin(); it != catalogue.audio.cend(); ++it)
            audio.append({it.key(), QString()});
    }
    Json resultat{{"bibles", Json::array()}, {"audio", Json::array()}};
    for (const QString &code : std::as_const(bibles)) {
        auto tache = installation.installerBible(dossier, catalogue, code);
        const bool installee = co_await tache;
        resultat["bibles"].push_back({{"code", code.toStdString()}, {"installed", installee}});
    }
    QMap<QString, QStringList> parLangue;
    for (const auto &[code, livre] : std::as_const(audio)) {
        QStringList &livres = parLangue[code];
        if (!livre.isEmpty())
            livres.append(livre);
    }
    for (auto it = parLangue.cbegin(); it != parLangue.cend(); ++it) {
        auto tache = installation.installerAudio(dossier, catalogue, it.key(), it.value());
        const int chapitres = co_await tache;
        resultat["audio"].push_back({{"code", it.key().toStdString()}, {"chapters", chapitres}});
    }
    if (traites) {
        auto tache = installation.installerTraites(dossier, catalogue);
        resultat["tracts"] = co_await tache;
    }
    co_return resultat;
}
} // namespace

void CommandesContenu::ajouterOptions(QCommandLineParser &parser)
{
    parser.addOption(
        {QStringLiteral("languages"), QStringLiteral("Bibles to carry, by language code."), QStringLiteral("L,...")});
    parser.addOption({QStringLiteral("audio"), QStringLiteral("Chapter audio to carry, by language and book."),
                      QStringLiteral("L:BOOK,...")});
    parser.addOption({QStringLiteral("tracts"), QStringLiteral("The documents kept offline, to carry.")});
}

bool CommandesContenu::traite(const QString &commande)
{
    return commande == QLatin1String("export-content") || commande == QLatin1String("import-content");
}

QCoro::Task<nlohmann::ordered_json> CommandesContenu::executer(CliContext &contexte, const QCommandLineParser &parser)
{
    auto tache = parser.positionalArguments().value(0) == QLatin1String("export-content") ? exporter(contexte, parser)
                                                                                          : importer(contexte, parser);
    co_return co_await tache;
}
