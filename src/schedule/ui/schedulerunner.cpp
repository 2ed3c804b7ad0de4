/*
 * Runs ScheduleEngine for the two task types and turns each Report into prompts for the user. Only
 * the entry run gets a callback, so only entry tasks ask before a catch-up is written; the backup
 * engine is built without one. Every failure in either report is shown one at a time. A new engine
 * is built on each call, so nothing is kept from one run to the next.
 */
#include "schedule/ui/schedulerunner.h"

#include "data/amounts.h"
#include "data/messages.h"
#include "data/ui/prompt.h"
#include "schedule/autotask.h"
#include "schedule/scheduleengine.h"
#include "schedule/scheduletr.h"

#include <QCoreApplication>

namespace {

// Yes lets the engine write the whole catch-up now. The text tells the user that no keeps it for
// the question at the next login.
bool askAboutCatchUp(const CatchUp &catchUp)
{
    return Prompt::instance().ask(
        Messages::systemTitle(),
        ScheduleTr::tr("计划任务“%1”自上次运行以来有%2笔帐务未录入（%3 至 %4，共 %5 元）。\n\n"
           "是否现在全部录入？选择“否”则留到下次登录时再询问。")
            .arg(catchUp.taskName)
            .arg(catchUp.count)
            .arg(catchUp.first.toString(Qt::ISODate), catchUp.last.toString(Qt::ISODate),
                 Amounts::money(catchUp.total)));
}

void reportFailures(const ScheduleEngine::Report &report)
{
    for (const Failure &failure : report.failures)
        Prompt::instance().report(failure);
}

} // namespace

bool ScheduleRunner::runEntryTasks(AppContext &context, int *entriesWritten)
{
    const ScheduleEngine::Report report =
        ScheduleEngine(context, askAboutCatchUp).AutoInsertFinace(AutoTask::entryTask());
    reportFailures(report);
    // The pointer is optional, so callers who only need the yes-or-no answer can pass nullptr.
    if (entriesWritten)
        *entriesWritten = report.entriesWritten;
    // True when the run did anything at all. For example, two entries postponed with none written
    // still gives true.
    return report.entriesWritten > 0 || !report.postponed.isEmpty() || !report.failures.isEmpty();
}

bool ScheduleRunner::runBackupTask(AppContext &context)
{
    const ScheduleEngine::Report report = ScheduleEngine(context).AutoInsertFinace(AutoTask::backupTask());
    reportFailures(report);
    return report.failures.isEmpty();
}
