// Storage and search figures on a real Bible pack, then chapter audio; prints medians.
#include "BancAudio.h"
#include "BancPlans.h"
#include "CliContext.h"
#include "Mesures.h"
#include "core/errors/SefaluError.h"
#include "core/utils/AttenteSynchrone.h"
#include "data/database/DatabaseHelper.h"
#include "data/preferences/PreferencesService.h"
#include "data/repositories/BibleRepository.h"
#include "providers/BibleProvider.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sys/resource.h>

namespace {
// The reference: a plain case-insensitive scan of every verse text already in memory
// (UTF-8, ASCII letters folded as the database's LIKE does, lower-cased once up front).
// All verse texts of a selection in one buffer, one per line, lower-cased once up front.
struct TextesEnMemoire
{
    // Each verse ends with a newline, the last one too. New Testament verses are stored in both
    // buffers, so either can be scanned alone.
    QByteArray tous;
    QByteArray nouveauTestament;
};

// Counts the verses that contain the term, not its occurrences. In "love and love\nno\nlove\n" the
// term "love" is found at the start, the scan resumes after the first newline, and the next hit is
// in the third line: 2 verses.
int scanMemoire(const QByteArray &textes, const QString &mot)
{
    // Must be lowered the same way as the buffers, or a term with a capital such as "Melchizedek"
    // would not be found.
    const QByteArray cherche = mot.toUtf8().toLower();
    int trouves = 0;
    const char *debut = textes.constData();
    const char *fin = debut + textes.size();
    while (debut < fin) {
        // The length left is recomputed from `debut` on each pass, so the search covers just the
        // lines not yet counted.
        const void *trouve = memmem(debut, std::size_t(fin - debut), cherche.constData(), std::size_t(cherche.size()));
        if (!trouve)
            break;
        ++trouves; // one match per verse: go on after the end of this line
        const void *finLigne = std::memchr(trouve, '\n', std::size_t(fin - static_cast<const char *>(trouve)));
        // Without a closing newline the match was in the last line, and moving to `fin` ends the
        // loop.
        debut = finLigne ? static_cast<const char *>(finLigne) + 1 : fin;
    }
    return trouves;
}

} // namespace

