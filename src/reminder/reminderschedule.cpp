/*
 * Checks each fixed time of today against now, the start moment and the last reminder.
 */
#include "reminder/reminderschedule.h"

ReminderSchedule::ReminderSchedule(QList<QTime> times) : m_times(std::move(times)) {}

QList<QTime> ReminderSchedule::defaultTimes()
{
    return {QTime(12, 30), QTime(20, 30)};
}

bool ReminderSchedule::isDue(const QDateTime &now, const QDateTime &lastReminder,
                             const QDateTime &started) const
{
    for (const QTime &time : m_times) {
        const QDateTime slot(now.date(), time);
        if (slot > now || slot < started)
            continue;
        // A slot reminds once: at 20:31 with the last reminder at 12:30, the 20:30 slot is newer,
        // so this is true.
        if (!lastReminder.isValid() || lastReminder < slot)
            return true;
    }
    return false;
}
