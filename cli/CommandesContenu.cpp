/*
 * Carries installed content between data directories through three commands: writing a copy to a
 * folder, installing from a folder or a nearby address, and sharing over the local network. Both
 * import routes read a catalogue, reduce it to a choice with the same options and hand that choice
 * to one installing coroutine, which differs only by the two callbacks it is given. Unusable
 * arguments raise InvalidInputError, and each command ends with one JSON result.
 */
#include "CommandesContenu.h"

#include "core/errors/SefaluError.h"
#include "platform/SignauxArret.h"
#include "services/copies/EcritureCopie.h"
#include "services/copies/InstallationCopie.h"
#include "services/partage/AdressesLocales.h"
#include "services/partage/PartageService.h"
#include "services/partage/SourceProche.h"

#include <QCoroSignal>
#include <QNetworkAccessManager>

#include <iostream>

namespace {
using Json = nlohmann::ordered_json;

// Accepts commas and repetition alike: "--languages en,fr --languages ht" gives en, fr, ht. Empty
// parts are dropped, duplicates are kept, and an absent option gives an empty list.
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
        // Exactly two non-empty parts are required, so "en", "en:" and "en:jo:3" are refused. The
        // empty book name is thus free to mean "all books" inside choisir.
        if (parties.size() != 2 || parties.at(0).isEmpty() || parties.at(1).isEmpty())
            throw InvalidInputError(QStringLiteral("--audio takes LANG:BOOK pairs, got \"%1\"").arg(paire));
        livres.append({parties.at(0), parties.at(1)});
    }
    return livres;
}

QString dossierDe(const QCommandLineParser &parser, const char *forme)
{
    const QStringList arguments = parser.positionalArguments();
    // The command word and the folder or address; options are not counted among positional
    // arguments. `forme` is the usage text shown on failure.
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
    // An export without any choice is an error, whereas an import without one takes the whole
    // catalogue.
    if (selection.bibles.isEmpty() && selection.audio.isEmpty() && !selection.traites)
        throw InvalidInputError(QStringLiteral("nothing to export: give --languages, --audio, --tracts or several"));
    EcritureCopie ecriture(contexte.databases(), contexte.paths().dataFile(QStringLiteral("audio")));
    auto tache = ecriture.ecrire(dossier, selection);
    const PlanEcriture plan = co_await tache;
    co_return Json{{"files", plan.fichiers}, {"bytes", plan.necessaire}};
}

// What to install of a catalogue: the options, or all it holds.
struct Choix
{
    QStringList bibles;
    QMap<QString, QStringList> audio; // by language, the books (all when empty)
    bool traites = false;
};

// One option is enough to turn off the "everything" default: --tracts alone selects no Bible and
// no audio.
Choix choisir(const QCommandLineParser &parser, const CatalogueCopie &catalogue)
{
    Choix choix;
    choix.bibles = liste(parser, QStringLiteral("languages"));
    QList<std::pair<QString, QString>> audio = livresAudio(parser);
    choix.traites = parser.isSet(QStringLiteral("tracts"));
    if (choix.bibles.isEmpty() && audio.isEmpty() && !choix.traites) {
        // Left false when the catalogue lists no documents, so the import does not go on to
        // install them.
        choix.traites = !catalogue.traites.isEmpty();
        for (const BibleCopie &bible : catalogue.bibles)
            choix.bibles.append(bible.langue.code);
        // The empty book name stands for all the books of that language.
        for (auto it = catalogue.audio.cbegin(); it != catalogue.audio.cend(); ++it)
            audio.append({it.key(), QString()});
    }
    for (const auto &[code, livre] : std::as_const(audio)) {
        // The lookup creates the entry even when no book follows, and an empty list then means all
        // books. The pairs en:jo and en:mt give one entry, en, with both books.
        QStringList &livres = choix.audio[code];
        if (!livre.isEmpty())
            livres.append(livre);
    }
    return choix;
}

