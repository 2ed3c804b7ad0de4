/*
 * Tests the analysis layer below the windows: the first and last days from MonthDay::getMonthDay,
 * the amount texts of AnalysisAmounts, and the statements AnalysisQuery builds. The statement
 * tests fill a TestHome, build a query for a kind and dimension, and call connectSqlStr with a
 * filter. They check that filter values travel as bound values, and that SQLite's plan reads
 * grouped totals from the expected covering index. Kinds and dimensions pass through the data
 * tables as int and are cast back.
 */
#include "analysisfixture.h"

#include "analysis/analysisamounts.h"
#include "analysis/analysisquery.h"
#include "analysis/monthday.h"
#include "common/testhome.h"
#include "common/testmain.h"

#include <QSqlQuery>
#include <QTest>

using namespace AnalysisFixture;

class StatementTests : public QObject
{
    Q_OBJECT
private slots:
    void getMonthDay_data();
    void getMonthDay();
    void amountTexts_data();
    void amountTexts();
    void valuesAreBoundNeverWritten_data();
    void valuesAreBoundNeverWritten();
    void groupsAreSummedFromTheirOwnIndex_data();
    void groupsAreSummedFromTheirOwnIndex();
};

void StatementTests::getMonthDay_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QDate>("day");
    // Kind 0 asks for the month's first day and 99 for its last; any other kind, a month outside 1
    // to 12, or a text without a month yields an invalid QDate. One- and two-digit months are both
    // accepted, and 2024-02 gives 29 for a leap year.
    QTest::newRow("first, picker form") << 0 << "2026-3" << QDate(2026, 3, 1);
    QTest::newRow("first, two digits") << 0 << "2026-03" << QDate(2026, 3, 1);
    QTest::newRow("last of February") << 99 << "2026-2" << QDate(2026, 2, 28);
    QTest::newRow("last of a leap February") << 99 << "2024-02" << QDate(2024, 2, 29);
    QTest::newRow("last of December") << 99 << "2026-12" << QDate(2026, 12, 31);
    QTest::newRow("other kind") << 5 << "2026-3" << QDate();
    QTest::newRow("month 13") << 0 << "2026-13" << QDate();
    QTest::newRow("no month") << 99 << "2026" << QDate();
}

void StatementTests::getMonthDay()
{
    QFETCH(int, kind);
    QFETCH(QString, month);
    QFETCH(QDate, day);
    QCOMPARE(MonthDay::getMonthDay(kind, month), day);
}

void StatementTests::amountTexts_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown"); // totals and averages alike
    // Both texts must show two decimals with thousands separators: 0.1 + 0.2 is
    // 0.30000000000000004 in binary, 21248.07 - 20788.1 lands just off 459.97, and 310 / 30 is
    // 10.333…; -0.001 must read 0.00 with no minus sign.
    QTest::newRow("binary noise") << 0.1 + 0.2 << "0.30";
    QTest::newRow("noise of a difference") << 21248.07 - 20788.1 << "459.97";
    QTest::newRow("a third") << 310.0 / 30 << "10.33";
    QTest::newRow("thousands") << 1234.5 << "1,234.50";
    QTest::newRow("large") << 1234567.5 << "1,234,567.50";
    QTest::newRow("a milliard") << 1e9 << "1,000,000,000.00";
    QTest::newRow("negative") << -2000.0 << "-2,000.00";
    QTest::newRow("tiny negative") << -0.001 << "0.00";
}

void StatementTests::amountTexts()
{
    QFETCH(double, value);
    QFETCH(QString, shown);
    QCOMPARE(AnalysisAmounts::totalText(value), shown);
    QCOMPARE(AnalysisAmounts::averageText(value), shown);
}

void StatementTests::valuesAreBoundNeverWritten_data()
{
    QTest::addColumn<int>("dimension");
    for (const auto dimension : {AnalysisDimension::ByDate, AnalysisDimension::ByItem,
                                 AnalysisDimension::ByMember, AnalysisDimension::Composite})
        QTest::newRow(qPrintable(QString::number(int(dimension)))) << int(dimension);
}

