// Storage and search figures on a real Bible pack; prints medians.
#include "core/utils/AttenteSynchrone.h"
#include "CliContext.h"
#include "data/database/DatabaseHelper.h"
#include "data/repositories/BibleRepository.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
double medianeMs(int repetitions, const std::function<void()> &travail)
{
    QList<double> mesures;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer chrono;
        chrono.start();
        travail();
        mesures.append(double(chrono.nsecsElapsed()) / 1e6);
    }
    std::sort(mesures.begin(), mesures.end());
    return mesures.at(mesures.size() / 2);
}

// The reference: a plain case-insensitive scan of every verse text already in memory.
int scanMemoire(const QStringList &textes, const QString &mot)
{
    return int(std::count_if(textes.cbegin(), textes.cend(),
                             [&mot](const QString &texte) { return texte.contains(mot, Qt::CaseInsensitive); }));
}

void ligne(const char *nom, double ms, const QString &detail = {})
{
    std::printf("  %-44s %9.2f ms  %s\n", nom, ms, qPrintable(detail));
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Sefalu storage benchmark (real Bible pack, throw-away data dir)."));
    parser.addHelpOption();
    CliContext::addOptions(parser);
    parser.addOption({QStringLiteral("lang"), QStringLiteral("Bible language (default en)."), QStringLiteral("CODE"),
                      QStringLiteral("en")});
    parser.addOption({QStringLiteral("runs"), QStringLiteral("Repetitions per figure (default 25)."),
                      QStringLiteral("N"), QStringLiteral("25")});
    parser.process(app);

    QTemporaryDir dataDir;
    if (!parser.isSet(QStringLiteral("data-dir")))
        qputenv("SEFALU_DATA_DIR", dataDir.path().toUtf8());
    const QString code = parser.value(QStringLiteral("lang"));
    const int runs = std::max(3, parser.value(QStringLiteral("runs")).toInt());

    try {
        std::printf("Sefalu storage benchmark — Bible \"%s\", median of %d runs\n", qPrintable(code), runs);

        // Cold: a fresh helper each time opens the pack (key derivation) and runs its first query.
        {
            CliContext premier(parser);
            AttenteSynchrone::attendre(premier.databases().bibleDb(code)); // copies the shipped pack once
        }
        double ouvertureMs = 0;
        const double froidMs = medianeMs(std::max(3, runs / 5), [&] {
            CliContext contexte(parser);
            QElapsedTimer chrono;
            chrono.start();
            AttenteSynchrone::attendre(contexte.databases().bibleDb(code));
            ouvertureMs = double(chrono.nsecsElapsed()) / 1e6;
            BibleRepository bible(contexte.databases());
            AttenteSynchrone::attendre(bible.getLivres(code));
        });
        std::printf("\nOpening\n");
        ligne("open pack (last run)", ouvertureMs);
        ligne("open + first query (getLivres), cold", froidMs);

        CliContext contexte(parser);
        BibleRepository bible(contexte.databases());
        auto db = AttenteSynchrone::attendre(contexte.databases().bibleDb(code));
        const QStringList textes = db->runBlocking([](SqliteConnection &c) {
            QStringList tous;
            auto statement = c.prepare(QStringLiteral("SELECT texte FROM versets"));
            while (statement.step())
                tous.append(statement.text(0));
            return tous;
        });

        std::printf("\nReading\n");
        int nbVersets = 0;
        ligne("chapter John 3 (getChapitre)", medianeMs(runs, [&] {
                  nbVersets = int(AttenteSynchrone::attendre(bible.getChapitre(code, 43, 3)).size());
              }),
              QStringLiteral("%1 verses").arg(nbVersets));

        std::printf("\nSearch (page 1 + total)                                       search ÷ in-memory scan\n");
        struct Cas
        {
            const char *nom;
            QString mot;
            std::optional<QString> testament;
        };
        const QList<Cas> cas{
            {"\"love\", whole Bible", QStringLiteral("love"), std::nullopt},
            {"\"love\", New Testament", QStringLiteral("love"), QStringLiteral("NT")},
            {"\"Melchizedek\", whole Bible", QStringLiteral("Melchizedek"), std::nullopt},
            {"\"Melchizedek\", New Testament", QStringLiteral("Melchizedek"), QStringLiteral("NT")},
        };
        for (const Cas &c : cas) {
            int total = 0;
            const double rechercheMs = medianeMs(runs, [&] {
                total = AttenteSynchrone::attendre(bible.rechercherVersets(code, c.mot, std::nullopt, 1, c.testament)).total;
            });
            int trouves = 0;
            const double scanMs = medianeMs(runs, [&] { trouves = scanMemoire(textes, c.mot); });
            ligne(c.nom, rechercheMs,
                  QStringLiteral("total %1 | scan %2 ms (%3 verses) | ratio %4")
                      .arg(total)
                      .arg(scanMs, 0, 'f', 2)
                      .arg(trouves)
                      .arg(rechercheMs / scanMs, 0, 'f', 1));
        }
        return 0;
    } catch (const std::exception &erreur) {
        std::fprintf(stderr, "sefalu-bench: %s\n", erreur.what());
        return 1;
    }
}
