/*
 * Turns a command line into one of four jobs: building a Bible pack from a SWORD module, from an
 * OSIS file or as specimen text, or checking an existing pack. executer parses the arguments,
 * holds them against the kCommandes table and then calls the function for the command. The
 * building functions load the key, obtain a BibleText, write it and have the written file
 * verified. Errors travel as exceptions back to executer, which turns them into a message and an
 * exit code. Results go to one stream, progress and errors to the other.
 */
#include "BiblePackCli.h"

#include "core/config/InstallationSettings.h"
#include "core/constants/AppConstants.h"
#include "core/errors/SefaluError.h"
#include "pack/BiblePackReader.h"
#include "pack/BiblePackVerifier.h"
#include "pack/BiblePackWriter.h"
#include "sources/BookNames.h"
#include "sources/OsisReader.h"
#include "sources/SpecimenBible.h"
#include "sources/SwordImportReader.h"

#include <QCommandLineParser>
#include <QElapsedTimer>

namespace {
// These names serve to register, look up and permit options. They must stay above kCommandes,
// which copies them: globals of one source file are initialised in the order they are written.
const QString kNoms = QStringLiteral("names");
const QString kConfig = QStringLiteral("config");
const QString kVersification = QStringLiteral("versification");
const QString kNtSeul = QStringLiteral("nt-only");
const QString kNomLangue = QStringLiteral("language-name");

struct Commande
{
    QString nom;
    // Exact number of arguments after the command name: 2 for from-sword, the module and the
    // output file.
    int positionnels;
    // Long names of the options the command accepts; being listed does not make one compulsory.
    QStringList options;
};

// A new command needs a row here, a branch in executer and its lines in usage. With a row but no
// branch it would run as verify, the final else.
const QList<Commande> kCommandes = {
    {QStringLiteral("from-sword"), 2, {kNoms, kConfig, kNtSeul}},
    {QStringLiteral("from-osis"), 2, {kNoms, kConfig, kNtSeul}},
    {QStringLiteral("specimen"), 1, {kVersification, kNtSeul, kNoms, kNomLangue, kConfig}},
    {QStringLiteral("verify"), 1, {kConfig}},
};

// A type of its own lets executer answer with the usage text and MauvaisUsage instead of a plain
// failure.
class ErreurUsage : public InvalidInputError
{
public:
    using InvalidInputError::InvalidInputError;
};

QByteArray chargerCle(const QCommandLineParser &options)
{
    // Without --config the value is an empty string, and the choice of settings file is left to
    // loadFor.
    return AppConstants(InstallationSettings::loadFor(options.value(kConfig))).cleChiffrementBible();
}

PorteeImport portee(const QCommandLineParser &options)
{
    return options.isSet(kNtSeul) ? PorteeImport::NouveauTestament : PorteeImport::BibleEntiere;
}

BookNames noms(const QCommandLineParser &options)
{
    // The default must agree with the one announced in usage.
    return BookNames::depuisOption(options.isSet(kNoms) ? options.value(kNoms) : QStringLiteral("fr"));
}

// The verifier is given the path and not the BibleText, so the summary describes the file as
// written, opened again with the same key.
void ecrireEtVerifier(const BibleText &bible, const QString &sortie, const QByteArray &cle, QTextStream &resultat)
{
    BiblePackWriter::ecrire(bible, sortie, cle);
    resultat << sortie << QLatin1String(": ") << BiblePackVerifier::verifier(sortie, cle).resume() << Qt::endl;
}

void depuisSword(const QCommandLineParser &options, const QStringList &arguments, QTextStream &resultat,
                 QTextStream &journal)
{
    // Loaded before the import, so that a settings error stops the command before the long
    // reading. The at(0) and at(1) below rely on executer having checked the argument count.
    const QByteArray cle = chargerCle(options);
    const QString &module = arguments.at(0);
    journal << "Reading the SWORD module " << module << "…" << Qt::endl;
    const SwordImport import = SwordImportReader::lireModule(module, noms(options), portee(options));
    // The counts of what was dropped go to the progress stream, which keeps the result stream to
    // the summary line.
    journal << "Left out " << import.clesDeuterocanoniques << " keys of other books and " << import.versetsVides
            << " empty verses; removed " << import.entetesDeStrophe << " Psalm 119 stanza headings; cut "
            << import.souscriptions << " epistle subscriptions." << Qt::endl;
    // Checked before writing: if this throws, no pack is written. It must be given the same scope
    // as the reader, or a New Testament import would be judged as a whole Bible.
    ImportChecks::verifier(import.bible, portee(options), module);
    ecrireEtVerifier(import.bible, arguments.at(1), cle, resultat);
}

void depuisOsis(const QCommandLineParser &options, const QStringList &arguments, QTextStream &resultat,
                QTextStream &journal)
{
    const QByteArray cle = chargerCle(options);
    const QString &fichier = arguments.at(0);
    journal << "Reading " << fichier << "…" << Qt::endl;
    const OsisImport import = OsisReader::lireFichier(fichier, noms(options), portee(options));
    journal << "Left out " << import.versetsHorsCanon << " verses of other books and " << import.versetsVides
            << " empty verses." << Qt::endl;
    // Same order as for SWORD: a text refused here never reaches the writer.
    ImportChecks::verifier(import.bible, portee(options), fichier);
    ecrireEtVerifier(import.bible, arguments.at(1), cle, resultat);
}

void specimen(const QCommandLineParser &options, const QStringList &arguments, QTextStream &resultat)
{
    // The table can permit an option but not demand it, so the requirement is enforced here.
    if (!options.isSet(kVersification))
        throw ErreurUsage(QStringLiteral("specimen needs --versification PACK.db"));
    const QByteArray cle = chargerCle(options);
    // One key serves twice: it opens the model pack and encrypts the new one, so both must belong
    // to the same installation settings.
    const BibleText versification = BiblePackReader::lire(options.value(kVersification), cle);
    const BibleText bible =
        SpecimenBible::construire(versification, noms(options), portee(options), options.value(kNomLangue).trimmed());
    ecrireEtVerifier(bible, arguments.at(0), cle, resultat);
}

void verifier(const QCommandLineParser &options, const QStringList &arguments, QTextStream &resultat,
              QTextStream &journal)
{
    const BiblePackCounts comptes = BiblePackVerifier::verifier(arguments.at(0), chargerCle(options));
    // Warnings do not change the exit code: the command still ends in Succes unless something
    // throws. The building commands print the summary without these warnings.
    for (const QString &avertissement : comptes.avertissements)
        journal << "warning: " << avertissement << Qt::endl;
    resultat << comptes.resume() << Qt::endl;
}
} // namespace

