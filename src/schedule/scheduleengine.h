#pragma once

#include "data/result.h"
#include "schedule/autotask.h"

#include <QDate>
#include <QList>

#include <functional>

class AppContext;

// What one task would write when the program was not opened for a long time.
struct CatchUp
{
    QString taskName;
    int count = 0;
    QDate first;
    QDate last;
    double total = 0;
};

// Carries out the due runs of the logged-in account's scheduled tasks, catching up every due
// date missed since each task's last run, up to today or the task's end date when that is
// earlier. An entry task writes one entry per due date, dated by it, with the auto flag "1";
// a task's catch-up and its advanced last-run date are one transaction, so a crash or a failed
// write leaves the task as it was, to be tried again at the next run. The backup task copies
// the ledger once per due date and advances only past copies that were made. Entries go into
// the task's purse while it takes bookings; once it is stopped (or gone) they are written
// without one, so the household's money is still counted.
class ScheduleEngine
{
public:
    // Asked before a task writes more than silentCatchUp entries in one run; false leaves
    // them for the next run. Without it every catch-up is written.
    using Confirm = std::function<bool(const CatchUp &)>;
    static constexpr int silentCatchUp = 31;

    struct Report
    {
        int entriesWritten = 0;
        int backupsMade = 0;
        QList<CatchUp> postponed;
        QList<Failure> failures; // each distinct failure once

        void addFailure(const Failure &failure);
    };

    explicit ScheduleEngine(AppContext &context, Confirm confirm = {});

    // Runs the tasks of that type ("JH_01" entries, "JH_02" backup).
    Report AutoInsertFinace(const QString &typeCode) const;

private:
    void runEntryTask(const AutoTask &task, Report &report) const;
    void runBackupTask(const AutoTask &task, Report &report) const;
    Result<QString> bookablePurse(const AutoTask &task) const;

    AppContext &m_context;
    Confirm m_confirm;
};
