/*
 * Drives AnalysisWindow for both entry kinds and all four dimensions over the fixture ledger. It
 * checks grid rows against expected rows plus a 合计 row computed by totalRow, the average as total
 * over thirty, an empty span, combo box defaults and refills, the pie and line charts, the chart
 * band, the proposed export and image names, and a failing statement. Each test fills its own
 * TestHome, opens a window with openWindow and runs it with analyse. Details tests install
 * QueryShell in the Shell's place, which records every query window it is asked for.
 * ScriptedPrompt answers and records dialogs.
 */
#include "analysisfixture.h"

#include "data/amounts.h"
#include "analysis/ui/analysischart.h"
#include "analysis/ui/analysischartband.h"
#include "analysis/ui/analysisfilterbar.h"
#include "analysis/ui/analysiswindow.h"
#include "common/scriptedprompt.h"
#include "common/testhome.h"
#include "common/testmain.h"
#include "common/widgetsteps.h"
#include "data/appcontext.h"
#include "data/ui/exporttoexcel.h"
#include "data/ui/shell.h"
#include "data/ui/sqlrowsmodel.h"
#include "ledger/entrylistmodel.h"
#include "ledger/ui/entrylistview.h"
#include "query/ui/income_qry_frm.h"
#include "query/ui/payout_qry_frm.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <map>
#include <memory>

using namespace AnalysisFixture;
using namespace WidgetSteps;

// Lets EntryKind and AnalysisDimension serve directly as QTest data columns here, rather than as
// int.
Q_DECLARE_METATYPE(EntryKind)
Q_DECLARE_METATYPE(AnalysisDimension)

class WindowTests : public QObject
{
    Q_OBJECT
private slots:
    void tablesOfEachWindow_data();
    void tablesOfEachWindow();
    void averageIsTheTotalOverThirty();
    void startAfterEndGivesNothingToSee_data();
    void startAfterEndGivesNothingToSee();
    void detailsListTheSameEntries_data();
    void detailsListTheSameEntries();
    void opensOnTheStartMonthWithAll();
    void bigPickRefillsTheSmallList();
    void pieSlicesCarryNameAndPercentage();
    void lineFollowsTheMonths();
    void chartBandFoldsAndOpens();
    void exportAndImageProposeTheWindowsNames_data();
    void exportAndImageProposeTheWindowsNames();
    void failingStatementLeavesTheTableEmpty();
};

namespace {

std::unique_ptr<AnalysisWindow> openWindow(TestHome &home, EntryKind kind,
                                           AnalysisDimension dimension)
{
    return showAsChild(std::make_unique<AnalysisWindow>(home.context(), kind, dimension),
                       QSize(1254, 700));
}

// Fills the filter bar and presses ToolButton1; the grid and chart reflect the filter only after
// this click.
void analyse(AnalysisWindow &window, const AnalysisFilter &filter)
{
    window.filterBar()->fill(filter);
    click(&window, "ToolButton1");
}

QStringList gridRows(const AnalysisWindow &window)
{
    return shownRows(*window.grid()->model());
}

// The "合计" row the grid should show under rows ("cell|cell|…"): the sum of each total
// column, nothing under the other columns.
QString totalRow(const QStringList &rows, AnalysisDimension dimension)
{
    // The column count comes from the first row; the total sits in column 1 by month
    // (month|total|average) and in the last column otherwise. For example, by month with all
    // picks, 147.30 + 10.00 + 310.00 gives 合计|467.30|.
    const int columns = int(rows.value(0).split('|').size());
    const int totalColumn = dimension == AnalysisDimension::ByDate ? 1 : columns - 1;
    double sum = 0;
    for (const QString &row : rows)
        sum += row.split('|').value(totalColumn).remove(',').toDouble();
    QStringList cells(columns, QString());
    cells[0] = "合计";
    cells[totalColumn] = Amounts::money(sum);
    return cells.join('|');
}

// Turns fixture row numbers into the entry numbers the fixture gave those rows, in the given
// order, for comparison with a query window's list.
QStringList kindNumbers(EntryKind kind, const QList<int> &rows)
{
    QStringList numbers;
    for (int row : rows)
        numbers << number(kind, row);
    return numbers;
}

// Reads the number of each listed entry from the query window's model, top to bottom.
QStringList queryNumbers(EntryQueryWindow &window)
{
    QStringList numbers;
    const EntryListModel &model = window.view()->model();
    for (int row = 0; row < model.rowCount(); ++row)
        numbers << model.entry(row).number;
    return numbers;
}

// Opens the query windows as the main window does: one of each kind, initialised when made.
class QueryShell final : public Shell
{
public:
    // Installs itself as the Shell on construction and removes itself on destruction, so while it
    // lives an analysis window's details request comes here.
    explicit QueryShell(TestHome &home) : m_home(home) { Shell::install(this); }
    ~QueryShell() override { Shell::install(nullptr); }

