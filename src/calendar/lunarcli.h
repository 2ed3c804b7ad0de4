#pragma once

#include <QDate>
#include <QStringList>

class QTextStream;

// The calendar on the command line, without a display or a login:
//   --lunar FROM [TO]     one tab-separated line per day (dates yyyy-MM-dd)
//   --calendar yyyy-MM    the month as a small text calendar with lunar texts
// Malformed input prints a message on err and gives the exit status 2.
namespace LunarCli {

// True when the command line asks for one of the calendar outputs.
bool handles(const QStringList &arguments);
// Writes the output and returns the exit status.
int run(const QStringList &arguments, QTextStream &out, QTextStream &err);

// The line of one day: date, lunar year, month, day, leap flag (1/0), solar term, year,
// month and day sexagenary texts, zodiac, festivals. The lunar fields are empty before lunar
// new year 1900 (1900-01-31), where the others are still known; --lunar refuses days before
// 1900-01-01 and after 2100-12-31.
QString dayLine(const QDate &date);

} // namespace LunarCli