// Printed on the result stream for --help and on the error stream after a usage error.
QString BiblePackCli::usage()
{
    return QStringLiteral(
        "Usage:\n"
        "  sefalu-bible-pack from-sword MODULE OUT.db [--names en|fr|LOCALE.conf] [--nt-only] [--config FILE]\n"
        "      Builds a pack from an installed SWORD module (read with mod2imp), e.g. engWEB2015eb.\n"
        "  sefalu-bible-pack from-osis FILE.xml OUT.db [--names en|fr|LOCALE.conf] [--nt-only] [--config FILE]\n"
        "      Builds a pack from an OSIS XML text.\n"
        "  sefalu-bible-pack specimen OUT.db --versification PACK.db [--nt-only] [--names en|fr|LOCALE.conf]\n"
        "                    [--language-name NAME] [--config FILE]\n"
        "      Builds a pack of specimen text with the books, chapters and verses of PACK.db.\n"
        "  sefalu-bible-pack verify PACK.db [--config FILE]\n"
        "      Decrypts and checks a pack, and prints its counts (books=66 chapters=1189 verses=31095).\n"
        "\n"
        "Options:\n"
        "  --names en|fr|LOCALE.conf  book names: English, French (the default), or a SWORD locale file\n"
        "                             such as /usr/share/sword/locales.d/es-utf8.conf (French where it is silent)\n"
        "  --nt-only                  New Testament only (27 books)\n"
        "  --language-name NAME       language named in the specimen text\n"
        "  --config FILE              installation settings holding the Bible key (default: $SEFALU_CONFIG,\n"
        "                             else $XDG_CONFIG_HOME/sefalu/installation.ini)\n");
}

