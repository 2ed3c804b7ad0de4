#pragma once

#include <QString>

// The current user's running programs, read from /proc.
namespace Processes {
// Ends every process of the current user whose program file name or full path equals
// fileName (without regard to case). True when the last termination succeeded; false
// when none was found or it could not be ended.
bool KillTask(const QString &fileName);
// Whether such a process is running.
bool isRunning(const QString &fileName);
} // namespace Processes
