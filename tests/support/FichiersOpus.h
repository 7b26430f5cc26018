#pragma once

#include <QString>

#include <chrono>

// Real Opus files for the audio tests, encoded by opusenc (Debian: opus-tools) from a tone
// written here: mono, 48 kHz.
namespace FichiersOpus {
// Writes `chemin` (its folder created) lasting `duree`. False, with a warning, when opusenc
// is missing or fails.
bool creer(const QString &chemin, std::chrono::milliseconds duree);
} // namespace FichiersOpus
