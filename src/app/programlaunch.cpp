/*
 * Builds the command lines for starting on the open ledger, passing --home only when it differs
 * from the default folder.
 */
#include "app/programlaunch.h"

#include "data/apppaths.h"

#include <QDir>

QStringList ProgramLaunch::homeArguments(const QString &home, const QString &executableFolder)
{
    // Both sides are made absolute and cleaned, so /a/b/ and /a/./b compare equal.
    const QString chosen = QDir::cleanPath(QDir(home).absolutePath());
    const QString byDefault = QDir::cleanPath(AppPaths::resolve(QString(), executableFolder));
    if (chosen == byDefault)
        return {};
    return {QStringLiteral("--home"), chosen};
}

ProgramStart ProgramLaunch::upgrader(const QString &home, const QString &executableFolder)
{
    return {QDir(executableFolder).filePath(QStringLiteral("upgrader")), homeArguments(home, executableFolder)};
}
