// Start-up figures of the real program, offscreen, beside a bare Qt Quick Controls window
// (Material style) started the same way: time from launching the process to the main
// window's first frame on screen, peak and resident memory at that frame, and resident
// memory 3 s later. Each run of Sefalu is a fresh process with a fresh data directory (a
// first run), started by this same binary in its child mode; the two programs take turns so
// that both see the same machine. With --search, each launch then opens the search tab (the
// bare window a page of the same controls), searches "love", and goes back to the first tab,
// reading its resident memory 3 s after each step.
//
//   sefalu-bench-startup [--runs N] [--search]
#include "RapportPremiereImage.h"

#include "app/Demarrage.h"
#include "core/config/InstallationSettings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

Q_IMPORT_QML_PLUGIN(SefaluPlugin)

namespace {
constexpr char modeEnfant[] = "--child";
constexpr char modeEnfantRecherche[] = "--child-search";

// Child: the program's own start-up; reports the first frame and the memory 3 s later, and
// with `recherche` opens the search tab, searches and goes back, reporting the memory 3 s
// after each.
int enfant(int argc, char *argv[], bool recherche)
{
    return Demarrage::executer(argc, argv, [recherche](QQuickWindow &fenetre) {
        std::vector<RapportPremiereImage::Etape> etapes;
        if (recherche) {
            const auto onglets = [&fenetre] {
                QObject *ecran = fenetre.findChild<QObject *>(QStringLiteral("mainNavigationScreen"));
                if (!ecran)
                    std::fprintf(stderr, "no main navigation screen\n");
                return ecran;
            };
            // As the navigation bar's buttons and the reader's typing do.
            etapes = {{"action",
                       [onglets] {
                           if (QObject *ecran = onglets())
                               ecran->setProperty("ongletSelectionne", 3);
                       }},
                      {"searched",
                       [onglets] {
                           QObject *ecran = onglets();
                           QObject *onglet = ecran ? ecran->findChild<QObject *>(QStringLiteral("recherche")) : nullptr;
                           QObject *champ = onglet ? onglet->findChild<QObject *>(QStringLiteral("champ")) : nullptr;
                           if (champ)
                               champ->setProperty("text", QStringLiteral("love"));
                           else
                               std::fprintf(stderr, "no search field\n");
                       }},
                      {"back", [onglets] {
                           if (QObject *ecran = onglets())
                               ecran->setProperty("ongletSelectionne", 0);
                       }}};
        }
        RapportPremiereImage::suivre(fenetre, std::move(etapes));
    });
}

struct Mesure
{
    double premiereImageMs = 0;
    long picPremiereImageKo = 0;
    long residentPremiereImageKo = 0;
    long residentPlusTardKo = 0;
    long residentRechercheKo = -1;
    long residentChercheKo = -1;
    long residentRetourKo = -1;
    bool libmpvPlusTard = false;
};

double mediane(std::vector<double> valeurs)
{
    std::sort(valeurs.begin(), valeurs.end());
    return valeurs[valeurs.size() / 2];
}

// Runs one child to its end and reads what it printed.
std::optional<Mesure> mesurer(const QString &programme, const QStringList &arguments,
                              const QProcessEnvironment &environnement)
{
    QProcess processus;
    processus.setProcessEnvironment(environnement);
    processus.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const long long debut = RapportPremiereImage::maintenantNs();
    processus.start(programme, arguments);
    if (!processus.waitForFinished(60000) || processus.exitCode() != 0) {
        std::fprintf(stderr, "%s failed (exit code %d)\n", qPrintable(programme), processus.exitCode());
        return std::nullopt;
    }
    const QString sortie = QString::fromUtf8(processus.readAllStandardOutput());
    const auto valeur = [&](const QString &cle) {
        const QRegularExpressionMatch m = QRegularExpression(cle + QStringLiteral("=(\\d+)")).match(sortie);
        return m.hasMatch() ? m.captured(1).toLongLong() : -1LL;
    };
    const long long image = valeur(QStringLiteral("first_frame_ns"));
    if (image < 0) {
        std::fprintf(stderr, "%s: no first frame reported\n", qPrintable(programme));
        return std::nullopt;
    }
    Mesure mesure;
    mesure.premiereImageMs = double(image - debut) / 1e6;
    mesure.picPremiereImageKo = long(valeur(QStringLiteral("rss_first_frame_peak_kb")));
    mesure.residentPremiereImageKo = long(valeur(QStringLiteral("rss_first_frame_kb")));
    mesure.residentPlusTardKo = long(valeur(QStringLiteral("rss_later_kb")));
    mesure.residentRechercheKo = long(valeur(QStringLiteral("rss_action_kb")));
    mesure.residentChercheKo = long(valeur(QStringLiteral("rss_searched_kb")));
    mesure.residentRetourKo = long(valeur(QStringLiteral("rss_back_kb")));
    mesure.libmpvPlusTard = valeur(QStringLiteral("libmpv_later")) == 1;
    if (mesure.residentPremiereImageKo < 0 || mesure.residentPlusTardKo < 0) {
        std::fprintf(stderr, "%s: no resident memory reported\n", qPrintable(programme));
        return std::nullopt;
    }
    return mesure;
}

double miB(long ko)
{
    return ko / 1024.0;
}

struct Resume
{
    double imageMs = 0, imageMinMs = 0, imageMaxMs = 0;
    double picImageMiB = 0, residentImageMiB = 0, residentPlusTardMiB = 0;
    // Resident memory added by opening the search tab, then by a search, and what is still
    // there once back on the first tab (medians of the launches' own differences to the
    // reading before the tab was opened).
    double ajoutRechercheMiB = 0;
    double ajoutChercheMiB = 0;
    double ajoutRetourMiB = 0;
};

Resume resumer(const std::vector<Mesure> &mesures)
{
    std::vector<double> temps, pics, residents, plusTard, ajouts, cherches, retours;
    for (const Mesure &m : mesures) {
        temps.push_back(m.premiereImageMs);
        pics.push_back(miB(m.picPremiereImageKo));
        residents.push_back(miB(m.residentPremiereImageKo));
        plusTard.push_back(miB(m.residentPlusTardKo));
        const auto ajout = [&m](long ko) { return ko < 0 ? 0 : miB(ko - m.residentPlusTardKo); };
        ajouts.push_back(ajout(m.residentRechercheKo));
        cherches.push_back(ajout(m.residentChercheKo));
        retours.push_back(ajout(m.residentRetourKo));
    }
    return {mediane(temps),
            *std::min_element(temps.begin(), temps.end()),
            *std::max_element(temps.begin(), temps.end()),
            mediane(pics),
            mediane(residents),
            mediane(plusTard),
            mediane(ajouts),
            mediane(cherches),
            mediane(retours)};
}

int parent(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Start-up of Sefalu beside a bare Qt Quick Controls window, offscreen unless QT_QPA_PLATFORM "
                       "says otherwise: time to the first frame, peak and resident memory at it, resident memory "
                       "%1 s later, and with --search the resident memory added by opening the search tab.")
            .arg(RapportPremiereImage::attenteMs / 1000));
    parser.addHelpOption();
    // Enough launches that the medians hold still on a shared machine: with 21, one run's
    // ratio moved between 1.17 and 1.40 here; with 61 (about 2.5 min), by a few hundredths.
    const QCommandLineOption optionEssais(QStringLiteral("runs"),
                                          QStringLiteral("Launch each program N times (default 61)."),
                                          QStringLiteral("N"), QStringLiteral("61"));
    const QCommandLineOption optionRecherche(
        QStringLiteral("search"),
        QStringLiteral("Also open the search tab in each launch, search \"love\", go back to the first tab, and "
                       "measure the memory each step adds and what stays."));
    parser.addOption(optionEssais);
    parser.addOption(optionRecherche);
    parser.process(app); // prints and exits on --help and bad options
    bool essaisLus = false;
    const int essais = parser.value(optionEssais).toInt(&essaisLus);
    if (!essaisLus || essais < 1) {
        std::fprintf(stderr, "--runs takes a number of launches, 1 or more\n");
        return 2;
    }
    const bool recherche = parser.isSet(optionRecherche);
    const QString fenetreNue =
        QFileInfo(app.applicationFilePath()).dir().filePath(QStringLiteral("sefalu-bench-bare-window"));
    QTemporaryDir dossier;
    const QString installation = dossier.filePath(QStringLiteral("installation.ini"));
    // The packs' own key, so that the Bible opens as it does for a reader; the server address
    // is one where nothing answers, so that no launch waits on the network.
    QByteArray cle = QSettings(InstallationSettings::pathFromEnvironmentOr({}), QSettings::IniFormat)
                         .value(QStringLiteral("bible/key"))
                         .toString()
                         .toUtf8();
    if (cle.size() != InstallationSettings::bibleKeyLength) {
        std::fprintf(stderr,
                     "No installation settings with a Bible key (run the set-up): the packs will not open, "
                     "and the figures include that error\n");
        cle = QByteArray(InstallationSettings::bibleKeyLength, 'b');
    }
    {
        QFile fichier(installation);
        if (!fichier.open(QIODevice::WriteOnly))
            return 1;
        fichier.write("[server]\nbase_url=http://127.0.0.1:9\n[bible]\nkey=" + cle +
                      "\n[support]\nwhatsapp=237600000000\n[notifications]\napp_id=org.sefalu.Sefalu\n"
                      "activator=7a1d3c52-6a8e-4c55-9d7e-2f3f3a1b9c10\n");
        fichier.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }

    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    if (!environnement.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    const auto argumentsSefalu = [&](const QString &donnees) {
        return QStringList{QString::fromLatin1(recherche ? modeEnfantRecherche : modeEnfant),
                           QStringLiteral("--config"), installation, QStringLiteral("--data-dir"),
                           dossier.filePath(donnees)};
    };
    const QStringList argumentsNue = recherche ? QStringList{QStringLiteral("--search")} : QStringList{};
    // One launch of each first, not counted: the first reads every library from the disk.
    if (!mesurer(app.applicationFilePath(), argumentsSefalu(QStringLiteral("echauffement")), environnement) ||
        (QFileInfo::exists(fenetreNue) && !mesurer(fenetreNue, argumentsNue, environnement)))
        return 1;

    const auto imprimer = [recherche](const char *nom, int essai, const Mesure &m) {
        std::printf("run %d: %s first frame %.1f ms, memory at first frame %.1f MiB peak / %.1f MiB resident, "
                    "%.1f MiB resident %d s later",
                    essai + 1, nom, m.premiereImageMs, miB(m.picPremiereImageKo), miB(m.residentPremiereImageKo),
                    miB(m.residentPlusTardKo), RapportPremiereImage::attenteMs / 1000);
        if (recherche)
            std::printf(", %.1f MiB after opening search, %.1f MiB after searching, %.1f MiB back on the first tab",
                        miB(m.residentRechercheKo), miB(m.residentChercheKo), miB(m.residentRetourKo));
        std::printf("\n");
    };
    std::vector<Mesure> sefalu, nue;
    for (int essai = 0; essai < essais; ++essai) {
        const auto programme =
            mesurer(app.applicationFilePath(), argumentsSefalu(QStringLiteral("data%1").arg(essai)), environnement);
        if (!programme)
            return 1;
        if (recherche && (programme->residentRechercheKo < 0 || programme->residentRetourKo < 0)) {
            std::fprintf(stderr, "Sefalu: no memory reported after opening search\n");
            return 1;
        }
        imprimer("Sefalu", essai, *programme);
        sefalu.push_back(*programme);
        if (!QFileInfo::exists(fenetreNue))
            continue;
        const auto temoin = mesurer(fenetreNue, argumentsNue, environnement);
        if (!temoin)
            return 1;
        imprimer("bare window", essai, *temoin);
        nue.push_back(*temoin);
    }

    const int attente = RapportPremiereImage::attenteMs / 1000;
    const Resume s = resumer(sefalu);
    std::printf("\nSefalu, start-up to first frame (%d runs): median %.1f ms, min %.1f ms, max %.1f ms\n", essais,
                s.imageMs, s.imageMinMs, s.imageMaxMs);
    std::printf("Sefalu, memory (medians): at first frame %.1f MiB peak, %.1f MiB resident; %.1f MiB resident %d s "
                "later\n",
                s.picImageMiB, s.residentImageMiB, s.residentPlusTardMiB, attente);
    // The reader has not asked for audio: the audio library is not loaded yet.
    const auto avecLibmpv =
        std::count_if(sefalu.begin(), sefalu.end(), [](const Mesure &m) { return m.libmpvPlusTard; });
    std::printf("Sefalu, libmpv mapped %d s after start in %d of %d launches\n", attente, int(avecLibmpv), essais);
    if (recherche)
        std::printf("Sefalu, resident memory added by opening search: %+.1f MiB; after searching: %+.1f MiB; "
                    "back on the first tab: %+.1f MiB (each read %d s after its step)\n",
                    s.ajoutRechercheMiB, s.ajoutChercheMiB, s.ajoutRetourMiB, attente);
    if (nue.empty())
        return 0;
    const Resume n = resumer(nue);
    std::printf("Bare Material window: first frame median %.1f ms; memory at first frame %.1f MiB peak, %.1f MiB "
                "resident; %.1f MiB resident %d s later\n",
                n.imageMs, n.picImageMiB, n.residentImageMiB, n.residentPlusTardMiB, attente);
    if (recherche)
        std::printf("Bare Material window, resident memory added by its second page: %+.1f MiB; after typing: "
                    "%+.1f MiB; back on the first page: %+.1f MiB\n",
                    n.ajoutRechercheMiB, n.ajoutChercheMiB, n.ajoutRetourMiB);
    // Each launch of Sefalu against the bare window's launch right after it: the machine's
    // speed drifts over a run (other work, clocks), and a pair sees the same machine.
    std::vector<double> rapportsParPaire;
    for (std::size_t i = 0; i < sefalu.size() && i < nue.size(); ++i)
        rapportsParPaire.push_back(sefalu[i].premiereImageMs / nue[i].premiereImageMs);
    std::printf("Ratios to the bare window: first frame %.2f (goal <= 1.3); memory at first frame %.2f peak, %.2f "
                "resident; resident %d s later %.2f (goal <= 1.4)\n",
                s.imageMs / n.imageMs, s.picImageMiB / n.picImageMiB, s.residentImageMiB / n.residentImageMiB, attente,
                s.residentPlusTardMiB / n.residentPlusTardMiB);
    std::printf("First frame, median of the launch-by-launch ratios: %.2f\n", mediane(rapportsParPaire));
    if (recherche)
        std::printf("Opening search and searching keep %+.1f MiB once back on the first tab, %+.1f MiB beyond the "
                    "bare window's (goal <= +20 MiB)\n",
                    s.ajoutRetourMiB, s.ajoutRetourMiB - n.ajoutRetourMiB);
    return 0;
}
} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && (std::strcmp(argv[1], modeEnfant) == 0 || std::strcmp(argv[1], modeEnfantRecherche) == 0)) {
        const bool recherche = std::strcmp(argv[1], modeEnfantRecherche) == 0;
        // The program sees its usual arguments, without the child flag.
        std::vector<char *> arguments(argv, argv + argc);
        arguments.erase(arguments.begin() + 1);
        int nombre = int(arguments.size());
        arguments.push_back(nullptr);
        return enfant(nombre, arguments.data(), recherche);
    }
    return parent(argc, argv);
}
