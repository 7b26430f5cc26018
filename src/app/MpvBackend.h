#pragma once

#include <QString>

// Proves at start-up that the audio back-end (libmpv) is loaded and can create a player,
// before anything is played. Throws SefaluError with the reason otherwise.
namespace MpvBackend {
// Puts LC_NUMERIC back to "C" (libmpv refuses other numeric locales, and the toolkit
// takes the user's at start), then creates, initialises and destroys a silent player.
// Returns the client API version, e.g. "2.0".
QString initialiser();
} // namespace MpvBackend
