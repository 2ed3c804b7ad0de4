/*
 * Tests DataSetConversion::convert on hand-made old rows. It turns the rows of one data set, given
 * in the column order that oldColumns yields for its plan, into rows of the plan's new columns, or
 * into a failure that names the offending value. oldRow fills every column a case does not mention
 * with a value that converts, so each row states only what it tests. edgeRows compares the counts
 * of read rows and unbookable amounts, then reads one probe column from every kept row to show
 * which rows survived and in what order. The last test covers the backup task, which comes out as
 * a schedule and an account rather than as a row.
 */
#include "common/testmain.h"
#include "upgrader/datasetconversion.h"
#include "upgrader/datasetplan.h"

#include <QHash>
#include <QTest>

namespace {

using Values = QHash<QString, QVariant>;

// An old row of the plan's columns: what is not given holds a value that converts.
QVariantList oldRow(const DataSetPlan &plan, const QStringList &columns, const Values &given)
{
    // Builds the row in the exact order of `columns`, because convert reads values by position.
    QVariantList row;
    for (const QString &name : columns) {
        if (given.contains(name)) {
            row << given.value(name);
            continue;
        }
        // A column of the old layout that the plan does not list gives a negative index and is
        // filled as text.
        const int at = plan.columnIndex(name);
        switch (at < 0 ? DataSetPlan::Value::Text : plan.columns.at(at).value) {
        case DataSetPlan::Value::Number:
        // A positive amount well under the limit, so default rows are never counted as bad
        // amounts.
        case DataSetPlan::Value::EntryAmount: row << 12.5; break;
        case DataSetPlan::Value::Date: row << QStringLiteral("2024-03-01"); break;
        case DataSetPlan::Value::DateTime: row << QStringLiteral("2024-03-01 08:00:00"); break;
        // An empty member code is accepted and kept empty, as the "nobody" task row below shows.
        case DataSetPlan::Value::MemberCode: row << QString(); break;
        case DataSetPlan::Value::Text: row << QStringLiteral("x"); break;
        }
    }
    return row;
}

// Old members by name and code, as the tool reads them from the old file.
const QHash<QString, QString> kMembers = {{QStringLiteral("爸爸"), QStringLiteral("CY1")},
                                          {QStringLiteral("CY1"), QStringLiteral("CY1")},
                                          {QStringLiteral("CY2"), QStringLiteral("CY2")}};

} // namespace

class DataSetConversionTests : public QObject
{
    Q_OBJECT
private slots:
    void edgeRows_data();
    void edgeRows();
    void backupTaskGivesItsSchedule();
};

