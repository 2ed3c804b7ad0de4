#pragma once

class QDate;
class QSqlDatabase;

// SQL functions the ledger's statements rely on that SQLite lacks:
//   app_now(), app_today()      the application clock (tests fix it), as text
//   month_diff(a, b)            calendar-month boundaries from a to b (b later: positive)
//   week_diff(a, b)             Sunday-started week boundaries from a to b
//   day_diff(a, b)              days from a to b
//   jet_str(n)                  a number as text, non-negative ones with a leading blank
// Dates are text "yyyy-MM-dd" with an optional time of day; a NULL or malformed date
// gives NULL.
namespace SqlFunctions {
void registerOn(QSqlDatabase &db);

int monthDiff(const QDate &from, const QDate &to);
int weekDiff(const QDate &from, const QDate &to);
} // namespace SqlFunctions
