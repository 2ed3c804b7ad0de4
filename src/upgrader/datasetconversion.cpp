/*
 * Converts the rows read from an old ledger for one data set into the values the new file stores,
 * reading and writing no file. convert first drops rows whose entry type is neither ZC nor SR. It
 * then takes out the automatic backup task and keeps its schedule and account apart. Each
 * remaining row is then converted column by column through DataSetPlan::converted, with member
 * names resolved through memberCodes. Rows with an amount that cannot be booked, or with an
 * unknown member, are left out; any other value that cannot be converted fails the whole set.
 * Entries end up sorted by date, and an entry without a date fails the set.
 */
#include "upgrader/datasetconversion.h"

#include "upgrader/datasetplan.h"
#include "upgrader/upgradertr.h"

#include <QDate>

#include <algorithm>
#include <functional>

namespace {

bool isEntryType(const QVariant &value)
{
    // Values are trimmed before the test, so padded codes from the old file still count as
    // entries.
    const QString type = value.toString().trimmed();
    return type == QLatin1String("ZC") || type == QLatin1String("SR");
}

// Which old tasks are the automatic backup: those the old file types so, and in files that
// type no task, the one without a category, which could never write an entry.
std::function<bool(const QVariantList &)> backupTaskTest(const DataSetPlan &plan,
                                                        const QStringList &oldColumns)
{
    // type is -1 when the file has no task type column; every row is then judged by its category
    // alone.
    const int type = int(oldColumns.indexOf(plan.taskTypeColumn));
    const int category = int(oldColumns.indexOf(QStringLiteral("item_cd")));
    return [type, category](const QVariantList &row) {
        // A row typed with the backup type is a backup, and a row with any other type is not, even
        // without a category; an untyped row is a backup only when item_cd is blank.
        const QString typeCode = type >= 0 ? row.at(type).toString().trimmed() : QString();
        if (!typeCode.isEmpty())
            return typeCode == DataSetPlan::backupTaskType();
        return row.at(category).toString().trimmed().isEmpty();
    };
}

Result<QVariantList> backupSchedule(const DataSetPlan &plan, const QVariantList &oldRow)
{
    QVariantList values;
    for (const QString &name : DataSetConversion::scheduleColumns()) {
        // Reading the old row at the plan's index works because convert's rows hold the plan's
        // columns first, in plan order.
        const int at = plan.columnIndex(name);
        const DataSetPlan::Column &column = plan.columns.at(at);
        const std::optional<QVariant> value = DataSetPlan::converted(column.value, oldRow.at(at));
        if (!value)
            return Failure{UpgraderTr::tr("%1中数据库备份任务的 %2 无法迁升：%3")
                               .arg(DataSets::caption(plan.set), column.oldName,
                                    oldRow.at(at).toString())};
        values << *value;
    }
    return values;
}

} // namespace