    ChildWindow *openWindow(WindowKind kind) override
    {
        // Every request is recorded, repeats included. A window is made only on the first request
        // of its kind and reused after that. Other kinds get a null map entry and a null return.
        opened << kind;
        std::unique_ptr<EntryQueryWindow> &window = windows[kind];
        if (!window) {
            if (kind == WindowKind::PayoutQuery)
                window = showAsChild<EntryQueryWindow>(
                    std::make_unique<Tpayout_qry_frm>(m_home.context()), QSize(1100, 600));
            else if (kind == WindowKind::IncomeQuery)
                window = showAsChild<EntryQueryWindow>(
                    std::make_unique<Tincome_qry_frm>(m_home.context()), QSize(1100, 600));
        }
        return window.get();
    }
    // Looks without creating: a kind never requested gives null.
    ChildWindow *existingWindow(WindowKind kind) const override
    {
        const auto found = windows.find(kind);
        return found == windows.end() ? nullptr : found->second.get();
    }
    // Clearing the map destroys the windows it owns.
    void closeAllWindows() override { windows.clear(); }

    // opened counts requests and windows counts distinct windows; detailsListTheSameEntries
    // compares the two.
    QList<WindowKind> opened;
    std::map<WindowKind, std::unique_ptr<EntryQueryWindow>> windows;

private:
    TestHome &m_home;
};

} // namespace

