/*
 * Tests the yearly income-and-expense balance window. Each test fills a fresh TestHome with the
 * shared expense fixture plus three incomes, opens the window as a child at a fixed size, and
 * reads back the grid, the chart, the year picker and the exports. The grid holds one row per
 * month listed for the year, then a "合计" row, and the chart draws those same months as two bar
 * sets and a line. ScriptedPrompt supplies the replies and file paths the dialogs ask for, and its
 * recorded messages must stay empty.
 */
#include "analysisfixture.h"

#include "analysis/ui/analyse_balance_frm.h"
#include "analysis/ui/analysischart.h"
#include "common/scriptedprompt.h"
#include "common/testhome.h"
#include "common/testmain.h"
#include "common/widgetsteps.h"
#include "common/workbookreader.h"
#include "data/ui/exporttoexcel.h"

#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QComboBox>
#include <QFileInfo>
#include <QImageReader>
#include <QLineSeries>
#include <QMenu>
#include <QTableView>
#include <QTest>

using namespace AnalysisFixture;
using namespace WidgetSteps;

class BalanceTests : public QObject
{
    Q_OBJECT
private slots:
    void monthsOfTheCurrentYear_data();
    void monthsOfTheCurrentYear();
    void yearComesFromTheClock();
    void anotherYearIsPicked();
    void menusExportAndSaveTheChart();
    void exportedAmountsAddUpToTheTotal();
};

namespace {

// The expense fixture, and incomes: one of this account, one of another account, one of the
// year before.
void fillBalance(TestHome &home)
{
    addMembers(home);
    addEntries(home, EntryKind::Payout);
    // SR1 adds 1,000 to March. SR2 falls in July on ZH_002 and SR3 in December 2025, so the
    // monthly rows show that other accounts count and that other years stay out.
    home.exec("insert into t_income(income_no,income_date,income_account_cd,income_item_cd,"
              "income_amt,income_obj_cd,income_remark,create_date,isauto) values"
              " ('SR1','2026-03-05','ZH_001','SR_0101',1000,'CY1','','2026-03-05 08:00:00','0'),"
              " ('SR2','2026-07-01','ZH_002','SR_0101',50,'','','2026-07-01 08:00:00','0'),"
              " ('SR3','2025-12-31','ZH_001','SR_0101',999,'','','2025-12-31 08:00:00','0')");
}

std::unique_ptr<Tanalyse_balance_frm> openBalance(TestHome &home)
{
    return showAsChild(std::make_unique<Tanalyse_balance_frm>(home.context()), QSize(1254, 700));
}

} // namespace

void BalanceTests::monthsOfTheCurrentYear_data()
{
    QTest::addColumn<QString>("missingMonth");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("total");
    // Every account counts; other years never do; months without entries show 0.
    const QStringList year = {"2026-01|0.00|0.00|0.00",          "2026-02|0.00|2,000.00|-2,000.00",
                              "2026-03|1,000.00|147.30|852.70", "2026-04|0.00|5,010.00|-5,010.00",
                              "2026-05|0.00|310.00|-310.00",     "2026-06|0.00|1,000.00|-1,000.00",
                              "2026-07|50.00|0.00|50.00",        "2026-08|0.00|0.00|0.00",
                              "2026-09|0.00|0.00|0.00",          "2026-10|0.00|0.00|0.00",
                              "2026-11|0.00|0.00|0.00",          "2026-12|0.00|0.00|0.00"};
    // Traced from the fixture, expenses are 2,000 (Feb) + 147.30 + 5,010 + 310 + 1,000 = 8,467.30
    // and incomes are 1,000 + 50 = 1,050, so the balance is −7,417.30.
    QTest::newRow("every month") << QString() << year << "合计|1,050.00|8,467.30|-7,417.30";
    QStringList withoutJuly = year;
    withoutJuly.removeAt(6);
    // Index 6 is 2026-07. Without its t_sys_months row, July disappears from the grid and its 50
    // leaves the income total (1,000, balance −7,467.30). The expense total stays 8,467.30 because
    // no expense falls in July, so the listed months decide what is counted.
    QTest::newRow("a month without its row") << "2026-07" << withoutJuly
                                              << "合计|1,000.00|8,467.30|-7,467.30";
}

