/*
 * Runs the due tasks of one type for the session's account and gathers the outcome in a Report.
 * Entry tasks take their due dates from TaskSchedule and may be put off through the confirm
 * callback. Backup tasks store an advance after each copy. Failures are recorded, not thrown.
 */
#include "schedule/scheduleengine.h"

#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/database.h"
#include "data/entrykind.h"
#include "data/ledgerbackup.h"
#include "data/settingfolders.h"
#include "ledger/bulkentrywriter.h"
#include "schedule/scheduletr.h"
#include "schedule/taskschedule.h"
#include "schedule/taskstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

void ScheduleEngine::Report::addFailure(const Failure &failure)
{
    // Failures are compared by text only, so the same message from several tasks is listed once.
    for (const Failure &known : std::as_const(failures)) {
        if (known.text == failure.text)
            return;
    }
    failures.append(failure);
}

ScheduleEngine::ScheduleEngine(AppContext &context, Confirm confirm)
    : m_context(context), m_confirm(std::move(confirm))
{
}

ScheduleEngine::Report ScheduleEngine::AutoInsertFinace(const QString &typeCode) const
{
    Report report;
    const Result<QList<AutoTask>> tasks =
        TaskStore(m_context).tasksOf(typeCode, m_context.session().accountCode);
    if (!tasks) {
        report.addFailure(tasks.failure());
        return report;
    }
    for (const AutoTask &task : *tasks) {
        if (typeCode == AutoTask::backupTask())
            runBackupTask(task, report);
        else
            runEntryTask(task, report);
    }
    return report;
}

void ScheduleEngine::runEntryTask(const AutoTask &task, Report &report) const
{
    const QDate today = AppClock::today();
    // An end date before today caps the walk. For example, with the end on the 3rd and today the
    // 10th, the walk goes only to the 3rd.
    const QDate until = task.end.isValid() ? qMin(today, task.end) : today;
    const QList<QDate> due = TaskSchedule::dueDates(task, until);
    if (due.isEmpty())
        return;
    const std::optional<EntryKind> kind = EntryKinds::fromTypeCode(task.categoryType);
    // A task with an unknown category type is never asked about. With 31 or fewer due dates, or no
    // callback, the run is silent.
    if (kind && due.size() > silentCatchUp && m_confirm) {
        const CatchUp catchUp{task.name, int(due.size()), due.first(), due.last(),
                              task.amount * double(due.size())};
        if (!m_confirm(catchUp)) {
            report.postponed.append(catchUp);
            return;
        }
    }

    // Each failure after this point returns through here before the commit. The message names the
    // task and gives the cause.
    const auto failed = [&](const Failure &cause) {
        report.addFailure({ScheduleTr::tr("计划任务“%1”的帐务没有写入，下次运行时会再试。\n%2")
                               .arg(task.name, cause.text)});
    };
    WriteTransaction transaction(m_context.database());
    if (!transaction.isActive())
        return failed(DataModule::databaseFailure());
    int written = 0;
    // A task whose category is gone writes nothing, but its runs are done.
    if (kind) {
        // A stopped purse, or one gone from this account, yields the empty default, so the entries
        // carry no purse.
        const Result<QString> purse = bookablePurse(task);
        if (!purse)
            return failed(purse.failure());
        BulkEntryWriter writer(m_context);
        // All entries of one run share this creation time.
        const QDateTime now = AppClock::now();
        for (const QDate &date : due) {
            const Result<QString> entry =
                writer.add({*kind, date, now, m_context.session().accountCode, task.categoryCode,
                            task.amount, task.memberCode, QString(), QStringLiteral("1"), *purse});
            if (!entry)
                return failed(entry.failure());
            ++written;
        }
        if (const Result<> finished = writer.finish(); !finished)
            return failed(finished.failure());
    }
    AutoTask advanced = task;
    // The last run moves to the newest due date even when an unknown kind wrote nothing.
    advanced.lately = due.last();
    if (const Result<bool> stored = TaskStore(m_context).setAutoer(StoreOperation::Update, advanced);
        !stored)
        return failed(stored.failure());
    if (!transaction.commit())
        return failed(DataModule::databaseFailure());
    // Counted only after the commit, so a run that failed adds no entries.
    report.entriesWritten += written;
}

Result<QString> ScheduleEngine::bookablePurse(const AutoTask &task) const
{
    if (task.purseCode.isEmpty())
        return QString();
    return m_context.data().getSingleValue(
        SqlStatement(QStringLiteral("select purse_cd from t_purse where purse_cd = :purse"
                                    " and account_cd = :account and enabled = 1"),
                     {{QStringLiteral(":purse"), task.purseCode},
                      {QStringLiteral(":account"), m_context.session().accountCode}}),
        QString());
}

void ScheduleEngine::runBackupTask(const AutoTask &task, Report &report) const
{
    const QList<QDate> due = TaskSchedule::dueDates(task, AppClock::today());
    const QString folder = SettingFolders::backupFolder(m_context.settings(), m_context.paths());
    AutoTask advanced = task;
    // No transaction or confirmation is used here. Each copy is followed by its own advance, so a
    // later failure keeps the earlier copies counted.
    for (const QDate &date : due) {
        const Result<QString> copied = LedgerBackup::copyInto(m_context, folder);
        if (!copied) {
            // The first failing copy stops the task, and the dates after it stay due.
            report.addFailure({ScheduleTr::tr("数据备份失败，备份文件夹：%1\n%2")
                                   .arg(QDir::toNativeSeparators(folder), copied.failure().text)});
            return;
        }
        ++report.backupsMade;
        advanced.lately = date;
        if (const Result<bool> stored = TaskStore(m_context).setAutoer(StoreOperation::Update, advanced);
            !stored) {
            report.addFailure(stored.failure());
            return;
        }
    }
}
