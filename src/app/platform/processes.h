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

// One process as the system knows it: its id and the moment it started (in clock ticks since
// boot), which tells it apart from a later process that is given the same id.
struct Identity
{
    qint64 pid = 0;
    quint64 startTicks = 0;

    bool isValid() const { return pid > 0; }
};
// The running process of this id, if it is one of the current user's; none otherwise (also
// for a process that has ended and waits to be reaped).
Identity identify(qint64 pid);
// Ends the process, provided it is still the one identified; true when it was asked to end.
bool terminate(const Identity &process);
} // namespace Processes
