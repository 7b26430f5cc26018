/*
 * Makes an Opus file in two stages: a sine tone goes into a temporary WAV file, then the opusenc
 * program encodes that file to the requested path. The WAV header comes before the samples, so its
 * sizes are worked out from the duration. The temporary file is deleted when creer() returns,
 * whatever the result.
 */
#include "FichiersOpus.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QtEndian>

#include <cmath>
#include <numbers>

namespace {
constexpr quint32 kFrequence = 48000;
constexpr double kHauteur = 440.0;
constexpr double kAmplitude = 0.1 * 32767; // about -20 dBFS: audible, never loud

// Appends the low byte first, as WAV requires, whatever the machine's byte order: 16 becomes the
// bytes 16, 0.
void ajouter16(QByteArray &octets, quint16 valeur)
{
    char le[2];
    qToLittleEndian(valeur, le);
    octets.append(le, 2);
}

void ajouter32(QByteArray &octets, quint32 valeur)
{
    char le[4];
    qToLittleEndian(valeur, le);
    octets.append(le, 4);
}

// A canonical WAV: RIFF header, "fmt " chunk of mono 16-bit PCM at 48 kHz, then the samples.
bool ecrireWavTon(QFile &fichier, std::chrono::milliseconds duree)
{
    // 1500 ms gives 1500 * 48000 / 1000 = 72000 samples, hence 144000 bytes of data.
    const qint64 echantillons = duree.count() * kFrequence / 1000;
    const auto octetsDonnees = quint32(echantillons * 2);
    QByteArray entete;
    entete.append("RIFF");
    // The RIFF size leaves out the 8 bytes up to and including itself: of the 44-byte header, 36
    // count.
    ajouter32(entete, 36 + octetsDonnees);
    entete.append("WAVEfmt ");
    ajouter32(entete, 16);
    ajouter16(entete, 1); // PCM
    ajouter16(entete, 1); // mono
    ajouter32(entete, kFrequence);
    ajouter32(entete, kFrequence * 2); // bytes per second
    ajouter16(entete, 2); // bytes per sample frame
    ajouter16(entete, 16); // bits per sample
    entete.append("data");
    ajouter32(entete, octetsDonnees);
    if (fichier.write(entete) != entete.size())
        return false;

    // Written a second at a time: a long fixture never sits whole in memory.
    QByteArray bloc;
    for (qint64 i = 0; i < echantillons; ++i) {
        // Worked out from the sample's index instead of a running sum, so rounding errors do not
        // build up over a long tone.
        const double phase = 2 * std::numbers::pi * kHauteur * double(i) / kFrequence;
        ajouter16(bloc, quint16(qint16(std::lround(kAmplitude * std::sin(phase)))));
        // A block goes out at 96000 bytes, one second of sound, or at the last sample: 72000
        // samples are written as 96000 then 48000 bytes.
        if (bloc.size() >= qsizetype(kFrequence * 2) || i + 1 == echantillons) {
            if (fichier.write(bloc) != bloc.size())
                return false;
            bloc.clear();
        }
    }
    // opusenc reads the file by name from another process, so nothing may stay in this one's
    // buffer.
    return fichier.flush();
}
} // namespace

namespace FichiersOpus {
bool creer(const QString &chemin, std::chrono::milliseconds duree)
{
    const QString opusenc = QStandardPaths::findExecutable(QStringLiteral("opusenc"));
    if (opusenc.isEmpty()) {
        qWarning() << "FichiersOpus: opusenc not found (Debian package opus-tools)";
        return false;
    }
    QTemporaryFile wav(QDir::tempPath() + QStringLiteral("/sefalu-ton-XXXXXX.wav"));
    if (!wav.open() || !ecrireWavTon(wav, duree)) {
        qWarning() << "FichiersOpus: cannot write the tone" << wav.fileName() << wav.errorString();
        return false;
    }
    if (!QDir().mkpath(QFileInfo(chemin).absolutePath())) {
        qWarning() << "FichiersOpus: cannot create the folder of" << chemin;
        return false;
    }

    QProcess encodeur;
    // Both output channels are merged so that the warning below shows whatever opusenc printed.
    encodeur.setProcessChannelMode(QProcess::MergedChannels);
    encodeur.start(opusenc, {QStringLiteral("--quiet"), wav.fileName(), chemin});
    const bool fini = encodeur.waitForFinished(60000);
    if (fini && encodeur.exitStatus() == QProcess::NormalExit && encodeur.exitCode() == 0)
        return true;
    if (!fini)
        encodeur.kill();
    qWarning().noquote() << "FichiersOpus: opusenc failed for" << chemin << encodeur.errorString()
                         << QString::fromLocal8Bit(encodeur.readAll());
    // A failed run may leave a partial file, which a later reader could take for a finished one.
    QFile::remove(chemin);
    return false;
}
} // namespace FichiersOpus
