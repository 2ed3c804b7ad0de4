/*
 * Splits one date into the ISO week, month and zero-padded text parts kept for the session.
 */
#include "data/session.h"

void Session::takeStartDateParts(const QDate &today)
{
    startWeekOfYear = today.weekNumber();
    startMonth = today.month();
    startMonthText = today.toString(QStringLiteral("MM"));
    startYearText = today.toString(QStringLiteral("yyyy"));
    startDayText = today.toString(QStringLiteral("dd"));
}
