#pragma once

#include <QPainterPath>

// The Material Design icon font, embedded in the program's resources. Its glyphs are read
// straight from the file (no font lookup through the system's font configuration), once
// per glyph and process.
namespace PoliceIcones {
// True when the embedded font can be read (icons would otherwise be blank).
bool disponible();

// The outline of a glyph on a 1×1 em square whose bottom sits on the baseline; empty for a
// code point the font does not have. Safe to call from any thread.
QPainterPath trace(char16_t codepoint);
} // namespace PoliceIcones