namespace DataSetConversion {

QStringList oldColumns(const DataSetPlan &plan, bool fileHasTaskType, bool withPurses)
{
    QStringList columns = plan.oldColumnNames();
    // The task type is appended after the plan's columns, so the plan's indexes stay valid.
    if (!plan.taskTypeColumn.isEmpty() && fileHasTaskType)
        columns << plan.taskTypeColumn;
    if (plan.entryKind && withPurses)
        columns << EntryKinds::prefix(*plan.entryKind) + QStringLiteral("_no") << QStringLiteral("purse_cd");
    return columns;
}

bool resolvesMembers(const DataSetPlan &plan)
{
    return std::any_of(plan.columns.cbegin(), plan.columns.cend(), [](const DataSetPlan::Column &column) {
        return column.value == DataSetPlan::Value::MemberCode;
    });
}

const QStringList &scheduleColumns()
{
    static const QStringList columns = {
        QStringLiteral("begin_date"), QStringLiteral("end_date"), QStringLiteral("lately_date"),
        QStringLiteral("cyc_unit"),   QStringLiteral("cyc_days"), QStringLiteral("run_days"),
        QStringLiteral("pause_days")};
    return columns;
}

Result<ConvertedSet> convert(const DataSetPlan &plan, const QStringList &oldColumns,
                             OldLedger::Rows rows, const QHash<QString, QString> &memberCodes)
{
    const QString caption = DataSets::caption(plan.set);
    if (!plan.entryTypeColumn.isEmpty()) {
        const int type = int(oldColumns.indexOf(plan.entryTypeColumn));
        // Filtering first means read counts only entry rows, and row numbers in failures count
        // among the rows that remain.
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [type](const QVariantList &row) { return !isEntryType(row.at(type)); }),
                   rows.end());
    }
    ConvertedSet result;
    result.read = int(rows.size());
    if (!plan.taskTypeColumn.isEmpty()) {
        const auto isBackup = backupTaskTest(plan, oldColumns);
        // Only the first matching row supplies the schedule, but every row the test matches is
        // removed below.
        const auto backup = std::find_if(rows.cbegin(), rows.cend(), isBackup);
        if (backup != rows.cend()) {
            const Result<QVariantList> schedule = backupSchedule(plan, *backup);
            if (!schedule)
                return schedule.failure();
            result.backupSchedule = *schedule;
            result.backupAccount = backup->at(plan.columnIndex(QStringLiteral("account_cd"))).toString();
        }
        rows.erase(std::remove_if(rows.begin(), rows.end(), isBackup), rows.end());
    }

    result.rows.reserve(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        QVariantList values;
        values.reserve(plan.columns.size());
        bool keep = true;
        // Once keep turns false, the loop stops, so later columns of a dropped row are not checked
        // and cannot fail the set.
        for (int c = 0; c < plan.columns.size() && keep; ++c) {
            const DataSetPlan::Column &column = plan.columns.at(c);
            const QVariant &old = rows.at(r).at(c);
            if (column.value == DataSetPlan::Value::MemberCode) {
                // A task for a member the old ledger does not know is left out; one for
                // nobody stays one for nobody.
                const QString name = old.toString();
                if (name.isEmpty())
                    values << QStringLiteral("");
                else if (const auto found = memberCodes.constFind(name); found != memberCodes.cend())
                    values << *found;
                else
                    keep = false;
                // Skips the general conversion; a row dropped for an unknown member is not counted
                // in badAmounts.
                continue;
            }
            const std::optional<QVariant> value = DataSetPlan::converted(column.value, old);
            // Only a failure in an EntryAmount column drops the row and counts it; a failure in
            // any other column ends the conversion below.
            if (!value && column.value == DataSetPlan::Value::EntryAmount) {
                // Booked, it would falsify every total it enters; the user hears how many.
                ++result.badAmounts;
                keep = false;
                continue;
            }
            if (!value)
                return Failure{UpgraderTr::tr("%1第 %2 行的 %3 无法迁升：%4")
                                   .arg(caption)
                                   .arg(r + 1)
                                   .arg(column.oldName, old.toString())};
            values << *value;
        }
        // More old columns than plan columns plus one means both number and purse were read, since
        // a task type alone adds only one; they are appended after the plan's values, at
        // oldEntryNumberAt and entryPurseAt.
        if (keep && plan.entryKind && oldColumns.size() > plan.columns.size() + 1) {
            const QVariantList &row = rows.at(r);
            values << row.at(oldColumns.size() - 2).toString() << row.at(oldColumns.size() - 1).toString();
        }
        if (keep)
            result.rows << values;
    }
    if (plan.entryKind) {
        // Entries are written in date order, as the old ledger listed them.
        std::stable_sort(result.rows.begin(), result.rows.end(),
                         [](const QVariantList &a, const QVariantList &b) {
                             // Dates are compared as text, which orders ISO dates correctly;
                             // stable_sort keeps the old order among entries of the same day.
                             return a.at(0).toString() < b.at(0).toString();
                         });
        // The check runs over all kept rows, so a single empty or invalid date fails the whole set
        // instead of dropping one row.
        const bool undated = std::any_of(result.rows.cbegin(), result.rows.cend(), [](const QVariantList &row) {
            return !QDate::fromString(row.at(0).toString(), Qt::ISODate).isValid();
        });
        if (undated)
            return Failure{UpgraderTr::tr("%1中有一笔帐务没有日期").arg(caption)};
    }
    return result;
}

} // namespace DataSetConversion
