#include "app/remindercontrol.h"

#include "app/platform/processes.h"
#include "data/appcontext.h"
#include "data/apppaths.h"
#include "data/changenotifier.h"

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


void ReminderControl::stopWhenBookingBegins(ChangeNotifier &changes, QObject *owner,
                                            const std::function<void()> &stop)
{
    QObject::connect(&changes, &ChangeNotifier::entriesChanged, owner,
                     [stop](EntryKind, ChangeNotifier::Operation operation,
                            ChangeNotifier::Origin origin) {
                         if (operation == ChangeNotifier::Operation::Inserted
                             && origin == ChangeNotifier::Origin::ByHand)
                             stop();
                     });
}

void ReminderControl::stopWhenBookingBegins(AppContext &context, QObject *owner)
{
    const QString program = context.paths().reminderProgram();
    stopWhenBookingBegins(context.changes(), owner, [program] { Processes::KillTask(program); });
}
