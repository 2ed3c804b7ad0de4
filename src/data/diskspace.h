#pragma once

#include "data/result.h"

class QSqlError;
class QString;

// A full disk is the one write failure a user can mend alone, so it is named as such rather
// than reported as a fault of the program or of the rights on a folder.
namespace DiskSpace {
// Whether a failed statement ran out of room (SQLITE_FULL, or the system's ENOSPC below it).
bool ranOut(const QSqlError &error);
// Whether a failed system call ran out of room (errno ENOSPC or EDQUOT).
bool ranOut(int systemError);
// "磁盘空间已满…" naming the file or folder that could not be written.
Failure full(const QString &path);
// What to report for a write that failed with `error`: a full disk, naming `path`, when it
// was one; else `otherwise`.
Failure failureOf(const QSqlError &error, const QString &path, const Failure &otherwise);
// Whether the file system holding `path` has no room left for even a small file. For writes
// whose own error is lost on the way (the settings file), a look at the free space tells.
bool isFull(const QString &path);
} // namespace DiskSpace