int BiblePackCli::executer(const QStringList &arguments, QTextStream &sortie, QTextStream &erreurs)
{
    QCommandLineParser options;
    // All commands share one parser; the table narrows the options down afterwards. The third
    // field makes an option take a value, so --nt-only and --help, without one, are plain
    // switches. Descriptions are empty because usage supplies the help text.
    options.addOptions({
        {kNoms, QString(), QStringLiteral("names")},
        {kConfig, QString(), QStringLiteral("file")},
        {kVersification, QString(), QStringLiteral("pack")},
        {kNtSeul, QString()},
        {kNomLangue, QString(), QStringLiteral("name")},
        {{QStringLiteral("h"), QStringLiteral("help")}, QString()},
    });
    const auto erreurUsage = [&](const QString &message) {
        erreurs << "sefalu-bible-pack: " << message << "\n\n" << usage() << Qt::flush;
        return MauvaisUsage;
    };
    // parse reports errors back, where process would end the program itself. It skips the first
    // item as the program name, hence the one put in front.
    if (!options.parse(QStringList{QStringLiteral("sefalu-bible-pack")} + arguments))
        return erreurUsage(options.errorText());
    // Answered before the command is looked at, so --help works alone or beside an incomplete
    // command.
    if (options.isSet(QStringLiteral("help"))) {
        sortie << usage() << Qt::flush;
        return Succes;
    }
    QStringList positionnels = options.positionalArguments();
    if (positionnels.isEmpty())
        return erreurUsage(QStringLiteral("no command given"));
    // Taken off the list so that the file arguments start at index 0 in the command functions.
    const QString nomCommande = positionnels.takeFirst();
    const auto commande =
        std::find_if(kCommandes.cbegin(), kCommandes.cend(), [&](const Commande &c) { return c.nom == nomCommande; });
    if (commande == kCommandes.cend())
        return erreurUsage(QStringLiteral("unknown command \"%1\"").arg(nomCommande));
    if (positionnels.size() != commande->positionnels)
        return erreurUsage(QStringLiteral("%1 takes %2 file arguments").arg(nomCommande).arg(commande->positionnels));
    for (const QString &option : options.optionNames()) {
        const QString nomLong = option == QLatin1String("h") ? QStringLiteral("help") : option;
        // The parser knows the options of all commands, so verify PACK.db --nt-only parses without
        // error and is refused here.
        if (!commande->options.contains(nomLong))
            return erreurUsage(QStringLiteral("--%1 does not apply to %2").arg(nomLong, nomCommande));
    }

    try {
        QElapsedTimer chrono;
        chrono.start();
        if (nomCommande == QLatin1String("from-sword"))
            depuisSword(options, positionnels, sortie, erreurs);
        else if (nomCommande == QLatin1String("from-osis"))
            depuisOsis(options, positionnels, sortie, erreurs);
        else if (nomCommande == QLatin1String("specimen"))
            specimen(options, positionnels, sortie);
        else
            verifier(options, positionnels, sortie, erreurs);
        // Timing is reported for the building commands, on the error stream with the other
        // progress lines.
        if (nomCommande != QLatin1String("verify"))
            erreurs << "Done in " << chrono.elapsed() << " ms." << Qt::endl;
        return Succes;
    } catch (const ErreurUsage &erreur) {
        // Handlers are tried in order; this one stands first so that a usage error gets the usage
        // text and code 2.
        return erreurUsage(erreur.message());
    } catch (const SefaluError &erreur) {
        // The command line was well formed, so the message is printed without the usage text and
        // the code is 1.
        erreurs << "sefalu-bible-pack: " << erreur.message() << Qt::endl;
        return Echec;
    }
}
