/*
 * Runs an external SWORD export program and turns its output into a BibleText. The output is cut
 * into entries, each a key and its raw markup; keys that are not verses or not in scope are
 * dropped, and the rest are cleaned and passed to the builder. Parsing is separate from running
 * the program, so it also works on output obtained elsewhere. Subscriptions are cut last, once the
 * complete verse list exists.
 */
#include "SwordImportReader.h"

#include "BibleTextBuilder.h"
#include "core/constants/LivresCanoniques.h"
#include "core/errors/SefaluError.h"
#include "markup/VerseMarkupCleaner.h"
#include "sources/SwordTextFixups.h"

#include <QProcess>
#include <QRegularExpression>

namespace {
constexpr int kSortieModuleInconnu = 255;
// Five minutes, that is 300000 ms, for the whole export.
constexpr int kDelaiMaximalMs = 5 * 60 * 1000;

// Books of the wider canons that SWORD versifications carry besides the 66.
bool estDeuterocanonique(QStringView nom)
{
    // Full names as the keys spell them, matched exactly. They separate books that may be skipped
    // from names that must raise an error.
    static const QStringList noms = {
        QStringLiteral("Tobit"),
        QStringLiteral("Judith"),
        QStringLiteral("Esther (Greek)"),
        QStringLiteral("Wisdom"),
        QStringLiteral("Sirach"),
        QStringLiteral("Baruch"),
        QStringLiteral("Prayer of Azariah"),
        QStringLiteral("Susanna"),
        QStringLiteral("Bel and the Dragon"),
        QStringLiteral("I Maccabees"),
        QStringLiteral("II Maccabees"),
        QStringLiteral("III Maccabees"),
        QStringLiteral("IV Maccabees"),
        QStringLiteral("I Esdras"),
        QStringLiteral("II Esdras"),
        QStringLiteral("Prayer of Manasses"),
        QStringLiteral("Additional Psalm"),
    };
    return noms.contains(nom);
}

// Calls visiter(cle, brut) for every key of the output; an entry spread over several lines is joined.
template<typename Visiteur>
void parcourir(const QByteArray &sortie, Visiteur visiter)
{
    // This is a view into sortie, so a visitor that keeps the key beyond the call must copy it.
    QByteArrayView cle;
    QByteArray brut;
    bool dansEntree = false;
    qsizetype debut = 0;
    while (debut < sortie.size()) {
        qsizetype fin = sortie.indexOf('\n', debut);
        // The last line may lack a line feed.
        if (fin < 0)
            fin = sortie.size();
        QByteArrayView ligne(sortie.constData() + debut, fin - debut);
        if (ligne.endsWith('\r'))
            ligne.chop(1);
        // A new key marks the end of the previous entry, which is delivered first. Lines before
        // the first key belong to no entry and are ignored.
        if (ligne.startsWith("$$$")) {
            if (dansEntree)
                visiter(cle, brut);
            cle = ligne.sliced(3);
            brut.clear();
            dansEntree = true;
        } else if (dansEntree) {
            // The separator is added only between lines: "$$$John 3:16", "For", "God" yields
            // "For\nGod". Blank lines ahead of the text leave no trace.
            if (!brut.isEmpty())
                brut += '\n';
            brut += ligne;
        }
        debut = fin + 1;
    }
    // No key follows the last entry, so it is delivered here.
    if (dansEntree)
        visiter(cle, brut);
}
} // namespace

// Requiring a letter or digit first rules out a leading hyphen, which the program could take for
// an option. Up to 63 more characters may follow.
bool SwordImportReader::estNomDeModuleValide(const QString &module)
{
    static const QRegularExpression nom(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9_.+]{0,63}$"));
    return nom.match(module).hasMatch();
}

