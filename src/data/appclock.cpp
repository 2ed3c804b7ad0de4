/*
 * Serves now() from a stored moment once setFixed() makes it valid, else from the system clock;
 * today() and both texts derive from now().
 */
#include "data/appclock.h"

namespace {
QDateTime &fixedMoment()
{
    // Default-constructed, so invalid until set.
    static QDateTime moment;
    return moment;
}
} // namespace

QDateTime AppClock::now()
{
    const QDateTime &fixed = fixedMoment();
    return fixed.isValid() ? fixed : QDateTime::currentDateTime();
}

QDate AppClock::today()
{
    return now().date();
}

void AppClock::setFixed(const QDateTime &moment)
{
    fixedMoment() = moment;
}

QString AppClock::nowText()
{
    return now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString AppClock::todayText()
{
    return today().toString(Qt::ISODate);
}
