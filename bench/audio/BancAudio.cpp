#include "BancAudio.h"

#include "Mesures.h"
#include "ServeurContenu.h"
#include "TonOpus.h"
#include "core/errors/SefaluError.h"
#include "core/utils/AttenteSynchrone.h"
#include "data/preferences/PreferencesService.h"
#include "platform/audio/MoteurMpv.h"
#include "providers/AudioProvider.h"
#include "services/audio/TelechargementAudioService.h"
#include "services/http/HttpClient.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QTimer>

#include <functional>
#include <optional>

using namespace std::chrono;

namespace {
const QString kLangue = QStringLiteral("en");
// Chapters 1 and 2 of this book are on the device from the start.
const QString kLivrePresent = QStringLiteral("jo");
// This book's chapters are only on the server.
const QString kLivreServeur = QStringLiteral("rt");
// Two minutes at a constant 64 kb/s: a chapter file of about 1 MB, never played to its end here.
constexpr seconds kDureeChapitre{120};
constexpr int kDebitKbps = 64;
constexpr int kAppuis = 11;
constexpr int kCycles = 20;
constexpr int kTelechargements = 9;
constexpr milliseconds kLimite{15000};

double ecouleMs(const QElapsedTimer &chrono)
{
    return double(chrono.nsecsElapsed()) / 1e6;
}

// The resident set now (not its peak), and the part of it that is anonymous memory (the
// heap and the threads' stacks, not the pages of mapped libraries), in bytes.
struct Residence
{
    qint64 total = 0;
    qint64 anonyme = 0;
};

Residence residence()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        throw StateError(QStringLiteral("cannot read /proc/self/status"));
    Residence r;
    for (const QByteArray &ligne : status.readAll().split('\n')) {
        const QList<QByteArray> champs = ligne.simplified().split(' ');
        if (champs.size() == 3 && champs.at(2) == "kB") {
            if (champs.at(0) == "VmRSS:")
                r.total = champs.at(1).toLongLong() * 1024;
            else if (champs.at(0) == "RssAnon:")
                r.anonyme = champs.at(1).toLongLong() * 1024;
        }
    }
    if (r.total == 0)
        throw StateError(QStringLiteral("no VmRSS in /proc/self/status"));
    return r;
}

double mib(qint64 octets)
{
    return double(octets) / (1024.0 * 1024.0);
}

// Runs the event loop until `condition` holds. The figures come from the signals' own
// time stamps, not from when this notices.
void attendreQue(const std::function<bool()> &condition, const char *quoi)
{
    const QDeadlineTimer limite(kLimite);
    while (!condition()) {
        if (limite.hasExpired())
            throw StateError(QStringLiteral("audio bench: timed out waiting for %1").arg(QLatin1String(quoi)));
        QEventLoop boucle;
        QTimer::singleShot(5, &boucle, &QEventLoop::quit);
        boucle.exec();
    }
}

struct Appui
{
    // Until the reading state says "lecture": the task behind the audio button has ended.
    double statutMs = 0;
    // Until the player says it is playing (LecteurAudio::enLecture): most often when libmpv
    // reports the pause lifted, a little after; at once when it had nothing yet to report.
    double lecteurMs = 0;
};

// The task behind the audio button, noting when it ends.
QCoro::Task<> ouvrirEtNoter(AudioProvider &audio, const QString &livre, int chapitre, const QElapsedTimer &chrono,
                            std::optional<double> &fin)
{
    co_await audio.ouvrir(kLangue, livre, chapitre);
    fin = ecouleMs(chrono);
}

// One press of the audio button on a chapter that is not the active one. The button calls
// ouvrirChapitre, which runs this same task detached.
Appui appuyer(AudioProvider &audio, const QString &livre, int chapitre)
{
    std::optional<double> statut;
    std::optional<double> enLecture;
    QElapsedTimer chrono;
    const auto connexion = QObject::connect(&audio.lecteur(), &LecteurAudio::etatChange, [&](bool lecture) {
        if (statut && lecture && !enLecture)
            enLecture = ecouleMs(chrono);
    });
    chrono.start();
    AttenteSynchrone::attendre(ouvrirEtNoter(audio, livre, chapitre, chrono, statut));
    if (audio.statut() != AudioProvider::StatutAudio::Lecture) {
        QObject::disconnect(connexion);
        throw StateError(QStringLiteral("audio bench: %1 %2 did not play").arg(livre).arg(chapitre));
    }
    if (!enLecture && audio.lecteur().enLecture())
        enLecture = *statut;
    attendreQue([&] { return enLecture.has_value(); }, "the player to report playback");
    QObject::disconnect(connexion);
    return {*statut, *enLecture};
}

