#pragma once

#include <QString>

#include <chrono>

// Real chapter files for the audio figures: a quiet 440 Hz tone (mono, 48 kHz) written as
// WAV here and encoded by opusenc (Debian: opus-tools).
namespace TonOpus {
// opusenc's path; empty when it is not installed.
QString encodeur();
// Writes `chemin` (its folder created) lasting `duree` at a constant `debitKbps`. Throws StateError
// when the tone cannot be written or opusenc fails.
void creer(const QString &encodeur, const QString &chemin, std::chrono::seconds duree, int debitKbps);
} // namespace TonOpus
