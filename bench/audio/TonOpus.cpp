/*
 * Synthesises a sine tone into a temporary WAV file, then has an external encoder turn it into the
 * Opus file asked for. creer drives both steps: ecrireWav builds the header through ajouter and
 * streams the samples, then the encoder reads the file by name, so the QTemporaryFile must outlive
 * that process. A failure at any step throws StateError.
 */
#include "TonOpus.h"

#include "core/errors/SefaluError.h"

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
constexpr double kAmplitude = 0.1 * 32767; // about -20 dBFS

// Appends the value in little-endian order on any host, as RIFF requires. Callers name T because
// it sets the width of the field: a bare 1 would be written as a four-byte int.
template<typename T>
void ajouter(QByteArray &octets, T valeur)
{
    char le[sizeof(T)];
    qToLittleEndian(valeur, le);
    octets.append(le, sizeof(T));
}

// A canonical WAV: RIFF header, "fmt " chunk of mono 16-bit PCM at 48 kHz, then the samples,
// written a second at a time.
bool ecrireWav(QFile &fichier, std::chrono::seconds duree)
{
    const qint64 echantillons = duree.count() * kFrequence;
    // Two bytes per sample: 120 s gives 5,760,000 samples and 11,520,000 bytes. The size fields
    // hold 32 bits, which limits a tone to about 12 hours.
    const auto octetsDonnees = quint32(echantillons * 2);
    QByteArray entete;
    entete.append("RIFF");
    // The RIFF size leaves out its own tag and field: 44 header bytes less 8 make 36.
    ajouter<quint32>(entete, 36 + octetsDonnees);
    entete.append("WAVEfmt ");
    ajouter<quint32>(entete, 16);
    ajouter<quint16>(entete, 1); // PCM
    ajouter<quint16>(entete, 1); // mono
    ajouter<quint32>(entete, kFrequence);
    ajouter<quint32>(entete, kFrequence * 2); // bytes per second
    ajouter<quint16>(entete, 2); // bytes per sample frame
    ajouter<quint16>(entete, 16); // bits per sample
    entete.append("data");
    ajouter<quint32>(entete, octetsDonnees);
    if (fichier.write(entete) != entete.size())
        return false;
    QByteArray bloc;
    for (qint64 i = 0; i < echantillons; ++i) {
        const double phase = 2 * std::numbers::pi * kHauteur * double(i) / kFrequence;
        ajouter<quint16>(bloc, quint16(qint16(std::lround(kAmplitude * std::sin(phase)))));
        // A full block is 96,000 bytes; the second test writes out the last one.
        if (bloc.size() >= qsizetype(kFrequence * 2) || i + 1 == echantillons) {
            if (fichier.write(bloc) != bloc.size())
                return false;
            bloc.clear();
        }
    }
    // The encoder opens this file from another process and would miss bytes still in Qt's buffer.
    return fichier.flush();
}
} // namespace

namespace TonOpus {
QString encodeur()
{
    return QStandardPaths::findExecutable(QStringLiteral("opusenc"));
}

void creer(const QString &encodeur, const QString &chemin, std::chrono::seconds duree, int debitKbps)
{
    QTemporaryFile wav(QDir::tempPath() + QStringLiteral("/sefalu-bench-ton-XXXXXX.wav"));
    if (!wav.open() || !ecrireWav(wav, duree))
        throw StateError(QStringLiteral("cannot write the tone %1: %2").arg(wav.fileName(), wav.errorString()));
    if (!QDir().mkpath(QFileInfo(chemin).absolutePath()))
        throw StateError(QStringLiteral("cannot create the folder of %1").arg(chemin));
    QProcess opusenc;
    opusenc.setProcessChannelMode(QProcess::MergedChannels);
    opusenc.start(encodeur,
                  {QStringLiteral("--quiet"), QStringLiteral("--hard-cbr"), QStringLiteral("--bitrate"),
                   QString::number(debitKbps), wav.fileName(), chemin});
    const bool fini = opusenc.waitForFinished(120000);
    if (fini && opusenc.exitStatus() == QProcess::NormalExit && opusenc.exitCode() == 0)
        return;
    if (!fini)
        opusenc.kill();
    // A failed or killed encoder may leave a partial file, which must not pass for a chapter.
    QFile::remove(chemin);
    throw StateError(QStringLiteral("opusenc failed for %1: %2 %3")
                         .arg(chemin, opusenc.errorString(), QString::fromLocal8Bit(opusenc.readAll()).trimmed()));
}
} // namespace TonOpus
