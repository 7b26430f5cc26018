#pragma once

#include <QString>

// The Material Design icon font, embedded in the program's resources.
namespace PoliceIcones {
// Adds the font to the application's fonts; returns its family ("Material Icons"),
// or an empty text when the font could not be loaded (icons would then be blank).
// Loads the file once per process, whatever the number of calls.
QString charger();
} // namespace PoliceIcones
