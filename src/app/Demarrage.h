#pragma once

#include <functional>

class QQuickWindow;

// The program's start-up, shared by main() and the start-up bench.
namespace Demarrage {
// Runs Sefalu: brings up the toolkit, checks the database and audio engines, builds the
// root and shows the main window, then runs the event loop. Returns the exit code.
// `fenetrePrete`, when given, sees the main window as soon as it exists (before its first frame).
int executer(int argc, char *argv[], const std::function<void(QQuickWindow &)> &fenetrePrete = {});
} // namespace Demarrage