void BalanceTests::monthsOfTheCurrentYear()
{
    QFETCH(QString, missingMonth);
    QFETCH(QStringList, rows);
    QFETCH(QString, total);
    TestHome home;
    ScriptedPrompt prompt;
    fillBalance(home);
    if (!missingMonth.isEmpty())
        home.exec("delete from t_sys_months where year_month = ?", {missingMonth});
    auto window = openBalance(home);
    QCOMPARE(window->objectName(), QString("Tanalyse_balance_frm"));
    QCOMPARE(window->windowTitle(), QString("财务收支平衡分析"));
    QCOMPARE(shownRows(*window->grid()->model()), rows + QStringList{total});
    QStringList titles;
    for (int column = 0; column < window->grid()->model()->columnCount(); ++column)
        titles << window->grid()->model()->headerData(column, Qt::Horizontal).toString();
    QCOMPARE(titles, QStringList({"统计月份", "月收入", "月支出", "月节余"}));

    // The chart draws each listed month's incomes and expenses as bars, its balance as a line.
    QChart *chart = window->chart()->chart();
    // Series are looked up by object name, so renaming "Series1" or "bars" in the window breaks
    // these lookups.
    auto *line = window->chart()->chart()->findChild<QLineSeries *>("Series1");
    QVERIFY(line);
    QCOMPARE(line->name(), QString("月节余"));
    const QList<QPointF> points = line->points();
    // There is one point per listed month, 12 or 11. Index 1 is February, whose only entry is the
    // 2,000 expense.
    QCOMPARE(points.size(), rows.size());
    QCOMPARE(points.at(1).y(), -2000.0);
    auto *bars = window->chart()->chart()->findChild<QBarSeries *>("bars");
    QVERIFY(bars);
    QCOMPARE(bars->count(), 2);
    QCOMPARE(bars->barSets().at(0)->label(), QString("月收入"));
    QCOMPARE(bars->barSets().at(1)->label(), QString("月支出"));
    QCOMPARE(bars->barSets().at(0)->count(), rows.size());
    // Index 2 is March in both data rows, since the removed month comes later: SR1's 1,000 of
    // income against 147.30 of expenses.
    QCOMPARE(bars->barSets().at(0)->at(2), 1000.0);
    QCOMPARE(bars->barSets().at(1)->at(2), 147.3);
    QVERIFY(chart->legend()->isVisible());
    QCOMPARE(window->chart()->monthLabels().first(), QString("1月"));
    QCOMPARE(chart->title(), QString("家庭财务收支平衡分析结果"));
    QVERIFY(prompt.messages.isEmpty());
}

void BalanceTests::yearComesFromTheClock()
{
    // The clock is set to the last evening of 2025, so the window opens on 2025 even though the
    // data reach into 2026.
    TestHome home(QDateTime(QDate(2025, 12, 31), QTime(23, 30)));
    fillBalance(home);
    auto window = openBalance(home);
    const QStringList rows = shownRows(*window->grid()->model());
    QCOMPARE(rows.size(), 13);
    QCOMPARE(rows.first(), QString("2025-01|0.00|0.00|0.00"));
    // December 2025 holds only SR3's 999, and none of the 2026 amounts leak into any 2025 row.
    QCOMPARE(rows.at(11), QString("2025-12|999.00|0.00|999.00"));
    QCOMPARE(rows.last(), QString("合计|999.00|0.00|999.00"));
    QCOMPARE(window->yearPicker()->currentText(), QString("2025"));
}

void BalanceTests::anotherYearIsPicked()
{
    TestHome home;
    ScriptedPrompt prompt;
    fillBalance(home);
    // ZC90 is the only 2019 entry and sits on the other account, ZH_002, so seeing 2019 offered
    // shows that years come from every account.
    home.exec("insert into t_payout(payout_no,payout_date,payout_account_cd,payout_item_cd,"
              "payout_amt,payout_obj_cd,create_date,isauto) values"
              " ('ZC90','2019-08-08','ZH_002','ZC_0101',80,'','2019-08-08 08:00:00','0')");
    auto window = openBalance(home);
    // The years with entries of any account, newest first; the current one shown.
    QComboBox *years = window->yearPicker();
    QStringList offered;
    for (int i = 0; i < years->count(); ++i)
        offered << years->itemText(i);
    QCOMPARE(offered, QStringList({"2026", "2025", "2019"}));
    QCOMPARE(window->year(), 2026);

    // QComboBox emits activated only for a user's choice, never for setCurrentIndex, so the test
    // emits it itself to act as the user.
    years->setCurrentIndex(2);
    emit years->activated(2);
    QCOMPARE(window->year(), 2019);
    const QStringList rows = shownRows(*window->grid()->model());
    QCOMPARE(rows.size(), 13);
    // Index 7 is August, holding the year's only entry: 80 of expenses.
    QCOMPARE(rows.at(7), QString("2019-08|0.00|80.00|-80.00"));
    QCOMPARE(rows.last(), QString("合计|0.00|80.00|-80.00"));
    QCOMPARE(window->chart()->chart()->findChild<QLineSeries *>("Series1")->points().at(7).y(), -80.0);
    QVERIFY(window->chart()->tipAt(QPoint(1, 1)).isEmpty());
    QVERIFY(prompt.messages.isEmpty());
}

