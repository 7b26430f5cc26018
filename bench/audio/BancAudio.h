#pragma once

#include <QString>

// Chapter audio on real Opus files played by libmpv to its null output (silent, real speed):
// from the audio button to playback (the first press of the run, then later ones), the memory
// of play/stop cycles, and chapter downloads from the reference content server on loopback.
// Works in `dossier` (throw-away). Prints why and returns when opusenc is missing.
void mesurerAudio(const QString &dossier, const QString &fichierPreferences);
