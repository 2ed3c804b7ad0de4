#pragma once

class QObject;

// For the start-up benchmark: with FINANCE_STARTUP_PROBE set, the first time the watched
// window paints, the program writes the wall-clock time in nanoseconds on a line of its
// standard output and ends. Without the variable it does nothing.
namespace StartupProbe {
bool wanted();
void watch(QObject *window);
} // namespace StartupProbe
