/*
 * Maps scheduled tasks between rows of t_sys_autoer and AutoTask values, and builds the rows of
 * the task list. Every read selects the shared taskColumns list first, and taskFrom reads each
 * result row back by position, so the column string and taskFrom must change together. Writes give
 * NumberedRows::write an insert builder, an update, a delete and a change announcement, and the
 * operation passed in picks which one runs. listRows selects three more columns after the shared
 * ones and works out the next run, the last run and whether a task is over, using TaskSchedule and
 * AppClock.
 */
#include "schedule/taskstore.h"

#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/cycleunit.h"
#include "data/textrules.h"
#include "data/numberedrows.h"
#include "data/sqlvalues.h"
#include "schedule/scheduletr.h"
#include "schedule/taskschedule.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace {

// Formats a date as ISO yyyy-MM-dd. This one form is bound into every date column on write and
// shown in the task list on read.
QString dateText(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

// The columns every reading statement starts with, in this order.
const char *const taskColumns =
    "a.autoer_no,a.autoer_name,a.item_cd,b.item_type_cd,a.create_date,a.begin_date,a.end_date,"
    "a.lately_date,a.lately_status,a.cyc_unit,a.cyc_days,a.run_days,a.pause_days,"
    "a.autoer_status,a.account_cd,a.amt,a.obj_cd,a.remark,b.item_name,c.item_name,"
    "a.autoer_type_cd,a.purse_cd";

AutoTask taskFrom(const QSqlQuery &query)
{
    using NumberedRows::dateOf;
    AutoTask task;
    task.number = query.value(0).toString();
    task.name = query.value(1).toString();
    task.categoryCode = query.value(2).toString();
    task.categoryType = query.value(3).toString();
    task.createDate = dateOf(query.value(4));
    task.begin = dateOf(query.value(5));
    task.end = dateOf(query.value(6));
    task.lately = dateOf(query.value(7));
    task.latelyStatus = query.value(8).toString();
    task.unitCode = query.value(9).toString();
    task.cycDays = query.value(10).toInt();
    task.runDays = query.value(11).toInt();
    task.pauseDays = query.value(12).toInt();
    task.status = query.value(13).toString();
    task.accountCode = query.value(14).toString();
    task.amount = query.value(15).toDouble();
    task.memberCode = query.value(16).toString();
    task.remark = query.value(17).toString();
    task.categoryName = query.value(18).toString();
    task.unitName = query.value(19).toString();
    task.typeCode = query.value(20).toString();
    task.purseCode = query.value(21).toString();
    return task;
}

} // namespace

// The order must match the header columns of Tautoer_frm, which reads a task's number from
// position 1.
QStringList TaskListRow::columns() const
{
    return {name, number, plan, nextRun, lastRun, lastResult, state, created, accountName};
}

// Only a reference is kept, so the context must outlive the store.
TaskStore::TaskStore(AppContext &context) : m_context(context) {}

