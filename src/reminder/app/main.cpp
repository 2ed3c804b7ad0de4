// The bookkeeping reminder. Started by the finance program in its program folder; reads
// [clockInTime] clockInTime from init1.ini there on every check, so switching it off in the
// settings takes effect without a restart. Ends when it is stopped.

#include "data/appclock.h"
#include "data/chineseui.h"
#include "data/inifile.h"
#include "data/privatelock.h"
#include "reminder/reminderschedule.h"
#include "reminder/ui/reminderwindow.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ChineseUi::install(app);
    QApplication::setQuitOnLastWindowClosed(false);

    // One reminder per program folder: the finance program starts it after every login.
    PrivateLock running(QDir::current().filePath(QStringLiteral("timer.lock")));
    if (running.acquire() != PrivateLock::Result::Acquired)
        return 0;

    const IniFile settings(QDir::current().filePath(QStringLiteral("init1.ini")));
    const ReminderSchedule schedule;
    const QDateTime started = AppClock::now();
    QDateTime lastReminder;
    ReminderWindow window;

    QTimer check;
    check.setInterval(30 * 1000);
    QObject::connect(&check, &QTimer::timeout, &app, [&] {
        const QDateTime now = AppClock::now();
        if (settings.GetIniValue(QStringLiteral("clockInTime"), QStringLiteral("clockInTime")) != QLatin1String("1")
            || !schedule.isDue(now, lastReminder, started))
            return;
        lastReminder = now;
        window.remind();
    });
    check.start();
    return QApplication::exec();
}
