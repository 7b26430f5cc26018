// sefalu-cli: the app's storage and queries from the command line, printing JSON.
#include "CliContext.h"
#include "CommandeAller.h"
#include "CommandesContenu.h"
#include "CommandesDonnees.h"
#include "EchecCli.h"
#include "JsonOutput.h"
#include "core/config/InstallationSettings.h"
#include "core/constants/AppConstants.h"
#include "core/errors/SefaluError.h"
#include "core/utils/AttenteSynchrone.h"
#include "core/utils/HorlogeFixe.h"
#include "data/repositories/BibleRepository.h"
#include "data/repositories/VersetDuJourRepository.h"
#include "services/notifications/RappelQuotidien.h"
#include "services/notifications/ServeurNotifications.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCoroTask>

#include <cstdio>
#include <iostream>

namespace {
using Json = nlohmann::ordered_json;

// Printed as it stands, columns included, above the usage texts of the other command groups, which
// main joins to it. A command added to executer below needs its lines here.
const char *const kUsage = R"(Commands:
  books LANG                         the books of a Bible
  chapter LANG BOOK_ID CHAPTER       the verses of a chapter
  search LANG TEXT [--page N] [--testament AT|NT] [--book ID] [--ignore-accents]
                                     one page (20 verses) of a word search
  verse-of-the-day LANG [--date YYYY-MM-DD]
                                     the verse of the day (today unless --date), or null
  remind [--app-id ID]               posts the daily reading reminder, unless it was already
                                     posted today (run by the reminder's systemd user timer))";

// toInt clears ok for empty text, for anything that is not a number and for a value too large for
// an int; the second test then refuses "0" and "-3". nom is how the message names the argument,
// such as BOOK_ID or --page.
int entierPositif(const QString &texte, const QString &nom)
{
    bool ok = false;
    const int valeur = texte.toInt(&ok);
    if (!ok || valeur < 1)
        throw InvalidInputError(QStringLiteral("%1 must be a whole number from 1, got \"%2\"").arg(nom, texte));
    return valeur;
}

// nombre counts the command word too: "books LANG" needs 2. Options and their values are not
// positional arguments, so they do not change the count.
void exigerArguments(const QStringList &arguments, qsizetype nombre, const char *forme)
{
    if (arguments.size() != nombre)
        throw InvalidInputError(QStringLiteral("usage: sefalu-cli %1").arg(QLatin1StringView(forme)));
}

// Finds the command's handler and gives back the JSON to print. The groups with their own
// namespace are asked first, then the commands handled here are compared one by one. The task
// refers to contexte and parser throughout, so the caller must keep both alive until it ends.
QCoro::Task<Json> executer(CliContext &contexte, const QCommandLineParser &parser)
{
    const QStringList arguments = parser.positionalArguments();
    // value(0) gives an empty string when there is no argument; no branch matches it, and the
    // throw at the end reports it.
    const QString commande = arguments.value(0);
    BibleRepository bible(contexte.databases());
    if (CommandesContenu::traite(commande)) {
        auto contenu = CommandesContenu::executer(contexte, parser);
        co_return co_await contenu;
    }
    if (CommandesDonnees::connait(commande))
        co_return co_await CommandesDonnees::executer(contexte, parser);
    if (CommandeAller::traite(commande))
        co_return co_await CommandeAller::executer(contexte, parser);

    if (commande == QLatin1String("books")) {
        exigerArguments(arguments, 2, "books LANG");
        // Starts as an array so that an empty list prints as [] and not as null, which a default
        // Json would be.
        Json livres = Json::array();
        for (const Livre &livre : co_await bible.getLivres(arguments.at(1)))
            livres.push_back(JsonOutput::depuis(livre));
        co_return livres;
    }
    if (commande == QLatin1String("chapter")) {
        exigerArguments(arguments, 4, "chapter LANG BOOK_ID CHAPTER");
        const int livreId = entierPositif(arguments.at(2), QStringLiteral("BOOK_ID"));
        const int chapitre = entierPositif(arguments.at(3), QStringLiteral("CHAPTER"));
        Json versets = Json::array();
        for (const Verset &verset : co_await bible.getChapitre(arguments.at(1), livreId, chapitre))
            versets.push_back(JsonOutput::depuis(verset));
        co_return versets;
    }
    if (commande == QLatin1String("search")) {
        exigerArguments(arguments, 3, "search LANG TEXT [--page N] [--testament AT|NT] [--book ID] [--ignore-accents]");
        // Trimmed before the test, so a TEXT made only of spaces is refused like an empty one.
        const QString texte = arguments.at(2).trimmed();
        if (texte.isEmpty())
            throw InvalidInputError(QStringLiteral("TEXT must not be empty"));
        const int page = parser.isSet(QStringLiteral("page"))
            ? entierPositif(parser.value(QStringLiteral("page")), QStringLiteral("--page"))
            : 1;
        // Stays empty without --testament, which is how the search is told not to filter. The
        // value is compared exactly: "nt" is refused.
        std::optional<QString> testament;
        if (parser.isSet(QStringLiteral("testament"))) {
            testament = parser.value(QStringLiteral("testament"));
            if (testament != QLatin1String("AT") && testament != QLatin1String("NT"))
                throw InvalidInputError(QStringLiteral("--testament must be AT or NT"));
        }
        std::optional<int> livreId;
        if (parser.isSet(QStringLiteral("book")))
            livreId = entierPositif(parser.value(QStringLiteral("book")), QStringLiteral("--book"));
        co_return JsonOutput::depuis(co_await bible.rechercherVersets(arguments.at(1), texte, livreId, page, testament,
                                                                      parser.isSet(QStringLiteral("ignore-accents"))));
    }
    if (commande == QLatin1String("verse-of-the-day")) {
        exigerArguments(arguments, 2, "verse-of-the-day LANG [--date YYYY-MM-DD]");
        // Declared before versetDuJour, and outside the if, so that the fixed clock is still there
        // while the repository works with it and is destroyed after it.
        std::optional<HorlogeFixe> horlogeDate;
        if (parser.isSet(QStringLiteral("date"))) {
            const QString texte = parser.value(QStringLiteral("date"));
            // A day that does not exist, such as 2025-02-30, gives an invalid date and is refused
            // rather than moved to a neighbouring day.
            const QDate jour = QDate::fromString(texte, QStringLiteral("yyyy-MM-dd"));
            if (!jour.isValid())
                throw InvalidInputError(
                    QStringLiteral("--date must be a date written YYYY-MM-DD, got \"%1\"").arg(texte));
            // Noon of that local day: the same day whatever the clock changes around it.
            horlogeDate.emplace(QDateTime(jour, QTime(12, 0)));
        }
        // Both branches give the clock as its base type, so the repository is built the same way
        // for a fixed day as for today.
        VersetDuJourRepository versetDuJour(
            contexte.databases(), horlogeDate ? static_cast<const Horloge &>(*horlogeDate) : Horloge::systeme());
        auto lecture = versetDuJour.getVersetDuJour(arguments.at(1));
        const std::optional<VersetDuJour> verset = co_await lecture;
        // Having no verse is an answer, not a failure: it prints null and the tool still exits
        // with 0.
        co_return verset ? JsonOutput::depuis(*verset) : Json(nullptr);
    }
    // "remind" does not come this far, since main handles it before calling executer.
    throw InvalidInputError(commande.isEmpty() ? QStringLiteral("no command given")
                                               : QStringLiteral("unknown command \"%1\"").arg(commande));
}
// Needs neither the installation settings nor the databases: only the data directory, where
// the reminder's file says whether today's reminder is already out.
Json rappeler(const QCommandLineParser &parser)
{
    exigerArguments(parser.positionalArguments(), 1, "remind [--app-id ID]");
    const AppPaths paths = AppPaths::resolve(parser.value(QStringLiteral("data-dir")));
    // The desktop entry to name: --app-id, else that of the installation settings when a file
    // is named (--config, SEFALU_CONFIG), else Sefalu's own.
    QString idApplication = parser.value(QStringLiteral("app-id"));
    // --config wins over SEFALU_CONFIG as soon as it is given, even with an empty value; the
    // variable is then not looked at.
    const QString installation = parser.isSet(QStringLiteral("config")) ? parser.value(QStringLiteral("config"))
                                                                        : qEnvironmentVariable("SEFALU_CONFIG");
    // The settings are read only when --app-id gave nothing, so with --app-id a missing or broken
    // settings file cannot stop the reminder.
    if (idApplication.isEmpty() && !installation.isEmpty())
        idApplication = InstallationSettings::load(installation).notificationAppId();
    // Also reached when the settings were read but hold no id.
    if (idApplication.isEmpty())
        idApplication = RappelQuotidien::idApplicationParDefaut;
    ServeurNotifications serveur(QDBusConnection::sessionBus(), idApplication);
    // The day is that of the reminder's own time zone, not the machine's. If that zone were an
    // hour ahead of UTC, 23:30 UTC on 3 May would already count as 4 May.
    const QDate aujourdhui = Horloge::systeme().maintenant().toTimeZone(RappelQuotidien::fuseau()).date();
    switch (AttenteSynchrone::attendre(
        RappelQuotidien::posterSiPasEncore(serveur, RappelQuotidien::cheminJournal(paths), aujourdhui))) {
    case RappelQuotidien::Issue::Poste:
        // Each inner pair begins with a string, so the JSON library builds an object from the
        // list, not an array of arrays.
        return {{"posted", true}, {"reason", nullptr}};
    case RappelQuotidien::Issue::DejaPosteAujourdhui:
        return {{"posted", false}, {"reason", "already-posted-today"}};
    case RappelQuotidien::Issue::SansServeur:
        break;
    }
    // Like the other two outcomes this is a normal result, so main prints it and exits with 0; a
    // caller has to read "posted" to know whether the reminder went out.
    return {{"posted", false}, {"reason", "no-notification-service"}};
}
} // namespace

// Prints one JSON value on stdout and exits with 0, or leaves the message and the status to
// signalerEchec.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Its own name in --version, --help and option errors…
    QCoreApplication::setApplicationName(QStringLiteral("sefalu-cli"));
    // SEFALU_VERSION must expand to a string literal, as QStringLiteral takes nothing else.
    QCoreApplication::setApplicationVersion(QStringLiteral(SEFALU_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Sefalu from the command line; prints JSON.\n") + QLatin1StringView(kUsage) + QLatin1Char('\n') +
        QLatin1StringView(CommandesContenu::usage) + QLatin1Char('\n') + QLatin1StringView(CommandesDonnees::usage) +
        QLatin1Char('\n') + QLatin1StringView(CommandeAller::usage));
    parser.addHelpOption();
    parser.addVersionOption();
    // Every option goes into one parser, whatever the command: "books LANG --page 2" is accepted
    // and the page ignored. addOption refuses a name already taken, so names must stay unique
    // across the command groups.
    CliContext::addOptions(parser);
    CommandesDonnees::ajouterOptions(parser);
    parser.addOption({QStringLiteral("page"), QStringLiteral("Search result page, from 1."), QStringLiteral("N")});
    parser.addOption({QStringLiteral("testament"), QStringLiteral("Search only AT or NT."), QStringLiteral("AT|NT")});
    parser.addOption({QStringLiteral("book"), QStringLiteral("Search only this book id."), QStringLiteral("ID")});
    parser.addOption(
        {QStringLiteral("ignore-accents"), QStringLiteral("Letters match whatever their accents and tone marks.")});
    parser.addOption({QStringLiteral("date"), QStringLiteral("Day of the verse of the day (local date)."),
                      QStringLiteral("YYYY-MM-DD")});
    parser.addOption(
        {QStringLiteral("app-id"), QStringLiteral("Desktop entry named by the reminder."), QStringLiteral("ID")});
    CommandesContenu::ajouterOptions(parser);
    parser.addPositionalArgument(QStringLiteral("command"),
                                 QStringLiteral("books, chapter, search, verse-of-the-day or remind"));
    // Handles --help, --version and unknown options by itself and ends the process there, so none
    // of them reaches the code below or signalerEchec.
    parser.process(app);
    // …and Sefalu's in the reader's folders, which it shares with the app.
    QCoreApplication::setApplicationName(AppConstants::nomApplication);

    try {
        // Tested before CliContext is built, so the reminder works without what that object needs.
        if (parser.positionalArguments().value(0) == QLatin1String("remind")) {
            std::cout << rappeler(parser).dump(2) << std::endl;
            return 0;
        }
        // Built inside the try, so that a failure to set it up is reported like that of a command.
        CliContext contexte(parser);
        // Blocks until the task has finished, which keeps contexte and parser alive for as long as
        // it uses them.
        const Json sortie = AttenteSynchrone::attendre(executer(contexte, parser));
        // The whole text is made before any of it is written. dump throws on a string that is not
        // valid UTF-8, and that failure too ends in the catch below.
        std::cout << sortie.dump(2) << std::endl;
        return 0;
    } catch (...) {
        // With no command given the name is empty, and signalerEchec puts "sefalu-cli" in its
        // place.
        return signalerEchec(std::current_exception(), parser.positionalArguments().value(0));
    }
}
