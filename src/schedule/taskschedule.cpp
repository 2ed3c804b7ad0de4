/*
 * Computes due dates by stepping from a task's last run. dueDates and nextDueDate call
 * getNextRunDate twice per step: once with the run days to get the candidate or the pause
 * sentinel, and once with runDays 0 to move the cursor one plain step.
 */
#include "schedule/taskschedule.h"

#include "data/cycleunit.h"

namespace {

bool knownUnit(const QString &unit)
{
    return unit == CycleUnit::day() || unit == CycleUnit::week()
           || unit == CycleUnit::month();
}

} // namespace

QDate TaskSchedule::pauseSentinel()
{
    return QDate(2999, 12, 31);
}

QDate TaskSchedule::getNextRunDate(const QString &unit, int cycDays, const QDate &begin,
                                   const QDate &fromDate, int runDays, int pauseDays)
{
    if (unit == CycleUnit::day()) {
        const QDate candidate = fromDate.addDays(1);
        if (runDays > 0) {
            // This is the candidate's place in its block, counted from begin. With runDays 3 and
            // pauseDays 2, places 0–2 run and 3–4 pause, so begin+8 (8 % 5 = 3) is a pause day.
            const qint64 k = qAbs(begin.daysTo(candidate));
            if (k % (runDays + pauseDays) >= runDays)
                return pauseSentinel();
        }
        return candidate;
    }
    if (unit == CycleUnit::week())
        return fromDate.addDays(qint64(7) * cycDays);
    if (unit == CycleUnit::month())
        return fromDate.addMonths(cycDays);
    return {};
}

bool TaskSchedule::isRunnable(const AutoTask &task)
{
    if (!knownUnit(task.unitCode) || !task.lately.isValid())
        return false;
    if (task.unitCode == CycleUnit::day())
        return task.runDays >= 0 && task.pauseDays >= 0 && (task.runDays == 0 || task.begin.isValid());
    return task.cycDays >= 1;
}

QList<QDate> TaskSchedule::dueDates(const AutoTask &task, const QDate &until)
{
    QList<QDate> due;
    if (!isRunnable(task))
        return due;
    // Every step moves the cursor on by at least a day, so the walk ends.
    for (QDate step = task.lately; step < until;) {
        const QDate candidate = getNextRunDate(task.unitCode, task.cycDays, task.begin, step,
                                               task.runDays, task.pauseDays);
        step = getNextRunDate(task.unitCode, task.cycDays, task.begin, step, 0, task.pauseDays);
        // A pause day gives the sentinel, which lies after any until, so it is dropped here while
        // the cursor still advances.
        if (candidate <= until)
            due.append(candidate);
    }
    return due;
}

QDate TaskSchedule::nextDueDate(const AutoTask &task)
{
    if (!isRunnable(task))
        return {};
    // A block holds at least one run day, so this finds one within a block's length.
    QDate step = task.lately;
    for (int guard = 0; guard <= task.runDays + task.pauseDays + 1; ++guard) {
        const QDate candidate = getNextRunDate(task.unitCode, task.cycDays, task.begin, step,
                                               task.runDays, task.pauseDays);
        if (candidate != pauseSentinel())
            return candidate;
        step = getNextRunDate(task.unitCode, task.cycDays, task.begin, step, 0, task.pauseDays);
    }
    return {};
}
