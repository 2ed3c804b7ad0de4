/*
 * Reads the backup and export folder settings and converts folders between absolute paths and
 * paths relative to the program folder.
 */
#include "data/settingfolders.h"

#include "data/apppaths.h"
#include "data/inifile.h"

#include <QDir>

namespace {

QString folderOr(const IniFile &settings, const QString &section, const QString &key,
                 const QString &fallback, const AppPaths &paths)
{
    // The missing marker and a blank value both mean the default folder; any other value is made
    // absolute by resolved.
    const QString value = settings.GetIniValue(section, key);
    if (value == IniFile::missingMarker() || value.trimmed().isEmpty())
        return fallback;
    return SettingFolders::resolved(value, paths);
}

} // namespace

QString SettingFolders::backupFolder(const IniFile &settings, const AppPaths &paths)
{
    return folderOr(settings, QStringLiteral("fileName"), QStringLiteral("backUpFile"),
                    paths.defaultBackupFolder(), paths);
}

QString SettingFolders::exportFolder(const IniFile &settings, const AppPaths &paths)
{
    return folderOr(settings, QStringLiteral("exportDate"), QStringLiteral("excelFileDir"),
                    paths.defaultExportFolder(), paths);
}

QString SettingFolders::stored(const QString &folder, const AppPaths &paths)
{
    if (folder.trimmed().isEmpty())
        return folder;
    // Relative input is taken against the program folder first. The '/' suffix below keeps a
    // sibling folder such as /opt/app2 from matching a home of /opt/app. With home /opt/app,
    // /opt/app/backup is stored as backup.
    const QString clean = QDir::cleanPath(QDir(paths.home()).absoluteFilePath(folder));
    const QString home = QDir::cleanPath(paths.home());
    if (clean == home)
        return QStringLiteral(".");
    if (clean.startsWith(home + QLatin1Char('/')))
        return clean.mid(home.size() + 1);
    return clean;
}

QString SettingFolders::resolved(const QString &stored, const AppPaths &paths)
{
    if (stored.trimmed().isEmpty() || QDir::isAbsolutePath(stored))
        return stored;
    return QDir::cleanPath(QDir(paths.home()).absoluteFilePath(stored));
}