// Plays a chapter for a moment, then stops, as a reader would.
void cycle(AudioProvider &audio, const QString &livre, int chapitre)
{
    appuyer(audio, livre, chapitre);
    attendreQue([&] { return audio.lecteur().position() >= milliseconds(300); }, "some playback");
    audio.arreter();
    attendreQue(
        [&] {
            return audio.lecteur().traitement() == TraitementAudio::Inactif &&
                audio.lecteur().position() == milliseconds(0);
        },
        "the player to unload the chapter");
}

void copier(const QString &source, const QString &destination)
{
    QDir().mkpath(QFileInfo(destination).absolutePath());
    if (!QFile::copy(source, destination))
        throw StateError(QStringLiteral("cannot copy %1 to %2").arg(source, destination));
}

double kio(qint64 octets)
{
    return double(octets) / 1024.0;
}

void ligneMemoire(const char *nom, const Residence &r, const QString &detail)
{
    std::printf("  %-44s %9.1f MiB  %.1f MiB anonymous %s\n", nom, mib(r.total), mib(r.anonyme), qPrintable(detail));
}

QString etendue(QList<double> mesures)
{
    std::sort(mesures.begin(), mesures.end());
    return QStringLiteral("%1–%2 ms").arg(mesures.constFirst(), 0, 'f', 1).arg(mesures.constLast(), 0, 'f', 1);
}
} // namespace