void DataSetConversionTests::edgeRows_data()
{
    // Holds a DataSet cast to int; edgeRows casts it back.
    QTest::addColumn<int>("set");
    // Chooses the old layout through oldColumns: true gives task rows that carry autoer_type_cd,
    // false the layout without it.
    QTest::addColumn<bool>("typedTasks");
    QTest::addColumn<QList<Values>>("rows");
    QTest::addColumn<QString>("probe"); // the new column whose values show which rows are kept
    QTest::addColumn<QStringList>("kept");
    // The number of old rows the conversion reports as read, counting rows that are later dropped.
    QTest::addColumn<int>("read");
    QTest::addColumn<int>("badAmounts");
    // Empty means the conversion must succeed; otherwise its failure text must equal this exactly.
    QTest::addColumn<QString>("failure");

    const auto remark = [](const char *text, const QVariant &date, const QVariant &amount) {
        return Values{{QStringLiteral("income_remark"), QString::fromUtf8(text)},
                      {QStringLiteral("income_date"), date},
                      {QStringLiteral("income_amt"), amount}};
    };
    // Rows come out sorted by date: "a" has the earliest date and goes first, while "b" and "c"
    // share a day and keep the order they were read in.
    QTest::newRow("entries in date order, same days as read")
        << int(DataSet::Income) << false
        << QList<Values>{remark("b", "2024-02-01", 1), remark("a", "2023-12-31", 1),
                         remark("c", "2024-02-01", 1)}
        << "income_remark" << QStringList{"a", "b", "c"} << 3 << 0 << QString();
    // Zero, negative, non-numeric and 1e11 amounts are dropped and counted, giving 4 bad of 5
    // read. The text "0.01" converts and is kept.
    QTest::newRow("amounts that cannot be booked are left out and counted")
        << int(DataSet::Income) << false
        << QList<Values>{remark("zero", "2024-01-01", 0), remark("minus", "2024-01-02", -3),
                         remark("text", "2024-01-03", "abc"), remark("too big", "2024-01-04", 1e11),
                         remark("kept", "2024-01-05", "0.01")}
        << "income_remark" << QStringList{"kept"} << 5 << 4 << QString();
    // One undated entry fails the whole set, even though a dated entry came before it.
    QTest::newRow("an entry without a date stops the data set")
        << int(DataSet::Income) << false
        << QList<Values>{remark("dated", "2024-01-01", 1), remark("undated", QString(), 1)}
        << "income_remark" << QStringList() << 2 << 0 << "财务收入数据中有一笔帐务没有日期";
    // The first row is all defaults; the second fails, and the message gives its 1-based row
    // number, the column and the raw value.
    QTest::newRow("a date that cannot be read names its row and column")
        << int(DataSet::Warn) << false
        << QList<Values>{{}, {{QStringLiteral("begin_date"), QStringLiteral("next week")}}}
        << "warn_name" << QStringList() << 2 << 0
        << "财务预警设置数据第 2 行的 begin_date 无法迁升：next week";
    // The XB category is dropped and is not even counted as read (2, not 3), while " SR " matches
    // after its spaces are trimmed.
    QTest::newRow("only categories of the entry types")
        << int(DataSet::Item) << false
        << QList<Values>{{{QStringLiteral("item_cd"), QStringLiteral("ZC_01")},
                          {QStringLiteral("item_type_cd"), QStringLiteral("ZC")}},
                         {{QStringLiteral("item_cd"), QStringLiteral("XB_01")},
                          {QStringLiteral("item_type_cd"), QStringLiteral("XB")}},
                         {{QStringLiteral("item_cd"), QStringLiteral("SR_01")},
                          {QStringLiteral("item_type_cd"), QStringLiteral(" SR ")}}}
        << "item_cd" << QStringList{"ZC_01", "SR_01"} << 2 << 0 << QString();
    // A blank max_value becomes empty, but "much" cannot be read as a number and fails the set at
    // row 2.
    QTest::newRow("an empty number stays empty, an unreadable one stops")
        << int(DataSet::Item) << false
        << QList<Values>{{{QStringLiteral("item_cd"), QStringLiteral("ZC_01")},
                          {QStringLiteral("item_type_cd"), QStringLiteral("ZC")},
                          {QStringLiteral("max_value"), QStringLiteral(" ")}},
                         {{QStringLiteral("item_cd"), QStringLiteral("ZC_02")},
                          {QStringLiteral("item_type_cd"), QStringLiteral("ZC")},
                          {QStringLiteral("max_value"), QStringLiteral("much")}}}
        << "item_cd" << QStringList() << 2 << 0 << "科目数据第 2 行的 max_value 无法迁升：much";

    // A plain task of type JH_01 under a fixed expense category; only its name and member vary.
    const auto task = [](const char *name, const char *member) {
        return Values{{QStringLiteral("autoer_name"), QString::fromUtf8(name)},
                      {QStringLiteral("obj_cd"), QString::fromUtf8(member)},
                      {QStringLiteral("item_cd"), QStringLiteral("ZC_0101")},
                      {QStringLiteral("autoer_type_cd"), QStringLiteral("JH_01")}};
    };
    // A member name and a member code both resolve through kMembers, and an empty member stays
    // empty. A name missing from kMembers drops the task: 4 read, 3 kept.
    QTest::newRow("task members by name or code; unknown ones are left out")
        << int(DataSet::Autoer) << true
        << QList<Values>{task("by name", "爸爸"), task("by code", "CY2"), task("nobody", ""),
                         task("stranger", "邻居")}
        << "obj_cd" << QStringList{"CY1", "CY2", ""} << 4 << 0 << QString();
    // The JH_02 row is read (2) but yields no row; its schedule goes to backupSchedule instead.
    QTest::newRow("the backup task is no task row")
        << int(DataSet::Autoer) << true
        << QList<Values>{task("rent", "CY1"),
                         {{QStringLiteral("autoer_name"), QStringLiteral("数据库备份")},
                          {QStringLiteral("autoer_type_cd"), QStringLiteral("JH_02")}}}
        << "autoer_name" << QStringList{"rent"} << 2 << 0 << QString();
    // Without a type column, a task whose category is blank after trimming is taken for the backup
    // task.
    QTest::newRow("untyped files: the task without a category is the backup")
        << int(DataSet::Autoer) << false
        << QList<Values>{task("rent", "CY1"),
                         {{QStringLiteral("autoer_name"), QStringLiteral("备份")},
                          {QStringLiteral("item_cd"), QStringLiteral(" ")}}}
        << "autoer_name" << QStringList{"rent"} << 2 << 0 << QString();
}