void WindowTests::tablesOfEachWindow_data()
{
    QTest::addColumn<EntryKind>("kind");
    QTest::addColumn<AnalysisDimension>("dimension");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("big");
    QTest::addColumn<QString>("small");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QStringList>("rows");

    // Rows use account ZH_001 unless they name ZH_002, which holds only the 5,000.00 entry.
    const QString own = "ZH_001";
    // Both kinds expect the same rows, so each expectation checks the expense and income windows
    // alike.
    for (const EntryKind kind : {EntryKind::Payout, EntryKind::Income}) {
        const QString k = kind == EntryKind::Payout ? "expense " : "income ";
        const auto row = [&](const char *name, AnalysisDimension dimension, const QString &account,
                             const QString &big, const QString &small, const QString &member,
                             const QStringList &rows) {
            QTest::newRow(qPrintable(k + name))
                << kind << dimension << account << big << small << member << rows;
        };
        using D = AnalysisDimension;
        // By month: every month of the span is listed, empty where nothing was booked.
        row("date, all", D::ByDate, own, all, all, all,
            {"2026-03|147.30|4.91", "2026-04|10.00|0.33", "2026-05|310.00|10.33"});
        // Months without a matching entry keep their row, with blank total and average; averages
        // are total over thirty, so 107 / 30 = 3.57.
        row("date, big with its own small ones", D::ByDate, own, "宠物", all, all,
            {"2026-03|107.00|3.57", "2026-04||", "2026-05|310.00|10.33"});
        // By month 40.30 + 10.00 = 50.30, matching 41.00 + 9.00 + 0.30 = 50.30 in the by-category
        // row for the same pick.
        row("date, code sharing the beginning", D::ByDate, own, "大类百", all, all,
            {"2026-03|40.30|1.34", "2026-04|10.00|0.33", "2026-05||"});
        row("date, small", D::ByDate, own, "宠物", "猫粮", all,
            {"2026-03||", "2026-04||", "2026-05|310.00|10.33"});
        row("date, member", D::ByDate, own, all, all, "爸爸",
            {"2026-03|100.20|3.34", "2026-04||", "2026-05||"});
        row("date, member with a quote", D::ByDate, own, all, all, "O'Neil",
            {"2026-03||", "2026-04|1.00|0.03", "2026-05||"});
        row("date, other account", D::ByDate, "ZH_002", all, all, all,
            {"2026-03||", "2026-04|5,000.00|166.67", "2026-05||"});
        // By category: one row per category, two of one name told apart by their parents.
        row("item, all", D::ByItem, own, all, all, all,
            {"猫粮|310.00", "宠物|100.00", "大类百|41.00", "其他（大类百）|9.00", "其他（宠物）|7.00",
             "百之子|0.30"});
        row("item, big", D::ByItem, own, "宠物", all, all,
            {"猫粮|310.00", "宠物|100.00", "其他（宠物）|7.00"});
        row("item, code sharing the beginning", D::ByItem, own, "大类百", all, all,
            {"大类百|41.00", "其他（大类百）|9.00", "百之子|0.30"});
        row("item, member", D::ByItem, own, all, all, "爸爸", {"宠物|100.00", "百之子|0.20"});
        row("item, other account", D::ByItem, "ZH_002", all, all, all, {"宠物|5,000.00"});
        // By member: members without a name share "其他"; no family member, no row.
        row("member, all", D::ByMember, own, all, all, all,
            {"妈妈|310.00", "爸爸|100.20", "其他|47.00", "O'Neil|1.00"});
        // The big pick narrows members too: 310.00 + 100.00 + 7.00 = 417.00, the same as by
        // category for 宠物.
        row("member, big", D::ByMember, own, "宠物", all, all,
            {"妈妈|310.00", "爸爸|100.00", "其他|7.00"});
        row("member, one member", D::ByMember, own, all, all, "爸爸", {"爸爸|100.20"});
        row("member, other account", D::ByMember, "ZH_002", all, all, all, {"爸爸|5,000.00"});
        // Composite: only months with entries, split by what is chosen.
        row("composite, all", D::Composite, own, all, all, all,
            {"2026-03|全部|全部|147.30", "2026-04|全部|全部|10.00", "2026-05|全部|全部|310.00"});
        // Composite rows name the month, the category or 全部, the member or 全部, then the total.
        row("composite, big", D::Composite, own, "宠物", all, all,
            {"2026-03|宠物|全部|100.00", "2026-03|其他（宠物）|全部|7.00", "2026-05|猫粮|全部|310.00"});
        row("composite, big and member", D::Composite, own, "宠物", all, "妈妈",
            {"2026-05|猫粮|妈妈|310.00"});
        row("composite, member", D::Composite, own, all, all, "爸爸",
            {"2026-03|全部|爸爸|100.20"});
        row("composite, other account", D::Composite, "ZH_002", all, all, all,
            {"2026-04|全部|全部|5,000.00"});
    }
}

void WindowTests::tablesOfEachWindow()
{
    QFETCH(EntryKind, kind);
    QFETCH(AnalysisDimension, dimension);
    QFETCH(QString, account);
    QFETCH(QString, big);
    QFETCH(QString, small);
    QFETCH(QString, member);
    QFETCH(QStringList, rows);

    TestHome home;
    ScriptedPrompt prompt;
    fill(home);
    // Set before the window opens, so its analysis reads that account's entries.
    home.context().session().accountCode = account;
    auto window = openWindow(home, kind, dimension);
    analyse(*window, span(big, small, member));
    // The filter bar must hand back exactly what was filled in, which proves each pick reached its
    // combo box.
    QCOMPARE(window->filterBar()->filter(), span(big, small, member));
    QStringList shown = gridRows(*window);
    // Under the rows, "合计" adds up the totals (not the averages).
    QCOMPARE(shown.takeLast(), totalRow(rows, dimension));
    QCOMPARE(shown, rows);
    QVERIFY(prompt.messages.isEmpty());
}

