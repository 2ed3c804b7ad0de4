/*
 * Registers the ledger's own SQL functions on a SQLite connection, reached through the Qt driver's
 * native handle. The three date-difference functions share one template, which parses both text
 * arguments into QDates and hands them to a plain difference routine chosen at compile time, so
 * NULL handling is written once.
 */
#include "data/sqlfunctions.h"

#include "data/appclock.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

namespace {

QDate dateArgument(sqlite3_value *value)
{
    // A NULL argument gives an invalid QDate, which the caller turns into a NULL result.
    if (sqlite3_value_type(value) == SQLITE_NULL)
        return {};
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    if (!text)
        return {};
    // Only the first ten characters are parsed, so "yyyy-MM-dd hh:mm:ss" reads as its day.
    return QDate::fromString(QString::fromLatin1(text).left(10), Qt::ISODate);
}

void resultText(sqlite3_context *context, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes before the local array is freed.
    sqlite3_result_text(context, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

void appNow(sqlite3_context *context, int, sqlite3_value **)
{
    resultText(context, AppClock::nowText());
}

void appToday(sqlite3_context *context, int, sqlite3_value **)
{
    resultText(context, AppClock::todayText());
}

template <int (*Diff)(const QDate &, const QDate &)>
void dateDiff(sqlite3_context *context, int, sqlite3_value **args)
{
    const QDate from = dateArgument(args[0]);
    const QDate to = dateArgument(args[1]);
    if (!from.isValid() || !to.isValid()) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_int64(context, Diff(from, to));
}

// A number as text with a leading blank when it is not negative, NULL staying NULL.
void jetStr(sqlite3_context *context, int, sqlite3_value **args)
{
    if (sqlite3_value_type(args[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const double value = sqlite3_value_double(args[0]);
    const QString text = QString::number(value, 'g', 15);
    // 12.5 gives " 12.5" and -3 gives "-3", so the signs line up in a column.
    resultText(context, value < 0 ? text : QLatin1Char(' ') + text);
}

int dayDiff(const QDate &from, const QDate &to)
{
    return int(from.daysTo(to));
}

} // namespace

int SqlFunctions::monthDiff(const QDate &from, const QDate &to)
{
    // Days are ignored: the last day of December to the first of January gives 1, while the first
    // and last day of one month give 0.
    return (to.year() * 12 + to.month()) - (from.year() * 12 + from.month());
}

int SqlFunctions::weekDiff(const QDate &from, const QDate &to)
{
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so % 7 makes Sunday 0 and moves each date
    // back to the Sunday starting its week; a Saturday to the next day gives 1.
    const auto sundayOf = [](const QDate &d) { return d.addDays(-(d.dayOfWeek() % 7)); };
    return int(sundayOf(from).daysTo(sundayOf(to)) / 7);
}

void SqlFunctions::registerOn(QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    // With any driver other than SQLite, nothing is registered.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return;
    sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.constData());
    if (!connection)
        return;
    const int deterministic = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // The clock functions are not flagged deterministic, because their result follows the clock
    // and not their arguments.
    sqlite3_create_function_v2(connection, "app_now", 0, SQLITE_UTF8, nullptr, appNow, nullptr,
                               nullptr, nullptr);
    sqlite3_create_function_v2(connection, "app_today", 0, SQLITE_UTF8, nullptr, appToday,
                               nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(connection, "month_diff", 2, deterministic, nullptr,
                               dateDiff<monthDiff>, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(connection, "week_diff", 2, deterministic, nullptr,
                               dateDiff<weekDiff>, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(connection, "jet_str", 1, deterministic, nullptr, jetStr,
                               nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(connection, "day_diff", 2, deterministic, nullptr,
                               dateDiff<dayDiff>, nullptr, nullptr, nullptr);
}
