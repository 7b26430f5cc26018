// Start-up figures of the real program, offscreen: time from launching the process to the
// main window's first frame on screen, and peak memory. Each run is a fresh process with a
// fresh data directory (a first run), started by this same binary in its child mode.
//
//   sefalu-bench-startup [--runs N]
#include "app/Demarrage.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

Q_IMPORT_QML_PLUGIN(SefaluPlugin)

namespace {
constexpr char modeEnfant[] = "--child";

long long maintenantNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

long picMemoireKo()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Child: the program's own start-up; reports the first frame, then the peak a second later.
int enfant(int argc, char *argv[])
{
    std::atomic<bool> vue{false};
    return Demarrage::executer(argc, argv, [&vue](QQuickWindow &fenetre) {
        QObject::connect(
            &fenetre, &QQuickWindow::frameSwapped, &fenetre,
            [&vue] {
                if (vue.exchange(true))
                    return;
                const long long instant = maintenantNs();
                const long memoire = picMemoireKo();
                QMetaObject::invokeMethod(
                    qApp,
                    [instant, memoire] {
                        std::printf("first_frame_ns=%lld rss_first_frame_kb=%ld\n", instant, memoire);
                        QTimer::singleShot(1000, qApp, [] {
                            std::printf("rss_peak_kb=%ld\n", picMemoireKo());
                            std::fflush(stdout);
                            QCoreApplication::quit();
                        });
                    },
                    Qt::QueuedConnection);
            },
            Qt::DirectConnection);
    });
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

int parent(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int essais = 7;
    const QStringList arguments = app.arguments();
    if (const qsizetype i = arguments.indexOf(QStringLiteral("--runs")); i >= 0 && i + 1 < arguments.size())
        essais = std::max(1, arguments.at(i + 1).toInt());

    QTemporaryDir dossier;
    const QString installation = dossier.filePath(QStringLiteral("installation.ini"));
    {
        QFile fichier(installation);
        if (!fichier.open(QIODevice::WriteOnly))
            return 1;
        fichier.write("[server]\nbase_url=http://127.0.0.1:9\n[bible]\nkey=" + QByteArray(48, 'b') +
                      "\n[support]\nwhatsapp=237600000000\n[notifications]\napp_id=org.sefalu.Sefalu\n"
                      "activator=7a1d3c52-6a8e-4c55-9d7e-2f3f3a1b9c10\n");
        fichier.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }

    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    if (!environnement.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    std::vector<Mesure> mesures;
    for (int essai = 0; essai < essais; ++essai) {
        QProcess processus;
        processus.setProcessEnvironment(environnement);
        processus.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const QString donnees = dossier.filePath(QStringLiteral("data%1").arg(essai));
        const long long debut = maintenantNs();
        processus.start(app.applicationFilePath(),
                        {QString::fromLatin1(modeEnfant), QStringLiteral("--config"), installation,
                         QStringLiteral("--data-dir"), donnees});
        if (!processus.waitForFinished(60000) || processus.exitCode() != 0) {
            std::fprintf(stderr, "run %d failed (exit code %d)\n", essai + 1, processus.exitCode());
            return 1;
        }
        const QString sortie = QString::fromUtf8(processus.readAllStandardOutput());
        const auto valeur = [&](const QString &cle) {
            const QRegularExpressionMatch m = QRegularExpression(cle + QStringLiteral("=(\\d+)")).match(sortie);
            return m.hasMatch() ? m.captured(1).toLongLong() : -1LL;
        };
        const long long image = valeur(QStringLiteral("first_frame_ns"));
        if (image < 0) {
            std::fprintf(stderr, "run %d: no first frame reported\n", essai + 1);
            return 1;
        }
        Mesure mesure;
        mesure.premiereImageMs = double(image - debut) / 1e6;
        mesure.memoirePremiereImageKo = long(valeur(QStringLiteral("rss_first_frame_kb")));
        mesure.picMemoireKo = long(valeur(QStringLiteral("rss_peak_kb")));
        std::printf("run %d: first frame %.1f ms, peak RSS at first frame %.1f MiB, one second later %.1f MiB\n",
                    essai + 1, mesure.premiereImageMs, mesure.memoirePremiereImageKo / 1024.0,
                    mesure.picMemoireKo / 1024.0);
        mesures.push_back(mesure);
    }

    std::vector<double> temps, pics;
    for (const Mesure &m : mesures) {
        temps.push_back(m.premiereImageMs);
        pics.push_back(m.picMemoireKo / 1024.0);
    }
    std::printf("\nStart-up to first frame (offscreen, %d runs): median %.1f ms, min %.1f ms, max %.1f ms\n", essais,
                mediane(temps), *std::min_element(temps.begin(), temps.end()),
                *std::max_element(temps.begin(), temps.end()));
    std::printf("Peak RSS: median %.1f MiB, max %.1f MiB\n", mediane(pics),
                *std::max_element(pics.begin(), pics.end()));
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
