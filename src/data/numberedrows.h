#pragma once

#include "data/result.h"
#include "data/sqlstatement.h"
#include "data/storeoperation.h"

#include <QDate>

#include <functional>

class AppContext;
class QVariant;

// What the stores of rows keyed by a drawn number (warning rules "YJ3", scheduled tasks
// "JH12") write and read alike. Table names are the stores' own constants, never input.
namespace NumberedRows {

// The statements of the three operations on one row; an operation runs only its own.
struct Writes
{
    QString sequence; // the number an insert draws
    std::function<SqlStatement(const QString &number)> insert;
    SqlStatement update;
    SqlStatement remove;
    std::function<void()> announce; // after a write, to the change notifier
};

// Runs the operation's statement and announces it. An insert draws its number in the same
// transaction, so a row that cannot be written gives the number back; the number written
// comes back through newNumber.
Result<bool> write(AppContext &context, StoreOperation operation, const Writes &writes,
                   QString *newNumber = nullptr);

// Whether any row of the table, whichever account it belongs to, is on the category.
Result<bool> categoryUsed(AppContext &context, const QString &table, const QString &categoryCode);

// A stored day; a date-time counts as its day.
QDate dateOf(const QVariant &value);

} // namespace NumberedRows