// Installs `choix` with `installerBible(code)` and `installerAudio(code, livres)`.
template<typename Bible, typename Audio>
QCoro::Task<Json> installer(Choix choix, Bible installerBible, Audio installerAudio)
{
    // Both arrays exist from the start, so a result with nothing installed still has the same
    // keys. The choice and the callbacks are taken by value and live in this coroutine's frame
    // across its suspensions.
    Json resultat{{"bibles", Json::array()}, {"audio", Json::array()}};
    for (const QString &code : std::as_const(choix.bibles)) {
        auto tache = installerBible(code);
        // A Bible reported as not installed is recorded and the loop goes on, but an exception
        // ends the whole installation. Items are handled one at a time, Bibles before audio.
        const bool installee = co_await tache;
        resultat["bibles"].push_back({{"code", code.toStdString()}, {"installed", installee}});
    }
    for (auto it = choix.audio.cbegin(); it != choix.audio.cend(); ++it) {
        auto tache = installerAudio(it.key(), it.value());
        const int chapitres = co_await tache;
        resultat["audio"].push_back({{"code", it.key().toStdString()}, {"chapters", chapitres}});
    }
    co_return resultat;
}

// From another reader's Sefalu sharing on the local network.
QCoro::Task<Json> importerDepuis(CliContext &contexte, const QCommandLineParser &parser, QUrl adresse)
{
    // Declared before the source that uses it, so it is destroyed after it.
    QNetworkAccessManager reseau;
    SourceProche source(reseau, adresse, contexte.paths().dataFile(QStringLiteral("reception")), contexte.databases(),
                        contexte.paths().dataFile(QStringLiteral("audio")));
    auto lecture = source.lire();
    const CatalogueCopie catalogue = co_await lecture;
    // A sharer's catalogue lists no documents: only Bibles and audio come from it.
    Choix choix = choisir(parser, catalogue);
    choix.traites = false;
    // The callbacks capture locals by reference. They stay valid because this coroutine awaits the
    // task to its end before its frame goes away.
    auto tache = installer(
        std::move(choix), [&](const QString &code) { return source.installerBible(catalogue, code); },
        [&](const QString &code, const QStringList &livres) { return source.installerAudio(catalogue, code, livres); });
    co_return co_await tache;
}

QCoro::Task<Json> importer(CliContext &contexte, const QCommandLineParser &parser)
{
    const QString dossier =
        dossierDe(parser, "import-content DIR|http://HOST:PORT [--languages L,...] [--audio L:BOOK,...] [--tracts]");
    // Any web prefix, in any letter case, is judged as an address. An https one comes here too, so
    // it is not mistaken for a folder name.
    if (dossier.startsWith(QLatin1String("http:"), Qt::CaseInsensitive) ||
        dossier.startsWith(QLatin1String("https:"), Qt::CaseInsensitive)) {
        const std::optional<QUrl> adresse = AdressesLocales::adresseSource(dossier);
        if (!adresse)
            throw InvalidInputError(
                QStringLiteral("a nearby source is http://HOST:PORT with a local network address, got \"%1\"")
                    .arg(dossier));
        auto tache = importerDepuis(contexte, parser, *adresse);
        co_return co_await tache;
    }
    InstallationCopie installation(contexte.databases(), contexte.paths().dataFile(QStringLiteral("audio")));
    auto lecture = installation.lire(dossier);
    const CatalogueCopie catalogue = co_await lecture;
    const Choix choix = choisir(parser, catalogue);
    // The choice is copied, not moved as in importerDepuis, because its documents flag is still
    // read after the installation.
    auto tache = installer(
        choix, [&](const QString &code) { return installation.installerBible(dossier, catalogue, code); },
        [&](const QString &code, const QStringList &livres) {
            return installation.installerAudio(dossier, catalogue, code, livres);
        });
    Json resultat = co_await tache;
    // The "tracts" key appears only when documents were asked for or taken by default.
    if (choix.traites) {
        auto traites = installation.installerTraites(dossier, catalogue);
        resultat["tracts"] = co_await traites;
    }
    co_return resultat;
}