void WindowTests::averageIsTheTotalOverThirty()
{
    TestHome home;
    fill(home);
    auto window = openWindow(home, EntryKind::Payout, AnalysisDimension::ByDate);
    // 310 in May, a month of 31 days.
    analyse(*window, span("宠物", "猫粮"));
    const SqlRowsModel &rows = window->rows();
    QCOMPARE(rows.value(2, "mo").toString(), QString("2026-05"));
    QCOMPARE(rows.value(2, "sum_amt").toDouble(), 310.0);
    // May has 31 days, yet the average is 310 / 30: the divisor is thirty whatever the month's
    // length.
    QCOMPARE(rows.value(2, "avg_amt").toDouble(), 310.0 / 30);
    // March has no 猫粮 entry, so its total and average are null, which the grid shows as blank
    // cells.
    QVERIFY(rows.value(0, "sum_amt").isNull());
    QVERIFY(rows.value(0, "avg_amt").isNull());
}

void WindowTests::startAfterEndGivesNothingToSee_data()
{
    QTest::addColumn<AnalysisDimension>("dimension");
    QTest::newRow("by date") << AnalysisDimension::ByDate;
    QTest::newRow("by item") << AnalysisDimension::ByItem;
    QTest::newRow("by member") << AnalysisDimension::ByMember;
    QTest::newRow("composite") << AnalysisDimension::Composite;
}

void WindowTests::startAfterEndGivesNothingToSee()
{
    QFETCH(AnalysisDimension, dimension);
    TestHome home;
    ScriptedPrompt prompt;
    QueryShell shell(home);
    fill(home);
    auto window = openWindow(home, EntryKind::Payout, dimension);
    // The filter starts in May and ends in March, and the grid must hold no rows at all, not even
    // 合计.
    analyse(*window, {2026, 5, 2026, 3, all, all, all});
    QCOMPARE(window->grid()->model()->rowCount(), 0);
    // A window without a chart returns null and skips this check; when a chart exists, it may hold
    // no series or a single empty pie.
    if (AnalysisChart *chart = window->chart()) {
        const QList<QAbstractSeries *> series = chart->chart()->series();
        QVERIFY(series.isEmpty()
                || (series.size() == 1 && qobject_cast<QPieSeries *>(series[0])
                    && qobject_cast<QPieSeries *>(series[0])->count() == 0));
    }
    // ToolButton4 asks for details; with nothing shown, the window answers with a message and
    // never asks the shell for a query window.
    click(window.get(), "ToolButton4");
    QCOMPARE(prompt.messages,
             QList<ScriptedPrompt::Message>({{"系统提示", "没有明细可以查看!"}}));
    QVERIFY(shell.opened.isEmpty());
}

void WindowTests::detailsListTheSameEntries_data()
{
    QTest::addColumn<EntryKind>("kind");
    QTest::addColumn<AnalysisDimension>("dimension");
    QTest::addColumn<QString>("big");
    QTest::addColumn<QString>("small");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QList<int>>("rows");
    for (const EntryKind kind : {EntryKind::Payout, EntryKind::Income}) {
        const QString k = kind == EntryKind::Payout ? "expense " : "income ";
        using D = AnalysisDimension;
        QTest::newRow(qPrintable(k + "date, big"))
            << kind << D::ByDate << "宠物" << all << all << QList<int>{2, 7, 1};
        QTest::newRow(qPrintable(k + "item, member"))
            << kind << D::ByItem << all << all << "爸爸" << QList<int>{10, 1};
        QTest::newRow(qPrintable(k + "member, small"))
            << kind << D::ByMember << "宠物" << "猫粮" << all << QList<int>{2};
        QTest::newRow(qPrintable(k + "composite, big and member"))
            << kind << D::Composite << "大类百" << all << "O'Neil" << QList<int>{11};
    }
}

