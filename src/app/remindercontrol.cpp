#include "app/remindercontrol.h"

#include "data/apppaths.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

void ReminderControl::installInto(const AppPaths &paths, const QString &executableFolder)
{
    const QString target = paths.reminderProgram();
    const QString installed = executableFolder + QLatin1Char('/') + programName();
    if (QFileInfo::exists(target) || !QFileInfo::exists(installed))
        return;
    if (QFileInfo(installed).canonicalFilePath() == QFileInfo(target).absoluteFilePath())
        return;
    // A link left pointing at a program that moved away (a build folder moved or removed)
    // would keep the reminder from ever starting again.
    if (QFileInfo(target).isSymLink())
        QFile::remove(target);
    QFile::link(QFileInfo(installed).absoluteFilePath(), target);
}

bool ReminderControl::start(const AppPaths &paths)
{
    const QString program = paths.reminderProgram();
    if (!QFileInfo(program).isExecutable())
        return false;
    return QProcess::startDetached(program, {}, paths.home());
}