// Serves what the data directory has installed until SIGINT or SIGTERM. The addresses go out
// on one line first, so that whoever started it knows where to ask.
QCoro::Task<Json> partager(CliContext &contexte, const QCommandLineParser &parser)
{
    if (parser.positionalArguments().size() != 1)
        throw InvalidInputError(QStringLiteral("usage: sefalu-cli share [--port P] [--host ADDRESS]"));
    // Port 0 lets the system pick a free port, so the one really bound is known only after
    // starting.
    int port = 0;
    if (parser.isSet(QStringLiteral("port"))) {
        bool ok = false;
        port = parser.value(QStringLiteral("port")).toInt(&ok);
        // Text that is not a number fails the conversion, and 65536 fails the range.
        if (!ok || port < 0 || port > 65535)
            throw InvalidInputError(QStringLiteral("--port takes a number from 0 to 65535"));
    }
    QList<QHostAddress> adresses = AdressesLocales::adressesDEcoute();
    if (parser.isSet(QStringLiteral("host"))) {
        const QHostAddress hote(parser.value(QStringLiteral("host")));
        if (!AdressesLocales::estLocale(hote))
            throw InvalidInputError(QStringLiteral("--host takes a local network address"));
        // Replaces the whole default list, so sharing is then limited to this one address.
        adresses = {hote};
    }
    SignauxArret signaux;
    PartageService partage(contexte.databases(), contexte.paths().dataFile(QStringLiteral("audio")));
    auto demarrage = partage.demarrer(port, adresses);
    const int lie = co_await demarrage;
    // Announces the port returned by the start, since the requested one may be 0.
    Json annonce{{"port", lie}, {"bibles", partage.nombreBibles()}, {"addresses", Json::array()}};
    for (const QString &adresse : partage.adresses())
        annonce["addresses"].push_back(adresse.toStdString());
    // std::endl flushes, so a program reading through a pipe gets the line at once while the
    // command keeps running.
    std::cout << annonce.dump() << std::endl;
    // Suspends here for as long as the sharing lasts; requests are served by the event loop
    // meanwhile.
    co_await qCoro(&signaux, &SignauxArret::arretDemande);
    auto arret = partage.arreter();
    co_await arret;
    // Read once the stop has completed, so the totals are final.
    const ServeurPartage::Statistiques servi = partage.statistiques();
    co_return Json{{"stopped", true}, {"files", servi.fichiersServis}, {"bytes", servi.octetsServis}};
}
} // namespace

// The three commands share one set of options and each reads only its own: sharing looks at port
// and host, the copies at the other three.
void CommandesContenu::ajouterOptions(QCommandLineParser &parser)
{
    parser.addOption(
        {QStringLiteral("languages"), QStringLiteral("Bibles to carry, by language code."), QStringLiteral("L,...")});
    parser.addOption({QStringLiteral("audio"), QStringLiteral("Chapter audio to carry, by language and book."),
                      QStringLiteral("L:BOOK,...")});
    parser.addOption({QStringLiteral("tracts"), QStringLiteral("The documents kept offline, to carry.")});
    parser.addOption(
        {QStringLiteral("port"), QStringLiteral("Port to share on (any free one by default)."), QStringLiteral("P")});
    parser.addOption(
        {QStringLiteral("host"), QStringLiteral("The one local address to share on."), QStringLiteral("ADDRESS")});
}

// Has to list the same names that executer tells apart.
bool CommandesContenu::traite(const QString &commande)
{
    return commande == QLatin1String("export-content") || commande == QLatin1String("import-content") ||
        commande == QLatin1String("share");
}

QCoro::Task<nlohmann::ordered_json> CommandesContenu::executer(CliContext &contexte, const QCommandLineParser &parser)
{
    // value(0) yields an empty string when there is no argument, where at(0) would be out of
    // range.
    const QString commande = parser.positionalArguments().value(0);
    if (commande == QLatin1String("share")) {
        auto partage = partager(contexte, parser);
        co_return co_await partage;
    }
    // Whatever is neither share nor export-content goes to the import, so callers should ask
    // traite first.
    auto tache = commande == QLatin1String("export-content") ? exporter(contexte, parser) : importer(contexte, parser);
    co_return co_await tache;
}