Result<bool> TaskStore::setAutoer(StoreOperation operation, const AutoTask &task,
                                  QString *newNumber) const
{
    // Takes the number as an argument so the insert can bind a newly drawn number while the update
    // binds task.number. The name is stored with its spaces removed, so a name read back can
    // differ from the one passed in.
    const auto values = [&](const QString &number) {
        return QVariantMap{{QStringLiteral(":number"), number},
                           {QStringLiteral(":name"), TextRules::withoutSpaces(task.name)},
                           {QStringLiteral(":category"), task.categoryCode},
                           {QStringLiteral(":categoryType"), task.categoryType},
                           {QStringLiteral(":created"), dateText(task.createDate)},
                           {QStringLiteral(":begin"), dateText(task.begin)},
                           {QStringLiteral(":end"), dateText(task.end)},
                           {QStringLiteral(":lately"), dateText(task.lately)},
                           {QStringLiteral(":latelyStatus"), task.latelyStatus},
                           {QStringLiteral(":unit"), task.unitCode},
                           {QStringLiteral(":cycDays"), task.cycDays},
                           {QStringLiteral(":runDays"), task.runDays},
                           {QStringLiteral(":pauseDays"), task.pauseDays},
                           {QStringLiteral(":status"), task.status},
                           {QStringLiteral(":account"), task.accountCode},
                           {QStringLiteral(":amount"), task.amount},
                           {QStringLiteral(":member"), task.memberCode},
                           {QStringLiteral(":remark"), task.remark},
                           {QStringLiteral(":purse"), SqlValues::textOrNull(task.purseCode)}};
    };
    NumberedRows::Writes writes;
    writes.sequence = QStringLiteral("JH");
    // A builder rather than a statement, because the insert's number is only known once
    // NumberedRows draws it from the "JH" sequence. Only the insert binds :type.
    writes.insert = [&](const QString &number) {
        QVariantMap bound = values(number);
        bound.insert(QStringLiteral(":type"), task.typeCode);
        return SqlStatement(
            QStringLiteral("insert into t_sys_autoer (autoer_no,autoer_name,item_cd,item_type_cd,"
                           "create_date,begin_date,end_date,lately_date,lately_status,cyc_unit,"
                           "cyc_days,run_days,pause_days,autoer_status,account_cd,amt,obj_cd,remark,"
                           "autoer_type_cd,purse_cd) values (:number,:name,:category,:categoryType,:created,"
                           ":begin,:end,:lately,:latelyStatus,:unit,:cycDays,:runDays,:pauseDays,"
                           ":status,:account,:amount,:member,:remark,:type,:purse)"),
            bound);
    };
    // The statement leaves out autoer_type_cd, so a task's type is fixed at insert. Every other
    // column is rewritten from the task, which means a caller must pass a fully loaded task, not
    // just the fields it changed. The edit dialog and the rename both load the task first for this
    // reason.
    writes.update = SqlStatement(
        QStringLiteral("update t_sys_autoer set autoer_name = :name,item_cd = :category,"
                       "item_type_cd = :categoryType,create_date = :created,"
                       "begin_date = :begin,end_date = :end,lately_date = :lately,"
                       "lately_status = :latelyStatus,cyc_unit = :unit,cyc_days = :cycDays,"
                       "run_days = :runDays,pause_days = :pauseDays,autoer_status = :status,"
                       "account_cd = :account,amt = :amount,obj_cd = :member,"
                       "remark = :remark,purse_cd = :purse where autoer_no = :number"),
        values(task.number));
    // A delete only needs task.number; every other field of the task is ignored.
    writes.remove =
        SqlStatement(QStringLiteral("delete from t_sys_autoer where autoer_no = :number"),
                     {{QStringLiteral(":number"), task.number}});
    // Tells the context's change notifier that the task table was written.
    writes.announce = [this] { m_context.changes().tasksWritten(); };
    return NumberedRows::write(m_context, operation, writes, newNumber);
}

// The joins sit in the where clause, so they act as inner joins. A task whose category or unit row
// is missing gives no row, and the result is a default AutoTask with an empty number. That is a
// success, not a failure, so callers must check the number themselves.
Result<AutoTask> TaskStore::load(const QString &number) const
{
    QSqlQuery query = m_context.data().newQuery();
    const SqlStatement statement(
        QStringLiteral("select %1 from t_sys_autoer a,t_sys_item b,t_sys_item c"
                       " where a.item_cd = b.item_cd and a.cyc_unit = c.item_cd"
                       "   and a.autoer_no = :number")
            .arg(QLatin1String(taskColumns)),
        {{QStringLiteral(":number"), number}});
    // A failed query is passed on as this result's failure, and no task is read.
    if (const Result<> ran = m_context.data().exeQuery(statement, query); !ran)
        return ran.failure();
    return query.next() ? taskFrom(query) : AutoTask{};
}

Result<QList<AutoTask>> TaskStore::tasksOf(const QString &typeCode, const QString &accountCode) const
{
    // The clause begins with " and" because readTasks appends it directly after the account test.
    return readTasks(QStringLiteral(" and a.autoer_type_cd = :type"), accountCode,
                     {{QStringLiteral(":type"), typeCode}});
}

Result<QList<AutoTask>> TaskStore::tasksOf(const QString &accountCode) const
{
    // An empty condition leaves only the account test, so tasks of every type come back.
    return readTasks(QString(), accountCode, {});
}

