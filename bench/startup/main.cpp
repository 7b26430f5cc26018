// Start-up figures of the real program, offscreen, beside a bare Qt Quick Controls window
// (Material style) started the same way: time from launching the process to the main
// window's first frame on screen, and peak memory at that frame. Each run of Sefalu is a
// fresh process with a fresh data directory (a first run), started by this same binary in
// its child mode; the two programs take turns so that both see the same machine.
//
//   sefalu-bench-startup [--runs N]
#include "RapportPremiereImage.h"

#include "app/Demarrage.h"
#include "core/config/InstallationSettings.h"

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
#include <optional>
#include <vector>

Q_IMPORT_QML_PLUGIN(SefaluPlugin)

namespace {
constexpr char modeEnfant[] = "--child";

// Child: the program's own start-up; reports the first frame, then the peak a second later.
int enfant(int argc, char *argv[])
{
    return Demarrage::executer(argc, argv, [](QQuickWindow &fenetre) { RapportPremiereImage::suivre(fenetre); });
}

struct Mesure
{
    double premiereImageMs = 0;
    long memoirePremiereImageKo = 0;
    long picMemoireKo = 0;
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
    mesure.memoirePremiereImageKo = long(valeur(QStringLiteral("rss_first_frame_kb")));
    mesure.picMemoireKo = long(valeur(QStringLiteral("rss_peak_kb")));
    return mesure;
}

struct Resume
{
    double imageMs = 0, imageMinMs = 0, imageMaxMs = 0, memoireImageMiB = 0, picMiB = 0;
};

Resume resumer(const std::vector<Mesure> &mesures)
{
    std::vector<double> temps, memoires, pics;
    for (const Mesure &m : mesures) {
        temps.push_back(m.premiereImageMs);
        memoires.push_back(m.memoirePremiereImageKo / 1024.0);
        pics.push_back(m.picMemoireKo / 1024.0);
    }
    return {mediane(temps), *std::min_element(temps.begin(), temps.end()),
            *std::max_element(temps.begin(), temps.end()), mediane(memoires), mediane(pics)};
}

int parent(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Enough launches that the medians hold still on a shared machine: with 21, one run's
    // ratio moved between 1.17 and 1.40 here; with 61 (about 2.5 min), by a few hundredths.
    int essais = 61;
    const QStringList arguments = app.arguments();
    if (const qsizetype i = arguments.indexOf(QStringLiteral("--runs")); i >= 0 && i + 1 < arguments.size())
        essais = std::max(1, arguments.at(i + 1).toInt());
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
        return QStringList{QString::fromLatin1(modeEnfant), QStringLiteral("--config"), installation,
                           QStringLiteral("--data-dir"), dossier.filePath(donnees)};
    };
    // One launch of each first, not counted: the first reads every library from the disk.
    if (!mesurer(app.applicationFilePath(), argumentsSefalu(QStringLiteral("echauffement")), environnement) ||
        (QFileInfo::exists(fenetreNue) && !mesurer(fenetreNue, {}, environnement)))
        return 1;

    std::vector<Mesure> sefalu, nue;
    for (int essai = 0; essai < essais; ++essai) {
        const auto programme =
            mesurer(app.applicationFilePath(), argumentsSefalu(QStringLiteral("data%1").arg(essai)), environnement);
        if (!programme)
            return 1;
        std::printf("run %d: Sefalu first frame %.1f ms, peak RSS at first frame %.1f MiB, one second later %.1f MiB\n",
                    essai + 1, programme->premiereImageMs, programme->memoirePremiereImageKo / 1024.0,
                    programme->picMemoireKo / 1024.0);
        sefalu.push_back(*programme);
        if (!QFileInfo::exists(fenetreNue))
            continue;
        const auto temoin = mesurer(fenetreNue, {}, environnement);
        if (!temoin)
            return 1;
        std::printf("run %d: bare window first frame %.1f ms, peak RSS at first frame %.1f MiB\n", essai + 1,
                    temoin->premiereImageMs, temoin->memoirePremiereImageKo / 1024.0);
        nue.push_back(*temoin);
    }

    const Resume s = resumer(sefalu);
    std::printf("\nSefalu, start-up to first frame (offscreen, %d runs): median %.1f ms, min %.1f ms, max %.1f ms\n",
                essais, s.imageMs, s.imageMinMs, s.imageMaxMs);
    std::printf("Sefalu, peak RSS: median %.1f MiB at first frame, %.1f MiB one second later\n", s.memoireImageMiB,
                s.picMiB);
    if (nue.empty())
        return 0;
    const Resume n = resumer(nue);
    std::printf("Bare Material window: first frame median %.1f ms, peak RSS at first frame %.1f MiB\n", n.imageMs,
                n.memoireImageMiB);
    // Each launch of Sefalu against the bare window's launch right after it: the machine's
    // speed drifts over a run (other work, clocks), and a pair sees the same machine.
    std::vector<double> rapportsParPaire;
    for (std::size_t i = 0; i < sefalu.size() && i < nue.size(); ++i)
        rapportsParPaire.push_back(sefalu[i].premiereImageMs / nue[i].premiereImageMs);
    std::printf("Ratios to the bare window: first frame %.2f (goal <= 1.3), memory at first frame %.2f (goal <= 1.4)\n",
                s.imageMs / n.imageMs, s.memoireImageMiB / n.memoireImageMiB);
    std::printf("First frame, median of the launch-by-launch ratios: %.2f\n", mediane(rapportsParPaire));
    return 0;
}
} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && std::strcmp(argv[1], modeEnfant) == 0) {
        // The program sees its usual arguments, without the child flag.
        std::vector<char *> arguments(argv, argv + argc);
        arguments.erase(arguments.begin() + 1);
        int nombre = int(arguments.size());
        arguments.push_back(nullptr);
        return enfant(nombre, arguments.data());
    }
    return parent(argc, argv);
}
