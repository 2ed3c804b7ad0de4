#pragma once

#include <QString>

class AppPaths;

// Starts and stops the bookkeeping reminder, the program `timer` in the program folder.
namespace ReminderControl {
inline QString programName() { return QStringLiteral("timer"); }

// Makes the reminder reachable from the program folder: when the folder has no `timer` yet
// (or only a link to one that is gone) and one is installed beside `project`, links it in.
void installInto(const AppPaths &paths, const QString &executableFolder);
// Starts the reminder without waiting, with the program folder as its working folder;
// a missing program starts nothing and reports nothing.
bool start(const AppPaths &paths);
} // namespace ReminderControl
