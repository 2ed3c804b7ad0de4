#pragma once

#include <QString>

class AppPaths;
class IniFile;

// The backup and export folders the settings file names. A folder inside the program folder is
// stored relative to it, so a copied or moved program folder goes on writing into itself;
// absolute folders written by older versions are read as they stand. An empty or missing
// setting means the default folder.
namespace SettingFolders {
QString backupFolder(const IniFile &settings, const AppPaths &paths);
QString exportFolder(const IniFile &settings, const AppPaths &paths);
// A folder as the user sees it (absolute), as it is written into the settings file.
QString stored(const QString &folder, const AppPaths &paths);
// A folder as the settings file holds it, made absolute against the program folder.
QString resolved(const QString &stored, const AppPaths &paths);
} // namespace SettingFolders