void WindowTests::detailsListTheSameEntries()
{
    QFETCH(EntryKind, kind);
    QFETCH(AnalysisDimension, dimension);
    QFETCH(QString, big);
    QFETCH(QString, small);
    QFETCH(QString, member);
    QFETCH(QList<int>, rows);

    TestHome home;
    ScriptedPrompt prompt;
    home.context().settings().setIniValue("viewModule", "viewModule", "0");
    QueryShell shell(home);
    fill(home);
    auto window = openWindow(home, kind, dimension);
    analyse(*window, span(big, small, member));
    // Picked but not analysed: the details stay those of the table shown.
    auto *members = child<QComboBox>(window.get(), "obj_cmb");
    // The member is changed after the analysis without analysing again; the details must follow
    // the table shown, so the query's member below is the analysed one, not 妈妈.
    members->setCurrentIndex(members->findText("妈妈"));

    click(window.get(), "ToolButton4");
    const WindowKind queryKind =
        kind == EntryKind::Payout ? WindowKind::PayoutQuery : WindowKind::IncomeQuery;
    QCOMPARE(shell.opened, QList<WindowKind>({queryKind}));
    EntryQueryWindow *query = shell.windows[queryKind].get();
    // Numbers are expected in the query window's order, for example rows 2, 7 and 1 for 宠物 by
    // month.
    const QStringList expected = kindNumbers(kind, rows);
    QCOMPARE(queryNumbers(*query), expected);

    // The query window's own conditions say the same, and searching with them finds the same.
    QCOMPARE(child<QDateEdit>(query, "begin_dtp")->date(), QDate(2026, 3, 1));
    QCOMPARE(child<QDateEdit>(query, "end_dtp")->date(), QDate(2026, 5, 31));
    QCOMPARE(child<QLineEdit>(query, "begin_amt_edt")->text(), QString("0"));
    QCOMPARE(child<QLineEdit>(query, "end_amt_edt")->text(), QString("0"));
    QCOMPARE(child<QComboBox>(query, "big_item_cmb")->currentText(), big);
    QCOMPARE(child<QComboBox>(query, "item_cmb")->currentText(), small);
    QCOMPARE(child<QComboBox>(query, "obj_cmb")->currentText(), member);
    QCOMPARE(child<QLineEdit>(query, "remark_edt")->text(), QString());
    // go_btn searches with exactly the conditions handed over and must list the same entries.
    click(query, "go_btn");
    QCOMPARE(queryNumbers(*query), expected);
    // reset_btn returns to the conditions handed over with the details, not to blank ones.
    click(query, "reset_btn");
    QCOMPARE(child<QComboBox>(query, "big_item_cmb")->currentText(), big);
    QCOMPARE(child<QDateEdit>(query, "begin_dtp")->date(), QDate(2026, 3, 1));
    QVERIFY(prompt.messages.isEmpty());

    // A second look goes to the same query window.
    click(window.get(), "ToolButton4");
    // Two requests but one window: the shell reused the window from the first request.
    QCOMPARE(shell.opened.size(), 2);
    QCOMPARE(shell.windows.size(), std::size_t(1));
}

void WindowTests::opensOnTheStartMonthWithAll()
{
    TestHome home;
    ScriptedPrompt prompt;
    fill(home);
    auto window = openWindow(home, EntryKind::Payout, AnalysisDimension::ByDate);
    QCOMPARE(window->objectName(), QString("Tanalysepayout_by_date_frm"));
    QCOMPARE(window->windowTitle(), QString("家庭财务支出按时间分析"));
    QCOMPARE(child<QSpinBox>(window.get(), "beginYear_edt")->value(), 2026);
    QCOMPARE(child<QSpinBox>(window.get(), "endYear_edt")->value(), 2026);
    QCOMPARE(child<QComboBox>(window.get(), "begin_month_cmb")->currentText(), QString("6"));
    QCOMPARE(child<QComboBox>(window.get(), "end_Month_cmb")->currentText(), QString("6"));
    auto *big = child<QComboBox>(window.get(), "big_item_cmb");
    QCOMPARE(big->currentText(), all);
    // 全部 comes last in the big list, after categories such as 餐饮, and is the current pick.
    QCOMPARE(big->itemText(big->count() - 1), all);
    QCOMPARE(big->itemText(0), QString("餐饮"));
    auto *small = child<QComboBox>(window.get(), "item_cmb");
    // With no big category picked, the small list holds only 全部.
    QCOMPARE(small->count(), 1);
    QCOMPARE(small->currentText(), all);
    auto *members = child<QComboBox>(window.get(), "obj_cmb");
    QStringList memberNames;
    for (int i = 0; i < members->count(); ++i)
        memberNames << members->itemText(i);
    // Members without a name cannot be told apart, nor from "全部".
    QCOMPARE(memberNames, QStringList({"爸爸", "妈妈", "O'Neil", all}));
    QCOMPARE(members->currentText(), all);
    // Analysed at once: June holds the entry of the day after the fixture's span.
    QCOMPARE(gridRows(*window), QStringList({"2026-06|1,000.00|33.33", "合计|1,000.00|"}));
    QVERIFY(prompt.messages.isEmpty());
}