void mesurerAudio(const QString &dossier, const QString &fichierPreferences)
{
    std::printf("\nChapter audio (Opus files of a tone, libmpv's null output)\n");
    const QString opusenc = TonOpus::encodeur();
    if (opusenc.isEmpty()) {
        std::printf("  skipped: opusenc not found (Debian package opus-tools)\n");
        return;
    }
    const QString ton = QDir(dossier).filePath(QStringLiteral("ton.opus"));
    TonOpus::creer(opusenc, ton, kDureeChapitre, kDebitKbps);
    const qint64 tailleChapitre = QFileInfo(ton).size();
    const QString dossierAudio = QDir(dossier).filePath(QStringLiteral("audio"));
    const QString contenu = QDir(dossier).filePath(QStringLiteral("contenu"));
    for (int chapitre : {1, 2}) {
        const QString fichier = QStringLiteral("%1/%2/%3.opus").arg(kLangue).arg(kLivrePresent).arg(chapitre);
        copier(ton, dossierAudio + QLatin1Char('/') + fichier);
        copier(ton, QStringLiteral("%1/audio/%2/%3/%4.opus").arg(contenu, kLangue, kLivreServeur).arg(chapitre));
    }

    // The server only serves the downloads; without it the rest is still measured.
    ServeurContenu serveur;
    QString sansServeur;
    try {
        serveur.demarrer(QStringLiteral(SEFALU_CONTENT_SERVER), contenu);
    } catch (const SefaluError &erreur) {
        sansServeur = erreur.message();
    }
    QNetworkAccessManager reseau;
    // No address without the server: the chapters played first are on the device.
    HttpClient http(reseau, serveur.adresse());
    TelechargementAudioService telechargements(http, dossierAudio);
    PreferencesService preferences(fichierPreferences);
    MoteurMpv::preparerProcessus();

    // 1. From the audio button to playback, on chapters already downloaded.
    const Residence avant = residence();
    auto audio =
        std::make_unique<AudioProvider>(telechargements, preferences, LecteurAudio::Options{QStringLiteral("null")});
    const Appui premier = appuyer(*audio, kLivrePresent, 1);
    ligne("first press of the run (loads libmpv, player)", premier.statutMs,
          QStringLiteral("statut lecture; libmpv reports playing at %1 ms").arg(premier.lecteurMs, 0, 'f', 1));
    attendreQue([&] { return audio->lecteur().position() >= milliseconds(300); }, "some playback");
    audio->arreter();
    attendreQue([&] { return audio->lecteur().traitement() == TraitementAudio::Inactif; }, "the player to stop");
    const Residence apresPremier = residence();

    QList<double> statuts;
    // The first press from a stopped player does not count.
    appuyer(*audio, kLivrePresent, 2);
    QList<double> lecteurs;
    for (int i = 0; i < kAppuis; ++i) {
        // Each press replaces the chapter playing with the other one: a file loaded each time.
        const Appui appui = appuyer(*audio, kLivrePresent, 1 + i % 2);
        statuts.append(appui.statutMs);
        lecteurs.append(appui.lecteurMs);
    }
    ligne("later press, other chapter playing (median)", mediane(statuts),
          QStringLiteral("%1 presses, %2; libmpv reports playing at %3 ms")
              .arg(kAppuis)
              .arg(etendue(statuts))
              .arg(mediane(lecteurs), 0, 'f', 1));
    audio->arreter();
    attendreQue([&] { return audio->lecteur().traitement() == TraitementAudio::Inactif; }, "the player to stop");

    // 2. Memory, with the one player of the run (as in the app): the resident set now, not
    // its peak. Players made and destroyed later would leave the allocator's arenas larger.
    ligneMemoire("resident, first chapter played and stopped", apresPremier,
                 QStringLiteral("(before libmpv was loaded: %1 MiB, %2 MiB anonymous)")
                     .arg(mib(avant.total), 0, 'f', 1)
                     .arg(mib(avant.anonyme), 0, 'f', 1));
    cycle(*audio, kLivrePresent, 1);
    const Residence unCycle = residence();
    ligneMemoire("resident after those presses and one cycle", unCycle, {});
    Residence milieu;
    for (int i = 0; i < kCycles; ++i) {
        cycle(*audio, kLivrePresent, 2 - i % 2);
        if (i + 1 == kCycles / 2)
            milieu = residence();
    }
    const Residence fin = residence();
    std::printf("  %-44s %+9.0f KiB  %+.0f KiB anonymous; after %d cycles %+.0f KiB, %+.0f KiB anonymous\n",
                "growth over 20 open/play/stop cycles", kio(fin.total - unCycle.total),
                kio(fin.anonyme - unCycle.anonyme), kCycles / 2, kio(milieu.total - unCycle.total),
                kio(milieu.anonyme - unCycle.anonyme));

    // The app loads libmpv once its window is up: a reader's first press then finds it loaded.
    QList<double> neufs;
    for (int i = 0; i < 5; ++i) {
        AudioProvider frais(telechargements, preferences, LecteurAudio::Options{QStringLiteral("null")});
        neufs.append(appuyer(frais, kLivrePresent, 1 + i % 2).statutMs);
    }
    ligne("first press, libmpv already loaded (median)", mediane(neufs),
          QStringLiteral("a new player each time, %1").arg(etendue(neufs)));
    const double joueurMs = medianeMs(5, [] {
        LecteurAudio lecteur(LecteurAudio::Options{QStringLiteral("null")});
        AttenteSynchrone::attendre(lecteur.preparer());
    });
    ligne("making a player alone (median of 5)", joueurMs);

    // 3. Downloads from the reference content server on loopback.
    if (!sansServeur.isEmpty()) {
        std::printf("  downloads skipped: %s\n", qPrintable(sansServeur));
        return;
    }
    QList<double> telechargementsMs;
    for (int i = 0; i < kTelechargements; ++i) {
        AttenteSynchrone::attendre(telechargements.supprimerChapitre(kLangue, kLivreServeur, 1));
        QElapsedTimer chrono;
        chrono.start();
        if (!AttenteSynchrone::attendre(telechargements.telechargerChapitre(kLangue, kLivreServeur, 1)))
            throw StateError(QStringLiteral("audio bench: the chapter download failed"));
        telechargementsMs.append(ecouleMs(chrono));
    }
    const double telechargementMs = mediane(telechargementsMs);
    ligne("download a chapter (median)", telechargementMs,
          QStringLiteral("%1 KiB in %2 downloads, %3; %4 MB/s")
              .arg(tailleChapitre / 1024)
              .arg(kTelechargements)
              .arg(etendue(telechargementsMs))
              .arg(double(tailleChapitre) / 1e6 / (telechargementMs / 1000), 0, 'f', 0));
    QList<double> aTelecharger;
    for (int i = 0; i < 5; ++i) {
        const int chapitre = 1 + i % 2;
        AttenteSynchrone::attendre(telechargements.supprimerChapitre(kLangue, kLivreServeur, chapitre));
        audio->arreter();
        aTelecharger.append(appuyer(*audio, kLivreServeur, chapitre).statutMs);
    }
    audio->arreter();
    ligne("press, chapter not downloaded (median)", mediane(aTelecharger),
          QStringLiteral("download, load, play; %1").arg(etendue(aTelecharger)));
}
