/*
 * Works out the date windows that warnings sum over and carries them as "begin|end" text. current
 * asks getCycDate for the window of today's day, week or month and parses the text back.
 * previousMonth computes its window directly.
 */
#include "warning/warningperiod.h"

#include "data/datamodule.h"

namespace {
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
const QString separator = QStringLiteral("|");
} // namespace

QString DateWindow::text() const
{
    return begin.toString(dateFormat) + separator + end.toString(dateFormat);
}

DateWindow DateWindow::fromText(const QString &text)
{
    // An empty text, such as getCycDate returns for an unknown unit, yields invalid dates.
    return {QDate::fromString(DataModule::subString(text, separator, QStringLiteral("0")), dateFormat),
            QDate::fromString(DataModule::subString(text, separator, QStringLiteral("1")), dateFormat)};
}

QString WarningPeriod::getCycDate(const QString &unit, int number, const QDate &today)
{
    if (unit == day())
        return DateWindow{today, today}.text();
    if (unit == week()) {
        // Example: Wednesday 2026-03-11 is in ISO week 11. Number 11 moves no weeks, giving
        // 2026-03-09 to 2026-03-15.
        const QDate moved = today.addDays(qint64(number - today.weekNumber()) * 7);
        const int weekday = moved.dayOfWeek(); // Monday 1 … Sunday 7
        return DateWindow{moved.addDays(1 - weekday), moved.addDays(7 - weekday)}.text();
    }
    if (unit == month()) {
        // QDate::addMonths clamps the day to the target month's length.
        const QDate moved = today.addMonths(number - today.month());
        const QDate first(moved.year(), moved.month(), 1);
        return DateWindow{first, first.addMonths(1).addDays(-1)}.text();
    }
    return {};
}

DateWindow WarningPeriod::current(const QString &unit, const QDate &today)
{
    const int number = unit == week() ? today.weekNumber() : today.month();
    return DateWindow::fromText(getCycDate(unit, number, today));
}

DateWindow WarningPeriod::previousMonth(const QDate &today)
{
    // Starting from the 1st avoids clamping: for 2026-03-31 the window is 2026-02-01 to
    // 2026-02-28.
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(-1);
    return {first, first.addMonths(1).addDays(-1)};
}