void WindowTests::bigPickRefillsTheSmallList()
{
    TestHome home;
    fill(home);
    auto window = openWindow(home, EntryKind::Income, AnalysisDimension::ByItem);
    auto *big = child<QComboBox>(window.get(), "big_item_cmb");
    auto *small = child<QComboBox>(window.get(), "item_cmb");
    // QComboBox emits activated only on user interaction, not on setCurrentIndex, so the pick
    // emits it to reach the window's handler.
    const auto pick = [big](const QString &name) {
        big->setCurrentIndex(big->findText(name));
        emit big->activated(big->currentIndex());
    };
    const auto items = [small] {
        QStringList texts;
        for (int i = 0; i < small->count(); ++i)
            texts << small->itemText(i);
        return texts;
    };
    pick("宠物");
    // Each refill lists the picked category's children and then 全部, with 全部 current; picking 全部
    // leaves only 全部.
    QCOMPARE(items(), QStringList({"猫粮", "其他", all}));
    QCOMPARE(small->currentText(), all);
    pick("工资");
    QCOMPARE(items(), QStringList({"基本工资", "奖金", "加班费", all}));
    pick(all);
    QCOMPARE(items(), QStringList({all}));
}

void WindowTests::pieSlicesCarryNameAndPercentage()
{
    TestHome home;
    fill(home);
    auto window = openWindow(home, EntryKind::Payout, AnalysisDimension::ByItem);
    analyse(*window, span());
    AnalysisChart *chart = window->chart();
    const QList<QAbstractSeries *> series = chart->chart()->series();
    QCOMPARE(series.size(), 1);
    auto *pie = qobject_cast<QPieSeries *>(series[0]);
    QVERIFY(pie);
    QStringList names;
    double percentages = 0;
    for (QPieSlice *slice : pie->slices()) {
        names << slice->label();
        percentages += slice->percentage();
    }
    // The rows below 3 % make one slice "其他"; the largest come first.
    QCOMPARE(names, QStringList({"猫粮", "宠物", "大类百", "其他"}));
    // QPieSlice::percentage is a fraction, so the slices add up to 1.0.
    QCOMPARE(percentages, 1.0);
    // The merged slice records how many grid rows it holds: the three named above.
    QCOMPARE(chart->pieSlices().last().rows, 3);
    // The grid still lists every row.
    QCOMPARE(window->grid()->model()->rowCount(), 7);

    // The legend beside the pie names each slice with its amount and share.
    QStringList texts;
    const QList<QGraphicsItem *> items = chart->scene()->items();
    for (QGraphicsItem *item : items) {
        // Only visible simple text items in the chart's scene count as legend text.
        if (auto *text = dynamic_cast<QGraphicsSimpleTextItem *>(item); text && text->isVisible())
            texts << text->text();
    }
    for (const char *expected : {"猫粮", "310.00", "66.3%", "其他", "16.30", "3.5%"})
        QVERIFY2(texts.contains(expected), expected);

    // Hovering a slice tells its name, amount and share.
    const QRectF area = chart->chart()->plotArea();
    // The radius is pieSize times half of the plot area's smaller side.
    const double radius = pie->pieSize() * std::min(area.width(), area.height()) / 2;
    double start = 0;
    const QStringList tips = {"猫粮\n金额：310.00\n占比：66.3%", "宠物\n金额：100.00\n占比：21.4%",
                              "大类百\n金额：41.00\n占比：8.8%",
                              "其他（3项）\n金额：16.30\n占比：3.5%"};
    for (int i = 0; i < pie->count(); ++i) {
        const double share = pie->slices().at(i)->percentage();
        // Slices run clockwise from twelve o'clock, so a slice's middle is its start plus half its
        // share, times 2π; sin gives x and minus cos gives y. For 猫粮, 0.663 / 2 × 2π ≈ 2.08 rad,
        // lower right of the centre.
        const double middle = (start + share / 2) * 2 * M_PI;
        start += share;
        const QPointF inChart(area.center().x() + std::sin(middle) * radius * 0.8,
                              area.center().y() - std::cos(middle) * radius * 0.8);
        // The point is mapped from chart coordinates to the scene, then to the view's widget
        // coordinates that tipAt takes.
        const QPoint at = chart->mapFromScene(chart->chart()->mapToScene(inChart));
        QCOMPARE(chart->tipAt(at), tips[i]);
    }
    // The view's corner lies outside every slice and gives no tip.
    QCOMPARE(chart->tipAt(QPoint(2, 2)), QString());
    QCOMPARE(chart->chart()->title(), QString("家庭财务支出按科目分析"));
}

