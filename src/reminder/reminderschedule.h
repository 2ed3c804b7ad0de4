#pragma once

#include <QDateTime>
#include <QList>
#include <QTime>

// When the reminder speaks up: at fixed times of the day (after lunch and in the evening),
// once per time and day, and only while the reminder is switched on.
class ReminderSchedule
{
public:
    explicit ReminderSchedule(QList<QTime> times = defaultTimes());

    static QList<QTime> defaultTimes();

    // Whether a reminder is due at `now`, given the moment of the last one (invalid: none yet)
    // and the moment the reminder started: a time that passed before the start is not made up.
    bool isDue(const QDateTime &now, const QDateTime &lastReminder, const QDateTime &started) const;

private:
    QList<QTime> m_times;
};