// Uses left joins, so a task whose category or unit is gone still comes back, with empty names and
// an empty categoryType. The condition is pasted into the SQL after the account test, so its
// values must be bound through `values`. The :account binding is added here and overwrites any
// :account the caller passed. Rows are ordered by task number.
Result<QList<AutoTask>> TaskStore::readTasks(const QString &condition, const QString &accountCode,
                                             QVariantMap values) const
{
    values.insert(QStringLiteral(":account"), accountCode);
    QSqlQuery query = m_context.data().newQuery();
    const SqlStatement statement(
        QStringLiteral("select %1 from t_sys_autoer a"
                       "  left join t_sys_item b on a.item_cd = b.item_cd"
                       "  left join t_sys_item c on a.cyc_unit = c.item_cd"
                       " where a.account_cd = :account%2"
                       " order by a.autoer_no")
            .arg(QLatin1String(taskColumns), condition),
        values);
    if (const Result<> ran = m_context.data().exeQuery(statement, query); !ran)
        return ran.failure();
    QList<AutoTask> tasks;
    while (query.next())
        tasks.append(taskFrom(query));
    return tasks;
}

// For example, a unit named 月 gives 每月执行. A day-unit task with runDays 2 and pauseDays 1 also gets
// the suffix ,持续2天,间隔1天. The suffix is left out when runDays is 0, which is how an every-day task
// is stored.
QString TaskStore::planText(const AutoTask &task)
{
    QString text = ScheduleTr::tr("每") + task.unitName + ScheduleTr::tr("执行");
    if (task.unitCode == CycleUnit::day() && task.runDays > 0)
        text += ScheduleTr::tr(",持续%1天,间隔%2天").arg(task.runDays).arg(task.pauseDays);
    return text;
}

// Only tasks of type JH_01 are listed. The category is joined with a left join, but the unit, both
// statuses and the account use inner joins, so a task missing any of those rows is dropped from
// the list. Positions 22, 23 and 24 are the last-status name, the status name and the account
// name.
Result<QList<TaskListRow>> TaskStore::listRows() const
{
    QSqlQuery query = m_context.data().newQuery();
    const SqlStatement statement(
        QStringLiteral("select %1,d.item_name,e.item_name,f.account_name"
                       "  from t_sys_autoer a"
                       "  left join t_sys_item b on a.item_cd = b.item_cd"
                       "  join t_sys_item c on a.cyc_unit = c.item_cd"
                       "  join t_sys_item d on a.lately_status = d.item_cd"
                       "  join t_sys_item e on a.autoer_status = e.item_cd"
                       "  join t_sys_account f on a.account_cd = f.account_cd"
                       " where a.autoer_type_cd = 'JH_01'")
            .arg(QLatin1String(taskColumns)),
        {});
    // On a failed query no rows are built and the failure is returned.
    if (const Result<> ran = m_context.data().exeQuery(statement, query); !ran)
        return ran.failure();
    // Read once, so every row is judged against the same moment.
    const QDateTime now = AppClock::now();
    QList<TaskListRow> rows;
    while (query.next()) {
        const AutoTask task = taskFrom(query);
        // An invalid date means the engine's rules find no run for the task. It is shown as the
        // 无法运行 text unless the task is already over.
        const QDate next = TaskSchedule::nextDueDate(task);
        // The end date counts from its midnight, so a task is shown as over on its last day.
        const bool over = task.end.isValid() && task.end.startOfDay() < now;
        // A new task's last run is the day before its first: bookkeeping, not a run.
        const bool neverRan = !task.lately.isValid() || task.lately < task.begin;
        // Being over takes priority. A task whose end day has begun shows an empty next run and
        // the 已过期 state, whatever its schedule gives.
        const QString nextRun = over             ? QString()
                                : next.isValid() ? dateText(next)
                                                 : ScheduleTr::tr("无法运行");
        // A task that never ran shows 未运行 as its last run and an empty last result, so a
        // bookkeeping last-run date is never shown as a real run.
        rows.append({task.name.trimmed(), task.number, planText(task), nextRun,
                     neverRan ? ScheduleTr::tr("未运行") : dateText(task.lately),
                     neverRan ? QString() : query.value(22).toString(),
                     over ? ScheduleTr::tr("已过期") : query.value(23).toString(),
                     dateText(task.createDate), query.value(24).toString()});
    }
    return rows;
}

// Tplan_2_frm uses this to ask before planning a second task for the same category.
Result<bool> TaskStore::categoryHasTask(const QString &categoryCode) const
{
    return NumberedRows::categoryUsed(m_context, QStringLiteral("t_sys_autoer"), categoryCode);
}
