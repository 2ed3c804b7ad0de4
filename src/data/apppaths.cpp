/*
 * Keeps a cleaned program folder and builds every path by joining a relative name onto it with
 * '/'; resolve() picks that folder before construction.
 */
#include "data/apppaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

AppPaths::AppPaths(QString homeFolder) : m_home(QDir::cleanPath(homeFolder)) {}

QString AppPaths::resolve(const QString &homeArgument, const QString &executableFolder)
{
    if (!homeArgument.isEmpty())
        return QDir(homeArgument).absolutePath();
    const QFileInfo folder(executableFolder);
    // Both tests must hold: an unwritable executable folder falls through to the per-user data
    // location even when it holds init1.ini.
    if (folder.isWritable() && QFileInfo::exists(executableFolder + QStringLiteral("/init1.ini")))
        return folder.absoluteFilePath();
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/moli-finance");
}

QString AppPaths::file(const QString &relative) const
{
    return m_home + QLatin1Char('/') + relative;
}

QString AppPaths::databaseFile() const
{
    return databaseFolder() + QLatin1Char('/') + databaseFileName();
}
