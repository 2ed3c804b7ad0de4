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

bool ReminderProcess::start(const AppPaths &paths)
{
    const QString program = paths.reminderProgram();
    if (!QFileInfo(program).isExecutable())
        return false;
    qint64 pid = 0;
    if (!QProcess::startDetached(program, {}, paths.home(), &pid))
        return false;
    m_program = program;
    m_started = Processes::identify(pid);
    m_running = true;
    return true;
}

void ReminderProcess::stop()
{
    if (!m_running)
        return;
    m_running = false;
    Processes::terminate(m_started);
    // A reminder left running by an earlier run that ended without stopping it (a crash, a
    // power cut) holds the folder's lock, so the one started here gave way to it at once.
    Processes::KillTask(m_program);
}
