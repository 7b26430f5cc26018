/*
 * Runs the three commands that carry the reader's personal data to and from a file. The caller
 * asks connait first, then awaits executer, which checks the arguments, hands the work to
 * DonneesPersonnelles or SauvegardesAppDb and answers with a small JSON report. Refused arguments
 * throw InvalidInputError before the export, import or restore starts.
 */
#include "CommandesDonnees.h"

#include "CliContext.h"
#include "core/errors/SefaluError.h"
#include "core/utils/Horloge.h"
#include "data/sauvegardes/DonneesPersonnelles.h"
#include "data/sauvegardes/SauvegardesAppDb.h"

#include <QFileInfo>

namespace CommandesDonnees {
namespace {
using Json = nlohmann::ordered_json;

// The count of 2 takes in the command itself: "import-data a.json" passes, while no file or a
// second one is refused. A relative path is resolved against the current directory, so the report
// names the full path.
QString fichierSeul(const QCommandLineParser &parser, const char *forme)
{
    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() != 2 || arguments.at(1).isEmpty())
        throw InvalidInputError(QStringLiteral("usage: sefalu-cli %1").arg(QLatin1StringView(forme)));
    return QFileInfo(arguments.at(1)).absoluteFilePath();
}
} // namespace

void ajouterOptions(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("format"), QStringLiteral("Export as json (the default) or html."),
                      QStringLiteral("json|html")});
}

bool connait(const QString &commande)
{
    return commande == QLatin1String("export-data") || commande == QLatin1String("import-data") ||
        commande == QLatin1String("restore-backup");
}

QCoro::Task<Json> executer(CliContext &contexte, const QCommandLineParser &parser)
{
    const QString commande = parser.positionalArguments().value(0);
    SauvegardesAppDb sauvegardes(contexte.databases(), Horloge::systeme());
    if (commande == QLatin1String("export-data")) {
        const QString chemin = fichierSeul(parser, "export-data FILE [--format json|html]");
        const QString forme =
            parser.isSet(QStringLiteral("format")) ? parser.value(QStringLiteral("format")) : QStringLiteral("json");
        // Compared exactly, so "HTML" is refused, and before exporterVers is called.
        if (forme != QLatin1String("json") && forme != QLatin1String("html"))
            throw InvalidInputError(QStringLiteral("--format must be json or html"));
        co_await DonneesPersonnelles::exporterVers(contexte.databases(), Horloge::systeme(), chemin,
                                                   forme == QLatin1String("html")
                                                       ? DonneesPersonnelles::FormatExport::Html
                                                       : DonneesPersonnelles::FormatExport::Json);
        co_return Json{{"written", chemin.toStdString()}, {"format", forme.toStdString()}};
    }
    if (commande == QLatin1String("import-data")) {
        const QString chemin = fichierSeul(parser, "import-data FILE");
        const auto bilan = co_await DonneesPersonnelles::importer(contexte.databases(), sauvegardes, chemin);
        co_return Json{{"imported", DonneesPersonnelles::versJson(bilan)}};
    }
    // Nothing tests commande here: whatever is neither export-data nor import-data ends in a
    // restore. A command added to connait therefore needs its own branch above.
    const QString chemin = fichierSeul(parser, "restore-backup FILE");
    co_await sauvegardes.restaurer(chemin);
    co_return Json{{"restored", chemin.toStdString()}};
}

} // namespace CommandesDonnees