// A member name with a quote selects like any other; the account, the dates and the codes
// travel as bound values, never inside the statement's text.
void StatementTests::valuesAreBoundNeverWritten()
{
    QFETCH(int, dimension);
    TestHome home;
    fill(home);
    const AnalysisQuery query(home.context(), EntryKind::Payout, AnalysisDimension(dimension));
    const Result<SqlStatement> statement = query.connectSqlStr(span("大类百", all, "O'Neil"));
    QVERIFY(statement.ok());
    // Each literal would show up in the text if spliced in: the account, the span's first day and
    // the first day after it, the item and member codes, and the quoted name.
    for (const char *value : {"ZH_001", "2026-03-01", "2026-06-01", "ZC_100", "CY5", "O'Neil"})
        QVERIFY2(!statement->text.contains(value), value);
    // entries() resolves the same filter to codes and an inclusive day range: 大类百 and O'Neil
    // become ZC_100 and CY5, and March to May becomes 2026-03-01 to 2026-05-31.
    const Result<AnalysisStatements::Entries> entries =
        query.entries(span("大类百", all, "O'Neil"));
    QVERIFY(entries.ok());
    QCOMPARE(entries->itemCode, QString("ZC_100"));
    QCOMPARE(entries->memberCode, QString("CY5"));
    QCOMPARE(entries->firstDay, QDate(2026, 3, 1));
    QCOMPARE(entries->lastDay, QDate(2026, 5, 31));
}

void StatementTests::groupsAreSummedFromTheirOwnIndex_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("dimension");
    QTest::addColumn<QString>("big");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("index");
    // Each kind gets four rows, by item and by member, each with and without a narrowing pick in
    // the other list, and all expect the index named from the kind's prefix.
    for (const EntryKind kind : {EntryKind::Payout, EntryKind::Income}) {
        const QString p = EntryKinds::prefix(kind);
        const auto row = [&](const char *name, AnalysisDimension dimension, const QString &big,
                             const QString &member, const QString &index) {
            QTest::newRow(qPrintable(p + QLatin1Char(' ') + QLatin1String(name)))
                << int(kind) << int(dimension) << big << member << index;
        };
        row("by category", AnalysisDimension::ByItem, all, all, "ix_" + p + "_item_totals");
        row("by category of a member", AnalysisDimension::ByItem, all, "爸爸", "ix_" + p + "_item_totals");
        row("by member", AnalysisDimension::ByMember, all, all, "ix_" + p + "_member_totals");
        row("by member of a category", AnalysisDimension::ByMember, "宠物", all, "ix_" + p + "_member_totals");
    }
}

// Summing every entry of the span and sorting them by group costs as much as the ledger is
// long; each group's own run of the index reads only its entries, already in order, and
// never the rows.
void StatementTests::groupsAreSummedFromTheirOwnIndex()
{
    QFETCH(int, kind);
    QFETCH(int, dimension);
    QFETCH(QString, big);
    QFETCH(QString, member);
    QFETCH(QString, index);
    TestHome home;
    fill(home);
    const AnalysisQuery query(home.context(), EntryKind(kind), AnalysisDimension(dimension));
    const Result<SqlStatement> statement = query.connectSqlStr(span(big, all, member));
    QVERIFY(statement.ok());
    // The prefix makes SQLite return the plan instead of results; the same bound values are
    // passed, so the planner sees the statement as it runs.
    const SqlStatement plan(QStringLiteral("explain query plan ") + statement->text, statement->values);
    QSqlQuery run = home.context().data().newQuery();
    QVERIFY(home.context().data().exeQuery(plan, run));
    QStringList entrySteps;
    while (run.next()) {
        // Column 3 of SQLite's plan output is the detail text; only steps naming the alias e,
        // inside or at the end, are the ones reading entries.
        const QString step = run.value(3).toString();
        if (step.contains(QLatin1String(" e ")) || step.endsWith(QLatin1String(" e")))
            entrySteps << step;
    }
    QVERIFY(!entrySteps.isEmpty());
    // Each such step must be a search answered by the covering index alone; a SCAN of e, another
    // index, or a lookup of table rows fails with the step as message.
    for (const QString &step : std::as_const(entrySteps))
        QVERIFY2(step.startsWith("SEARCH e USING COVERING INDEX " + index + " ("), qPrintable(step));
}

FINANCE_TEST_OBJECT(StatementTests)
#include "statementtests.moc"
