/*
 * Answers the goto command: parses a typed reference against the books of one Bible, reads the
 * chapter and returns the matching verses as JSON. The book list comes first because the parser
 * works from its names, abbreviations and chapter counts. Bad usage, an unreadable reference and a
 * verse the chapter lacks each raise InvalidInputError.
 */
#include "CommandeAller.h"

#include "CliContext.h"
#include "JsonOutput.h"
#include "core/errors/SefaluError.h"
#include "core/texte/AnalyseReference.h"
#include "data/repositories/BibleRepository.h"

#include <QLocale>
#include <QTranslator>

namespace {
using Json = nlohmann::ordered_json;

// The reference read in English, as the tool speaks: its messages and the names of books
// the Bible lacks.
AnalyseReference::Resultat analyserEnAnglais(const AnalyseReference &analyse, const QString &texte)
{
    // A default-constructed QLocale copies the current default, which is put back below. Nothing
    // is awaited in between, so no other coroutine runs under the changed locale.
    const QLocale avant;
    QLocale::setDefault(QLocale(QLocale::English));
    QTranslator anglais;
    const bool traduit = anglais.load(QStringLiteral("sefalu_en"), QStringLiteral(":/i18n"));
    if (traduit)
        QCoreApplication::installTranslator(&anglais);
    // Has to run while the translator is installed, since text translated during the parse takes
    // the language in force at that moment.
    AnalyseReference::Resultat resultat = analyse.analyser(texte);
    if (traduit)
        QCoreApplication::removeTranslator(&anglais);
    QLocale::setDefault(avant);
    return resultat;
}
} // namespace

bool CommandeAller::traite(const QString &commande)
{
    return commande == QLatin1String("goto");
}

QCoro::Task<Json> CommandeAller::executer(CliContext &contexte, const QCommandLineParser &parser)
{
    const QStringList arguments = parser.positionalArguments();
    // The command word counts as the first argument: goto, en, "John 3:16". A reference with
    // spaces must therefore be quoted in the shell.
    if (arguments.size() != 3)
        throw InvalidInputError(QStringLiteral("usage: sefalu-cli goto LANG REFERENCE"));
    const QString langue = arguments.at(1);
    BibleRepository bible(contexte.databases());
    auto lectureLivres = bible.getLivres(langue);
    const QList<Livre> livres = co_await lectureLivres;
    // Carries the ids along, so the book of the parsed reference can be found again in `livres`.
    QList<LivreNomme> noms;
    for (const Livre &livre : livres)
        noms.append({livre.id, livre.nom, livre.abreviation, livre.nbChapitres});
    const AnalyseReference::Resultat resultat = analyserEnAnglais(AnalyseReference(noms), arguments.at(2));
    if (!resultat.ok())
        throw InvalidInputError(resultat.message);
    const ReferenceTapee &reference = *resultat.reference;
    const auto livre = std::find_if(livres.cbegin(), livres.cend(),
                                    [&reference](const Livre &l) { return l.id == reference.livreId; });

    auto lectureChapitre = bible.getChapitre(langue, reference.livreId, reference.chapitre);
    Json versets = Json::array();
    for (const Verset &verset : co_await lectureChapitre) {
        // The chapter is read whole and filtered here: "John 3:16-18" keeps verses 16 to 18.
        if (reference.contient(verset.verset))
            versets.push_back(JsonOutput::depuis(verset));
    }
    // A reference can parse and still name a verse the chapter does not have, so a successful
    // answer holds at least one verse.
    if (versets.empty())
        throw InvalidInputError(QStringLiteral("%1 has no such verse in this Bible").arg(reference.texte()));
    Json plages = Json::array();
    for (const PlageVersets &plage : reference.plages)
        plages.push_back({{"debut", plage.debut}, {"fin", plage.fin}});
    co_return Json{{"reference", reference.texte().toStdString()},
                   {"livre", JsonOutput::depuis(*livre)},
                   {"chapitre", reference.chapitre},
                   {"plages", plages},
                   {"versets", versets}};
}
