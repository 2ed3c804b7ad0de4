/*
 * Puts a new entry task together for the wizard. It checks a typed amount, offers a name, writes
 * the summary lines and fills the columns to be stored from the plan.
 */
#include "schedule/tasksetup.h"

#include "data/amounts.h"
#include "data/cycleunit.h"
#include "data/textrules.h"
#include "schedule/scheduletr.h"

#include <QCoreApplication>

namespace {

QString wayLine(const TaskPlan &plan)
{
    const AutoTask &task = plan.task;
    if (task.unitCode == CycleUnit::week())
        return ScheduleTr::tr("执行方式：每%1周执行一次").arg(task.cycDays);
    if (task.unitCode == CycleUnit::month())
        return ScheduleTr::tr("执行方式：每%1月执行一次").arg(task.cycDays);
    // The pauses flag is read only when the unit is neither week nor month.
    if (plan.pauses)
        return ScheduleTr::tr("执行方式：每天执行，持续执行%1天后，间隔%2天").arg(task.runDays).arg(task.pauseDays);
    return ScheduleTr::tr("执行方式：每天执行，不间断。");
}

} // namespace

QString TaskSetup::amountProblem(const QString &text, double *amount)
{
    double value = 0;
    if (!Amounts::parse(text, &value))
        return ScheduleTr::tr("您输入的金额不是有效的数值，请重新输入！");
    // The amount is compared after conversion to fen. The entry-amount rule comes last and gives
    // its own message.
    if (!(Amounts::toFen(value) > 0))
        return ScheduleTr::tr("金额必须大于0，请设置一个正确的值");
    if (!Amounts::isEntryAmount(value))
        return Amounts::entryAmountProblem(value);
    // amount may be null, and it is written only when the text passes every check.
    if (amount)
        *amount = value;
    return QString();
}

QString TaskSetup::suggestedName(const QString &categoryName, const QDate &today,
                                 const QString &memberName)
{
    // An empty member name leaves the suggested name ending in "----".
    return categoryName + QLatin1Char('_') + today.toString(QStringLiteral("yyyy-MM-dd"))
           + QStringLiteral("----") + memberName;
}

QStringList TaskSetup::summaryLines(const TaskPlan &plan)
{
    const AutoTask &task = plan.task;
    return {ScheduleTr::tr("任务名称：") + task.name,
            ScheduleTr::tr("计划科目：") + task.categoryName,
            ScheduleTr::tr("录入金额：") + Amounts::money(task.amount),
            ScheduleTr::tr("科目对象：") + plan.memberName,
            (task.categoryType == QLatin1String("SR") ? ScheduleTr::tr("收款账户：")
                                                       : ScheduleTr::tr("付款账户："))
                + plan.purseName,
            ScheduleTr::tr("启动日期：") + TextRules::shownDate(task.begin),
            ScheduleTr::tr("结束时间：") + TextRules::shownDate(task.end),
            wayLine(plan)};
}

AutoTask TaskSetup::newTask(const TaskPlan &plan, const QString &accountCode, const QDate &today)
{
    AutoTask task = plan.task;
    task.number.clear();
    task.typeCode = AutoTask::entryTask();
    task.accountCode = accountCode;
    task.createDate = today;
    // A week or month task first falls due one step after begin − 1: a task that begins on the 5th
    // first runs on the 4th of the next month.
    task.lately = task.begin.addDays(-1);
    task.latelyStatus = QStringLiteral("ZT_01");
    task.status = QStringLiteral("ZT_01");
    if (task.memberCode.isEmpty())
        task.memberCode = TaskSetup::noMember();
    // A day task always steps one day; a count of 1 reads right wherever it is shown.
    if (task.unitCode == CycleUnit::day())
        task.cycDays = 1;
    // Run and pause days are zeroed unless this is a day task with pauses, so only such a task is
    // split into blocks.
    if (task.unitCode != CycleUnit::day() || !plan.pauses) {
        task.runDays = 0;
        task.pauseDays = 0;
    }
    return task;
}