void WindowTests::lineFollowsTheMonths()
{
    TestHome home;
    fill(home);
    auto window = openWindow(home, EntryKind::Income, AnalysisDimension::ByDate);
    analyse(*window, span("宠物"));
    auto *line = window->chart()->chart()->findChild<QLineSeries *>("Series1");
    QVERIFY(line);
    QCOMPARE(line->name(), QString("收入总额"));
    // An empty month is drawn at 0.
    QCOMPARE(line->points(), QList<QPointF>({{0, 107}, {1, 0}, {2, 310}}));
    QCOMPARE(line->pen().color(), QColor(Qt::red));
    QVERIFY(!line->pointsVisible());
    // The average of the months with entries, dashed across the span.
    auto *average = window->chart()->chart()->findChild<QLineSeries *>("average");
    QVERIFY(average);
    // (107 + 310) / 2 = 208.5, because empty April is not counted, whereas over three months it
    // would be 139; the two points span the first and last month.
    QCOMPARE(average->points(), QList<QPointF>({{0, 208.5}, {2, 208.5}}));
    QCOMPARE(average->pen().style(), Qt::DashLine);
    QCOMPARE(average->name(), QString("月平均：208.50"));
    QCOMPARE(window->chart()->chart()->title(), QString("家庭财务收入按时间统计分析结果"));
}

void WindowTests::chartBandFoldsAndOpens()
{
    TestHome home;
    // No fixture data is filled: folding does not depend on the ledger.
    auto window = openWindow(home, EntryKind::Payout, AnalysisDimension::ByMember);
    AnalysisChartBand *band = window->chartBand();
    QVERIFY(band);
    // Each click on handle(1) toggles the first pane between openHeight and foldedHeight.
    QCOMPARE(band->sizes().at(0), AnalysisChartBand::openHeight);
    QTest::mouseClick(band->handle(1), Qt::LeftButton);
    QVERIFY(band->isCollapsed());
    QCOMPARE(band->sizes().at(0), AnalysisChartBand::foldedHeight);
    QTest::mouseClick(band->handle(1), Qt::LeftButton);
    QVERIFY(!band->isCollapsed());
    QCOMPARE(band->sizes().at(0), AnalysisChartBand::openHeight);
}

