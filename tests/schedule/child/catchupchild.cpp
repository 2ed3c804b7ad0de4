// Runs the entry tasks of ZH_001 in the ledger of the program folder given as the first
// argument, on the day given as the second (yyyy-MM-dd), then says "done".

#include "data/appclock.h"
#include "data/appcontext.h"
#include "schedule/autotask.h"
#include "schedule/scheduleengine.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    AppClock::setFixed(QDateTime(QDate::fromString(QString::fromLocal8Bit(argv[2]), Qt::ISODate),
                                 QTime(9, 0)));
    AppContext context(QString::fromLocal8Bit(argv[1]));
    if (context.start() != AppContext::StartStatus::Ready)
        return 3;
    context.session().accountCode = QStringLiteral("ZH_001");
    context.session().accountName = QStringLiteral("我的家庭");
    context.session().loggedIn = true;
    const ScheduleEngine::Report report =
        ScheduleEngine(context).AutoInsertFinace(AutoTask::entryTask());
    std::printf("done %d\n", report.entriesWritten);
    return report.failures.isEmpty() ? 0 : 1;
}
