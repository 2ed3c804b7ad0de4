#pragma once

#include <QByteArray>
#include <QString>

// The household's data is the user's alone: the folders the program makes are owner-only
// (0700) and the files it makes owner-only (0600), whatever the process umask, which is never
// changed (other threads may create files at the same moment).
namespace PrivateFiles {

// Makes the folder and its missing parents; each folder made here is owner-only, folders that
// exist already keep their mode. True when the folder exists afterwards.
bool makeFolder(const QString &path);

// Makes a new, empty, owner-only file; false when the name is taken or cannot be made.
bool createEmpty(const QString &path);

// Replaces the whole file in one step: the content goes into a temporary file beside it, is
// synced to disk and renamed over the file, and the folder is synced, so that a crash leaves
// either the old or the new file. A new file is owner-only; a replaced one keeps its mode, and
// a link keeps pointing at the replaced file.
bool replace(const QString &path, const QByteArray &content);

// Removes the temporary files of replace() calls that a crash cut off.
void removeLeftovers(const QString &path);

} // namespace PrivateFiles
