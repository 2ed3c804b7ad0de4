#pragma once

#include <QDate>
#include <QString>

namespace MonthDay {

constexpr int firstDay = 0;
constexpr int lastDay = 99;

// A day of the month "yyyy-m" or "yyyy-mm" (the month pickers give it without the leading
// zero): kind firstDay gives its first day, kind lastDay its last. Any other kind, or a text
// that is no month, gives an invalid date.
QDate getMonthDay(int kind, const QString &yearMonth);

// "yyyy-MM", the form of t_sys_months.year_month.
QString monthText(int year, int month);

} // namespace MonthDay