void WindowTests::exportAndImageProposeTheWindowsNames_data()
{
    QTest::addColumn<EntryKind>("kind");
    QTest::addColumn<AnalysisDimension>("dimension");
    QTest::addColumn<QString>("exportPrefix");
    QTest::addColumn<QString>("chartPrefix");
    using D = AnalysisDimension;
    const EntryKind in = EntryKind::Income;
    const EntryKind out = EntryKind::Payout;
    QTest::newRow("income by date") << in << D::ByDate << "收入按时间分析数据导出_" << "收入按时间图形分析结果_";
    QTest::newRow("expense by date") << out << D::ByDate << "支出按时间分析数据导出_" << "支出按时间图形分析结果_";
    QTest::newRow("income by item") << in << D::ByItem << "收入按科目分析数据导出_" << "收入按科目图形分析结果_";
    QTest::newRow("expense by item") << out << D::ByItem << "支出按科目分析数据导出_" << "支出按科目图形分析结果_";
    QTest::newRow("income by member") << in << D::ByMember << "收入按分析对象数据导出_" << "收入按对象图形分析结果_";
    QTest::newRow("expense by member") << out << D::ByMember << "支出按分析对象数据导出_" << "支出按对象图形分析结果_";
    // The composite windows' files differ from the by-member windows'.
    QTest::newRow("income composite") << in << D::Composite << "收入综合分析数据导出_" << "";
    QTest::newRow("expense composite") << out << D::Composite << "支出综合分析数据导出_" << "";
}

void WindowTests::exportAndImageProposeTheWindowsNames()
{
    QFETCH(EntryKind, kind);
    QFETCH(AnalysisDimension, dimension);
    QFETCH(QString, exportPrefix);
    QFETCH(QString, chartPrefix);
    TestHome home;
    ScriptedPrompt prompt;
    fill(home);
    auto window = openWindow(home, kind, dimension);
    analyse(*window, span());

    const QString workbook = home.home() + "/analysis.xlsx";
    // Prompts consume answers and files in order: the workbook path answers the export's save
    // dialog, and the chart path is queued later for the image.
    prompt.answers << true << false; // convert: yes; open the saved workbook: no
    prompt.files << workbook;
    click(window.get(), "ToolButton5");
    // proposedPaths records the name each save dialog suggested; for the export, that is the
    // prefix with today's date followed by _WJ.
    QCOMPARE(prompt.proposedPaths.size(), 1);
    QVERIFY2(QFileInfo(prompt.proposedPaths[0])
                 .fileName()
                 .startsWith(SpreadsheetExport::withTodaysDate(exportPrefix) + "_WJ"),
             qPrintable(prompt.proposedPaths[0]));
    QVERIFY(QFileInfo(workbook).size() > 0);

    auto *saveChart = child<QToolButton>(window.get(), "ToolButton10");
    // Composite rows carry an empty chart prefix, and their save-chart button must be disabled,
    // which ends the test.
    if (chartPrefix.isEmpty()) {
        QVERIFY(!saveChart->isEnabled());
        return;
    }
    const QString image = home.home() + "/chart";
    prompt.files << image;
    click(window.get(), "ToolButton10");
    QCOMPARE(prompt.proposedPaths.size(), 2);
    QCOMPARE(QFileInfo(prompt.proposedPaths[1]).fileName(),
             SpreadsheetExport::withTodaysDate(chartPrefix));
    // A picture to print, in the default format.
    QImageReader saved(image + ".png");
    QCOMPARE(saved.format(), QByteArray("png"));
    QCOMPARE(saved.size().width(), 1600);
    QVERIFY(saved.size().height() >= 900);
    QVERIFY(prompt.messages.isEmpty());
}

void WindowTests::failingStatementLeavesTheTableEmpty()
{
    TestHome home;
    ScriptedPrompt prompt;
    fill(home);
    auto window = openWindow(home, EntryKind::Payout, AnalysisDimension::ByDate);
    analyse(*window, span());
    QCOMPARE(window->grid()->model()->rowCount(), 4); // three months and "合计"
    // Dropping t_sys_months makes the by-month statement fail on its next run.
    home.exec("drop table t_sys_months");
    // Clicking ToolButton3 makes the window run its statement again; the failure must show the
    // database message once, empty the grid and leave the chart with no series.
    click(window.get(), "ToolButton3");
    QCOMPARE(prompt.messages,
             QList<ScriptedPrompt::Message>({{"系统提示", "数据库异常！请联系软件开发者"}}));
    QCOMPARE(window->grid()->model()->rowCount(), 0);
    QVERIFY(window->chart()->chart()->series().isEmpty());
}

FINANCE_TEST_OBJECT(WindowTests)
#include "windowtests.moc"
