#pragma once

#include "data/cycleunit.h"

#include <QDate>
#include <QString>

// The stretch of days a warning sums amounts over, both ends included. Between operations it
// travels as one text, "yyyy-MM-dd|yyyy-MM-dd", whatever the locale.
struct DateWindow
{
    QDate begin;
    QDate end;

    QString text() const;
    static DateWindow fromText(const QString &text);
    bool operator==(const DateWindow &other) const
    {
        return begin == other.begin && end == other.end;
    }
};

namespace WarningPeriod {

using CycleUnit::day;
using CycleUnit::month;
using CycleUnit::week;

// The window of period `number` of the unit, counted from today's: for a week the ISO week
// number (a Monday-to-Sunday week, the current one when number is today's week number), for a
// month the month number (0 is December of last year, 13 January of next year; the day of
// month is clamped). A day is today itself, whatever the number. Empty text for any other unit.
QString getCycDate(const QString &unit, int number, const QDate &today);

// The window containing today for the unit (day, week or month).
DateWindow current(const QString &unit, const QDate &today);
// The whole calendar month before today's month.
DateWindow previousMonth(const QDate &today);

} // namespace WarningPeriod