void DataSetConversionTests::edgeRows()
{
    QFETCH(int, set);
    QFETCH(bool, typedTasks);
    QFETCH(QList<Values>, rows);
    QFETCH(QString, probe);
    QFETCH(QStringList, kept);
    QFETCH(int, read);
    QFETCH(int, badAmounts);
    QFETCH(QString, failure);

    const DataSetPlan &plan = DataSetPlan::of(DataSet(set));
    // The old column list depends on the layout, so the rows below must be built from it and not
    // from plan.columns.
    const QStringList columns = DataSetConversion::oldColumns(plan, typedTasks);
    OldLedger::Rows old;
    for (const Values &given : std::as_const(rows))
        old << oldRow(plan, columns, given);

    const Result<ConvertedSet> converted = DataSetConversion::convert(plan, columns, old, kMembers);
    // A failing case ends here; no counts are compared after a failure.
    if (!failure.isEmpty()) {
        QVERIFY(!converted);
        QCOMPARE(converted.failure().text, failure);
        return;
    }
    QVERIFY2(converted.ok(), qPrintable(converted.failure().text));
    QCOMPARE(converted->read, read);
    QCOMPARE(converted->badAmounts, badAmounts);
    // The probe is looked up in the new plan, because converted rows follow plan.columns and not
    // the old order.
    const int at = plan.columnIndex(probe);
    QVERIFY(at >= 0);
    QStringList probed;
    for (const QVariantList &row : converted->rows) {
        // Each converted row holds one value per new column, whatever the old layout was.
        QCOMPARE(row.size(), plan.columns.size());
        probed << row.at(at).toString();
    }
    QCOMPARE(probed, kept);
}

// The old backup task hands over its schedule, converted, and the account it ran under.
void DataSetConversionTests::backupTaskGivesItsSchedule()
{
    // Uses the typed layout so that autoer_type_cd can mark the row as the backup task.
    const DataSetPlan &plan = DataSetPlan::of(DataSet::Autoer);
    const QStringList columns = DataSetConversion::oldColumns(plan, true);
    // The begin date is given as a date-time, the end date is empty, and the last-run date uses
    // slashes, so each of them goes through a different conversion.
    const OldLedger::Rows old = {
        oldRow(plan, columns,
               {{QStringLiteral("autoer_type_cd"), QStringLiteral("JH_02")},
                {QStringLiteral("account_cd"), QStringLiteral("ZH7")},
                {QStringLiteral("begin_date"), QDateTime(QDate(2021, 5, 6), QTime(13, 0))},
                {QStringLiteral("end_date"), QString()},
                {QStringLiteral("lately_date"), QStringLiteral("2023/4/5")},
                {QStringLiteral("cyc_unit"), QStringLiteral("ZQ_03")},
                {QStringLiteral("cyc_days"), 2}})};
    const Result<ConvertedSet> converted = DataSetConversion::convert(plan, columns, old, kMembers);
    QVERIFY2(converted.ok(), qPrintable(converted.failure().text));
    // The backup task adds no task row of its own.
    QVERIFY(converted->rows.isEmpty());
    QVERIFY(converted->backupSchedule.has_value());
    QCOMPARE(converted->backupAccount, QStringLiteral("ZH7"));
    const QVariantList &schedule = *converted->backupSchedule;
    // The schedule follows scheduleColumns: begin, end, last run, cycle unit, cycle length.
    QCOMPARE(schedule.size(), DataSetConversion::scheduleColumns().size());
    // The date-time loses its time of day and comes back as an ISO date; the slash date is written
    // the same way.
    QCOMPARE(schedule.at(0).toString(), QStringLiteral("2021-05-06"));
    // An empty end date becomes null, not an empty string.
    QVERIFY(schedule.at(1).isNull());
    QCOMPARE(schedule.at(2).toString(), QStringLiteral("2023-04-05"));
    QCOMPARE(schedule.at(3).toString(), QStringLiteral("ZQ_03"));
    QCOMPARE(schedule.at(4).toString(), QStringLiteral("2"));

    // A schedule that cannot be read stops the data set, naming the task and the value.
    const OldLedger::Rows broken = {
        oldRow(plan, columns,
               {{QStringLiteral("autoer_type_cd"), QStringLiteral("JH_02")},
                {QStringLiteral("begin_date"), QStringLiteral("soon")}})};
    const Result<ConvertedSet> refused = DataSetConversion::convert(plan, columns, broken, kMembers);
    QVERIFY(!refused);
    // The failure names the backup task instead of a row number, because the task gives no row.
    QCOMPARE(refused.failure().text,
             QStringLiteral("自动录入设置数据中数据库备份任务的 begin_date 无法迁升：soon"));
}

FINANCE_TEST_OBJECT(DataSetConversionTests)
#include "tst_datasetconversion.moc"
