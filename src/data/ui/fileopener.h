#pragma once

#include <QString>

// Opens a saved file with the program the desktop chooses for it (xdg-open). Whether that
// worked is only known when the opener has finished, so it runs in the background; when no
// program takes the file, or there is no opener at all, the user is told instead of being
// left looking at nothing. The file name is passed as one argument, never through a shell.
namespace FileOpener {
enum class WhenNotOpened { Tell, StaySilent };
// A file's path, or a web address for the desktop's browser.
void openWithDesktop(const QString &fileOrAddress, WhenNotOpened whenNot = WhenNotOpened::Tell);
} // namespace FileOpener
