#pragma once

#include "data/result.h"
#include "data/storeoperation.h"
#include "schedule/autotask.h"

#include <QList>
#include <QString>
#include <QVariantMap>

class AppContext;

// A row of the task list, the next due date computed by the engine's own rules.
struct TaskListRow
{
    QString name;
    QString number;
    QString plan;      // "每月执行", "每天执行,持续2天,间隔1天"
    QString nextRun;   // yyyy-MM-dd, "无法运行" for a task the engine cannot run, empty once over
    QString lastRun;   // yyyy-MM-dd, or "未运行" before the first run
    QString lastResult; // empty before the first run
    QString state;     // the status name, or "已过期" once the end date has passed
    QString created;
    QString accountName;

    QStringList columns() const;
};

// Writes and reads the scheduled tasks (t_sys_autoer). Every write is one parameterised
// statement; a failure ("数据库异常！请联系软件开发者") leaves nothing written.
class TaskStore
{
public:
    explicit TaskStore(AppContext &context);

    // An insert stores the task under the next "JH" number (the task's number is ignored; the
    // new one comes back through newNumber), an update rewrites every column but the type of
    // the task with that number, a delete removes it. The name is stored without spaces.
    Result<bool> setAutoer(StoreOperation operation, const AutoTask &task,
                           QString *newNumber = nullptr) const;

    // The task of that number with its category and unit names; an empty task when it is
    // missing or names a category or unit that does not exist.
    Result<AutoTask> load(const QString &number) const;

    // The tasks of that type and account, with their category's type as the category table
    // gives it (empty when the category is gone).
    Result<QList<AutoTask>> tasksOf(const QString &typeCode, const QString &accountCode) const;
    // Every task of the account, entry and backup tasks alike, in one read.
    Result<QList<AutoTask>> tasksOf(const QString &accountCode) const;

    // The entry tasks of every account whose units, statuses and account exist.
    Result<QList<TaskListRow>> listRows() const;

    Result<bool> categoryHasTask(const QString &categoryCode) const;

    static QString planText(const AutoTask &task);

private:
    // The account's tasks that also meet `condition` (an "and …" clause over a.*).
    Result<QList<AutoTask>> readTasks(const QString &condition, const QString &accountCode,
                                      QVariantMap values) const;

    AppContext &m_context;
};
