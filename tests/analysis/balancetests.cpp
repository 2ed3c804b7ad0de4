#include "analysisfixture.h"

#include "analysis/ui/analyse_balance_frm.h"
#include "analysis/ui/analysischart.h"
#include "common/scriptedprompt.h"
#include "common/testhome.h"
#include "common/testmain.h"
#include "common/widgetsteps.h"
#include "data/ui/exporttoexcel.h"

#include <QAction>
#include <QFileInfo>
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
    void menusExportAndSaveTheChart();
};

namespace {

// The expense fixture, and incomes: one of this account, one of another account, one of the
// year before.
void fillBalance(TestHome &home)
{
    addMembers(home);
    addEntries(home, EntryKind::Payout);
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
    // Every account counts; other years never do; months without entries show 0.
    const QStringList year = {"2026-01|0.00|0.00|0.00",          "2026-02|0.00|2,000.00|-2,000.00",
                              "2026-03|1,000.00|147.30|852.70", "2026-04|0.00|5,010.00|-5,010.00",
                              "2026-05|0.00|310.00|-310.00",     "2026-06|0.00|1,000.00|-1,000.00",
                              "2026-07|50.00|0.00|50.00",        "2026-08|0.00|0.00|0.00",
                              "2026-09|0.00|0.00|0.00",          "2026-10|0.00|0.00|0.00",
                              "2026-11|0.00|0.00|0.00",          "2026-12|0.00|0.00|0.00"};
    QTest::newRow("every month") << QString() << year;
    QStringList withoutJuly = year;
    withoutJuly.removeAt(6);
    QTest::newRow("a month without its row") << "2026-07" << withoutJuly;
}

void BalanceTests::monthsOfTheCurrentYear()
{
    QFETCH(QString, missingMonth);
    QFETCH(QStringList, rows);
    TestHome home;
    ScriptedPrompt prompt;
    fillBalance(home);
    if (!missingMonth.isEmpty())
        home.exec("delete from t_sys_months where year_month = ?", {missingMonth});
    auto window = openBalance(home);
    QCOMPARE(window->objectName(), QString("Tanalyse_balance_frm"));
    QCOMPARE(window->windowTitle(), QString("财务收支平衡分析"));
    QCOMPARE(shownRows(*window->grid()->model()), rows);
    QStringList titles;
    for (int column = 0; column < window->grid()->model()->columnCount(); ++column)
        titles << window->grid()->model()->headerData(column, Qt::Horizontal).toString();
    QCOMPARE(titles, QStringList({"统计月份", "月收入", "月支出", "月节余"}));

    // The chart draws the balance of each listed month.
    const QList<QAbstractSeries *> series = window->chart()->chart()->series();
    QCOMPARE(series.size(), 1);
    const QList<QPointF> points = qobject_cast<QLineSeries *>(series[0])->points();
    QCOMPARE(points.size(), rows.size());
    QCOMPARE(points.at(1).y(), -2000.0);
    QCOMPARE(window->chart()->chart()->title(), QString("家庭财务收支平衡分析结果"));
    QVERIFY(prompt.messages.isEmpty());
}

void BalanceTests::yearComesFromTheClock()
{
    TestHome home(QDateTime(QDate(2025, 12, 31), QTime(23, 30)));
    fillBalance(home);
    auto window = openBalance(home);
    const QStringList rows = shownRows(*window->grid()->model());
    QCOMPARE(rows.size(), 12);
    QCOMPARE(rows.first(), QString("2025-01|0.00|0.00|0.00"));
    QCOMPARE(rows.last(), QString("2025-12|999.00|0.00|999.00"));
}

void BalanceTests::menusExportAndSaveTheChart()
{
    TestHome home;
    ScriptedPrompt prompt;
    fillBalance(home);
    auto window = openBalance(home);

    auto *gridMenu = child<QMenu>(window.get(), "PopupMenu1");
    emit window->grid()->customContextMenuRequested(QPoint(10, 10));
    QVERIFY(gridMenu->isVisible());
    gridMenu->close();
    const QString workbook = home.home() + "/balance.xlsx";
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
    QVERIFY(QFileInfo(home.home() + "/balance.bmp").size() > 0);
    QVERIFY(prompt.messages.isEmpty());
}

FINANCE_TEST_OBJECT(BalanceTests)
#include "balancetests.moc"
