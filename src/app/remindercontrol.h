#pragma once

#include "app/platform/processes.h"

#include <QString>

#include <functional>

class AppContext;
class AppPaths;
class ChangeNotifier;
class QObject;

// Starts and stops the bookkeeping reminder, the program `timer` in the program folder.
namespace ReminderControl {
inline QString programName() { return QStringLiteral("timer"); }

// Makes the reminder reachable from the program folder: when the folder has no `timer` yet
// (or only a link to one that is gone) and one is installed beside `project`, links it in.
void installInto(const AppPaths &paths, const QString &executableFolder);
// Calls stop whenever an entry booked on the user's behalf (typed, or copied from yesterday)
// is committed: the day's bookkeeping has begun. Entries of the scheduled-entry engine do
// not count. The subscription ends with owner.
void stopWhenBookingBegins(ChangeNotifier &changes, QObject *owner,
                           const std::function<void()> &stop);
// The same, ending the reminder of this program folder: by the path it was started from, so
// that the reminders of other ledgers and unrelated programs of the same name live on.
void stopWhenBookingBegins(AppContext &context, QObject *owner);
} // namespace ReminderControl

// The reminder this program started. It is ended again when the program ends and when another
// ledger is restored, by its process id: a reminder that runs under another name (a script that
// hands over to another program) is found by no name.
class ReminderProcess
{
public:
    // Starts the reminder without waiting, with the program folder as its working folder;
    // a missing program starts nothing and reports nothing.
    bool start(const AppPaths &paths);
    // Ends the reminder started last, if it still runs, and any other of the program folder;
    // nothing when none was started.
    void stop();

private:
    QString m_program;
    Processes::Identity m_started;
    bool m_running = false;
};