void BalanceTests::menusExportAndSaveTheChart()
{
    TestHome home;
    ScriptedPrompt prompt;
    fillBalance(home);
    auto window = openBalance(home);

    // The menus are found by object name before they are shown, and the context-menu signal is
    // emitted directly instead of simulating a right click.
    auto *gridMenu = child<QMenu>(window.get(), "PopupMenu1");
    emit window->grid()->customContextMenuRequested(QPoint(10, 10));
    QVERIFY(gridMenu->isVisible());
    gridMenu->close();
    const QString workbook = home.home() + "/balance.xlsx";
    // Replies and paths are queued before the action fires. proposedPaths records the names the
    // window offered, in order: value(0) for the workbook here, value(1) for the picture below.
    prompt.answers << true << false;
    prompt.files << workbook;
    gridMenu->findChild<QAction *>("N1")->trigger();
    QVERIFY(QFileInfo(prompt.proposedPaths.value(0))
                .fileName()
                .startsWith(SpreadsheetExport::withTodaysDate("收支平衡分析数据导出_") + "_WJ"));
    QVERIFY(QFileInfo(workbook).size() > 0);

    auto *chartMenu = child<QMenu>(window.get(), "PopupMenu2");
    emit window->chart()->customContextMenuRequested(QPoint(10, 10));
    QVERIFY(chartMenu->isVisible());
    chartMenu->close();
    prompt.files << home.home() + "/balance.bmp";
    chartMenu->findChild<QAction *>("N2")->trigger();
    QCOMPARE(QFileInfo(prompt.proposedPaths.value(1)).fileName(),
             SpreadsheetExport::withTodaysDate("收支平衡图形分析结果_"));
    // A bitmap when the user asks for one, at the printing size.
    QImageReader saved(home.home() + "/balance.bmp");
    QCOMPARE(saved.format(), QByteArray("bmp"));
    QCOMPARE(saved.size().width(), 1600);
    QVERIFY(prompt.messages.isEmpty());
}

// The workbook holds the months' amounts as numbers that a spreadsheet adds up to the grid's
// "合计"; the "合计" row itself is left to the spreadsheet.
void BalanceTests::exportedAmountsAddUpToTheTotal()
{
    TestHome home;
    ScriptedPrompt prompt;
    fillBalance(home);
    auto window = openBalance(home);
    const QString workbook = home.home() + "/balance.xlsx";
    prompt.answers << true << false;
    prompt.files << workbook;
    window->exportRows();
    const WorkbookSheet sheet = WorkbookSheet::read(workbook);
    QCOMPARE(sheet.text("A1"), QString("统计月份"));
    QCOMPARE(sheet.text("A2"), QString("2026-01"));
    // Row 1 holds the titles and the column from row 2 has exactly 12 cells, so only the months
    // were written.
    QCOMPARE(sheet.column("A", 2).size(), 12);
    const QAbstractItemModel *grid = window->grid()->model();
    const int totalRow = grid->rowCount() - 1;
    QCOMPARE(grid->index(totalRow, 0).data().toString(), QString("合计"));
    for (const QString letter : {"B", "C", "D"}) {
        double sum = 0;
        for (const QString &ref : sheet.column(letter, 2)) {
            QCOMPARE(sheet.cells.value(ref).kind, WorkbookSheet::Cell::Kind::Number);
            QCOMPARE(sheet.numberFormat(ref), QString("#,##0.00"));
            sum += sheet.cells.value(ref).number;
        }
        // 'B' − 'A' = 1, so B, C and D map to grid columns 1 to 3: income, expenses, balance.
        const int column = letter.at(0).unicode() - 'A';
        // The grid shows text such as "1,050.00". Stripped of commas it reads 1050, which the
        // income cells, 1,000 + 50 and zeros, must add up to.
        QCOMPARE(sum, grid->index(totalRow, column).data().toString().remove(',').toDouble());
    }
    // D3 is February (row 2 is January): 0 − 2,000.
    QCOMPARE(sheet.cells.value("D3").number, -2000.0);
    QVERIFY(prompt.messages.isEmpty());
}

FINANCE_TEST_OBJECT(BalanceTests)
#include "balancetests.moc"
