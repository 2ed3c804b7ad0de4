/*
 * Turns a month picker's "yyyy-m" text into that month's first or last day, and a year and month
 * into the zero-padded "yyyy-MM" text of t_sys_months.
 */
#include "analysis/monthday.h"

#include <QStringList>

QDate MonthDay::getMonthDay(int kind, const QString &yearMonth)
{
    const QStringList parts = yearMonth.trimmed().split(QLatin1Char('-'));
    if (parts.size() != 2)
        return {};
    bool yearOk = false;
    bool monthOk = false;
    const int year = parts[0].toInt(&yearOk);
    const int month = parts[1].toInt(&monthOk);
    // A part that does not parse becomes 0, which QDate rejects, so "2024-x" gives an invalid date
    // instead of some default month.
    const QDate first(yearOk ? year : 0, monthOk ? month : 0, 1);
    if (!first.isValid())
        return {};
    switch (kind) {
    case firstDay: return first;
    // The first of the next month less a day: "2024-2" gives 2024-03-01 minus one, 2024-02-29.
    case lastDay: return first.addMonths(1).addDays(-1);
    default: return {};
    }
}

QString MonthDay::monthText(int year, int month)
{
    return QStringLiteral("%1-%2")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'));
}