// Runs the sections in order on one try block: opening, reading, reading state, plans, search,
// memory, audio. Returns 0 when they complete, 1 when a search answer differs from the SQL one or
// an exception arrives.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Sefalu storage benchmark (real Bible pack, throw-away data dir)."));
    parser.addHelpOption();
    CliContext::addOptions(parser);
    parser.addOption({QStringLiteral("lang"), QStringLiteral("Bible language (default en)."), QStringLiteral("CODE"),
                      QStringLiteral("en")});
    parser.addOption({QStringLiteral("runs"), QStringLiteral("Repetitions per figure (default 25)."),
                      QStringLiteral("N"), QStringLiteral("25")});
    parser.addOption({QStringLiteral("audio-only"), QStringLiteral("Only the chapter audio figures.")});
    // Ends the process by itself on --help or an unknown option. The temporary directory is
    // created after this, so such an exit leaves none behind.
    parser.process(app);

    // Holds the audio files and the benchmark's own preferences even when --data-dir is given. Its
    // destructor deletes it, so it has to outlive everything that works in it.
    QTemporaryDir dataDir;
    // Has to come before the first CliContext, which resolves its paths when built. It replaces a
    // value inherited from the shell, so a run without the option does not write where that
    // variable pointed.
    if (!parser.isSet(QStringLiteral("data-dir")))
        qputenv("SEFALU_DATA_DIR", dataDir.path().toUtf8());
    const QString code = parser.value(QStringLiteral("lang"));
    // Text that is not a number converts to 0 and becomes 3 here. The floor also matters to
    // medianeMs, which would index an empty list with no repetition at all.
    const int runs = std::max(3, parser.value(QStringLiteral("runs")).toInt());

    try {
        // Called from two places: alone for --audio-only, and at the very end of a full run, once
        // the memory peak has been read.
        const auto audio = [&] {
            mesurerAudio(dataDir.filePath(QStringLiteral("audio-bench")),
                         dataDir.filePath(QStringLiteral("audio-preferences.ini")));
        };
        if (parser.isSet(QStringLiteral("audio-only"))) {
            audio();
            return 0;
        }
        std::printf("Sefalu storage benchmark — Bible \"%s\", median of %d runs\n", qPrintable(code), runs);

        // Cold: a fresh helper each time opens the pack (key derivation) and runs its first query.
        {
            // Done untimed and in its own scope: the copy of the pack stays out of the cold
            // figures, and this context is gone before the first of them is taken.
            CliContext premier(parser);
            AttenteSynchrone::attendre(premier.databases().bibleDb(code)); // copies the shipped pack once
        }
        double ouvertureMs = 0;
        // A fifth of the runs, at least three: 25 gives 5, 10 gives 3. The context is built and
        // destroyed inside the timed call, so the cold figure includes setting up and closing as
        // well as the opening and the query.
        const double froidMs = medianeMs(std::max(3, runs / 5), [&] {
            CliContext contexte(parser);
            QElapsedTimer chrono;
            chrono.start();
            AttenteSynchrone::attendre(contexte.databases().bibleDb(code));
            // Overwritten on each pass, so it ends as the figure of the last one and not as a
            // median, as its label says.
            ouvertureMs = double(chrono.nsecsElapsed()) / 1e6;
            BibleRepository bible(contexte.databases());
            AttenteSynchrone::attendre(bible.getLivres(code));
        });
        std::printf("\nOpening\n");
        ligne("open pack (last run)", ouvertureMs);
        ligne("open + first query (getLivres), cold", froidMs);

        // This context, its repository and `db` stay open to the end of the search section, so the
        // figures taken through them are warm ones, unlike those above.
        CliContext contexte(parser);
        BibleRepository bible(contexte.databases());
        auto db = AttenteSynchrone::attendre(contexte.databases().bibleDb(code));
        // Reads the whole text once, untimed, so that the scan compared later works on memory
        // alone and pays for neither SQL nor decryption.
        const TextesEnMemoire textes = db->runBlocking([](SqliteConnection &c) {
            TextesEnMemoire memoire;
            auto statement = c.prepare(
                QStringLiteral("SELECT l.testament = 'NT', v.texte FROM versets v JOIN livres l ON l.id = v.livre_id"));
            while (statement.step()) {
                // The newline is what scanMemoire relies on to go from one verse to the next.
                // Lowering here, once, keeps that cost out of the scan figures.
                const QByteArray ligne = statement.text(1).toUtf8().toLower() + '\n';
                memoire.tous += ligne;
                if (statement.int64(0) != 0)
                    memoire.nouveauTestament += ligne;
            }
            return memoire;
        });

        std::printf("\nReading\n");
        int nbVersets = 0;
        // Goes straight to the repository, by book id and chapter number. The same chapter is
        // loaded through BibleProvider further down, which shows what the reading state adds.
        const double chapitreMs = medianeMs(
            runs, [&] { nbVersets = int(AttenteSynchrone::attendre(bible.getChapitre(code, 43, 3)).size()); });
        ligne("chapter John 3 (getChapitre)", chapitreMs, QStringLiteral("%1 verses").arg(nbVersets));

        // The reading state as the screens use it: verses, then the chapter's highlights from
        // the application database, then the verse list model. Its own preferences file, so a
        // --data-dir of the reader's keeps its Bible language.
        std::printf("\nReading state (BibleProvider)\n");
        {
            PreferencesService preferencesBanc(dataDir.filePath(QStringLiteral("bench-preferences.ini")));
            preferencesBanc.setLangueBiblique(code);
            BibleProvider lecture(contexte.databases(), preferencesBanc);
            QElapsedTimer chrono;
            chrono.start();
            // One measurement instead of a median, on a provider that has loaded nothing yet.
            AttenteSynchrone::attendre(lecture.initAsync());
            ligne("init (books + verse of the day), first", double(chrono.nsecsElapsed()) / 1e6);
            // Looks a book up by its id, not by its place in the list, and returns a copy. A Bible
            // without the book raises StateError instead of timing some other chapter.
            const auto livre = [&lecture](int id) {
                for (const Livre &l : lecture.livres()) {
                    if (l.id == id)
                        return l;
                }
                throw StateError(QStringLiteral("book %1 missing from this Bible").arg(id));
            };
            const Livre jean = livre(43);
            const Livre psaumes = livre(19);
            const double jeanMs =
                medianeMs(runs, [&] { AttenteSynchrone::attendre(lecture.chargerChapitreAsync(jean, 3)); });
            // The row count is taken after the last run and before the Psalm is loaded, as both
            // figures read the same verse model.
            ligne("chapter John 3 (chargerChapitre)", jeanMs,
                  QStringLiteral("%1 verses").arg(lecture.modeleVersets()->rowCount()));
            const double psaumeMs =
                medianeMs(runs, [&] { AttenteSynchrone::attendre(lecture.chargerChapitreAsync(psaumes, 119)); });
            ligne("chapter Psalm 119 (chargerChapitre)", psaumeMs,
                  QStringLiteral("%1 verses").arg(lecture.modeleVersets()->rowCount()));
            // Sets the starting point outside the timing. Each run then moves on from where the
            // one before stopped, so the figure covers different chapters: 25 runs from Genesis 1
            // should end at Genesis 26, and the line prints the place reached.
            AttenteSynchrone::attendre(lecture.chargerChapitreAsync(livre(1), 1));
            const double suivantMs =
                medianeMs(runs, [&] { AttenteSynchrone::attendre(lecture.chargerChapitreSuivantAsync()); });
            ligne("next chapter (chargerChapitreSuivant)", suivantMs,
                  QStringLiteral("from Genesis 1 to %1 %2")
                      .arg(lecture.livreCourant()->nom)
                      .arg(lecture.chapitreCourant()));
            const double versetMs =
                medianeMs(runs, [&] { AttenteSynchrone::attendre(lecture.chargerVersetDuJourAsync()); });
            ligne("verse of the day (chargerVersetDuJour)", versetMs,
                  lecture.versetDuJour() ? lecture.versetDuJour()->reference() : QStringLiteral("none"));
        }

        // The plans go through `contexte`, thus into whichever data directory it resolved. Without
        // the option that is the temporary one set in the environment above.
        if (parser.isSet(QStringLiteral("data-dir")))
            std::printf("\nReading plans: skipped (they would be written into the reader's own data directory)\n");
        else
            mesurerPlans(contexte.databases(), contexte.paths(), dataDir.filePath(QStringLiteral("plans.ini")), code,
                         runs);

        std::printf("\nSearch (page 1 + total; answers checked against plain SQL)       search ÷ in-memory scan\n");
        // One search to time: the label printed, the term, and the testament to stay within, where
        // no value means the whole Bible.
        struct Cas
        {
            const char *nom;
            QString mot;
            std::optional<QString> testament;
        };
        // The terms are English whatever --lang says, so another Bible may give small or zero
        // totals. "love" and "Melchizedek" come with and without the testament filter, which also
        // changes the buffer scanned for comparison.
        const QList<Cas> cas{
            {"\"love\", whole Bible", QStringLiteral("love"), std::nullopt},
            {"\"love\", New Testament", QStringLiteral("love"), QStringLiteral("NT")},
            {"\"Melchizedek\", whole Bible", QStringLiteral("Melchizedek"), std::nullopt},
            {"\"Melchizedek\", New Testament", QStringLiteral("Melchizedek"), QStringLiteral("NT")},
            {"\"the\", whole Bible", QStringLiteral("the"), std::nullopt},
            {"\"and\", whole Bible", QStringLiteral("and"), std::nullopt},
            {"\"love of\" (two words: the in-memory copy)", QStringLiteral("love of"), std::nullopt},
        };
        {
            // A new context and repository, so nothing prepared in memory by earlier searches is
            // reused. The pack is opened before the timer starts, which leaves the search and its
            // index in the figure. An index built here is already on disk for the next block,
            // which times its opening, so the two blocks must keep this order.
            CliContext frais(parser);
            BibleRepository premiereRecherche(frais.databases());
            AttenteSynchrone::attendre(frais.databases().bibleDb(code));
            QElapsedTimer chrono;
            chrono.start();
            AttenteSynchrone::attendre(
                premiereRecherche.rechercherVersets(code, QStringLiteral("love"), std::nullopt, 1, std::nullopt));
            ligne("first search of a run, nothing prepared (opens or builds the index on disk)",
                  double(chrono.nsecsElapsed()) / 1e6);
        }
        {
            // As the app does it: the index is opened (built once per Bible file) in the background
            // when the search tab is shown.
            CliContext frais(parser);
            // The three steps below share this repository on purpose: the search is timed on the
            // index that the step before it prepared. The timer restarts between them, so no
            // figure contains another.
            BibleRepository premiereRecherche(frais.databases());
            AttenteSynchrone::attendre(frais.databases().bibleDb(code));
            QElapsedTimer chrono;
            chrono.start();
            AttenteSynchrone::attendre(premiereRecherche.preparerRecherche(code));
            ligne("opening the index on disk (background, search tab shown)", double(chrono.nsecsElapsed()) / 1e6);
            chrono.restart();
            AttenteSynchrone::attendre(
                premiereRecherche.rechercherVersets(code, QStringLiteral("love"), std::nullopt, 1, std::nullopt));
            ligne("first search of a run, index prepared", double(chrono.nsecsElapsed()) / 1e6);
            chrono.restart();
            // The second argument asks for the accent-free index, which is prepared separately
            // from the plain one.
            AttenteSynchrone::attendre(premiereRecherche.preparerRecherche(code, true));
            ligne("building the accent-free index on disk (background)", double(chrono.nsecsElapsed()) / 1e6);
        }
        for (const Cas &c : cas) {
            // Every answer must be the plain SQL one.
            const ResultatRecherche attendu = db->runBlocking([&c](SqliteConnection &connexion) {
                return BibleRepository::rechercherParSql(connexion, c.mot, std::nullopt, 1, c.testament);
            });
            // Same term, page and testament as the reference query, through the path being
            // measured.
            const ResultatRecherche obtenu =
                AttenteSynchrone::attendre(bible.rechercherVersets(code, c.mot, std::nullopt, 1, c.testament));
            // Both the total and the first page are compared, since a right total could hide wrong
            // verses. The check precedes the timings, so no figure is printed for a wrong answer,
            // and a difference ends the whole run.
            if (obtenu.total != attendu.total || obtenu.resultats != attendu.resultats) {
                std::fprintf(stderr, "sefalu-bench: search answer differs from SQL for %s\n", c.nom);
                return 1;
            }
            // A third of the runs, at least three: 25 gives 8.
            const double sqlMs = medianeMs(std::max(3, runs / 3), [&] {
                db->runBlocking([&c](SqliteConnection &connexion) {
                    return BibleRepository::rechercherParSql(connexion, c.mot, std::nullopt, 1, c.testament);
                });
            });
            int total = 0;
            const double rechercheMs = medianeMs(runs, [&] {
                total = AttenteSynchrone::attendre(bible.rechercherVersets(code, c.mot, std::nullopt, 1, c.testament))
                            .total;
            });
            int trouves = 0;
            // Only the presence of a testament is tested, not its value: any case that sets one is
            // compared with the New Testament buffer. A case for another testament would need a
            // buffer of its own.
            const double scanMs = medianeMs(
                runs, [&] { trouves = scanMemoire(c.testament ? textes.nouveauTestament : textes.tous, c.mot); });
            // The ratio is search time over scan time: 2 ms against 0.5 ms prints 4.0, and below 1
            // the search beats the scan. The scan's verse count is printed beside the total for
            // the reader to compare; it is not checked.
            ligne(c.nom, rechercheMs,
                  QStringLiteral("total %1 | scan %2 ms (%3 verses) | ratio %4 | plain SQL %5 ms")
                      .arg(total)
                      .arg(scanMs, 0, 'f', 2)
                      .arg(trouves)
                      .arg(rechercheMs / scanMs, 0, 'f', 1)
                      .arg(sqlMs, 0, 'f', 2));
        }
        {
            // With accents ignored the term and the copy are folded; the scan compared is the plain one.
            const auto cherche = [&](bool ignorer) {
                // Everything but the accent flag is fixed, so the difference between the two
                // figures below comes from that flag.
                return AttenteSynchrone::attendre(
                    bible.rechercherVersets(code, QStringLiteral("love"), std::nullopt, 1, std::nullopt, ignorer));
            };
            const ResultatRecherche attendu = db->runBlocking([](SqliteConnection &connexion) {
                return BibleRepository::rechercherParSql(connexion, QStringLiteral("love"), std::nullopt, 1,
                                                         std::nullopt, true);
            });
            // Checked against SQL with the same flag set, since ignoring accents can match more
            // verses than the plain search.
            const ResultatRecherche obtenu = cherche(true);
            if (obtenu.total != attendu.total || obtenu.resultats != attendu.resultats) {
                std::fprintf(stderr, "sefalu-bench: accent-free search answer differs from SQL\n");
                return 1;
            }
            const double plainMs = medianeMs(runs, [&] { cherche(false); });
            const double plieMs = medianeMs(runs, [&] { cherche(true); });
            // Timed again instead of reusing the figure from the loop, where it was local to its
            // case.
            const double scanMs = medianeMs(runs, [&] { scanMemoire(textes.tous, QStringLiteral("love")); });
            ligne("\"love\", whole Bible, accents ignored", plieMs,
                  QStringLiteral("total %1 | plain search %2 ms | ratio %3 to the in-memory scan (%4 ms)")
                      .arg(obtenu.total)
                      .arg(plainMs, 0, 'f', 2)
                      .arg(plieMs / scanMs, 0, 'f', 1)
                      .arg(scanMs, 0, 'f', 2));
        }
        struct rusage usage
        {};
        // Read before the audio section because the peak is a high-water mark of the process and
        // would take in whatever audio used. It does include the benchmark's own verse buffers.
        // Linux gives the value in KiB, so 204800 prints as 200 MiB.
        getrusage(RUSAGE_SELF, &usage);
        std::printf("\nPeak memory (storage and search): %ld MiB\n", usage.ru_maxrss / 1024);
        audio();
        return 0;
    } catch (const std::exception &erreur) {
        // Catching here lets main return normally, so the temporary directory is destroyed.
        // Figures already printed stay on the standard output, while the message goes to the error
        // stream.
        std::fprintf(stderr, "sefalu-bench: %s\n", erreur.what());
        return 1;
    }
}
