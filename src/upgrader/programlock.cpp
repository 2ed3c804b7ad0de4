/*
 * Turns the outcome of the single-instance lock into a result that the migration can report.
 */
#include "upgrader/programlock.h"

#include "data/singleinstance.h"
#include "data/startfailure.h"

#include <QCoreApplication>

namespace ProgramLock {

Result<> take(SingleInstance &instance, const QString &home)
{
    switch (instance.acquire()) {
    case SingleInstance::Result::Acquired:
        return {};
    case SingleInstance::Result::AlreadyRunning:
        return Failure{programRunningMessage()};
    // A lock that cannot be taken at all is reported as an unwritable program folder, not as a
    // running program.
    case SingleInstance::Result::CannotLock:
        break;
    }
    return Failure{StartFailure::homeNotWritable(home)};
}

QString programRunningMessage()
{
    return QCoreApplication::translate("ProgramLock", "请先退出墨篱家庭财务软件，再进行数据迁升。");
}

} // namespace ProgramLock