SwordImport SwordImportReader::lireModule(const QString &module, const BookNames &noms, PorteeImport portee,
                                          const QString &programme)
{
    if (!estNomDeModuleValide(module))
        throw InvalidInputError(QStringLiteral("\"%1\" is not a SWORD module name").arg(module));

    QProcess processus;
    // The name travels as a separate argument, with no shell to interpret it.
    processus.start(programme, {module}, QIODevice::ReadOnly);
    if (!processus.waitForStarted()) {
        throw InvalidInputError(
            QStringLiteral("Cannot run %1 (%2): install libsword-utils").arg(programme, processus.errorString()));
    }
    if (!processus.waitForFinished(kDelaiMaximalMs)) {
        processus.kill();
        // Waits for the killed process to end before QProcess is destroyed.
        processus.waitForFinished();
        throw InvalidInputError(QStringLiteral("%1 %2 did not finish").arg(programme, module));
    }
    const QByteArray sortie = processus.readAllStandardOutput();
    // Only the first line of the error output is kept, for use in the messages.
    const QString erreurs = QString::fromLocal8Bit(processus.readAllStandardError()).trimmed().section(u'\n', 0, 0);
    // Tested before the exit code, which means nothing after a crash.
    if (processus.exitStatus() != QProcess::NormalExit)
        throw InvalidInputError(QStringLiteral("%1 %2 crashed").arg(programme, module));
    if (processus.exitCode() == kSortieModuleInconnu) {
        throw InvalidInputError(
            QStringLiteral("The SWORD module %1 is not installed (%2: %3)").arg(module, programme, erreurs));
    }
    if (processus.exitCode() != 0) {
        throw InvalidInputError(QStringLiteral("%1 %2 failed with exit code %3: %4")
                                    .arg(programme, module)
                                    .arg(processus.exitCode())
                                    .arg(erreurs));
    }
    return lireSortie(sortie, noms, portee);
}

SwordImport SwordImportReader::lireSortie(const QByteArray &sortie, const BookNames &noms, PorteeImport portee)
{
    // The greedy first group leaves only the final numbers to the others: "I John 3:16" gives "I
    // John", 3 and 16.
    static const QRegularExpression reference(QStringLiteral("^(.*) (\\d+):(\\d+)$"));
    SwordImport import;
    BibleTextBuilder constructeur(noms);

    parcourir(sortie, [&](QByteArrayView cleBrute, const QByteArray &brut) {
        const QString cle = QString::fromUtf8(cleBrute);
        const QRegularExpressionMatch trouve = reference.match(cle);
        if (!trouve.hasMatch())
            return; // module and testament headings
        const int chapitre = trouve.capturedView(2).toInt();
        const int verset = trouve.capturedView(3).toInt();
        if (chapitre == 0 || verset == 0)
            return; // book and chapter introductions
        const QStringView nomLivre = trouve.capturedView(1);
        const LivreCanonique *livre = LivresCanoniques::parNomSword(nomLivre);
        if (!livre) {
            // An unfamiliar name stops the import instead of losing a whole book unnoticed.
            if (!estDeuterocanonique(nomLivre))
                throw InvalidInputError(QStringLiteral("Unknown book name \"%1\" in the module").arg(nomLivre));
            // Counted before the scope test, so the number does not depend on the chosen scope,
            // and after the introductions have been left out.
            ++import.clesDeuterocanoniques;
            return;
        }
        if (!ImportChecks::garde(livre->id, portee))
            return;

        // Psalm 119 has no superscription: its "titles" are the stanza headings.
        const bool strophes =
            livre->id == SwordTextFixups::livrePsaumes && chapitre == SwordTextFixups::chapitreStrophes;
        QString texte = VerseMarkupCleaner::nettoyer(QString::fromUtf8(brut),
                                                     strophes ? VerseMarkupCleaner::TitresCanoniques::Supprimer
                                                              : VerseMarkupCleaner::TitresCanoniques::Garder);
        // The raw entry is searched because the cleaner has been told to remove these titles from
        // the text.
        if (strophes && brut.contains("<title"))
            ++import.entetesDeStrophe;
        // The order of the conditions confines the removal to verses that begin a stanza. It must
        // happen before the text is moved into the builder.
        if (SwordTextFixups::estDebutDeStrophe(livre->id, chapitre, verset) &&
            SwordTextFixups::retirerEnTeteDeStrophe(texte))
            ++import.entetesDeStrophe;
        constructeur.ajouter(livre->id, chapitre, verset, std::move(texte));
    });

    import.versetsVides = constructeur.versetsVides();
    import.bible = constructeur.construire();

    // The subscription sits in the last verse of the epistle.
    for (qsizetype i = 0; i < import.bible.versets.size(); ++i) {
        VersetPack &verset = import.bible.versets[i];
        // Relies on the verses of a book standing together. With book ids 45, 45, 46, the second
        // and third verses are last in their book. The size test comes first and keeps at(i + 1)
        // in range.
        const bool dernierDuLivre =
            i + 1 == import.bible.versets.size() || import.bible.versets.at(i + 1).livreId != verset.livreId;
        if (dernierDuLivre && SwordTextFixups::estEpitreAvecSouscription(verset.livreId) &&
            SwordTextFixups::couperSouscription(verset.texte))
            ++import.souscriptions;
    }
    return import;
}
