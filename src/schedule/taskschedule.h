#pragma once

#include "schedule/autotask.h"

#include <QDate>
#include <QList>

// When a task falls due. A day task steps one day at a time; with run days it runs the first
// runDays days of each block of runDays + pauseDays days counted from its begin date. Week and
// month tasks step cycDays weeks or calendar months from their last run, the day of month
// clamped to the target month's length.
namespace TaskSchedule {

// The date a pause day gives instead of a due date.
QDate pauseSentinel();

// The first candidate after fromDate: the next step, or the pause sentinel for a day task's
// pause day. With runDays 0 the plain next step.
QDate getNextRunDate(const QString &unit, int cycDays, const QDate &begin, const QDate &fromDate,
                     int runDays, int pauseDays);

// Whether the engine can run the task at all: a known unit, at least one week or month per
// step, no negative day counts, and a last-run date. Only migrated data breaks these.
bool isRunnable(const AutoTask &task);

// The due dates after the task's last run up to and including `until` (today, or the end date
// when that is earlier), oldest first. Empty for a task that is not runnable.
QList<QDate> dueDates(const AutoTask &task, const QDate &until);

// The next due date after the task's last run, whatever today is; invalid when the task is
// not runnable.
QDate nextDueDate(const AutoTask &task);

} // namespace TaskSchedule
