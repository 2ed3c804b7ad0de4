#pragma once

#include <QDate>
#include <QDateTime>

// The one source of "today" and "now" for the whole program, so that tests can fix the date
// and every statement sees the same moment the windows do.
class AppClock
{
public:
    static QDateTime now();
    static QDate today();

    // A fixed clock for tests and demos; an invalid value returns to the system clock.
    static void setFixed(const QDateTime &moment);

    static QString nowText();   // yyyy-MM-dd HH:mm:ss
    static QString todayText(); // yyyy-MM-dd
};
